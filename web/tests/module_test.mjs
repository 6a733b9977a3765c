// The WebAssembly module in Node.js: the LZH coder against the published
// coder's pairs, and computed links against quorrings-render's pixels.

import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';

import { first_difference, library, load_module, lzh_fixtures, rendered, settings_tool, shared } from './setup.mjs';

const module = await load_module();
const work = mkdtempSync(join(tmpdir(), 'quorrings-module-'));
after(() => rmSync(work, { recursive: true, force: true }));

// Bytes through one of the module's coders; null when it refuses them.
function coded(name, bytes) {
  const pointer = module._malloc(Math.max(1, bytes.length));
  module.HEAPU8.set(bytes, pointer);
  const size = module[`_${name}`](pointer, bytes.length);
  module._free(pointer);
  if (size < 0) return null;
  const result = module._returned_bytes_data();
  return Buffer.from(module.HEAPU8.subarray(result, result + size));
}

function with_text(text, call) {
  const size = module.lengthBytesUTF8(text) + 1;
  const pointer = module._malloc(size);
  module.stringToUTF8(text, pointer, size);
  const result = call(pointer);
  module._free(pointer);
  return result;
}

function messages() {
  const told = [];
  for (let text = module._player_take_message(); text; text = module._player_take_message())
    told.push(module.UTF8ToString(text));
  return told;
}

// Every X.cmp of `folder` against its plain X.txt or X.bin.
function check_lzh_pairs(folder) {
  const pairs = readdirSync(folder).filter((name) => name.endsWith('.cmp')).sort();
  assert.ok(pairs.length > 0, `no pairs in ${folder}`);
  for (const name of pairs) {
    const base = join(folder, name.slice(0, -4));
    const plain_path = ['.txt', '.bin'].map((extension) => base + extension).find((path) => existsSync(path));
    assert.ok(plain_path, `${name} has no plain file beside it`);
    const plain = readFileSync(plain_path);
    const packed = readFileSync(join(folder, name));
    assert.ok(coded('lzh_pack_bytes', plain).equals(packed), `packing ${plain_path} gives ${name}`);
    assert.ok(coded('lzh_unpack_bytes', packed).equals(plain), `unpacking ${name} gives ${plain_path}`);
  }
}

test('every LZH pair packs and unpacks byte for byte', (context) => {
  check_lzh_pairs(lzh_fixtures);
  const folder = join(shared, 'fixtures', 'lzh');
  if (existsSync(folder)) check_lzh_pairs(folder);
  else context.diagnostic(`no shared fixtures in ${folder}; the repository's copies were checked`);
});

test('a computed link holds the pixels quorrings-render writes', () => {
  // An odd size, a seed beyond 31 bits, a single frame and many.
  const cases = [
    ['Fire Tunnel', 7, 333, 187, 240],
    ['Lightning', 4000000000, 64, 48, 1],
    ['Painted Trails', 12345, 400, 300, 900],
  ];
  for (const [name, seed, width, height, frames] of cases) {
    const fragment = settings_tool('link', library, name, '--seed', String(seed), '--size', `${width}x${height}`,
                                   '--frames', String(frames)).trim();
    assert.equal(with_text(fragment, (text) => module._player_read_link(text)), 2, messages().join('\n'));
    assert.equal(module._player_compute_link(), 1, messages().join('\n'));
    const pixels = module._player_computed_pixels();
    const picture = { width, height, rgba: module.HEAPU8.subarray(pixels, pixels + width * height * 4) };
    assert.equal(first_difference(picture, rendered(work, name, seed, width, height, frames)), null, name);
    assert.deepEqual(messages(), []);
  }
});

test('a live link with a seed plays quorrings-render\'s frames, shown frame by frame', () => {
  const [name, seed, width, height, frames] = ['Lightning', 99, 200, 120, 150];
  module._player_start(5, width, height);
  const fragment = settings_tool('link', library, name, '--seed', String(seed)).trim();
  assert.equal(with_text(fragment, (text) => module._player_read_link(text)), 1);
  assert.equal(module._player_play_link(), 1);
  module._player_set_cycling(0, 1, 0, 0);
  for (let frame = 0; frame < frames; ++frame) {
    module._player_run_frame();
    if (frame % 7 === 0) module._player_present();
  }
  module._player_present();
  const pixels = module._player_pixels();
  const picture = { width, height, rgba: module.HEAPU8.subarray(pixels, pixels + width * height * 4) };
  assert.equal(first_difference(picture, rendered(work, name, seed, width, height, frames)), null);
  assert.deepEqual(messages(), []);
});

test('a damaged link is told and nothing is computed', () => {
  assert.equal(with_text('#setting=AQAAAA&size=10x10&frames=1', (text) => module._player_read_link(text)), 0);
  assert.deepEqual(messages(), ['This link cannot be played: the link\'s setting cannot be unpacked: ' +
                                'LZH : The packed data is damaged: its header claims 1 plain bytes from 0 packed bytes.']);
});
