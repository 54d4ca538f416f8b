// ./web.sh shots: the moments a new player meets, photographed in Chromium as a phone held
// upright (390x844 CSS pixels at device scale 3, touch): the first frame, 10 s in, the first
// payment, the upgrades dialog with a step maxed, the not-enough moment, a fully bought
// hospital, the money counter at 18,780 with a gain showing, and the card after two hours away
// with the desk after COLLECT. A tool, not a test: it asserts
// nothing and writes PNGs to build-web/shots/ (WR_WEB_SHOTS for another folder).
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
const shotDir = process.env.WR_WEB_SHOTS || path.join(buildDir, 'shots');
const desktopGame = process.env.WR_DESKTOP || path.join(root, 'build', 'wardround');
const level = JSON.parse(fs.readFileSync(path.join(root, 'content/levels/hospital.json'), 'utf8'));

// A level object's world position (the level's parents carry no rotation where it matters here).
function worldPosition(objPath) {
  let nodes = level.objects, at = [0, 0, 0];
  for (const name of objPath.split('/')) {
    const node = (nodes || []).find((o) => o.name === name);
    if (!node) throw new Error(`no ${objPath} in the level`);
    const p = node.position || [0, 0, 0];
    at = [at[0] + p[0], at[1] + p[1], at[2] + p[2]];
    nodes = node.children;
  }
  return at;
}

// Progress the desktop's default bot leaves after `seconds`: a real store, not a made-up one.
function botProgress(seconds) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wr-shots-'));
  execFileSync(desktopGame, ['--headless', '--autoplay', '--seconds', String(seconds), '--data-dir', dir,
    '--level', path.join(root, 'content/levels/hospital.json')], { stdio: 'ignore' });
  return JSON.parse(fs.readFileSync(path.join(dir, 'prefs.json'), 'utf8'));
}

const server = await serve(buildDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
});
fs.mkdirSync(shotDir, { recursive: true });

const state = (page) => page.evaluate(() => (window.Module && Module.wrState ? Module.wrState() : { ready: false }));
const shot = async (page, name) => {
  await page.screenshot({ path: path.join(shotDir, `${name}.png`) });
  const s = await state(page);
  console.log(`${name}.png  at ${s.time.toFixed(1)} s, money ${s.currency}`);
};
const untilTime = (page, t) => page.waitForFunction((x) => Module.wrState().time >= x, t, { timeout: 180000, polling: 50 });

async function phone(page0) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(url + page0);
  await page.waitForFunction(() => window.Module && Module.wrState && Module.wrState().ready && Module.wrState().frame > 2,
    null, { timeout: 120000, polling: 50 });
  return { context, page };
}

// Stores `prefs` and reloads, the way a returning player's page starts.
async function withProgress(page, prefs) {
  await page.evaluate((t) => new Promise((resolve) => {
    Module.pauseMainLoop();
    FS.writeFile('/wardround/prefs.json', t);
    FS.syncfs(false, () => resolve());
  }), JSON.stringify(prefs));
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.wrState && Module.wrState().frame > 30, null, { timeout: 120000, polling: 100 });
}

// Walks the player to a point of the floor with finger drags, learning which way the screen
// turns into the world from the first one.
async function walkTo(page, target, near = 0.7) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p[0], y: p[1], id: 1 }] : [] });
  // Held for `seconds` of game time (a loaded machine's frames are long, so not by frames).
  const hold = async (dx, dy, seconds) => {
    const from = [195, 600];
    await touch('touchStart', from);
    for (let i = 1; i <= 8; ++i) await touch('touchMove', [from[0] + dx * i / 8, from[1] + dy * i / 8]);
    const t0 = (await state(page)).time;
    await page.waitForFunction((t) => Module.wrState().time >= t, t0 + seconds, { timeout: 30000, polling: 10 });
    await touch('touchEnd');
    // Let the release land before looking where the player stands.
    const t1 = (await state(page)).time;
    await page.waitForFunction((t) => Module.wrState().time >= t, t1 + 0.3, { timeout: 30000, polling: 10 });
  };
  // Screen right and screen up, in world x and z.
  let s0 = await state(page);
  await hold(60, 0, 0.25);
  let s1 = await state(page);
  const right = [s1.player[0] - s0.player[0], s1.player[2] - s0.player[2]];
  await hold(0, -60, 0.25);
  const s2 = await state(page);
  const up = [s2.player[0] - s1.player[0], s2.player[2] - s1.player[2]];
  for (let step = 0; step < 60; ++step) {
    const s = await state(page);
    const d = [target[0] - s.player[0], target[2] - s.player[2]];
    const dist = Math.hypot(d[0], d[1]);
    if (process.env.WR_SHOTS_DEBUG) console.log(`walk: at ${s.player.map((v) => v.toFixed(1))}, ${dist.toFixed(1)} to go`);
    if (dist < near) return;
    // Solve d = a * right + b * up for the drag's screen direction.
    const det = right[0] * up[1] - right[1] * up[0];
    const a = (d[0] * up[1] - d[1] * up[0]) / det, b = (right[0] * d[1] - right[1] * d[0]) / det;
    const n = Math.hypot(a, b) || 1;
    await hold(60 * a / n, -60 * b / n, Math.min(0.5, dist / 25));
  }
}

// WR_SHOTS="a b": only those parts (first, payment, money, short, late, away).
const only = (process.env.WR_SHOTS || '').split(/\s+/).filter(Boolean);
const wanted = (part) => only.length === 0 || only.includes(part);
try {
  // A first game, as a new player sees it; the bot page plays it for the payment.
  if (wanted('first')) {
    const { context, page } = await phone('');
    await shot(page, 'first-frame');
    await untilTime(page, 10);
    await shot(page, '10s');
    await context.close();
  }
  if (wanted('payment')) {
    const { context, page } = await phone('bench/index.html');
    await page.waitForFunction(() => Module.wrState().currency > 50, null, { timeout: 240000, polling: 20 });
    await shot(page, 'first-payment');
    await context.close();
  }
  // The money counter counting up to 18,780 with its gain beside it.
  if (wanted('money')) {
    const { context, page } = await phone('');
    await withProgress(page, { format: 1, int: { FirstTime_Default_Value_SET: 100, GAME_INFO_TUTORIAL: 4, TOTAL_GAME_MONEY: 18670 }, float: {} });
    await page.evaluate(() => Module._wr_debug_earn(110));
    await page.waitForTimeout(150);
    await shot(page, 'money-18780-gain');
    await context.close();
  }
  // Not enough money: the upgrades dialog with nothing in the pocket, a button pressed.
  if (wanted('short')) {
    const { context, page } = await phone('');
    await withProgress(page, { format: 1, int: { FirstTime_Default_Value_SET: 100, GAME_INFO_TUTORIAL: 4, TOTAL_GAME_MONEY: 30 }, float: {} });
    await walkTo(page, worldPosition('Hospital/Zones/Upgrade_Zone'));
    await page.waitForTimeout(500);
    await shot(page, 'upgrades-dialog-short');
    const s = await state(page);
    const button = s.buttons.find((b) => /Stack|STACK/.test(b.name)) || s.buttons.find((b) => /^BTN_/.test(b.name) && !/Settings|Close|Advert|Remove/.test(b.name));
    if (button) {
      await page.touchscreen.tap(button.x, button.y);
      await page.waitForTimeout(120);
      await shot(page, 'not-enough');
    }
    await context.close();
  }
  // Late game: everything the default bot bought in 25 minutes; then the same with one speed
  // step left, which the bot's page walks to the upgrades dialog to buy: the other three maxed.
  if (wanted('late')) {
    const bought = botProgress(1500);
    bought.int.TOTAL_GAME_MONEY = Math.max(bought.int.TOTAL_GAME_MONEY || 0, 2000);
    {
      const { context, page } = await phone('');
      await withProgress(page, bought);
      await page.waitForTimeout(500);
      await shot(page, 'fully-bought');
      await context.close();
    }
    bought.int.PLAYER_MOVE_SPEED_SLOT = 2;
    bought.float.PLAYER_MOVE_SPEED = bought.float.PLAYER_MOVE_SPEED_MAX - 0.7;
    const { context, page } = await phone('bench/index.html');
    await withProgress(page, bought);
    await page.waitForFunction(() => Module.wrState().buttons.some((b) => b.name === 'BTN_Speed'), null,
      { timeout: 240000, polling: 20 });
    await page.waitForTimeout(300);
    await shot(page, 'upgrades-dialog-maxed');
    await context.close();
  }
  // A returning player two hours after the last save: the time away plays under its bar, the
  // card says what the hospital did, and COLLECT flies the takings into the money.
  if (wanted('away')) {
    const bought = botProgress(1500);
    bought.int.AWAY_LAST_SAVE_CLOCK = Math.floor(Date.now() / 1000) - 1704067200 - 7200;
    const { context, page } = await phone('');
    await withProgress(page, bought);
    const collect = () => Module.wrState().buttons.find((b) => b.name === 'BTN_Collect');
    if (!(await page.evaluate(collect))) await shot(page, 'away-progress');
    await page.waitForFunction(collect, null, { timeout: 120000, polling: 50 });
    await page.waitForTimeout(400);
    await shot(page, 'away-card');
    const button = await page.evaluate(collect);
    await page.touchscreen.tap(button.x, button.y);
    await page.waitForTimeout(250);
    await shot(page, 'away-collecting');
    await page.waitForTimeout(1500);
    await shot(page, 'away-desk-after');
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
