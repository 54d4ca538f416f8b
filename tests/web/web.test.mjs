// The browser build in Debian's Chromium, in a phone-sized touch context: it starts on WebGL 2,
// a finger drag walks the player, a tap presses a button, a reload keeps the money.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const buildDir = process.env.WR_WEB_BUILD || path.join(root, 'build-web');
const shotDir = process.env.WR_WEB_SHOTS || path.join(buildDir, 'screenshots');
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';

let server, browser, url;

before(async () => {
  assert.ok(fs.existsSync(path.join(buildDir, 'index.html')), `no web build in ${buildDir}`);
  fs.mkdirSync(shotDir, { recursive: true });
  server = await serve(buildDir);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: browserPath,
    headless: true,
    // Software WebGL 2 through ANGLE: no GPU on the machines that run this.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A phone: 390 x 844 CSS pixels at three device pixels each, touch, mobile viewport.
async function phone(width = 390, height = 844) {
  return browser.newContext({ viewport: { width, height }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
}

async function state(page) {
  return page.evaluate(() => (window.Module && Module.wrState ? Module.wrState() : { ready: false }));
}

// Waits until the game has drawn at least `frames` frames, and returns its state.
async function started(page, frames = 20) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (/GL_INVALID|WebGL: /.test(m.text())) errors.push(m.text()); });
  await page.goto(url);
  await page.waitForFunction((n) => {
    if (!window.Module || !Module.wrState) return false;
    const s = Module.wrState();
    return s.ready && s.frame >= n;
  }, frames, { timeout: 60000, polling: 100 });
  await framesPass(page, 5);  // the GL reports its errors a frame late
  assert.deepEqual(errors, []);
  return state(page);
}

async function framesPass(page, n) {
  const from = (await state(page)).frame;
  await page.waitForFunction((target) => Module.wrState().frame >= target,
    from + n, { timeout: 30000, polling: 50 });
}

// A one-finger drag through the DevTools protocol (Playwright's touchscreen only taps).
async function drag(page, from, to, steps = 30, holdFrames = 40) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p[0], y: p[1], id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  await framesPass(page, 2);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: point([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]) });
  }
  await framesPass(page, holdFrames);  // the finger rests away from where it went down: the player keeps walking
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await framesPass(page, 2);
}

test('the page starts the game on WebGL 2, filling a phone screen at its pixel ratio', async () => {
  const context = await phone();
  const page = await context.newPage();
  const s = await started(page);
  assert.equal(await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2')), true);
  assert.equal(s.width, 390 * 3);
  assert.equal(s.height, 844 * 3);
  // Page scrolling and zooming stay off while a finger steers.
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).touchAction), 'none');
  assert.equal(await page.evaluate(() => document.scrollingElement.scrollHeight <= innerHeight), true);
  await page.screenshot({ path: path.join(shotDir, 'portrait-390x844.png') });

  // Rotation: the drawing buffer follows the new shape.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => Module.wrState().width === 844 * 3,
    null, { timeout: 20000 });
  await framesPass(page, 10);
  assert.equal((await state(page)).height, 390 * 3);
  await page.screenshot({ path: path.join(shotDir, 'landscape-844x390.png') });
  await context.close();
});

test('a finger drag walks the player, and the first tap starts the sound', async () => {
  const context = await phone();
  const page = await context.newPage();
  await started(page);
  await storeAndReload(page, '{ "format": 1, "int": { "GAME_INFO_TUTORIAL": 4 }, "float": {} }');  // past the tutorial's camera swings
  await framesPass(page, 20);
  const before = await state(page);
  await drag(page, [195, 600], [195, 480]);  // up the screen
  const afterUp = await state(page);
  const moved = Math.hypot(afterUp.player[0] - before.player[0], afterUp.player[2] - before.player[2]);
  assert.ok(moved > 1.0, `the player moved ${moved.toFixed(3)} units (${JSON.stringify(before.player)} -> ${JSON.stringify(afterUp.player)})`);
  assert.equal(await page.evaluate(() => Module.wrAudio && Module.wrAudio.state), 'running');
  await page.screenshot({ path: path.join(shotDir, 'after-drag.png') });
  await context.close();
});

test('a patient walks in on the browser build\'s own walker and lies down on a bed', async () => {
  const context = await phone();
  const page = await context.newPage();
  await started(page);
  await page.waitForFunction(() => Module.wrState().patients.includes('RESTORATION'), null, { timeout: 60000, polling: 250 });
  assert.ok((await state(page)).time < 40, 'a patient took more than 40 s of game time to reach a bed');
  await page.screenshot({ path: path.join(shotDir, 'patient-on-bed.png') });
  await context.close();
});

test('a tap on a shown button runs its handler', async () => {
  const context = await phone();
  const page = await context.newPage();
  const s = await started(page, 30);
  const button = s.buttons.find((b) => /setting/i.test(b.name));
  assert.ok(button, `no settings button among ${JSON.stringify(s.buttons.map((b) => b.name))}`);
  assert.equal(s.settingsOpen, false);
  await page.touchscreen.tap(button.x, button.y);
  await framesPass(page, 5);
  assert.equal((await state(page)).settingsOpen, true);
  await page.screenshot({ path: path.join(shotDir, 'settings-open.png') });
  await page.touchscreen.tap(button.x, button.y);
  await framesPass(page, 5);
  assert.equal((await state(page)).settingsOpen, false);
  await context.close();
});

test('a push to IndexedDB that fails is reported and retried until it lands', async () => {
  const context = await phone();
  const page = await context.newPage();
  const first = await started(page);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  // The browser refuses storage (a full quota) until the test lets it through again.
  await page.evaluate(() => {
    window.realSyncfs = FS.syncfs;
    FS.syncfs = (populate, done) => (populate ? window.realSyncfs(populate, done) : done(new Error('QuotaExceededError')));
    Module._wr_debug_earn(77);
  });
  await page.waitForFunction(() => Module.wrStorageFailing, null, { timeout: 20000 });
  await framesPass(page, 3);
  await page.screenshot({ path: path.join(shotDir, 'saving-failed.png') });  // with the notice at the foot
  const syncs = await page.evaluate(() => Module.wrStorageSyncs);
  await page.evaluate(() => { FS.syncfs = window.realSyncfs; });
  await page.waitForFunction((n) => !Module.wrStorageFailing && Module.wrStorageSyncs > n, syncs, { timeout: 20000 });
  assert.ok(lines.some((l) => /progress not saved to the browser/.test(l)), lines.join('\n'));
  assert.ok(lines.some((l) => /progress saved again/.test(l)), lines.join('\n'));
  await reload(page);
  assert.equal((await state(page)).currency, first.currency + 77);
  await context.close();
});

test('a reload keeps the stored money; a damaged stored file is kept aside and reported', async () => {
  const context = await phone();
  const page = await context.newPage();
  const first = await started(page);
  const syncs = await page.evaluate(() => Module.wrStorageSyncs);
  await page.evaluate(() => Module._wr_debug_earn(4321));
  await page.waitForFunction((n) => Module.wrStorageSyncs > n, syncs, { timeout: 20000 });
  assert.equal((await state(page)).currency, first.currency + 4321);
  await reload(page);
  assert.equal((await state(page)).currency, first.currency + 4321);

  // Leaving the page saves at once, with no frame after it: earn with the loop stopped, then blur.
  const before = await page.evaluate(() => Module.wrStorageSyncs);
  await page.evaluate(() => {
    Module.pauseMainLoop();
    Module._wr_debug_earn(9);
    window.dispatchEvent(new FocusEvent('blur'));
  });
  await page.waitForFunction((n) => Module.wrStorageSyncs > n, before, { timeout: 20000 });
  await reload(page);
  assert.equal((await state(page)).currency, first.currency + 4330);

  // A damaged file: kept aside under its .bad- name, reported, and the game starts afresh.
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await storeAndReload(page, '{ "int": { "Currency": ');
  const fresh = await state(page);
  assert.match(fresh.prefsSetAside, /^\/wardround\/prefs\.json\.bad-/);
  assert.ok(lines.some((l) => /Damaged .*prefs\.json/.test(l)), lines.join('\n'));
  // The set-aside file is in IndexedDB too: it is still there after one more reload.
  await reload(page);
  const kept = await page.evaluate(() => FS.readdir('/wardround').filter((n) => n.includes('.bad-')));
  assert.equal(kept.length, 1, JSON.stringify(kept));
  await context.close();
});

// Replaces the stored prefs while the game stands still, then reloads the page.
async function storeAndReload(page, text) {
  await page.evaluate((t) => new Promise((resolve) => {
    Module.pauseMainLoop();
    FS.writeFile('/wardround/prefs.json', t);
    FS.syncfs(false, () => resolve());
  }), text);
  await reload(page);
}

async function reload(page) {
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.wrState &&
    Module.wrState().frame > 10, null, { timeout: 60000, polling: 100 });
}
