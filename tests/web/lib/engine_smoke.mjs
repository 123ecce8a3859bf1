// The smoke test of the page in another engine (lib/engines.mjs): its first screen and the
// screen after a tap on the Tasks menu are Chromium's, pixel for pixel (the title bar's
// clock aside: it shows the minute), and a right answer's score is kept over a reload.
// The answer is typed in the Typing Exercise into a Word File whose every word is "sol",
// the stored device's only one.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, launchBrowser, settings, temporaryFolder } from './browser.mjs';
import { engineMissing, launchFirefox, launchWebKit } from './engines.mjs';
import { middle, programLayout } from './layout.mjs';
import { runTool } from './native.mjs';
import { pictureDifference } from './png.mjs';
import { serveSite } from './site_server.mjs';
import {
  canvasPicture, clickScreen, noPageErrors, openPage, pagePoint, waitForProgram,
} from './verbarium_page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kTasks = [30, 307];
// The screen but the clock at the title bar's right end.
const kCompared = [{ left: 0, top: 22, right: 240, bottom: 320 }, { left: 0, top: 0, right: 180, bottom: 22 }];
const kScoreFile = 'Program Files/Verbarium/data/Sol.sf';

// ---- what runs in the engine's page (functions' texts, given their arguments) ----

function isRunning() {
  return !!(window.VerbariumPage && VerbariumPage.running === true && VerbariumPage.frames > 0);
}

// A first visit's demo Word Files, which come after the first frame, are in and stored.
function demoFilesIn() {
  return VerbariumPage.demoFilesToCome().length === 0 && !VerbariumPage.flushing;
}

function frames() {
  return VerbariumPage.frames;
}

function canvasState() {
  const canvas = document.getElementById('screen');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let text = '';
  for (let i = 0; i < data.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
  }
  const box = canvas.getBoundingClientRect();
  return { width: canvas.width, height: canvas.height, base64: btoa(text),
    box: { left: box.left, top: box.top, width: box.width, height: box.height } };
}

// The typing scores of the score file added up, or -1 without one; -2 while a flush runs.
function typingAnswers(file) {
  if (VerbariumPage.flushing) return -2;
  let bytes;
  try {
    bytes = Module.FS.readFile('/device/' + file);
  } catch (error) {
    return -1;
  }
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let sum = 0;
  for (let i = 0; i < view.getInt32(0, true); ++i) sum += bytes[4 + 16 * i + 4 + 3];
  return sum;
}

// In a page of the site that does not start the program: the stored device's Word Files
// replaced by the one given (base64).
function storeOnlyWordFile(devicePath, base64) {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('/device');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const transaction = db.transaction('FILE_DATA', 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      transaction.oncomplete = () => {
        db.close();
        resolve(true);
      };
      transaction.onerror = () => reject(transaction.error);
      const cursor = store.openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (at !== null) {
          const key = String(at.key);
          if (at.value.contents && key.startsWith('/device/My Documents/VRBS/')) at.delete();
          at.continue();
          return;
        }
        const text = atob(base64);
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
        store.put({ timestamp: new Date(), mode: 0o100644, contents: bytes }, '/device/' + devicePath);
      };
    };
  });
}

// ---- the test's side ----

async function until(engine, source, args, what, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await engine.evaluate(source.toString(), ...args);
    if (value === true) return;
    if (Date.now() > end) throw new Error(`${engine.name}: never came: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Until no new frame came for a while (a tap's drawing done).
async function settled(frameCount) {
  let last = await frameCount();
  let since = Date.now();
  while (Date.now() - since < 400) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    const now = await frameCount();
    if (now !== last) {
      last = now;
      since = Date.now();
    }
  }
}

function pictureOf(state) {
  return { width: state.width, height: state.height, rgba: new Uint8Array(Buffer.from(state.base64, 'base64')) };
}

function sameScreen(expected, actual, what) {
  for (const region of kCompared) {
    const difference = pictureDifference(expected, actual, region);
    assert.equal(difference, null, `${what}: ${difference}`);
  }
}

export async function engineSmokeTest(engineName) {
  await checkPrerequisites({ needsProgram: true });
  const missing = engineMissing(engineName);
  if (missing !== null) {
    console.log(`skipped: ${missing}`);
    process.exit(77);
  }
  const launch = engineName === 'firefox' ? launchFirefox : launchWebKit;
  let served;
  let folder;
  let layout;
  let reference;

  before(async () => {
    folder = temporaryFolder();
    layout = await programLayout();
    served = await serveSite(settings.site);
    // Chromium's first screen and its screen after the tap.
    const chromium = await launchBrowser();
    try {
      const page = await openPage(chromium.browser, served.origin, 'fresh');
      await waitForProgram(page);
      const first = await canvasPicture(page);
      await clickScreen(page, ...kTasks);
      await settled(() => page.evaluate(() => VerbariumPage.frames));
      reference = { first, tapped: await canvasPicture(page) };
      noPageErrors(page);
    } finally {
      await chromium.close();
    }
  });

  after(async () => {
    if (served) await served.close();
    if (folder) fs.rmSync(folder, { recursive: true, force: true });
  });

  test(`${engineName}: the first screen and a tap as in Chromium; a score kept over a reload`, async () => {
    const engine = await launch();
    try {
      await engine.goto(`${served.origin}/?fresh`);
      await until(engine, isRunning, [], 'the program');
      await settled(() => engine.evaluate(frames.toString()));
      let state = await engine.evaluate(canvasState.toString());
      sameScreen(reference.first, pictureOf(state), `${engine.name}'s first screen`);
      const tasks = pagePoint(state.box, ...kTasks);
      await engine.click(tasks.x, tasks.y);
      await settled(() => engine.evaluate(frames.toString()));
      state = await engine.evaluate(canvasState.toString());
      sameScreen(reference.tapped, pictureOf(state), `${engine.name} after a tap on Tasks`);

      // A device of its own in the engine's storage, with Sol.xwf as its only Word File.
      await engine.goto(`${served.origin}/`);
      await until(engine, isRunning, [], 'the program on a stored device');
      await until(engine, demoFilesIn, [], 'the demo Word Files after the first frame');
      const wordFile = path.join(folder, 'Sol.xwf');
      await runTool(settings.xwf, ['build', path.join(here, '../fixtures/same_word.csv'), '-o', wordFile]);
      await engine.goto(`${served.origin}/help/help.htm`);
      await engine.evaluate(storeOnlyWordFile.toString(), 'My Documents/VRBS/Sol.xwf',
        fs.readFileSync(wordFile).toString('base64'));
      await engine.goto(`${served.origin}/`);
      await until(engine, isRunning, [], 'the program on Sol.xwf');
      // The answers stored, once a flush under way (the start's, an answer's) is done.
      const answers = async () => {
        await until(engine, `() => (${typingAnswers})(${JSON.stringify(kScoreFile)}) !== -2`, [],
          'a flush done');
        return engine.evaluate(typingAnswers.toString(), kScoreFile);
      };
      assert.equal(await answers(), 0, 'Sol.xwf is open, with no answers yet');
      state = await engine.evaluate(canvasState.toString());
      const typing = pagePoint(state.box, ...middle(layout.buttons['Typing Exercise']));
      await engine.click(typing.x, typing.y);
      await settled(() => engine.evaluate(frames.toString()));
      await engine.type('sol');
      await engine.press('Enter');
      const end = Date.now() + 30000;
      while ((await answers()) !== 1) {
        assert.ok(Date.now() < end, `${engine.name}: the answer was never saved`);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      await engine.goto(`${served.origin}/`);
      await until(engine, isRunning, [], 'the program after the reload');
      assert.equal(await answers(), 1, `${engine.name} kept the answer over a reload`);
    } finally {
      await engine.close();
    }
  });
}
