// The browser build's game against the desktop's: every script in tests/web/scripts played
// by the native runner and by the runner built for the web under Node.js, each in a fresh
// data folder, must give the same dumps, with floats rounded to 4 decimals on both sides
// (both measure text with DejaVu Sans Bold). A script's first line, "# args: ...", holds its
// command line.
//   node tests/web/runner-parity.mjs NATIVE_RUNNER WEB_RUNNER_JS
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [native, web] = process.argv.slice(2).map(file => path.resolve(file));
const folder = path.join(path.dirname(new URL(import.meta.url).pathname), 'scripts');
// Relative paths: the web runner reaches the host's files from the working folder.
const cwd = path.resolve(folder, '..', '..', '..');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'lw-parity-'));

const rounded = value => {
  if (typeof value === 'number') { return Math.round(value * 1e4) / 1e4 + 0; }
  if (Array.isArray(value)) { return value.map(rounded); }
  if (value && typeof value === 'object') {
    return Object.fromEntries(Object.entries(value).map(([key, v]) => [key, rounded(v)]));
  }
  return value;
};
const dumps = text => text.split('\n').filter(line => line.trim()).map(line => rounded(JSON.parse(line)));

let failed = 0;
for (const name of fs.readdirSync(folder).filter(file => file.endsWith('.txt')).sort()) {
  const script = path.relative(cwd, path.join(folder, name));
  const first = fs.readFileSync(path.join(folder, name), 'utf8').split('\n')[0];
  const args = (first.match(/^# args:(.*)$/) || ['', ''])[1].trim().split(/\s+/).filter(Boolean);
  const run = (command, prefix, side) => {
    const data = path.relative(cwd, path.join(scratch, side + '-' + name));
    const result = spawnSync(command, [...prefix, '--headless', '--script', script, ...args,
      '--data-dir', data], { cwd, encoding: 'utf8', maxBuffer: 64 << 20 });
    if (result.status !== 0) {
      throw new Error(`${side} runner on ${name}: status ${result.status}: ${result.stderr}`);
    }
    return dumps(result.stdout);
  };
  try {
    const expected = run(native, [], 'native');
    const got = run(process.execPath, ['--no-experimental-fetch', web], 'web');
    const same = expected.length === got.length &&
      expected.every((dump, k) => JSON.stringify(dump) === JSON.stringify(got[k]));
    if (!same) {
      const k = expected.findIndex((dump, i) => JSON.stringify(dump) !== JSON.stringify(got[i]));
      const keys = Object.keys(expected[k] || {}).filter(key =>
        JSON.stringify(expected[k][key]) !== JSON.stringify((got[k] || {})[key]));
      console.error(`parity: ${name}: dump ${k + 1} differs in ${keys.join(', ')}`);
      for (const key of keys.slice(0, 3)) {
        console.error(`  native ${key}: ${JSON.stringify(expected[k][key]).slice(0, 300)}`);
        console.error(`  web    ${key}: ${JSON.stringify((got[k] || {})[key]).slice(0, 300)}`);
      }
      ++failed;
    } else {
      console.log(`parity: ${name}: ${expected.length} dumps the same`);
    }
  } catch (error) {
    console.error('parity: ' + error.message);
    ++failed;
  }
}
fs.rmSync(scratch, { recursive: true, force: true });
process.exit(failed === 0 ? 0 : 1);
