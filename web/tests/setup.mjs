// What the web player's tests share: where things are, the native programs
// they compare with, and the module itself loaded into Node.js.

import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

import { read_png } from './png.mjs';

function folder(variable) {
  const value = process.env[variable];
  if (!value) throw new Error(`${variable} names no folder; the tests run from CTest, which sets it`);
  return value;
}

export const site = folder('QUORRINGS_WEB_SITE');      // the built player, build/web
export const bin = folder('QUORRINGS_BIN_DIR');        // quorrings-render and quorrings-settings
export const source = folder('QUORRINGS_SOURCE_DIR');  // the repository
export const shared = folder('QUORRINGS_SHARED_DIR');  // the team's shared fixtures, beside the repository
export const library = join(source, 'data', 'Quor_Rings_32_Settings.cmp');
// The LZH pairs kept in the repository, copies of the shared ones.
export const lzh_fixtures = join(source, 'tests', 'storage', 'fixtures', 'lzh');

export function settings_tool(...arguments_) {
  return execFileSync(join(bin, 'quorrings-settings'), arguments_, { encoding: 'utf8' });
}

// The PNG quorrings-render writes for these options, read back.
export function rendered(work, name, seed, width, height, frames) {
  const out = join(work, `rendered_${seed}_${width}x${height}_${frames}.png`);
  execFileSync(join(bin, 'quorrings-render'), [library, name, out, '--seed', String(seed), '--size',
                                               `${width}x${height}`, '--frames', String(frames), '--quiet']);
  return read_png(readFileSync(out));
}

// The first pixel where two pictures differ, or null when they are the same.
export function first_difference(picture, expected) {
  if (picture.width !== expected.width || picture.height !== expected.height)
    return `size ${picture.width}x${picture.height}, not ${expected.width}x${expected.height}`;
  for (let i = 0; i < expected.rgba.length; ++i) {
    if (picture.rgba[i] !== expected.rgba[i]) {
      const pixel = i >> 2;
      const at = (data) => Array.from(data.subarray(pixel * 4, pixel * 4 + 4)).join(',');
      return `pixel (${pixel % expected.width}, ${Math.floor(pixel / expected.width)}) is ${at(picture.rgba)}, ` +
             `not ${at(expected.rgba)}`;
    }
  }
  return null;
}

export async function load_module() {
  const require = createRequire(import.meta.url);
  const create = require(join(site, 'player.js'));
  // Node's fetch cannot read a file path; the module takes its bytes directly.
  return create({ wasmBinary: readFileSync(join(site, 'player.wasm')) });
}
