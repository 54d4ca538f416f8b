// The browser build in Debian's Chromium, in a phone-sized touch context: it starts on WebGL 2,
// a finger drag walks the player, a tap presses a button, a reload keeps the money; it installs
// (manifest, service worker) and plays offline, moving on to the next hospital there too; "Save
// replay" gives a file the desktop replays to the browser's state hash.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const buildDir = process.env.WR_WEB_BUILD || path.join(root, 'build-web');
const shotDir = process.env.WR_WEB_SHOTS || path.join(buildDir, 'screenshots');
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const desktopGame = process.env.WR_DESKTOP || path.join(root, 'build', 'wardround');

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

test('a patient walks in on the desktop\'s navigation and lies down on a bed', async () => {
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
  assert.equal(lines.filter((l) => /Damaged .*prefs\.json/.test(l)).length, 1, lines.join('\n'));
  // The set-aside file is in IndexedDB too: it is still there after one more reload.
  await reload(page);
  const kept = await page.evaluate(() => FS.readdir('/wardround').filter((n) => n.includes('.bad-')));
  assert.equal(kept.length, 1, JSON.stringify(kept));
  await context.close();
});

// The next page opened in `context` has IndexedDB refuse its first `fails` opens (as a browser
// does that has not made its storage ready, or never does in a private window).
async function pageWithFailingOpens(context, fails) {
  const page = await context.newPage();
  await page.addInitScript((n) => {
    let left = n;
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
      if (left-- > 0) throw new DOMException('refused for the test', 'UnknownError');
      return open.apply(this, args);
    };
  }, fails);
  return page;
}

// Earns `amount` and waits until it is in IndexedDB.
async function earnAndStore(page, amount) {
  const syncs = await page.evaluate(() => Module.wrStorageSyncs);
  await page.evaluate((n) => Module._wr_debug_earn(n), amount);
  await page.waitForFunction((n) => Module.wrStorageSyncs > n, syncs, { timeout: 20000 });
}

test('a stored save the page cannot read is never written over, and the next load plays on from it', async () => {
  const context = await phone();
  const first = await context.newPage();
  const fresh = await started(first);
  await earnAndStore(first, 5555);
  const stored = fresh.currency + 5555;
  await first.close();

  const cases = [
    { name: 'the first open fails, a retry reads it', fails: 1, currency: stored, notSaving: '' },
    { name: 'every open fails', fails: 1e9, currency: fresh.currency, notSaving: 'Progress cannot be saved this time' },
  ];
  for (const c of cases) {
    const page = await pageWithFailingOpens(context, c.fails);
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    const s = await started(page);
    assert.equal(s.currency, c.currency, c.name);
    assert.equal(s.notSaving, c.notSaving, c.name);
    if (c.notSaving) {
      // It plays, says so once, and pushes nothing: first-run values never reach the store.
      await page.evaluate(() => Module._wr_debug_earn(1000));
      await framesPass(page, 30);
      await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
      await framesPass(page, 10);
      assert.equal(await page.evaluate(() => Module.wrStorageSyncs), 0, c.name);
      await page.screenshot({ path: path.join(shotDir, 'cannot-save.png') });
      assert.equal(lines.filter((l) => /Progress cannot be saved this time/.test(l)).length, 1, lines.join('\n'));
    }
    await page.close();
  }
  const later = await context.newPage();
  assert.equal((await started(later)).currency, stored);
  await earnAndStore(later, 1);
  await later.close();
  const again = await context.newPage();
  assert.equal((await started(again)).currency, stored + 1, 'and it saves again as before');
  await context.close();
});

test('a second tab plays from the store but never saves over the first', async () => {
  const context = await phone();
  const one = await context.newPage();
  const start = await started(one);
  assert.equal(start.notSaving, '');
  const two = await context.newPage();
  const lines = [];
  two.on('console', (m) => lines.push(m.text()));
  const second = await started(two);
  assert.equal(second.notSaving, 'Open in another tab - not saved here');
  assert.ok(lines.some((l) => /the game is open in another tab/.test(l)), lines.join('\n'));
  await two.evaluate(() => Module._wr_debug_earn(1000));
  await framesPass(two, 30);
  assert.equal(await two.evaluate(() => Module.wrStorageSyncs), 0);
  await earnAndStore(one, 7);
  await two.close();
  await one.close();
  const next = await context.newPage();
  const s = await started(next);
  assert.equal(s.currency, start.currency + 7);
  assert.equal(s.notSaving, '', 'the lock went with the tabs that held it');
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

// Width and height from a PNG's header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('the page is installable: a valid manifest with both icons, and a service worker that keeps every file', async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(buildDir, 'manifest.webmanifest'), 'utf8'));
  const served = await (await fetch(url + 'manifest.webmanifest')).json();
  assert.deepEqual(served, manifest);
  assert.equal(manifest.name, 'Ward Round');
  assert.ok(manifest.short_name && manifest.short_name.length <= 12, manifest.short_name);
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display), manifest.display);
  assert.equal(manifest.orientation, 'any');
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
    assert.ok(icon, `no ${size} px icon`);
    const bytes = Buffer.from(await (await fetch(url + icon.src)).arrayBuffer());
    assert.deepEqual(pngSize(bytes), [size, size]);
  }

  const context = await phone();
  const page = await context.newPage();
  await started(page);
  assert.equal(await page.evaluate(() => document.querySelector('link[rel=manifest]').href), url + 'manifest.webmanifest');
  const kept = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    const cache = await caches.open((await caches.keys()).find((k) => k.startsWith('wardround-')));
    return { scope: reg.scope, state: reg.active && reg.active.state,
             files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  });
  assert.equal(kept.scope, url);
  for (const f of ['/', '/index.html', '/index.js', '/index.wasm', '/index.data', '/audio-worklet.js', '/manifest.webmanifest', '/icon-192.png', '/icon-512.png'])
    assert.ok(kept.files.includes(f), `${f} not kept for offline play: ${kept.files}`);
  await context.close();
});

test('a second load with the network off still plays: a finger drag walks the player', async () => {
  const context = await phone();
  const page = await context.newPage();
  await started(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    // The first load's files are in the cache once the worker has claimed the page.
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
  });
  await storeAndReload(page, '{ "format": 1, "int": { "GAME_INFO_TUTORIAL": 4 }, "float": {} }');
  await context.setOffline(true);
  await reload(page);
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  await framesPass(page, 20);
  const before = await state(page);
  await drag(page, [195, 600], [195, 480]);
  const after = await state(page);
  const moved = Math.hypot(after.player[0] - before.player[0], after.player[2] - before.player[2]);
  assert.ok(moved > 1.0, `offline, the player moved ${moved.toFixed(3)} units`);
  await context.close();
});

// The default hospital with everything bought: the way on shows at once.
const FINISHED = JSON.stringify({ format: 1, int: { FirstTime_Default_Value_SET: 100, UPGRADE_Default_Value_SET_NEW_1: 100,
  S_M_V_DEFAULT_ValueSET: 100, GAME_INFO_TUTORIAL: 4, TOTAL_GAME_MONEY: 7777, PLAYER_Hand_ITEM_LIMIT: 10,
  PLAYER_Hand_ITEM_LIMIT_SLOT: 3, PLAYER_MOVE_SPEED_SLOT: 3, PLAYER_BUFFER_SPEED_SLOT: 3, PLAYER_SKILL_SLOT: 3,
  ...Object.fromEntries([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12].map((n) => [`UNLOCK_BED${n}`, 1])),
  UNLOCK_AREA1: 1, BUY_CASHIER_HELP: 1, BUY_WAX_TREATMENT: 1, BUY_HELPER_ASSI: 1, A11Y_LARGE_TEXT: 1 },
  float: { Sound_Volume: 0, Music_Volume: 1, VIBRATION: 1, PLAYER_MOVE_SPEED: 9, PLAYER_MOVE_SPEED_MIN: 7, PLAYER_MOVE_SPEED_MAX: 9,
    PLAYER_BUFFER_SPEED: 0.7, PLAYER_BUFFER_SPEED_MIN: 1.5, PLAYER_BUFFER_SPEED_MAX: 0.7, PLAYER_SKILL: 100,
    PLAYER_SKILL_MIN: 40, PLAYER_SKILL_MAX: 100 } });

test('offline, a finished hospital moves on to the next, and a reload lands there with the settings kept', async () => {
  const context = await phone();
  const page = await context.newPage();
  await started(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
  });
  await storeAndReload(page, FINISHED);
  await context.setOffline(true);
  await reload(page);
  await page.waitForFunction(() => Module.wrState().nextHospitalShown, null, { timeout: 20000, polling: 100 });
  assert.equal((await state(page)).hospital, 1);
  const syncs = await page.evaluate(() => Module.wrStorageSyncs);
  await page.evaluate(() => Module._wr_debug_stand_on_next_hospital());
  await page.waitForFunction(() => Module.wrState().hospitalCompleteShown, null, { timeout: 20000, polling: 50 });
  await page.screenshot({ path: path.join(shotDir, 'hospital-complete.png') });
  await page.waitForFunction(() => Module.wrState().hospital === 2, null, { timeout: 20000, polling: 100 });
  const moved = await state(page);
  assert.equal(moved.currency, 50);
  // The new store and the campaign record are records of their own in IndexedDB: a reload finds them.
  await page.waitForFunction((n) => Module.wrStorageSyncs > n, syncs, { timeout: 20000 });
  await reload(page);
  const back = await state(page);
  assert.equal(back.hospital, 2);
  const files = await page.evaluate(() => ({
    record: JSON.parse(FS.readFile('/wardround/campaign.json', { encoding: 'utf8' })),
    store: JSON.parse(FS.readFile('/wardround/prefs-hospital-2.json', { encoding: 'utf8' })),
    first: JSON.parse(FS.readFile('/wardround/prefs.json', { encoding: 'utf8' })),
  }));
  assert.equal(files.record.current, 2);
  assert.equal(files.store.int.GAME_INFO_TUTORIAL, 4);
  assert.equal(files.store.int.A11Y_LARGE_TEXT, 1);
  assert.equal(files.store.float.Sound_Volume, 0);
  assert.equal(files.first.int.TOTAL_GAME_MONEY, 7777);
  await context.close();
});

test('"Save replay" downloads the game so far; the desktop replays it to the browser\'s state hash', async (t) => {
  assert.ok(fs.existsSync(desktopGame), `no desktop game at ${desktopGame} (build it, or set WR_DESKTOP)`);
  const context = await phone();
  const page = await context.newPage();
  await started(page, 30);
  await drag(page, [195, 600], [120, 520], 20, 30);  // something for the recording to hold
  const gear = (await state(page)).buttons.find((b) => /setting/i.test(b.name));
  await page.touchscreen.tap(gear.x, gear.y);
  await framesPass(page, 5);
  const save = (await state(page)).buttons.find((b) => b.name === 'BTN_Replay');
  assert.ok(save, `no "Save replay" button among ${JSON.stringify((await state(page)).buttons.map((b) => b.name))}`);
  await page.screenshot({ path: path.join(shotDir, 'settings-save-replay.png') });
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 20000 }), page.touchscreen.tap(save.x, save.y)]);
  const saved = await page.evaluate(() => Module.wrLastReplay);
  assert.match(saved.hash, /^state hash: [0-9a-f]{16}$/);
  assert.match(download.suggestedFilename(), /^wardround-\d{8}\d{6}\.replay$/);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wr-replay-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, download.suggestedFilename());
  await download.saveAs(file);
  assert.equal(fs.statSync(file).size, saved.bytes);
  assert.match(fs.readFileSync(file, 'utf8'), /^wardround-replay 1\n/);
  const out = execFileSync(desktopGame, ['--headless', '--replay', file], { cwd: root, encoding: 'utf8' });
  const line = out.split('\n').find((l) => l.startsWith('state hash: '));
  assert.equal(line, saved.hash, out);
  await context.close();
});

test('the sound plays through an audio worklet, or a script processor where there is none', async () => {
  for (const worklet of [true, false]) {
    const context = await phone();
    const page = await context.newPage();
    // A browser without worklets, as older ones are.
    if (!worklet) await page.addInitScript(() => { delete window.AudioWorkletNode; });
    await started(page);
    await page.touchscreen.tap(195, 700);
    await page.waitForFunction(() => Module.wrAudioPath !== '', null, { timeout: 20000 });
    assert.equal(await page.evaluate(() => Module.wrAudioPath), worklet ? 'worklet' : 'scriptprocessor');
    assert.equal(await page.evaluate(() => Module.wrAudio.state), 'running');
    await context.close();
  }
});

test('a new build served over an installed one takes over its offline copy', async (t) => {
  // A copy of the build, so that it can be rebuilt under the page.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wr-web-update-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  for (const f of fs.readdirSync(buildDir)) {
    const from = path.join(buildDir, f);
    if (fs.statSync(from).isFile()) fs.copyFileSync(from, path.join(dir, f));
  }
  const copy = await serve(dir);
  t.after(() => copy.close());
  const at = `http://127.0.0.1:${copy.address().port}/`;
  const context = await phone();
  const page = await context.newPage();
  const caches = () => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('wardround-')));
  await page.goto(at);
  await page.waitForFunction(() => navigator.serviceWorker.controller && Module.wrState && Module.wrState().ready, null, { timeout: 60000 });
  const [first] = await caches();

  // The next build: a changed page, and the service worker written for it.
  fs.appendFileSync(path.join(dir, 'index.html'), '<!-- the next build -->\n');
  execFileSync('node', [path.join(root, 'web', 'offline.mjs'), dir]);
  await page.reload();
  // The browser finds the changed sw.js on the load, installs it and lets it drop the old cache.
  for (let tries = 0; ; ++tries) {
    const names = await caches();
    if (names.length === 1 && names[0] !== first) break;
    assert.ok(tries < 240, `the new build's worker never took over: caches ${names}`);
    await new Promise((r) => setTimeout(r, 250));
  }
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.wrState && Module.wrState().frame > 10, null, { timeout: 60000 });
  // What the worker serves offline is the new build's.
  assert.match(await page.evaluate(() => fetch('index.html').then((r) => r.text())), /the next build/);
  await context.close();
});

test('the game\'s vibration pulses reach the browser\'s vibration API', async () => {
  const context = await phone();
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.wrPulses = [];
    navigator.vibrate = (ms) => { window.wrPulses.push(ms); return true; };
  });
  await started(page);
  await storeAndReload(page, '{ "format": 1, "int": { "GAME_INFO_TUTORIAL": 4, "S_M_V_DEFAULT_ValueSET": 100 }, "float": { "VIBRATION": 0 } }');
  await framesPass(page, 10);
  const gear = (await state(page)).buttons.find((b) => /setting/i.test(b.name));
  await page.touchscreen.tap(gear.x, gear.y);
  await framesPass(page, 5);
  const vibrate = (await state(page)).buttons.find((b) => b.name === 'BTN_Vibrate');
  assert.deepEqual(await page.evaluate(() => window.wrPulses), []);
  await page.touchscreen.tap(vibrate.x, vibrate.y);  // switched on: the game pulses to say so
  await framesPass(page, 5);
  assert.deepEqual(await page.evaluate(() => window.wrPulses), [120]);
  await context.close();
});
