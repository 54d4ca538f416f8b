// ./web.sh profile: where the page's start goes, to its first frame. Chromium slowed 4x as in
// `./web.sh bench`, a 390x844 phone at 3x, DevTools' sampling profiler over the load of
// build-web/profile/ (the page linked with a name section, so wasm functions have their names);
// prints the first-frame time, when the runtime was ready, and the functions with the most time
// of their own and in all (wasm and JS). A measurement, not a test: it asserts nothing.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = process.env.WR_WEB_BUILD || path.resolve(here, '../../build-web');
const rate = Number(process.env.WR_BENCH_THROTTLE || 4);
const top = Number(process.env.WR_PROFILE_TOP || 15);

const server = await serve(buildDir);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
});
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.send('Profiler.start');
  await page.goto(`http://127.0.0.1:${server.address().port}/profile/index.html`);
  await page.waitForFunction(() => window.Module && Module.wrFirstFrameMs, null, { timeout: 120000, polling: 50 });
  const { profile } = await cdp.send('Profiler.stop');
  const marks = await page.evaluate(() => ({
    firstFrame: Module.wrFirstFrameMs, runtime: Module.wrRuntimeMs, storage: Module.wrStorageReadMs,
    files: performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), e.responseEnd]),
  }));

  // Self time per node from the samples, then per function name; total time counts a function
  // once per sample however deep it recurses.
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const label = (n) => {
    const f = n.callFrame;
    const name = f.functionName || '(anonymous)';
    return f.url && f.url.includes('.wasm') ? `${name} [wasm]` : name;
  };
  const self = new Map(), total = new Map();
  const add = (m, k, v) => m.set(k, (m.get(k) || 0) + v);
  profile.samples.forEach((id, i) => {
    const dt = (profile.timeDeltas[i + 1] ?? 0) / 1000;
    add(self, label(byId.get(id)), dt);
    const seen = new Set();
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const name = label(byId.get(at));
      if (!seen.has(name)) { seen.add(name); add(total, name, dt); }
    }
  });
  const ms = (v) => `${v.toFixed(1).padStart(8)} ms`;
  const list = (m) => [...m].filter(([k]) => !k.startsWith('(root)')).sort((a, b) => b[1] - a[1]).slice(0, top)
    .map(([k, v]) => `  ${ms(v)}  ${k}`).join('\n');
  console.log(`web profile: start to first frame, CPU slowed ${rate}x, 390x844 at 3x`);
  console.log(`  first frame  ${ms(marks.firstFrame)} after the page began to load`);
  if (marks.runtime) console.log(`  runtime ready ${ms(marks.runtime)} (wasm instantiated, data loaded; main starts)`);
  if (marks.storage) console.log(`  store read    ${ms(marks.storage)} (IndexedDB)`);
  for (const [name, end] of marks.files) console.log(`  ${name.padEnd(13)}${ms(end)} (downloaded)`);
  console.log(`most time of their own:\n${list(self)}`);
  console.log(`most time in all (with what they call):\n${list(total)}`);
  await context.close();
} finally {
  await browser.close();
  server.close();
}
