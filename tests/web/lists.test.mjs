// Word lists and decks made into Word Files in the page: "Add Word File" (or a drop) takes a
// CSV list, a KVTML lesson, an export or a deck package as the desktop's `verbarium FILE`
// does, through the xwf tool's own build in a worker that the page fetches only then. The
// Word File that comes into VRBS is the desktop's, byte for byte; what cannot come in says
// why under the screen; a cancelled build adds nothing.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, launchBrowser, settings, temporaryFolder } from './lib/browser.mjs';
import { storedDevice } from './lib/device_storage.mjs';
import { runTool } from './lib/native.mjs';
import { serveSite } from './lib/site_server.mjs';
import { noPageErrors, openPage, waitForProgram } from './lib/verbarium_page.mjs';

await checkPrerequisites({ needsProgram: true });

const here = path.dirname(fileURLToPath(import.meta.url));
let served;
let chromium;
let folder;
let page;
const requested = [];

before(async () => {
  folder = temporaryFolder();
  execFileSync('python3', [path.join(here, '..', 'xwf', 'make_decks.py'), folder]);
  served = await serveSite(settings.site);
  chromium = await launchBrowser();
  page = await chromium.browser.newPage();
  page.on('request', (request) => requested.push(new URL(request.url()).pathname));
  page.uncaught = [];
  page.on('pageerror', (error) => page.uncaught.push(error.message));
  await page.goto(served.origin + '/');
  await waitForProgram(page);
});

after(async () => {
  if (chromium) await chromium.close();
  if (served) await served.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

async function choose(files) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#add')]);
  await chooser.accept(files);
}

async function panel() {
  return page.evaluate(() => {
    const shown = document.getElementById('making');
    return shown === null ? null : {
      hidden: shown.hidden,
      what: document.getElementById('making-what').textContent,
      lines: document.getElementById('making-lines').textContent,
    };
  });
}

async function waitForPanel(what) {
  await page.waitForFunction((text) => {
    const shown = document.getElementById('making-what');
    return shown !== null && shown.textContent.startsWith(text);
  }, { timeout: 120000, polling: 100 }, what);
  return panel();
}

// Until the browser's storage holds the Word File, and its bytes.
async function storedWordFile(name) {
  for (const deadline = Date.now() + 60000; Date.now() < deadline;) {
    const stored = await storedDevice(chromium.browser, served.origin);
    const bytes = stored.get(`My Documents/VRBS/${name}`);
    if (bytes) return bytes;
    await new Promise((resolve) => setTimeout(resolve, 100)); // a poll of the storage
  }
  throw new Error(`${name} did not come into the browser's storage`);
}

async function desktopBuild(list, out) {
  await runTool(settings.xwf, ['build', list, '-o', out, '--tts', 'es']);
  return fs.readFileSync(out);
}

test('a CSV list becomes the Word File the desktop makes of it, the maker fetched only then', async () => {
  const maker = (url) => url === '/xwf_worker.js' || url.startsWith('/xwf/');
  assert.ok(!requested.some(maker), 'the Word File maker came with the start');
  const list = path.join(here, 'fixtures', 'classroom.csv');
  await choose([list]);
  const shown = await waitForPanel('Made 1 Word File');
  assert.ok(requested.includes('/xwf_worker.js') && requested.includes('/xwf/xwf.wasm'));
  // The maker's own lines: its progress, then its summary.
  assert.match(shown.lines, /classroom\.csv: words written: (\d+) of \1\n/);
  assert.match(shown.lines, /^classroom\.xwf: \d+ words, \d+ with a sound \(\d+ synthesised\)/m);
  const made = await storedWordFile('classroom.xwf');
  const desktop = await desktopBuild(list, path.join(folder, 'classroom.xwf'));
  assert.ok(made.equals(desktop), "the page's Word File is not the desktop's");
  noPageErrors(page);
});

test('a deck package with a list that cannot be read: the deck comes in, the list says why', async () => {
  const bad = path.join(folder, 'bad.csv');
  fs.writeFileSync(bad, 'palabra;significado\ncasa;house\n');
  await choose([path.join(folder, 'newest.apkg'), bad]);
  const shown = await waitForPanel('Made 1 Word File');
  assert.match(shown.lines, /newest\.apkg: 1 note of a cloze type skipped/);
  assert.match(shown.lines, /^xwf: bad\.csv: line 1: .*\nbad\.csv: not added$/m);
  const made = await storedWordFile('newest.xwf');
  const desktop = await desktopBuild(path.join(folder, 'newest.apkg'), path.join(folder, 'n.xwf'));
  assert.ok(made.equals(desktop), "the deck's Word File is not the desktop's");
  noPageErrors(page);
});

test('Cancel ends a long build and adds nothing', async () => {
  const long = path.join(folder, 'long.csv');
  const rows = ['word,meaning'];
  for (let i = 0; i < 3000; ++i) rows.push(`palabra${i},word ${i}`);
  fs.writeFileSync(long, rows.join('\n') + '\n');
  await choose([long]);
  await page.waitForFunction(() => /words written: \d+ of 3000/.test(
    document.getElementById('making-lines').textContent), { timeout: 120000, polling: 50 });
  await page.click('#making-cancel');
  const shown = await waitForPanel('Cancelled.');
  assert.match(shown.lines, /long\.csv: cancelled; nothing was added/);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const stored = await storedDevice(chromium.browser, served.origin);
  assert.ok(!stored.has('My Documents/VRBS/long.xwf'));
  noPageErrors(page);
});
