// The learner's scores live in the browser's storage. An answer is there after a reload;
// a tab closed at random moments during a run of answers leaves every score file whole and
// loses at most the answer in flight. The answers are the Typing Exercise's, typed on the
// desktop keyboard into a Word File whose every word is "sol" (the device's only one, put
// into the stored device after a first visit), so each right answer adds one to the typing
// score of one word: the sum counts the answers kept.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, launchBrowser, settings, temporaryFolder } from './lib/browser.mjs';
import { changeStoredDevice, storedDevice } from './lib/device_storage.mjs';
import { middle, programLayout } from './lib/layout.mjs';
import { runTool } from './lib/native.mjs';
import { parseScoreFile } from './lib/score_file.mjs';
import { serveSite } from './lib/site_server.mjs';
import {
  clickScreen, kProgramFolder, noPageErrors, openPage, readDeviceFile, waitForProgram,
} from './lib/verbarium_page.mjs';

await checkPrerequisites({ needsProgram: true });

const here = path.dirname(fileURLToPath(import.meta.url));
const kWords = 12;
const kTypingSlot = 3;
const kScoreFile = `${kProgramFolder}/data/Sol.sf`;
// The random moments: VERBARIUM_WEB_SEED repeats a run's.
const seed = Number(process.env.VERBARIUM_WEB_SEED || Date.now() % 100000);

let served;
let chromium;
let folder;
let layout;
let wordFile;

before(async () => {
  folder = temporaryFolder();
  wordFile = path.join(folder, 'Sol.xwf');
  await runTool(settings.xwf, ['build', path.join(here, 'fixtures/same_word.csv'), '-o', wordFile]);
  layout = await programLayout();
  served = await serveSite(settings.site);
  chromium = await launchBrowser();
  // A first visit makes the device; then its Word Files are Sol.xwf alone.
  const page = await startedPage();
  await page.close();
  await changeStoredDevice(chromium.browser, served.origin, {
    remove: ['My Documents/VRBS/'],
    put: [{ path: 'My Documents/VRBS/Sol.xwf', bytes: fs.readFileSync(wordFile) }],
  });
});

after(async () => {
  if (chromium) await chromium.close();
  if (served) await served.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// The answers a score file keeps (the typing scores added up); throws on a torn file.
function answersIn(bytes) {
  assert.ok(bytes !== null && bytes !== undefined, 'the score file is there');
  return parseScoreFile(bytes, kWords).words.reduce((sum, w) => sum + w.scores[kTypingSlot], 0);
}

async function answersShown(page) {
  const bytes = await readDeviceFile(page, kScoreFile);
  return bytes === null ? -1 : answersIn(bytes);
}

// Until the page's program has judged as many answers and its flush of them is done: they
// are in the browser's storage then (the flush starts in the same turn as the judgement).
async function waitForAnswers(page, count) {
  await page.waitForFunction((file, slot, wanted) => {
    let bytes;
    try {
      bytes = Module.FS.readFile('/device/' + file);
    } catch (error) {
      return false;
    }
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let sum = 0;
    for (let i = 0; i < view.getInt32(0, true); ++i) sum += bytes[4 + 16 * i + 4 + slot];
    return sum === wanted && !VerbariumPage.flushing;
  }, { timeout: 60000, polling: 10 }, kScoreFile, kTypingSlot, count);
}

async function startedPage() {
  const page = await openPage(chromium.browser, served.origin);
  await waitForProgram(page);
  return page;
}

async function answer(page) {
  await page.keyboard.type('sol');
  await page.keyboard.press('Enter');
}

test('an answer is there after a reload', async () => {
  const page = await startedPage();
  assert.equal(await answersShown(page), 0, 'Sol.xwf is open, with no answers yet');
  await clickScreen(page, ...middle(layout.buttons['Typing Exercise']));
  await answer(page);
  await waitForAnswers(page, 1);
  // In the browser's storage before the reload: a flush may still be on its way.
  for (const end = Date.now() + 30000; Date.now() < end;) {
    const stored = (await storedDevice(chromium.browser, served.origin)).get(kScoreFile);
    if (stored && answersIn(stored) === 1) break;
    await new Promise((resolve) => setTimeout(resolve, 50)); // a poll of the storage
  }
  await page.reload();
  await waitForProgram(page);
  assert.equal(await answersShown(page), 1, 'the answer came back from the browser\'s storage');
  noPageErrors(page);
  await page.close();
  assert.equal(answersIn((await storedDevice(chromium.browser, served.origin)).get(kScoreFile)), 1);
});

test(`a tab closed at random moments loses at most the answer in flight (seed ${seed})`, async () => {
  let random = seed;
  const next = (n) => {
    random = (random * 1103515245 + 12345) % 2147483648;
    return random % n;
  };
  const outcomes = { 'in flight kept': 0, 'in flight lost': 0 };
  for (let round = 0; round < 8; ++round) {
    const page = await startedPage();
    let seen = await answersShown(page);
    assert.ok(seen >= 0, 'the fixture Word File is still the open one');
    await clickScreen(page, ...middle(layout.buttons['Typing Exercise']));
    const before = next(4);
    for (let i = 0; i < before; ++i) {
      await answer(page);
      await waitForAnswers(page, ++seen);
      await clickScreen(page, ...middle(layout.typing.next));
    }
    // The answer in flight: the tab goes within a few milliseconds of its Enter.
    const delay = next(60);
    await answer(page);
    await new Promise((resolve) => setTimeout(resolve, delay));
    await page.close();

    const stored = await storedDevice(chromium.browser, served.origin);
    for (const [file, bytes] of stored) {
      if (/\.sf$/i.test(file) && file !== kScoreFile) {
        assert.doesNotThrow(() => parseScoreFile(bytes, bytes.readInt32LE(0)), `${file} is whole`);
      }
    }
    const kept = answersIn(stored.get(kScoreFile));
    assert.ok(kept >= seen && kept <= seen + 1,
      `round ${round}: ${kept} answers kept of ${seen} stored and one in flight (closed ${delay} ms after it)`);
    outcomes[kept > seen ? 'in flight kept' : 'in flight lost'] += 1;
  }
  console.log('closed tabs:', JSON.stringify(outcomes));
  // The next visit starts on what was stored.
  const page = await startedPage();
  assert.ok(await answersShown(page) >= 0);
  noPageErrors(page);
  await page.close();
});
