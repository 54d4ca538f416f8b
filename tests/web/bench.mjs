// ./web.sh bench: the game on a low-end phone's budget. Chromium's main thread slowed 4x
// (DevTools' CPU throttling), a 390x844 phone at 3x density, the bot playing 60 s of game time
// from a fresh store; prints the simulation's and the whole frame's median and 99th-percentile
// milliseconds, the time between frames, the first-frame time, and the download sizes raw and
// gzipped. A benchmark, not a test: it asserts nothing. (SwiftShader's GPU work is not slowed.)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = process.env.WR_WEB_BUILD || path.resolve(here, '../../build-web');
const seconds = Number(process.env.WR_BENCH_SECONDS || 60);
const rate = Number(process.env.WR_BENCH_THROTTLE || 4);

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const ms = (v) => `${v.toFixed(2)} ms`;

function sizes() {
  const rows = [];
  let raw = 0, gz = 0;
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data', 'first-frame.jpg']) {
    const bytes = fs.readFileSync(path.join(buildDir, f));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    rows.push(`  ${f.padEnd(15)} ${kb(bytes.length).padStart(8)} raw ${kb(packed).padStart(8)} gzipped`);
    raw += bytes.length;
    gz += packed;
  }
  rows.push(`  ${'download'.padEnd(15)} ${kb(raw).padStart(8)} raw ${kb(gz).padStart(8)} gzipped`);
  return rows.join('\n');
}

const server = await serve(buildDir);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
});
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  // The time between animation frames, as the player sees it: from the game's first frame on
  // (the load before it is the first-frame time), and over the whole page's life beside it.
  await page.addInitScript(() => {
    window.wrGaps = [];
    window.wrPageGaps = [];
    let last = 0;
    const tick = (t) => {
      if (last) {
        window.wrPageGaps.push(t - last);
        if (window.Module && Module.wrFirstFrameMs && Module.wrFirstFrameMs < last) window.wrGaps.push(t - last);
      }
      last = t;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/bench/index.html`);
  await page.waitForFunction(() => window.Module && Module.wrState && Module.wrState().ready, null, { timeout: 120000 });
  await page.waitForFunction((s) => Module.wrState().time >= s, seconds, { timeout: (seconds * 4 + 120) * 1000, polling: 500 });
  const r = await page.evaluate(() => {
    const centiles = (list) => {
      const gaps = list.slice().sort((a, b) => a - b);
      const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
      return { median: at(0.5), p99: at(0.99), over50: gaps.filter((g) => g > 50).length };
    };
    return { times: JSON.parse(UTF8ToString(Module._wr_frame_times())), firstFrame: Module.wrFirstFrameMs,
             gap: centiles(window.wrGaps), pageGap: centiles(window.wrPageGaps), state: Module.wrState() };
  });
  console.log(`web bench: ${seconds} s of the bot, CPU slowed ${rate}x, 390x844 at 3x (${r.state.width}x${r.state.height} px), ${r.times.frames} frames`);
  console.log(`  simulation   median ${ms(r.times.sim.median)}  p99 ${ms(r.times.sim.p99)}`);
  console.log(`  whole frame  median ${ms(r.times.frame.median)}  p99 ${ms(r.times.frame.p99)}  (input, simulation, drawing)`);
  console.log(`  frame gap    median ${ms(r.gap.median)}  p99 ${ms(r.gap.p99)}  (between animation frames from the first frame; ${r.gap.over50} over 50 ms)`);
  console.log(`  page gap     median ${ms(r.pageGap.median)}  p99 ${ms(r.pageGap.p99)}  (the same with the load before the first frame)`);
  console.log(`  first frame  ${ms(r.firstFrame)} after the page began to load`);
  console.log(`  money ${r.state.currency}, patients ${r.state.patients.length}`);
  console.log(sizes());
  await context.close();
} finally {
  await browser.close();
  server.close();
}
