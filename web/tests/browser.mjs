// Headless Chromium (Debian's, /usr/bin/chromium) driven over the DevTools
// protocol on a pipe, and a static server for the built player: Python's
// http.server on 127.0.0.1 at a free port, as the README serves it. Nothing
// beyond Node.js, Python and Chromium.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const chromium_path = process.env.QUORRINGS_CHROMIUM || '/usr/bin/chromium';

// Serves `folder`; resolves to { origin, stop() } once the server listens.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    const fail = (why) => {
      server.kill();
      reject(new Error('the static server did not start: ' + why + '\n' + said));
    };
    const timer = setTimeout(() => fail('no answer within 10 s'), 10000);
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (!port) return;
      clearTimeout(timer);
      resolve({ origin: `http://127.0.0.1:${port[1]}`, stop: () => server.kill() });
    });
    server.stderr.on('data', () => {});  // one line a request
    server.on('error', (error) => fail(error.message));
    server.on('exit', (code) => fail('it ended with ' + code));
  });
}

export class browser {
  // A fresh profile each time; as root Chromium needs --no-sandbox.
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'quorrings-chromium-'));
    const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                   '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-extensions',
                   '--disable-dev-shm-usage', '--force-device-scale-factor=1', '--force-color-profile=srgb',
                   '--window-size=1920,1200', '--remote-debugging-pipe', `--user-data-dir=${profile}`, 'about:blank'];
    if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
    // Chromium writes into the home folder whatever its profile folder (crash
    // reports, dconf's cache): the profile is its home too, so that browsers
    // started beside it share nothing. A group of its own: its helper
    // processes end with it.
    const env = { ...process.env, HOME: profile };
    delete env.XDG_CONFIG_HOME;
    delete env.XDG_CACHE_HOME;
    const child = spawn(chromium_path, flags,
                        { env, stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    child.stderr.on('data', () => {});
    const instance = new browser(child, profile);
    await instance.attach();
    return instance;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.next_id = 1;
    this.waiting = new Map();
    this.problems = [];  // console errors and uncaught exceptions, as text
    this.input = child.stdio[3];
    let pending = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      for (let end = pending.indexOf(0); end >= 0; end = pending.indexOf(0)) {
        this.receive(JSON.parse(pending.subarray(0, end).toString('utf8')));
        pending = pending.subarray(end + 1);
      }
    });
    const ended = (why) => {
      for (const { reject } of this.waiting.values()) reject(new Error(`Chromium (${chromium_path}) ${why}`));
      this.waiting.clear();
    };
    child.on('exit', (code, signal) => ended(`ended: ${signal || code}`));
    child.on('error', (error) => ended(`cannot start: ${error.message}`));
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (!call) return;
      if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
      else call.resolve(message.result);
      return;
    }
    const parameters = message.params || {};
    if (message.method === 'Runtime.consoleAPICalled' && (parameters.type === 'error' || parameters.type === 'assert'))
      this.problems.push('console: ' + parameters.args.map((value) => value.value ?? value.description).join(' '));
    if (message.method === 'Runtime.exceptionThrown')
      this.problems.push('exception: ' + (parameters.exceptionDetails.exception?.description ||
                                          parameters.exceptionDetails.text));
    if (message.method === 'Log.entryAdded' && parameters.entry.level === 'error')
      this.problems.push('log: ' + parameters.entry.text + (parameters.entry.url ? ' ' + parameters.entry.url : ''));
  }

  send(method, params = {}, with_session = true) {
    const id = this.next_id++;
    const message = { id, method, params };
    if (with_session && this.session) message.sessionId = this.session;
    this.input.write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }

  async attach() {
    const { targetInfos } = await this.send('Target.getTargets', {}, false);
    const page = targetInfos.find((target) => target.type === 'page');
    const { sessionId } = await this.send('Target.attachToTarget', { targetId: page.targetId, flatten: true }, false);
    this.session = sessionId;
    await Promise.all([this.send('Page.enable'), this.send('Runtime.enable'), this.send('Log.enable')]);
  }

  // Another tab in front, which hides the page; its id.
  async open_tab() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' }, false);
    await this.wait_for('document.hidden');
    return targetId;
  }

  // Closes a tab of open_tab(); the page is in front again.
  async close_tab(target_id) {
    const { targetInfos } = await this.send('Target.getTargets', {}, false);
    const page = targetInfos.find((target) => target.type === 'page' && target.targetId !== target_id);
    await this.send('Target.activateTarget', { targetId: page.targetId }, false);
    await this.send('Target.closeTarget', { targetId: target_id }, false);
    await this.wait_for('!document.hidden');
  }

  // The viewport in CSS pixels, one device pixel each.
  async set_viewport(width, height) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  }

  async go(url) {
    await this.send('Page.navigate', { url });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
                                                         { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    return result.value;
  }

  // Polls `expression` until it is true; its last value otherwise.
  async wait_for(expression, seconds = 10) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > end) throw new Error(`waited ${seconds} s for ${expression}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  // PNG bytes of the viewport's area from its top-left corner.
  async screenshot(width, height) {
    const { data } = await this.send('Page.captureScreenshot',
                                     { format: 'png', clip: { x: 0, y: 0, width, height, scale: 1 } });
    return Buffer.from(data, 'base64');
  }

  async key(key, code, key_code) {
    for (const type of ['keyDown', 'keyUp'])
      await this.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: key_code,
                                                  text: type === 'keyDown' && key.length === 1 ? key : undefined });
  }

  // Drags files from the disk onto the page at (x, y), as a user drops them.
  async drop_files(paths, x, y) {
    const data = { items: [], files: paths, dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop'])
      await this.send('Input.dispatchDragEvent', { type, x, y, data });
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close', {}, false), new Promise((resolve) => setTimeout(resolve, 3000))]);
    } catch (error) {
      // Chromium ends while answering.
    }
    if (this.child.exitCode === null && this.child.signalCode === null) {
      const ended = new Promise((resolve) => this.child.once('exit', resolve));
      this.child.kill();
      await ended;
    }
    // Helpers still writing into the profile go too, before it is removed.
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch (error) {
      // The group has gone already.
    }
    for (let attempt = 0; ; ++attempt) {
      try {
        rmSync(this.profile, { recursive: true, force: true });
        break;
      } catch (error) {
        if (attempt === 20) throw error;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
  }
}
