// The site as a web app and its first visit: Chromium's installability check finds nothing
// to complain about, the icons are what the manifest says (the maskable one's mark inside
// the safe zone), a first visit shows its progress instead of a black screen and fetches
// the first demo Word File beside the program and the others after its first frame (the
// library whole at the end, also over a reload in the middle), the program's files are
// reinstalled once per version of the site, not at every start, the packed program starts
// wherever the page or the host unpacks it, and a damaged twin stops the start with the
// page's message.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { test } from 'node:test';
import { checkPrerequisites, launchBrowser, settings } from './lib/browser.mjs';
import { storedDevice } from './lib/device_storage.mjs';
import { decodePng } from './lib/png.mjs';
import { serveSite } from './lib/site_server.mjs';
import {
  canvasPicture, deviceFolderFiles, kProgramFolder, noPageErrors, openPage, readDeviceFile, waitForDemoFiles,
  waitForProgram,
} from './lib/verbarium_page.mjs';

await checkPrerequisites();

// A browser of its own (a first visit needs an empty profile) and the site served.
async function withFreshBrowser(body, serving = {}) {
  const served = await serveSite(settings.site, null, serving);
  const chromium = await launchBrowser();
  try {
    await body(chromium.browser, served);
  } finally {
    await chromium.close();
    await served.close();
  }
}

async function fetchBytes(origin, url) {
  const response = await fetch(new URL(url, origin + '/'));
  assert.equal(response.status, 200, url);
  return Buffer.from(await response.arrayBuffer());
}

test('Chromium finds the site installable, with icons as the manifest says', async () => {
  await withFreshBrowser(async (browser, served) => {
    const page = await openPage(browser, served.origin);
    try {
      await waitForProgram(page);
      await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration !== undefined && registration.active !== null;
      }, { timeout: 60000 });
      const client = await page.createCDPSession();
      const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.map((error) => error.errorId), [],
        'no installability errors');
      await client.detach();

      const manifest = JSON.parse((await fetchBytes(served.origin, 'manifest.webmanifest'))
        .toString('utf8'));
      const png = manifest.icons.filter((icon) => icon.type === 'image/png');
      const sizes = (purpose) => png.filter((icon) => (icon.purpose || 'any') === purpose)
        .map((icon) => icon.sizes);
      for (const size of ['192x192', '512x512']) {
        assert.ok(sizes('any').includes(size), `an icon of ${size}`);
        assert.ok(sizes('maskable').includes(size), `a maskable icon of ${size}`);
      }
      for (const icon of png) {
        const picture = decodePng(await fetchBytes(served.origin, icon.src));
        assert.equal(`${picture.width}x${picture.height}`, icon.sizes, icon.src);
        if (icon.purpose === 'maskable') assertFullBleedWithSafeMark(picture, icon.src);
      }
      const touch = await page.$eval('link[rel="apple-touch-icon"]', (link) => link.href);
      const touchIcon = decodePng(await fetchBytes(served.origin, touch));
      assert.equal(`${touchIcon.width}x${touchIcon.height}`, '180x180', 'apple-touch-icon');
      assertFullBleedWithSafeMark(touchIcon, 'apple-touch-icon');
      noPageErrors(page);
    } finally {
      await page.close();
    }
  });
});

// Opaque to every edge (the system cuts its own shape), and nothing of the mark (its white
// card and waves) outside the middle circle of 80 % of the width.
function assertFullBleedWithSafeMark({ width, height, rgba }, what) {
  const middle = width / 2, safe = 0.4 * width;
  let markInside = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const at = 4 * (y * width + x);
      assert.equal(rgba[at + 3], 255, `${what}: opaque at ${x},${y}`);
      const whiteish = rgba[at] > 200 && rgba[at + 1] > 200 && rgba[at + 2] > 200;
      if (!whiteish) continue;
      const distance = Math.hypot(x + 0.5 - middle, y + 0.5 - middle);
      assert.ok(distance <= safe, `${what}: the mark at ${x},${y} is outside the safe zone`);
      ++markInside;
    }
  }
  assert.ok(markInside > width * height * 0.05, `${what}: the mark is there`);
}

test('a first visit shows its progress, fetches the first demo Word File at once, then starts',
  async () => {
    await withFreshBrowser(async (browser, served) => {
      const page = await browser.newPage();
      page.uncaught = [];
      page.on('pageerror', (error) => page.uncaught.push(error.message));
      const client = await page.createCDPSession();
      // Slow enough to see the loading: 2 MB/s.
      await client.send('Network.enable');
      await client.send('Network.emulateNetworkConditions', {
        offline: false, latency: 40, downloadThroughput: 2 * 1048576, uploadThroughput: 1048576,
      });
      const finished = new Map();
      page.on('requestfinished', (request) => finished.set(new URL(request.url()).pathname,
        Date.now()));
      const started = new Map();
      page.on('request', (request) => {
        const name = new URL(request.url()).pathname;
        if (!started.has(name)) started.set(name, Date.now());
      });
      await page.goto(served.origin + '/');
      await page.waitForFunction(() => {
        const panel = document.getElementById('loading');
        return panel !== null && /^Loading Verbarium… [1-9][0-9]? %$/.test(panel.textContent);
      }, { timeout: 30000, polling: 20 });
      assert.equal(await page.$eval('#screen', (canvas) => canvas.style.visibility), 'hidden',
        'no black screen meanwhile');
      await page.waitForFunction(() => window.VerbariumPage && VerbariumPage.frames > 0,
        { timeout: 120000, polling: 20 });
      assert.equal(await page.$('#loading'), null, 'the progress is gone with the first frame');
      assert.equal(await page.$eval('#screen', (canvas) => canvas.style.visibility), '');
      // The first demo Word File was asked for before the program had arrived, not after it.
      const [first] = JSON.parse(await fetchBytes(served.origin, 'demo/list.json'));
      assert.ok(started.get('/demo/' + first) < finished.get('/verbarium.wasm.zst'),
        `${first} asked for while the program was still arriving`);
      await waitForDemoFiles(page);
      noPageErrors(page);
      await page.close();
    });
  });

// The demo Word Files' names (the site's list) and the device's Word File list (the index's
// paths, below \My Documents\VRBS\).
async function demoNames(origin) {
  return JSON.parse(await fetchBytes(origin, 'demo/list.json'));
}

// The index's Word Files in the program's order.
async function indexOrder(page) {
  const index = await readDeviceFile(page, `${kProgramFolder}/wfi.vrb`);
  const listed = [];
  for (let i = 0; index !== null && i < index.readUInt32LE(0); ++i) {
    const entry = index.subarray(4 + 520 * i, 4 + 520 * (i + 1)).toString('utf16le');
    listed.push(entry.slice(0, entry.indexOf('\0')).replace(/^\\My Documents\\VRBS\\/, ''));
  }
  return listed;
}

async function listedWordFiles(page) {
  return (await indexOrder(page)).sort();
}

// The library a first visit ends with: every demo Word File once in VRBS, in the program's
// list and in the browser's storage, and no note of any still to come.
async function assertWholeLibrary(browser, served, page, names) {
  assert.deepEqual(await deviceFolderFiles(page, 'My Documents/VRBS'), [...names].sort(),
    'each demo Word File once in VRBS');
  assert.deepEqual(await listedWordFiles(page), [...names].sort(), 'each one listed once');
  const stored = await storedDevice(browser, served.origin);
  assert.deepEqual([...stored.keys()].filter((file) => file.startsWith('My Documents/')).sort(),
    names.map((name) => 'My Documents/VRBS/' + name).sort(), 'each one stored once');
  assert.ok(![...stored.keys()].some((file) => file.startsWith(`${kProgramFolder}/.`)),
    'no note of files to come, nothing staged left');
}

// A held-back answer: its promise, and the call that lets it go.
function gate() {
  let open;
  const promise = new Promise((resolve) => { open = resolve; });
  return { promise, open };
}

test('a first visit draws its first frame before the other demo Word Files, then lists all',
  async () => {
    const others = gate();
    let first = null;
    const holdBack = (name) => (name.startsWith('/demo/') && name.endsWith('.xwf') &&
      name !== '/demo/' + first ? others.promise : null);
    await withFreshBrowser(async (browser, served) => {
      const names = await demoNames(served.origin);
      first = names[0];
      const page = await openPage(browser, served.origin);
      try {
        await waitForProgram(page, 120000, { demoFiles: false });
        const frameAt = await page.evaluate(() => performance.timeOrigin +
          VerbariumPage.firstPresentedAt);
        assert.deepEqual(await deviceFolderFiles(page, 'My Documents/VRBS'), [first],
          'the first screen has the first demo Word File');
        assert.deepEqual(await listedWordFiles(page), [first], 'and lists it');
        // The others are asked for after the first frame (and held back here meanwhile).
        await page.waitForFunction((count) => VerbariumPage.demoFilesToCome().length === count,
          { timeout: 10000 }, names.length - 1);
        const asked = served.requests.map((name, i) => ({ name, at: served.requestTimes[i] }))
          .filter(({ name }) => name.startsWith('/demo/') && name !== '/demo/' + first &&
            name.endsWith('.xwf'));
        for (const { name, at } of asked) assert.ok(at >= frameAt, `${name} after the first frame`);
        const before = await canvasPicture(page);
        others.open();
        await waitForDemoFiles(page);
        await assertWholeLibrary(browser, served, page, names);
        // They were listed, in the site's order, not opened: the first one is still the
        // open and selected Word File, and the screen is as it was.
        assert.deepEqual(await indexOrder(page), names, 'listed in the order of the site');
        assert.ok(Buffer.from((await canvasPicture(page)).rgba).equals(Buffer.from(before.rgba)),
          'the screen did not change');
        noPageErrors(page);
      } finally {
        others.open();
        await page.close();
      }
    }, { holdBack });
  });

// The others are asked for right after the first frame, when the program is storing what
// its start changed: they come in then, not at the program's next timer (up to a minute).
test('the other demo Word Files are in soon after the first frame', async () => {
  await withFreshBrowser(async (browser, served) => {
    const names = await demoNames(served.origin);
    const page = await openPage(browser, served.origin);
    try {
      await waitForProgram(page, 120000, { demoFiles: false });
      await waitForDemoFiles(page, 8000);
      await assertWholeLibrary(browser, served, page, names);
      noPageErrors(page);
    } finally {
      await page.close();
    }
  });
});

test('a reload while the demo Word Files are on their way ends with each of them once',
  async () => {
    let held = gate();
    let first = null;
    const holdBack = (name) => (name.startsWith('/demo/') && name.endsWith('.xwf') &&
      name !== '/demo/' + first ? held.promise : null);
    await withFreshBrowser(async (browser, served) => {
      const names = await demoNames(served.origin);
      first = names[0];
      const demoAsked = () => served.requests.filter((name) => name.startsWith('/demo/') &&
        name.endsWith('.xwf')).length;
      let page = await openPage(browser, served.origin);
      try {
        await waitForProgram(page, 120000, { demoFiles: false });
        await page.waitForFunction((count) => !VerbariumPage.flushing &&
          VerbariumPage.demoFilesToCome().length === count, { timeout: 10000 }, names.length - 1);
        await page.close(); // with the others still held back (their links let go with it)
        const asked = demoAsked();
        // The start's flush stored the first demo Word File with the note of the others.
        const stored = await storedDevice(browser, served.origin);
        assert.deepEqual(JSON.parse(stored.get(`${kProgramFolder}/.demo-to-come`).toString()),
          names.slice(1), 'the note of the demo Word Files to come');
        assert.deepEqual([...stored.keys()].filter((file) => file.startsWith('My Documents/')),
          ['My Documents/VRBS/' + first], 'the first demo Word File alone');

        const open = held.open;
        held = { promise: null, open: () => {} }; // the next start's come at once
        open();
        page = await openPage(browser, served.origin);
        await waitForProgram(page);
        assert.equal(demoAsked(), asked + names.length - 1, 'the rest fetched at the next start');
        await assertWholeLibrary(browser, served, page, names);
        await page.close();

        // A start after that fetches none and brings in nothing twice.
        page = await openPage(browser, served.origin);
        await waitForProgram(page);
        assert.equal(demoAsked(), asked + names.length - 1, 'none fetched again');
        await assertWholeLibrary(browser, served, page, names);
        noPageErrors(page);
      } finally {
        held.open();
        await page.close();
      }
    }, { holdBack });
  });

test('the program files are installed once per version of the site', async () => {
  await withFreshBrowser(async (browser, served) => {
    const helpTime = async (page) => page.evaluate((file) =>
      Module.FS.stat('/device/' + file).mtime.getTime(), `${kProgramFolder}/help/help.htm`);
    let page = await openPage(browser, served.origin);
    await waitForProgram(page);
    const first = await helpTime(page);
    await page.close();

    // The same version again: nothing reinstalled, and no demo Word File fetched again.
    const demoRequests = () => served.requests.filter((name) => name.startsWith('/demo/')).length;
    const demoBefore = demoRequests();
    page = await openPage(browser, served.origin);
    await waitForProgram(page);
    assert.equal(await helpTime(page), first, 'the same version reinstalls nothing');
    assert.equal(demoRequests(), demoBefore, 'a device that has them fetches no demo files');
    // A device whose image came from another version gets this one's files.
    await page.evaluate((time) => localStorage.setItem('verbarium-image',
      JSON.stringify({ version: 'an older one', time })), first);
    await page.close();
    page = await openPage(browser, served.origin);
    await waitForProgram(page);
    assert.ok((await helpTime(page)) > first, 'another version reinstalls the program files');
    noPageErrors(page);
    await page.close();
  });
});

// The page unpacks the zstd twins itself; an engine without ReadableStream gets the files
// themselves, and a host that sends the twins as zstd-encoded (the browser unpacks them
// first) is understood too.
test('the program starts without ReadableStream and from a host that encodes .zst',
  async () => {
    await withFreshBrowser(async (browser, served) => {
      const page = await browser.newPage();
      page.uncaught = [];
      page.on('pageerror', (error) => page.uncaught.push(error.message));
      await page.evaluateOnNewDocument(() => {
        delete window.ReadableStream;
      });
      await page.goto(served.origin + '/?fresh');
      await waitForProgram(page, 60000);
      const asked = served.requests.filter((name) => /^\/(verbarium|zstd_unpack)\./.test(name));
      assert.deepEqual(asked.sort(), ['/verbarium.data', '/verbarium.js', '/verbarium.wasm']);
      noPageErrors(page);
      await page.close();
    });
    const encoding = await serveWithZstdEncoding(settings.site);
    const chromium = await launchBrowser();
    try {
      const page = await openPage(chromium.browser, encoding.origin, 'fresh');
      await waitForProgram(page, 60000);
      noPageErrors(page);
      await page.close();
    } finally {
      await chromium.close();
      await new Promise((resolve) => encoding.server.close(resolve));
    }
  });

// A host that sends a .zst file as its content with Content-Encoding: zstd.
async function serveWithZstdEncoding(site) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json' };
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = path.join(site, name === '/' ? 'index.html' : decodeURIComponent(name));
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const zstd = file.endsWith('.zst');
    const inner = zstd ? file.slice(0, -4) : file;
    response.writeHead(200, {
      'Content-Type': types[path.extname(inner)] || 'application/octet-stream',
      ...(zstd ? { 'Content-Encoding': 'zstd' } : {}),
      'Cache-Control': 'no-cache',
    });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

// A twin that is damaged, cut short or no zstd at all, or whose connection drops half way,
// ends the start with the page's message (naming the twin where the unpacker found the
// fault first), not with a start that waits for ever.
test('a damaged or cut-short twin stops the start with a message', async () => {
  const twin = (name) => fs.readFileSync(path.join(settings.site, name));
  const damaged = (bytes) => {
    const copy = Buffer.from(bytes);
    for (let at = copy.length >> 1; at < (copy.length >> 1) + 64; ++at) copy[at] ^= 0x5a;
    return copy;
  };
  const cases = [
    { name: 'verbarium.wasm.zst', bytes: (b) => b.subarray(0, b.length >> 1), told: /cut short/ },
    { name: 'verbarium.data.zst', bytes: damaged, told: /verbarium\.data\.zst is damaged/ },
    { name: 'verbarium.js.zst', bytes: (b) => b.subarray(0, b.length - 1),
      told: /verbarium\.js\.zst is cut short/ },
    { name: 'verbarium.data.zst', bytes: () => Buffer.from('<html>Not found</html>'),
      told: /verbarium\.data\.zst is damaged/ },
    { name: 'verbarium.data.zst', bytes: (b) => b, drop: true,
      told: /verbarium\.data\.zst did not arrive whole/ },
    { name: 'verbarium.wasm.zst', bytes: damaged, told: /^Verbarium could not start: ./ },
  ];
  const chromium = await launchBrowser();
  try {
    for (const { name, bytes, drop = false, told } of cases) {
      const sent = bytes(twin(name));
      const served = await serveSite(settings.site, null, {
        answer: (asked, response) => {
          if (asked !== '/' + name) return false;
          const full = twin(name).length;
          response.writeHead(200, { 'Content-Type': 'application/octet-stream',
            'Content-Length': drop ? full : sent.length, 'Cache-Control': 'no-cache' });
          if (drop) response.write(sent.subarray(0, full >> 1), () => response.destroy());
          else response.end(sent);
          return true;
        },
      });
      const what = `${name}${drop ? ' (dropped)' : ''}`;
      try {
        const page = await openPage(chromium.browser, served.origin, 'fresh');
        await page.waitForFunction(() => document.getElementById('status').textContent !== '',
          { timeout: 60000, polling: 50 });
        const status = await page.$eval('#status', (element) => element.textContent);
        assert.match(status, /^Verbarium could not start: /, what);
        assert.match(status, told, what);
        assert.equal(await page.$('#loading'), null, `${what}: the progress is gone`);
        assert.equal(await page.evaluate(() => VerbariumPage.frames), 0, what);
        noPageErrors(page);
        await page.close();
      } finally {
        await served.close();
      }
    }
  } finally {
    await chromium.close();
  }
});

// The service worker keeps the twins unpacked, all files or none: a twin that reaches it
// damaged keeps nothing of the version, and the page starts as before, from the host.
test('a twin damaged on its way to the service worker keeps nothing', async () => {
  const name = '/verbarium.data.zst';
  const good = fs.readFileSync(path.join(settings.site, name.slice(1)));
  let asked = 0;
  const served = await serveSite(settings.site, null, {
    answer: (pathname, response) => {
      // The page's own comes whole, and so does any after the service worker's.
      if (pathname !== name || ++asked !== 2) return false;
      const damaged = Buffer.from(good);
      for (let at = damaged.length >> 1; at < (damaged.length >> 1) + 64; ++at) damaged[at] ^= 0x5a;
      response.writeHead(200, { 'Content-Type': 'application/octet-stream',
        'Content-Length': damaged.length, 'Cache-Control': 'no-cache' });
      response.end(damaged);
      return true;
    },
  });
  const chromium = await launchBrowser();
  try {
    const page = await openPage(chromium.browser, served.origin);
    await waitForProgram(page);
    // The service worker's install fetches the twin again and fails: no worker, no cache.
    for (const until = Date.now() + 60000; asked < 2 && Date.now() < until;) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.ok(asked >= 2, 'the service worker fetched the twin');
    // (A first install that fails takes its registration with it.)
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration === undefined || (registration.installing === null &&
        registration.waiting === null && registration.active === null);
    }, { timeout: 60000, polling: 100 });
    assert.deepEqual((await page.evaluate(() => caches.keys()))
      .filter((cache) => cache.startsWith('verbarium-')), [], 'nothing of the version kept');
    await page.reload();
    await waitForProgram(page);
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null);
    noPageErrors(page);
    await page.close();
  } finally {
    await chromium.close();
    await served.close();
  }
});
