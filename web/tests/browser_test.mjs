// The built player in a real browser: headless Chromium against the static
// server on 127.0.0.1, as a visitor opens it.

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { browser, serve } from './browser.mjs';
import { read_png } from './png.mjs';
import { first_difference, library, lzh_fixtures, rendered, settings_tool, site } from './setup.mjs';

const viewport = { width: 1280, height: 720 };
let server;
let page;
const work = mkdtempSync(join(tmpdir(), 'quorrings-browser-'));

before(async () => {
  server = await serve(site);
  page = await browser.launch();
  await page.set_viewport(viewport.width, viewport.height);
});

after(async () => {
  try {
    await page?.close();
  } finally {
    server?.stop();
    rmSync(work, { recursive: true, force: true });
  }
});

// Opens the page afresh at `fragment` and waits until it shows a picture.
async function open(fragment = '') {
  await page.go('about:blank');
  await page.go(server.origin + '/' + fragment);
  return page.wait_for('window.quorrings && window.quorrings.state !== "loading" && window.quorrings.frames_shown > 0 ' +
                       '&& window.quorrings');
}

async function picture(width = viewport.width, height = viewport.height) {
  return read_png(await page.screenshot(width, height));
}

const messages = () => page.evaluate(
  '[...document.querySelectorAll("#messages .message span")].map((message) => message.textContent)');
const frames_shown = () => page.evaluate('window.quorrings.frames_shown');

async function frames_go_on() {
  const shown = await frames_shown();
  await page.wait_for(`window.quorrings.frames_shown > ${shown + 3}`);
}

test('the page animates, within a second of loading', async () => {
  const status = await open();
  assert.equal(status.state, 'playing');
  assert.ok(status.first_frame_ms < 1000, `first frame after ${status.first_frame_ms} ms`);
  const first = await picture();
  await frames_go_on();
  assert.notEqual(first_difference(await picture(), first), null, 'two screenshots are the same');
  assert.match(await page.evaluate('document.title'), /^Quorrings — ./);
});

test('nothing runs while the tab is hidden, and the canvas follows the window', async () => {
  await open();
  const frames_run = () => page.evaluate('window.quorrings.frames_run');
  const other_tab = await page.open_tab();
  assert.equal(await page.evaluate('document.hidden'), true);
  const hidden_at = await frames_run();
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(await frames_run(), hidden_at);
  await page.close_tab(other_tab);
  assert.equal(await page.evaluate('document.hidden'), false);
  await frames_go_on();

  await page.set_viewport(800, 600);
  await page.wait_for('document.getElementById("screen").width === 800 && document.getElementById("screen").height === 600');
  await frames_go_on();
  await page.set_viewport(viewport.width, viewport.height);
  await page.wait_for(`document.getElementById("screen").width === ${viewport.width}`);
});

test('the picker and the keys change the setting', async () => {
  await open();
  const name = () => page.evaluate('window.quorrings.running_name');
  const row = () => page.evaluate('Number(document.getElementById("picker").value)');
  const count = await page.evaluate('document.getElementById("picker").options.length - 1');
  const started = await row();

  // The list, as a keyboard user moves through it.
  await page.evaluate('document.getElementById("picker").focus()');
  const next_row = (started + 1) % count;
  await page.key(started + 1 < count ? 'ArrowDown' : 'Home', started + 1 < count ? 'ArrowDown' : 'Home',
                 started + 1 < count ? 40 : 36);
  await page.wait_for(`Number(document.getElementById("picker").value) === ${next_row}`);
  const chosen = await name();
  assert.equal(await page.evaluate('document.title'), `Quorrings — ${chosen}`);
  assert.equal(chosen, await page.evaluate(`document.getElementById("picker").options[${next_row}].textContent`
                                           + '.replace(/ +★ tagged$/, "")'));
  await page.evaluate('document.activeElement.blur()');

  // Right goes on in library order, Left comes back to what was watched.
  await page.key('ArrowRight', 'ArrowRight', 39);
  assert.equal(await row(), (next_row + 1) % count);
  await page.key('p', 'KeyP', 80);
  assert.equal(await row(), next_row);
  assert.equal(await name(), chosen);

  // Space pauses and resumes.
  await page.key(' ', 'Space', 32);
  assert.equal(await page.evaluate('document.getElementById("pause").textContent'), 'Resume');
  await page.key(' ', 'Space', 32);
  assert.equal(await page.evaluate('document.getElementById("pause").textContent'), 'Pause');

  // T tags and untags the running setting in the list.
  const caption = `document.getElementById("picker").options[${next_row}].textContent`;
  const tagged = (await page.evaluate(caption)).endsWith('tagged');
  await page.key('t', 'KeyT', 84);
  assert.equal((await page.evaluate(caption)).endsWith('tagged'), !tagged);
  await page.key('t', 'KeyT', 84);
  assert.equal((await page.evaluate(caption)).endsWith('tagged'), tagged);
  await frames_go_on();
});

test('paused where the mouse moves the colours, a frame runs for each move and none without', async () => {
  const fragment = settings_tool('link', library, 'Mouse Tunnel').trim();
  await open(fragment);
  assert.equal(await page.evaluate('window.quorrings.running_name'), 'Mouse Tunnel');
  await page.key(' ', 'Space', 32);
  const frames_run = () => page.evaluate('window.quorrings.frames_run');
  const paused_at = await frames_run();
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.ok(await frames_run() <= paused_at + 1, 'frames ran without an event');
  const before_moves = await frames_run();
  for (const x of [100, 200, 300]) {
    await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y: 300 });
    await page.wait_for(`window.quorrings.frames_run > ${before_moves + (x / 100) - 1}`);
  }
  await page.key(' ', 'Space', 32);
  await frames_go_on();
});

test('a shared link computes exactly quorrings-render\'s pixels, at two sizes', async () => {
  await open();
  await page.evaluate('document.getElementById("share-seed").checked = true; document.getElementById("share").click()');
  const link = await page.evaluate('document.getElementById("share-link").value');
  const name = await page.evaluate('window.quorrings.running_name');
  const row = await page.evaluate('document.getElementById("picker").value');
  const seed = Number(/&seed=(\d+)/.exec(link)[1]);
  assert.ok(link.startsWith(server.origin + '/#setting='), link);

  // Played live, it is the library's setting, in the list where it stands.
  await page.go('about:blank');
  await page.go(link);
  await page.wait_for('window.quorrings && window.quorrings.frames_shown > 0');
  assert.equal(await page.evaluate('window.quorrings.running_name'), name);
  assert.equal(await page.evaluate('document.getElementById("picker").value'), row);
  for (const [width, height, frames] of [[320, 180, 150], [641, 359, 400]]) {
    await page.go('about:blank');
    await page.go(`${link}&size=${width}x${height}&frames=${frames}`);
    const status = await page.wait_for('window.quorrings && window.quorrings.state === "computed" && window.quorrings');
    assert.equal(status.running_name, name);
    const difference = first_difference(await picture(width, height),
                                        rendered(work, name, seed, width, height, frames));
    assert.equal(difference, null, `${name} at ${width}x${height}, frame ${frames}, seed ${seed}`);
  }
});

test('a damaged link says what is wrong, and the library plays', async () => {
  const cases = [
    ['#setting=AQAAAA', 'This link cannot be played: the link\'s setting cannot be unpacked: LZH : The packed data ' +
                        'is damaged: its header claims 1 plain bytes from 0 packed bytes.'],
    ['#setting=%%%', 'This link cannot be played: the link\'s setting is not base64url text.'],
    ['#setting=AAAA&frames=60', 'This link cannot be played: the link gives frames without size.'],
    ['#play=fire', 'This link cannot be played: the link has a part that is not setting, seed, size or frames: ' +
                   '"play=fire".'],
    ['#setting=' + 'A'.repeat(20000), 'This link cannot be played: the link is longer than 16384 characters.'],
  ];
  for (const [fragment, message] of cases) {
    const status = await open(fragment);
    assert.equal(status.state, 'playing', fragment);
    assert.deepEqual(await messages(), [message]);
    await frames_go_on();
  }
});

test('a dropped library plays its settings; damage is told, and what is sound still plays', async () => {
  await open();
  const names = () => page.evaluate('[...document.getElementById("picker").options].filter((option) => !option.hidden)' +
                                    '.map((option) => option.textContent.replace(/ +★ tagged$/, ""))');
  const shipped = await names();
  const packed = readFileSync(library);
  const corrupt = 'The Settings file may be corrupt\nYou may experience problems';
  const cases = [
    // [file name, bytes, messages, the settings listed afterwards]
    ['noise.cmp', Buffer.from('0123456789abcdef'.repeat(64)),
     ['noise.cmp: LZH : The packed data is damaged: its header claims 858927408 plain bytes from 1020 packed bytes'],
     shipped],
    ['notes.txt', Buffer.from('hello\r\n'),
     [corrupt, 'notes.txt: no setting could be read; the library is unchanged'], shipped],
    // Cut short: the settings before the damage play.
    ['cut.cmp', packed.subarray(0, packed.length >> 1), [corrupt], null],
  ];
  for (const [name, bytes, told, listed] of cases) {
    await page.evaluate('document.getElementById("messages").replaceChildren()');
    const file = join(work, name);
    writeFileSync(file, bytes);
    await page.drop_files([file], 400, 400);
    await page.wait_for(`document.querySelectorAll("#messages .message").length === ${told.length}`);
    assert.deepEqual(await messages(), told, name);
    if (listed) {
      assert.deepEqual(await names(), listed, name);
    } else {
      const now = await names();
      assert.ok(now.length > 0 && now.length < shipped.length, `${name}: ${now.length} settings`);
      assert.deepEqual(now, shipped.slice(0, now.length), name);
    }
    await frames_go_on();
  }

  await page.drop_files([join(lzh_fixtures, 'library3.txt')], 400, 400);
  await page.wait_for('document.getElementById("picker").options.length === 4');
  assert.deepEqual(await names(), ['Sample setting 1', 'Sample setting 2', 'Sample setting 3']);
  assert.equal(await page.evaluate('window.quorrings.running_name'), 'Sample setting 1');
  await frames_go_on();
});

test('the console holds no error', () => {
  assert.deepEqual(page.problems, []);
});
