// Measures the built player against its budget, in one run: the size of its
// files, how soon the page shows its first frame, and what a frame at
// 1920 x 1080 costs in Chromium against the native program. `tools/web
// --measure` runs it.
//
// A frame's cost is taken where both sides do the same work: a computed link
// in the page and link_frames (bench/) run the same session steps as
// quorrings-render, so the difference between a short and a long run,
// divided by the frames between, is one frame on each side; starting and
// showing the picture cancel out.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { browser, serve } from './browser.mjs';
import { bin, site, source } from './setup.mjs';

const work = mkdtempSync(join(tmpdir(), 'quorrings-measure-'));
const median = (values) => values.slice().sort((a, b) => a - b)[values.length >> 1];
const width = 1920, height = 1080, short_run = 60, long_run = 660, rounds = 5;

// The tests' busy setting (every ring erased and drawn each frame), read
// from its one definition, and the busiest shipped setting.
function busy_library() {
  const header = readFileSync(join(source, 'tests', 'support', 'busy_setting.h'), 'utf8');
  const lines = [...header.matchAll(/^\s+"([^"]*)",$/gm)].map((match) => match[1].replaceAll('\\t', '\t'));
  const path = join(work, 'busy.txt');
  // A palette of the shipped ones, so the colours turn as they do in every setting.
  writeFileSync(path, ['{ ', ...lines, '        palette_list\tRAINBOW.PAL', '}', ''].join('\r\n'));
  return [path, lines[0]];
}
const settings = [busy_library(), [join(source, 'data', 'Quor_Rings_32_Settings.cmp'), 'Painted Trails']];

function native_ms(fragment, frames) {
  return Number(execFileSync(join(bin, 'link_frames'), [`${fragment}&size=${width}x${height}&frames=${frames}`],
                             { encoding: 'utf8' }));
}

async function browser_ms(page, origin, fragment, frames) {
  await page.go('about:blank');
  await page.go(`${origin}/${fragment}&size=${width}x${height}&frames=${frames}`);
  const status = await page.wait_for('window.quorrings && window.quorrings.state === "computed" && window.quorrings', 120);
  return status.compute_ms;
}

const files = readdirSync(site).map((name) => [name, statSync(join(site, name)).size]);
const total = files.reduce((sum, [, size]) => sum + size, 0);
console.log(`player: ${files.length} files, ${total} bytes (${(total / 1048576).toFixed(2)} MB): ` +
            files.map(([name, size]) => `${name} ${size}`).join(', '));

const server = await serve(site);
const page = await browser.launch();
try {
  await page.set_viewport(width, height);
  const first_frames = [];
  for (let round = 0; round < rounds; ++round) {
    await page.go('about:blank');
    await page.go(server.origin + '/');
    first_frames.push((await page.wait_for('window.quorrings && window.quorrings.first_frame_ms')));
  }
  console.log(`first frame: median ${median(first_frames).toFixed(0)} ms after loading began ` +
              `(${first_frames.map((ms) => ms.toFixed(0)).join(', ')})`);

  for (const [library, name] of settings) {
    const fragment = execFileSync(join(bin, 'quorrings-settings'), ['link', library, name], { encoding: 'utf8' }).trim();
    const native = [], web = [];
    // Alternated, so that whatever else the machine does weighs on both alike.
    for (let round = 0; round < rounds; ++round) {
      native.push((native_ms(fragment, long_run) - native_ms(fragment, short_run)) / (long_run - short_run));
      web.push((await browser_ms(page, server.origin, fragment, long_run) -
                await browser_ms(page, server.origin, fragment, short_run)) / (long_run - short_run));
    }
    console.log(`${name} at ${width}x${height}: native ${median(native).toFixed(3)} ms a frame, Chromium ` +
                `${median(web).toFixed(3)} ms a frame: ${(median(web) / median(native)).toFixed(2)} x`);
  }
} finally {
  await page.close();
  server.stop();
  rmSync(work, { recursive: true, force: true });
}
