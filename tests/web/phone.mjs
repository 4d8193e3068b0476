// The browser game on a phone: Debian's Chromium, headless, as a 360 x 740 screen at 3x with
// touch only. The page loads from a static server of the test's own (with a config.json), a
// chapter and a level open by taps, a word is spelled by one touch drag across the wheel,
// its translation fails politely, and after a reload the progress is still there. Prints the budgets it measures: past the download budgets
// it fails; the first frame's time it only reports.
//   node tests/web/phone.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
// playwright-core is found through LW_NODE_MODULES (scripts/web-test installs it).
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const require = createRequire(path.join(process.env.LW_NODE_MODULES || '.', '/'));
const { chromium } = require('playwright-core');

const root = path.resolve(process.argv[2] || 'build/web');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const budgets = { firstFrameBytes: 3e6, laterBytes: 6e6, firstFrameMs: 2000 };

// Every file the page asks for, with its size gzipped, in the order asked.
const served = [];
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json' };
let config = null; // the config.json beside the page, once the port is known
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  if (name === '/config.json') {
    response.writeHead(200, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' });
    response.end(config);
    return;
  }
  const file = path.join(root, name === '/' ? 'index.html' : name);
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  const body = fs.readFileSync(file);
  served.push({ name, gzipped: zlib.gzipSync(body, { level: 9 }).length });
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-store' });
  response.end(body);
});
// A TLS hello is no HTTP: each one the page sends here shows up as a client error.
let handshakes = 0;
server.on('clientError', (error, socket) => { ++handshakes; socket.destroy(); });
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;
// Translations go to this very server, which speaks no TLS: the page's request fails as one
// to a host that refuses the page would, and the popup says so in its friendly line.
config = JSON.stringify({ translateHost: `127.0.0.1:${server.address().port}` });

const failures = [];
const check = (ok, what) => { if (!ok) { failures.push(what); console.error('phone: FAILED ' + what); } };
const sum = list => list.reduce((total, file) => total + file.gzipped, 0);
const mb = bytes => (bytes / 1e6).toFixed(2) + ' MB';

const browser = await chromium.launch({ executablePath: process.env.LW_CHROMIUM || '/usr/bin/chromium',
  headless: true, args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'] });
let exitCode = 1;
try {
  const context = await browser.newContext({ viewport: { width: 360, height: 740 },
    deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  page.on('pageerror', error => check(false, 'no error on the page: ' + error.message));
  const touch = await context.newCDPSession(page);

  const dump = () => page.evaluate(() => window.letterwheel.dump());
  const centre = rect => ({ x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 });
  // Polls the dump until `ready` holds for it; the last dump either way. The bound only ends
  // a stall: a machine shared with other builds may be slow to draw.
  const until = async (ready, what, seconds = 60) => {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const state = await dump();
      if (ready(state)) { return state; }
      if (Date.now() > end) {
        check(false, what);
        throw new Error(`gave up waiting: ${what} (panel ${state.panel}, popups ${JSON.stringify(state.popups)}, controls ${Object.keys(state.controls).join(' ')})`);
      }
      await page.waitForTimeout(100);
    }
  };
  const tap = async (state, control) => {
    const at = centre(state.controls[control]);
    await page.touchscreen.tap(at.x, at.y);
  };
  // Taps `control` until `ready` holds: a popup takes taps only once it has come up in full.
  const press = async (control, ready, what) => {
    for (let tries = 0; tries < 30; ++tries) {
      const state = await dump();
      if (tries > 0 && ready(state)) { return state; }
      if (state.controls[control]) { await tap(state, control); }
      await page.waitForTimeout(300);
    }
    return until(ready, what, 1);
  };
  const load = async () => {
    await page.waitForFunction(() => window.letterwheel && window.letterwheel.firstFrameMs !== null,
      null, { timeout: 120000 });
    return page.evaluate(() => window.letterwheel.firstFrameMs);
  };
  // Opens the first chapter and its first level by taps, past the first level's guide.
  const openFirstLevel = async () => {
    let state = await until(s => s.controls['chapter/1'], 'the map shows chapter 1');
    await tap(state, 'chapter/1');
    state = await until(s => s.controls['level/1'], 'chapter 1 opens on a tap');
    await tap(state, 'level/1');
    state = await until(s => s.panel === 1 && (s.controls['guide/close'] || s.controls['tile/0']),
      'level 1 opens on a tap');
    // The first level's guide, and any offer that comes up meanwhile, closed by taps; a popup
    // takes a tap once it has come up in full.
    const closer = s => Object.keys(s.controls).find(name => name.endsWith('/close'));
    for (let tries = 0; tries < 30; ++tries) {
      await page.waitForTimeout(400);
      state = await dump();
      if (state.popups.length === 0 && state.controls['tile/0']) { break; }
      if (closer(state)) { await tap(state, closer(state)); }
    }
    return until(s => s.popups.length === 0 && s.controls['tile/0'], 'the wheel takes touches');
  };

  await page.goto(url);
  const firstFrameMs = await load();
  const firstFrameBytes = sum(served);
  const firstFiles = served.length;
  if (shots) {
    await page.waitForTimeout(1000); // the loader's fade and the map's entrance
    await page.screenshot({ path: path.join(shots, 'web-phone-map.png') });
  }

  let state = await openFirstLevel();
  const word = state.slots[0].word;
  // One finger down on the word's first letter, through the others, up on the last.
  const tiles = [];
  for (const letter of word) {
    const index = state.wheel.findIndex((tile, i) => tile.letter === letter && !tiles.includes(i));
    tiles.push(index);
  }
  const points = tiles.map(i => centre(state.controls['tile/' + i]));
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[0]] });
  for (let k = 1; k < points.length; ++k) {
    for (let step = 1; step <= 8; ++step) {
      const x = points[k - 1].x + (points[k].x - points[k - 1].x) * step / 8;
      const y = points[k - 1].y + (points[k].y - points[k - 1].y) * step / 8;
      await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
      await page.waitForTimeout(20);
    }
  }
  await page.waitForTimeout(50);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  state = await until(s => s.slots.some(slot => slot.word === word && slot.found),
    `"${word}" is found by a touch drag`);
  let saved = state.store;
  await page.waitForTimeout(1200); // the find's animation, for the picture
  if (shots) { await page.screenshot({ path: path.join(shots, 'web-phone-board.png') }); }

  // English asks for no translation: French is chosen first, by taps.
  await press('settings', s => s.controls['settings/language'], 'the settings open on a tap');
  await press('settings/language', s => s.controls['settings/language/8'],
    'the language list opens on a tap');
  await press('settings/language/8', s => s.store.lang === 8, 'French is chosen by a tap');
  state = await press('settings/close', s => s.popups.length === 0 && s.controls.settings,
    'the settings close on a tap');
  saved = state.store;
  // A found word, tapped, shows its definition at once and asks for its translation through
  // the browser's fetch.
  await tap(state, 'slot/' + state.slots.findIndex(slot => slot.word === word));
  state = await until(s => s.translate.text === "Couldn't translate. Check the connection.",
    'a translation the host refuses shows the failure line');
  check(state.translate.definition !== '', 'the definition shows with the failure line');
  check(handshakes > 0, 'the translation went to the host config.json names');
  await press('translate/close', s => s.popups.length === 0 && s.controls.settings,
    'the translation closes on a tap');

  // The language list names each language in its own letters: the page fetches the fonts
  // of the scripts its typeface lacks when the list first needs them, and draws them all.
  await press('settings', s => s.controls['settings/language'], 'the settings open on a tap');
  state = await press('settings/language', s => s.controls['settings/language/0'],
    'the language list opens on a tap');
  const missingAtFirst = state.missing.length;
  state = await until(s => s.missing.length === 0, 'every language name is drawn', 30);
  console.log(`phone: the language list drew ${missingAtFirst} names without their fonts at first, none once they came`);
  if (shots) {
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(shots, 'web-phone-languages.png') });
  }

  // What IndexedDB keeps: the same store after a reload, and the word still found.
  await page.waitForTimeout(500);
  const laterBytes = sum(served) - firstFrameBytes;
  const beforeReload = served.length;
  await page.reload();
  await load();
  state = await dump();
  // The second start records which pack the progress belongs to; everything else is as saved.
  const withoutPack = store => JSON.stringify(Object.fromEntries(
    Object.entries(store).filter(([key]) => key !== 'pack' && key !== 'packlevels')));
  check(withoutPack(state.store) === withoutPack(saved), 'the store survives a reload');
  check(typeof state.store.pack === 'string', 'the reloaded game records its pack');
  state = await openFirstLevel();
  check(state.slots.some(slot => slot.word === word && slot.found), `"${word}" is still found after a reload`);

  const reloadBytes = sum(served.slice(beforeReload));

  // The query's options, as the command line's: the board opens on the level asked for.
  await page.goto(url + '?level=3&seed=7');
  await load();
  await until(s => s.panel === 1 && s.level === 3, '?level=3 opens the board on level 3');
  // Reported, not held to: a test's pass never depends on the machine's speed.
  console.log(`phone: first frame at ${Math.round(firstFrameMs)} ms from the start of the load (budget ${budgets.firstFrameMs})`);
  console.log(`phone: first frame downloads ${mb(firstFrameBytes)} gzipped in ${firstFiles} files (budget ${mb(budgets.firstFrameBytes)})`);
  console.log(`phone: later fetches ${mb(laterBytes)} gzipped in ${beforeReload - firstFiles} files (budget ${mb(budgets.laterBytes)}); the reload ${mb(reloadBytes)}`);
  check(firstFrameBytes <= budgets.firstFrameBytes, 'the first frame download within its budget');
  check(laterBytes <= budgets.laterBytes, 'the later fetches within their budget');
  exitCode = failures.length === 0 ? 0 : 1;
  if (exitCode === 0) { console.log(`phone: "${word}" spelled by touch and kept over a reload`); }
} catch (error) {
  console.error('phone: ' + error.message);
} finally {
  await browser.close();
  server.close();
}
process.exit(exitCode);
