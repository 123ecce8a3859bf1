// The web version's figures on this machine, in headless Chromium (tests/web's harness):
//   1. navigation to the first frame drawn, from a warm cache (the service worker's) and on
//      a device started before, also at 4x CPU throttling; the first visit's for comparison
//   2. the transferred size of the program and its image, compressed as a static host
//      serves it (gzip -9, brotli), without the demo Word Files
//   3. a tap to the changed canvas (the last input event before the frame to the frame)
//   4. the page's memory after start and during 1,000 scripted answers
//   5. a tap to the word's recording: Listening MC opened, its recording handed to the
//      browser's sound output, and that output's own delay
//   6. idle: the main screen left alone for 10 s, the sound device at rest: calls into the
//      program and the page's script time
//   7. a first visit as a mid-range phone on a mobile link makes it: 4x CPU throttling,
//      9 Mbit/s with 40 ms latency, from a host that does not compress: the bytes
//      received before the first frame and the time to it; and the wasm's size, and those
//      of the zstd twins the page unpacks itself (and of its unpacker). With all seven demo
//      Word Files before the first frame and gzip twins: 2.39 MB, 2.76-2.77 s; with the
//      first one before it and the others after it: 1.93 MB, 2.26-2.37 s (of which the
//      program's start from its last byte to its first frame at 4x is about 0.3 s; the rest
//      is the link: 1.04 MB program, 0.62 MB image, mostly the two Liberation Sans faces);
//      with zstd twins in place of the gzip ones: 1.60 MB, 1.83-1.85 s (0.86 MB program,
//      0.48 MB image, 0.06 MB unpacker)
//
//   node bench/web_page.mjs [SITE]      (SITE defaults to build-web/site; npm ci in
//                                        tests/web first)
//   node bench/web_page.mjs --first-visit [SITE]   the 7th figure alone
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, settings, temporaryFolder } from '../tests/web/lib/browser.mjs';
import { middle, programLayout } from '../tests/web/lib/layout.mjs';
import { serveSite } from '../tests/web/lib/site_server.mjs';
import {
  canvasBox, openPage, pagePoint, waitForProgram, waitForScript,
} from '../tests/web/lib/verbarium_page.mjs';

const args = process.argv.slice(2);
const onlyFirstVisit = args[0] === '--first-visit';
if (onlyFirstVisit) args.shift();
const site = args[0] ? path.resolve(args[0]) : settings.site;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;
const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;

function transferredSizes() {
  const rows = [];
  const walk = (folder) => {
    for (const name of fs.readdirSync(folder)) {
      const file = path.join(folder, name);
      if (fs.statSync(file).isDirectory()) walk(file);
      else rows.push(path.relative(site, file));
    }
  };
  walk(site);
  let raw = 0, gzip = 0, brotli = 0;
  const lines = [];
  for (const name of rows.sort()) {
    if (name.startsWith('demo/') && name.endsWith('.xwf')) continue;
    const bytes = fs.readFileSync(path.join(site, name));
    const g = zlib.gzipSync(bytes, { level: 9 }).length;
    const b = zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }).length;
    raw += bytes.length;
    gzip += Math.min(g, bytes.length);
    brotli += Math.min(b, bytes.length);
    if (bytes.length > 50000) lines.push(`    ${name}: ${mb(bytes.length)} -> gzip ${mb(g)}, brotli ${mb(b)}`);
  }
  const demo = fs.readdirSync(path.join(site, 'demo')).filter((n) => n.endsWith('.xwf'))
    .reduce((sum, n) => sum + fs.statSync(path.join(site, 'demo', n)).size, 0);
  console.log('2. transferred size without the demo Word Files (goal <= 3 MB):');
  console.log(lines.join('\n'));
  console.log(`   all ${rows.length} files: ${mb(raw)} raw, ${mb(gzip)} gzip -9, ${mb(brotli)} brotli`);
  console.log(`   (the demo Word Files, fetched once: ${mb(demo)} raw)`);
}

async function firstFrame(browser, origin) {
  const times = [];
  const page = await browser.newPage();
  await page.goto(origin + '/');
  await waitForProgram(page);
  const first = await page.evaluate(() => VerbariumPage.firstPresentedAt);
  // The service worker keeps the site once it is active; a visit after that is warm.
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.active && (await caches.keys()).length > 0;
  }, { timeout: 60000 });
  for (let i = 0; i < 7; ++i) {
    await page.reload();
    await waitForProgram(page);
    times.push(await page.evaluate(() => VerbariumPage.firstPresentedAt));
  }
  const served = await page.evaluate(() => !!navigator.serviceWorker.controller);
  // The same at a mid-range phone's speed.
  const client = await page.createCDPSession();
  await client.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const slow = [];
  for (let i = 0; i < 7; ++i) {
    await page.reload();
    await waitForProgram(page);
    slow.push(await page.evaluate(() => VerbariumPage.firstPresentedAt));
  }
  await client.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await client.detach();
  await page.close();
  console.log('1. navigation to the first frame drawn (goals from a warm cache: <= 100 ms, ' +
    '<= 350 ms at 4x CPU throttling):');
  console.log(`   first visit (the first demo Word File fetched, the device made): ${ms(first)}`);
  console.log(`   warm, ${times.length} visits${served ? ' (from the service worker)' : ''}: ` +
    `median ${ms(median(times))}, ${times.map((t) => t.toFixed(0)).join(' ')} ms`);
  console.log(`   warm at 4x CPU throttling: median ${ms(median(slow))}, ` +
    `${slow.map((t) => t.toFixed(0)).join(' ')} ms`);
}

async function tapToCanvas(browser, origin, layout) {
  const page = await openPage(browser, origin, 'fresh');
  await waitForProgram(page);
  await page.evaluate(() => {
    window.benchInputs = [];
    const canvas = document.getElementById('screen');
    for (const type of ['pointerdown', 'pointerup']) {
      canvas.addEventListener(type, (event) => window.benchInputs.push(event.timeStamp), true);
    }
  });
  const box = await canvasBox(page);
  // The Tasks menu (where the scripts tap it) opens at a press and closes at the next.
  const at = pagePoint(box, 30, 307);
  await page.mouse.move(at.x, at.y);
  const delays = [];
  for (let i = 0; i < 40; ++i) {
    const frames = await page.evaluate(() => VerbariumPage.frames);
    await page.mouse.down();
    await page.waitForFunction((n) => VerbariumPage.frames > n, { timeout: 10000, polling: 5 }, frames);
    delays.push(await page.evaluate(() => {
      const inputs = window.benchInputs.filter((t) => t <= VerbariumPage.presentedAt);
      return VerbariumPage.presentedAt - inputs[inputs.length - 1];
    }));
    await page.mouse.up();
  }
  await page.close();
  console.log('3. a tap to the changed canvas (goal <= 16 ms):');
  console.log(`   ${delays.length} presses opening or closing a menu: median ${ms(median(delays))}, ` +
    `slowest ${ms(Math.max(...delays))}`);
}

async function memory(browser, origin, folder, layout) {
  const measure = async (page) => {
    const client = await page.createCDPSession();
    await client.send('HeapProfiler.collectGarbage');
    await client.send('Performance.enable');
    const { metrics } = await client.send('Performance.getMetrics');
    await client.detach();
    const metric = (name) => (metrics.find((m) => m.name === name) || { value: 0 }).value;
    const wasm = await page.evaluate(() => Module.HEAPU8.buffer.byteLength);
    return { js: metric('JSHeapUsedSize'), wasm };
  };
  const show = (what, m) => console.log(`   ${what}: wasm memory ${mb(m.wasm)}, JS heap ${mb(m.js)}`);
  console.log('4. memory of the page (flat is the goal):');
  const page = await openPage(browser, origin, 'fresh');
  await waitForProgram(page);
  show('after start', await measure(page));
  await page.close();

  // 1,000 answers in the Typing Exercise: a wrong word judged, erased, again.
  const button = middle(layout.buttons['Typing Exercise']);
  for (const answers of [250, 1000]) {
    const lines = ['# bench: answers in the Typing Exercise', `tap ${button.join(' ')}`];
    for (let i = 0; i < answers; ++i) lines.push('type x', 'key enter', 'key backspace');
    fs.writeFileSync(path.join(folder, `answers${answers}.txt`), lines.join('\n') + '\n');
    const scripted = await openPage(browser, origin,
      `fresh&script=${encodeURIComponent(`test/answers${answers}.txt`)}`);
    const started = Date.now();
    await waitForScript(scripted, 600000);
    show(`after ${answers} scripted answers (${((Date.now() - started) / 1000).toFixed(1)} s)`,
      await measure(scripted));
    await scripted.close();
  }
}

async function tapToSound(browser, origin, layout) {
  const page = await openPage(browser, origin, 'fresh');
  await waitForProgram(page);
  await page.evaluate(() => {
    window.benchLifts = [];
    document.getElementById('screen').addEventListener('pointerup',
      (event) => window.benchLifts.push(event.timeStamp), true);
  });
  const box = await canvasBox(page);
  const at = pagePoint(box, ...middle(layout.buttons['Listening MC']));
  const delays = [];
  let output = 0;
  for (let i = 0; i < 12; ++i) {
    const before = await page.evaluate(() => VerbariumPage.soundAt || 0);
    await page.mouse.click(at.x, at.y);
    await page.waitForFunction((t) => (VerbariumPage.soundAt || 0) > t, { timeout: 10000, polling: 2 },
      before);
    const figures = await page.evaluate(() => ({
      handed: VerbariumPage.soundAt - window.benchLifts[window.benchLifts.length - 1],
      output: VerbariumPage.audioBufferMs + 1000 * ((VerbariumPage.audioContext.baseLatency || 0) +
        (VerbariumPage.audioContext.outputLatency || 0)),
    }));
    delays.push(figures.handed);
    output = figures.output;
    await page.waitForFunction(() => !VerbariumPage.audible, { timeout: 10000, polling: 5 });
    await page.keyboard.press('Escape');  // closes the exercise
  }
  await page.close();
  console.log('5. a tap to the recording (goal <= 30 ms):');
  console.log(`   ${delays.length} openings of Listening MC, lift to the first sound handed to the ` +
    `output: median ${ms(median(delays))}, slowest ${ms(Math.max(...delays))}; ` +
    `the output's own delay ${ms(output)}`);
}

async function idle(browser, origin) {
  const page = await openPage(browser, origin, 'fresh');
  await waitForProgram(page);
  await page.waitForFunction(() => !VerbariumPage.audioContext ||
    VerbariumPage.audioContext.state !== 'running', { timeout: 10000, polling: 50 });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const read = async () => {
    const { metrics } = await client.send('Performance.getMetrics');
    const metric = (name) => (metrics.find((m) => m.name === name) || { value: 0 }).value;
    const calls = await page.evaluate(() => VerbariumPage.calls);
    return { script: metric('ScriptDuration'), calls };
  };
  const before = await read();
  await new Promise((resolve) => setTimeout(resolve, 10000));
  const after = await read();
  await client.detach();
  await page.close();
  console.log('6. idle on the main screen for 10 s (goal: no call into the program, no script):');
  console.log(`   ${after.calls - before.calls} calls into the program, ` +
    `${ms(1000 * (after.script - before.script))} of script (the probe's own reads included)`);
}

// A learner's first visit (an empty profile: no cache, no service worker) on a slow phone
// and link, from a host that sends the files as they are (the heaviest case): what arrives
// before the first frame, and when that frame comes.
async function throttledFirstVisit(origin) {
  const chromium = await launchBrowser();
  try {
    const page = await chromium.browser.newPage();
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    await client.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8,
    });
    await client.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    // Monotonic protocol times to wall-clock times, from the first request.
    let wallOffset = null;
    const received = [];
    const urls = new Map();
    client.on('Network.requestWillBeSent', (event) => {
      if (wallOffset === null) wallOffset = event.wallTime - event.timestamp;
      urls.set(event.requestId, new URL(event.request.url).pathname);
    });
    client.on('Network.dataReceived', (event) => {
      received.push({ at: event.timestamp, bytes: event.encodedDataLength,
        url: urls.get(event.requestId) });
    });
    await page.goto(origin + '/');
    await waitForProgram(page);
    const frameWall = await page.evaluate(() =>
      (performance.timeOrigin + VerbariumPage.firstPresentedAt) / 1000);
    const first = await page.evaluate(() => VerbariumPage.firstPresentedAt);
    const arrived = received.filter((r) => r.at + wallOffset <= frameWall);
    const before = arrived.reduce((sum, r) => sum + r.bytes, 0);
    const byUrl = new Map();
    for (const r of arrived) byUrl.set(r.url, (byUrl.get(r.url) || 0) + r.bytes);
    await page.close();
    console.log('7. a first visit at 4x CPU, 9 Mbit/s, 40 ms, from a host that does not compress' +
      ' (goals: <= 3 MB before the first frame, <= 2 s to it):');
    console.log(`   ${mb(before)} received before the first frame, which came after ${ms(first)}`);
    const big = [...byUrl].filter(([, bytes]) => bytes > 50000).sort((a, b) => b[1] - a[1]);
    console.log(`   of it: ${big.map(([url, bytes]) => `${url} ${mb(bytes)}`).join(', ')}`);
  } finally {
    await chromium.close();
  }
  const wasm = fs.statSync(path.join(site, 'verbarium.wasm')).size;
  // In MB of 10^6 bytes, as the figures of the web build's size are kept: 3.67 MB with
  // ASYNCIFY over everything, 3.19 MB with the C libraries under ASYNCIFY_REMOVE, 2.42 MB
  // with libsndfile built to decode only.
  console.log(`   verbarium.wasm: ${(wasm / 1e6).toFixed(2)} MB raw (3.67 MB before the C ` +
    'libraries went under ASYNCIFY_REMOVE and their encoders out)');
  // The zstd twins the page fetches in place of the files, and its unpacker of them.
  const kb = (name) => `${name} ${(fs.statSync(path.join(site, name)).size / 1000).toFixed(0)} kB`;
  const packed = ['verbarium.wasm.zst', 'verbarium.data.zst', 'verbarium.js.zst', 'zstd_unpack.wasm']
    .filter((name) => fs.existsSync(path.join(site, name)));
  if (packed.length > 0) console.log(`   the page's twins and unpacker: ${packed.map(kb).join(', ')}`);
}

const folder = temporaryFolder('verbarium-bench-');
const layout = await programLayout();
const server = await serveSite(site, folder);
const chromium = await launchBrowser();
try {
  console.log(`The web version in ${site}, headless Chromium (${await chromium.browser.version()})`);
  if (onlyFirstVisit) {
    await throttledFirstVisit(server.origin);
  } else {
    await firstFrame(chromium.browser, server.origin);
  transferredSizes();
  await tapToCanvas(chromium.browser, server.origin, layout);
  await tapToSound(chromium.browser, server.origin, layout);
  await memory(chromium.browser, server.origin, folder, layout);
  await idle(chromium.browser, server.origin);
  await throttledFirstVisit(server.origin);
  }
} finally {
  await chromium.close();
  await server.close();
  fs.rmSync(folder, { recursive: true, force: true });
}
