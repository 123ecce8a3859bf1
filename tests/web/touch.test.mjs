// Touch on a phone: a phone-sized page with touch events, the canvas scaled to its width.
// A touch at each corner pixel of every key of the Typing Exercise's keyboard presses that
// key, and the keyboard then looks as the headless program's does after a tap in the key's
// middle; a press on a choice row dragged off the list and lifted off the screen judges
// nothing, as on the desktop. The program hears a finger's press as a finger's (a small
// target may take a press near it) and a mouse's as a stylus's. The targets' rectangles
// come from the real program through the screen kit (web_layout_probe), not from copied
// layout numbers.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, launchBrowser, settings, temporaryFolder } from './lib/browser.mjs';
import { corner, middle, programLayout } from './lib/layout.mjs';
import { runNative, runTool } from './lib/native.mjs';
import { pictureDifference } from './lib/png.mjs';
import { serveSite } from './lib/site_server.mjs';
import {
  Touchscreen, canvasBox, kProgramFolder, noPageErrors, openPage, pagePoint, readDeviceFile,
  waitForProgram, waitForRegion,
} from './lib/verbarium_page.mjs';

await checkPrerequisites({ needsProgram: true });

// A phone held upright (CSS pixels; the screen is 1.625 CSS pixels a screen pixel).
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kCorners = [['top left', 0, 0], ['top right', 1, 0], ['bottom left', 0, 1], ['bottom right', 1, 1]];

let served;
let chromium;
let folder;
let layout;

before(async () => {
  folder = temporaryFolder();
  layout = await programLayout();
  served = await serveSite(settings.site, folder);
  chromium = await launchBrowser();
});

after(async () => {
  if (chromium) await chromium.close();
  if (served) await served.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// A script for the headless program: the lines, then its screenshots read back.
async function nativeRun(name, lines, deviceFiles = []) {
  const file = path.join(folder, name + '.txt');
  fs.writeFileSync(file, lines.join('\n') + '\n');
  const run = await runNative(file, deviceFiles);
  fs.rmSync(run.folder, { recursive: true, force: true });
  assert.equal(run.exitCode, 0, run.output);
  return run.shots;
}

async function phonePage(query = 'fresh') {
  const page = await openPage(chromium.browser, served.origin, query, { viewport: kPhone });
  await waitForProgram(page);
  const box = await canvasBox(page);
  assert.ok(Math.abs(box.width - kPhone.width) <= 1, `the screen fills the phone's width (${box.width})`);
  await page.evaluate(() => {
    window.pointerKinds = new Set();
    document.getElementById('screen').addEventListener('pointerdown',
      (event) => window.pointerKinds.add(event.pointerType), true);
  });
  return { page, box, touch: await Touchscreen.of(page) };
}

// The page heard touches, and nothing failed in it.
async function touchesOnly(page) {
  assert.deepEqual(await page.evaluate(() => [...window.pointerKinds]), ['touch']);
  noPageErrors(page);
}

test('a touch at each corner of a keyboard key presses that key', async () => {
  const { keyboard, keys } = layout.typing;
  const button = middle(layout.buttons['Typing Exercise']);
  // The headless program taps each key's middle four times: held, then lifted.
  const lines = [`tap ${button.join(' ')}`, 'shot opened.png'];
  for (const key of keys) {
    const [x, y] = middle(key.rect);
    for (let c = 0; c < kCorners.length; ++c) {
      lines.push(`down ${x} ${y}`, `shot k${key.position}-${c}-held.png`,
        `up ${x} ${y}`, `shot k${key.position}-${c}-lifted.png`);
    }
  }
  lines.push('exit');
  const shots = await nativeRun('keys', lines);

  const { page, box, touch } = await phonePage();
  try {
    const at = (x, y) => pagePoint(box, x, y);
    await touch.tap(at(...button));
    await waitForRegion(page, shots.get('opened.png'), keyboard);
    for (const key of keys) {
      for (let c = 0; c < kCorners.length; ++c) {
        const [name, cx, cy] = kCorners[c];
        const what = `key ${key.position} (${String.fromCharCode(key.character)}), ${name}`;
        await touch.start(at(...corner(key.rect, cx, cy)));
        await waitForRegion(page, shots.get(`k${key.position}-${c}-held.png`), keyboard)
          .catch((error) => assert.fail(`${what}, held: ${error.message}`));
        await touch.end();
        await waitForRegion(page, shots.get(`k${key.position}-${c}-lifted.png`), keyboard)
          .catch((error) => assert.fail(`${what}, lifted: ${error.message}`));
      }
    }
    await touchesOnly(page);
  } finally {
    await page.close();
  }
});

test('a press on a choice row dragged off the list judges nothing', async () => {
  const { list, rowHeight, feedback } = layout.wordMc;
  const row = [list[0] + 60, list[1] + rowHeight + (rowHeight >> 1)]; // the second row
  const above = [row[0], list[1] - 3 * rowHeight];
  // The part of the screen a judgement changes: the feedback line down to the list's end.
  const judged = [list[0], feedback[1], list[2], list[3]];
  const button = middle(layout.buttons['Word MC']);
  const shots = await nativeRun('drag', [
    `tap ${button.join(' ')}`, 'shot question.png',
    `down ${row.join(' ')}`, 'shot held.png',
    `move ${above.join(' ')}`, 'shot dragged.png',
    `up ${above.join(' ')}`, 'shot lifted.png',
    `tap ${row.join(' ')}`, 'shot tapped.png',
    'exit',
  ]);
  const region = { left: judged[0], top: judged[1], right: judged[2], bottom: judged[3] };
  assert.notEqual(pictureDifference(shots.get('question.png'), shots.get('held.png'), region),
    null, 'on the desktop the held row looks pressed');
  assert.equal(pictureDifference(shots.get('question.png'), shots.get('lifted.png'), region),
    null, 'on the desktop the dragged press judges nothing');

  const { page, box, touch } = await phonePage();
  try {
    const at = (x, y) => pagePoint(box, x, y);
    await touch.tap(at(...button));
    await waitForRegion(page, shots.get('question.png'), judged);
    const scoreFile = `${kProgramFolder}/data/Animals.sf`;
    const scores = await readDeviceFile(page, scoreFile);
    await touch.start(at(...row));
    await waitForRegion(page, shots.get('held.png'), judged);
    await touch.move(at(...above));
    await waitForRegion(page, shots.get('dragged.png'), judged);
    // Lifted off the screen altogether, above the canvas: the canvas still hears of it.
    await touch.move({ x: box.left + 40, y: Math.max(0, box.top - 20) });
    await touch.end();
    await waitForRegion(page, shots.get('lifted.png'), judged);
    assert.ok((await readDeviceFile(page, scoreFile)).equals(scores), 'no answer was scored');
    // The same row tapped is judged: the drag was cancelled, not lost.
    await touch.tap(at(...row));
    await waitForRegion(page, shots.get('tapped.png'), judged);
    await touchesOnly(page);
  } finally {
    await page.close();
  }
});

test('the program hears a finger\'s press as a finger\'s, a mouse\'s as a stylus\'s', async () => {
  const { page, box, touch } = await phonePage();
  try {
    // What the page hands the program: kind, x, y, key, modifiers, source (1: a finger).
    await page.evaluate(() => {
      window.handed = [];
      const take = VerbariumPage.takeInput;
      VerbariumPage.takeInput = (max) => {
        const events = take(max);
        window.handed.push(...events);
        return events;
      };
    });
    const at = pagePoint(box, 30, 307); // the Tasks menu: opened, then closed
    await touch.tap(at);
    await page.waitForFunction(() => window.handed.filter((e) => e[0] === 2).length === 1);
    await page.mouse.click(at.x, at.y);
    await page.waitForFunction(() => window.handed.filter((e) => e[0] === 2).length === 2);
    const stylus = await page.evaluate(() => window.handed.filter((e) => e[0] <= 2));
    const sources = stylus.map((e) => e[5]);
    const lifts = stylus.filter((e) => e[0] === 2).map((e) => e[5]);
    assert.deepEqual(lifts, [1, 0], 'the touch\'s lift a finger\'s, the click\'s not');
    assert.ok(sources.slice(0, sources.indexOf(0)).every((s) => s === 1), 'the whole touch');
    noPageErrors(page);
  } finally {
    await page.close();
  }
});

// Word MC on a Word File whose every meaning is long: each choice is shortened and has its
// icon (9 x 8 pixels at x 192 of its row). A finger landing 4 pixels left of it opens the
// meaning's popup, as the icon itself tapped by the headless program does; the mouse there
// presses the row and judges it, as the headless program's tap there does.
test('a finger near a shortened choice\'s icon opens its popup, the mouse there judges', async () => {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const wordFile = path.join(folder, 'Long.xwf');
  await runTool(settings.xwf, ['build', path.join(here, 'fixtures/long_meanings.csv'), '-o', wordFile]);
  const device = [{ path: 'My Documents/VRBS/Long.xwf', bytes: fs.readFileSync(wordFile) }];
  fs.writeFileSync(path.join(folder, 'long.json'),
    JSON.stringify([{ path: 'My Documents/VRBS/Long.xwf', url: 'Long.xwf' }]));
  const { list, rowHeight } = layout.wordMc;
  const rowTop = list[1] + rowHeight; // the second row
  const icon = [list[0] + 196, rowTop + 11];
  const near = [list[0] + 188, rowTop + 11];
  const button = middle(layout.buttons['Word MC']);
  const shots = await nativeRun('icon', [
    `tap ${button.join(' ')}`, 'shot question.png',
    `tap ${icon.join(' ')}`, 'shot popup.png', 'exit',
  ], device);
  const judged = await nativeRun('near', [
    `tap ${button.join(' ')}`, `tap ${near.join(' ')}`, 'shot judged.png', 'exit',
  ], device);
  const below = [0, 22, 240, 320]; // all but the title bar (the page's clock is the real one)
  assert.notEqual(pictureDifference(shots.get('popup.png'), judged.get('judged.png'),
    { left: 0, top: 22, right: 240, bottom: 320 }), null, 'a popup and a judgement differ');

  for (const [how, expected] of [['finger', shots.get('popup.png')], ['mouse', judged.get('judged.png')]]) {
    const { page, box, touch } = await phonePage('fresh&files=' + encodeURIComponent('test/long.json'));
    try {
      const at = (x, y) => pagePoint(box, x, y);
      await touch.tap(at(...button));
      await waitForRegion(page, shots.get('question.png'), below);
      if (how === 'finger') {
        await touch.tap(at(...near));
      } else {
        const point = at(...near);
        await page.mouse.click(point.x, point.y);
      }
      await waitForRegion(page, expected, below)
        .catch((error) => assert.fail(`${how} near the icon: ${error.message}`));
      noPageErrors(page);
    } finally {
      await page.close();
    }
  }
});
