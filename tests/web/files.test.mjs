// The page's bar: "Add Word File" (and files dropped on the page) hands the files to the
// program's own intake, which puts a Word File into \My Documents\VRBS\ and lists it as
// "Find" would, and tells in its notice what cannot come in; "Back up" downloads the
// program's zip of the learner's data and "Restore" puts such a file back, checked whole
// first. A zip that is no backup gets one clear line on the page and changes nothing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, launchBrowser, settings, temporaryFolder } from './lib/browser.mjs';
import { storedDevice } from './lib/device_storage.mjs';
import { runTool } from './lib/native.mjs';
import { scoreFileOfTwentyFive } from './lib/score_file.mjs';
import { serveSite } from './lib/site_server.mjs';
import {
  downloadBackup, kProgramFolder, noPageErrors, openPage, readDeviceFile, waitForProgram,
} from './lib/verbarium_page.mjs';
import { makeZip, readZip } from './lib/zip.mjs';

await checkPrerequisites({ needsProgram: true });

const here = path.dirname(fileURLToPath(import.meta.url));
const kIndex = `${kProgramFolder}/wfi.vrb`;
const kClassroomScores = `${kProgramFolder}/data/Classroom.sf`;

let served;
let chromium;
let folder;
let page;
const dialogs = [];
const consoleLines = []; // the page's console: the program's stderr among it

before(async () => {
  folder = temporaryFolder();
  for (const [name, csv] of [['Classroom', 'classroom.csv'], ['Sol', 'same_word.csv']]) {
    await runTool(settings.xwf, ['build', path.join(here, 'fixtures', csv), '-o',
      path.join(folder, name + '.xwf')]);
  }
  served = await serveSite(settings.site);
  chromium = await launchBrowser();
  page = await openPage(chromium.browser, served.origin, '', { log: consoleLines });
  page.on('dialog', async (dialog) => {
    dialogs.push(dialog.message());
    await dialog.accept();
  });
  await waitForProgram(page);
});

after(async () => {
  if (chromium) await chromium.close();
  if (served) await served.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// The index's paths: a count, then 520 bytes of zero-terminated UTF-16 a path.
function indexPaths(bytes) {
  const paths = [];
  for (let i = 0; i < bytes.readUInt32LE(0); ++i) {
    const entry = bytes.subarray(4 + 520 * i, 4 + 520 * (i + 1)).toString('utf16le');
    paths.push(entry.slice(0, entry.indexOf('\0')));
  }
  return paths;
}

// Every file below a device folder, as paths below the device root.
function deviceFilesBelow(folderPath) {
  return page.evaluate((top) => {
    const FS = Module.FS;
    const found = [];
    const walk = (at) => {
      let names = [];
      try {
        names = FS.readdir(at);
      } catch (error) {
        return;
      }
      for (const name of names) {
        if (name === '.' || name === '..') continue;
        const child = at + '/' + name;
        if (FS.isDir(FS.stat(child).mode)) walk(child);
        else found.push(child.slice('/device/'.length));
      }
    };
    walk('/device/' + top);
    return found.sort();
  }, folderPath);
}

async function choose(button, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(button)]);
  await chooser.accept([file]);
}

async function statusLine() {
  return page.$eval('#status', (element) => element.textContent);
}

// Until the program lists the Word File and the browser's storage holds it and the index.
async function waitUntilListed(name) {
  const devicePath = `\\My Documents\\VRBS\\${name}`;
  for (const deadline = Date.now() + 60000; Date.now() < deadline;) {
    const index = await readDeviceFile(page, kIndex);
    const stored = await storedDevice(chromium.browser, served.origin);
    const storedIndex = stored.get(kIndex);
    if (index && indexPaths(index).includes(devicePath) && storedIndex &&
        storedIndex.equals(index) && stored.has(`My Documents/VRBS/${name}`)) {
      return stored;
    }
    await new Promise((resolve) => setTimeout(resolve, 100)); // a poll of the storage
  }
  throw new Error(`${name} did not come into the Word File list and the browser's storage`);
}

test('Add Word File and a dropped Word File put it into VRBS and the Word File list', async () => {
  const classroom = fs.readFileSync(path.join(folder, 'Classroom.xwf'));
  await choose('#add', path.join(folder, 'Classroom.xwf'));
  let stored = await waitUntilListed('Classroom.xwf');
  assert.ok(stored.get('My Documents/VRBS/Classroom.xwf').equals(classroom), 'the same bytes');
  // The program opened it as "Find" would: its score file is made.
  await page.waitForFunction((file) => {
    try {
      return Module.FS.stat('/device/' + file).size > 0;
    } catch (error) {
      return false;
    }
  }, { timeout: 60000 }, kClassroomScores);

  const sol = fs.readFileSync(path.join(folder, 'Sol.xwf'));
  await page.evaluate((base64) => {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], 'Sol.xwf'));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  }, sol.toString('base64'));
  stored = await waitUntilListed('Sol.xwf');
  assert.ok(stored.get('My Documents/VRBS/Sol.xwf').equals(sol));
  assert.equal(await statusLine(), '');
  noPageErrors(page);
});

// The files of one drop at once, as the page's drop handler gets them.
async function drop(files) {
  await page.evaluate((list) => {
    const transfer = new DataTransfer();
    for (const { name, base64 } of list) {
      const text = atob(base64);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      transfer.items.add(new File([bytes], name));
    }
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  }, files.map(({ name, bytes }) => ({ name, base64: Buffer.from(bytes).toString('base64') })));
}

// Until the program's intake has told this line (its stderr is the page's console).
async function waitForLine(text) {
  for (const deadline = Date.now() + 30000; Date.now() < deadline;) {
    const line = consoleLines.find((logged) => logged.includes(text));
    if (line) return line;
    await new Promise((resolve) => setTimeout(resolve, 100)); // a poll of the console
  }
  throw new Error(`no line "${text}" among: ${consoleLines.join(' | ')}`);
}

// The notice the program shows about what did not come in: answered, so the next one can come.
async function answerNotice() {
  await page.focus('#screen');
  await page.keyboard.press('Enter');
}

test('the page brings files in through the program: a notice for each that cannot come in', async () => {
  // Word Files of their own bytes (the same bytes as one in VRBS would be found there).
  const other = (name, at) => {
    const bytes = Buffer.from(fs.readFileSync(path.join(folder, name)));
    bytes[at] ^= 0x5a; // a byte of the header that the program carries unread
    return bytes;
  };
  const classroom = other('Classroom.xwf', 100);
  const longName = 'L'.repeat(130) + '.xwf'; // 134 characters, its extension at the end
  const words = other('Sol.xwf', 101);
  // bad.odt and Good.xwf in one drop: Good.xwf comes in, the notice about bad.odt stays (a list
  // that cannot be made into a Word File is told under the screen: lists.test.mjs).
  consoleLines.length = 0;
  await drop([{ name: 'bad.odt', bytes: Buffer.from('not a list') },
    { name: 'Good.xwf', bytes: classroom }]);
  await waitUntilListed('Good.xwf');
  const told = await waitForLine('bad.odt: ');
  assert.match(told, /^verbarium: \/device\/Program Files\/Verbarium\/\.arriving\/.*\/bad\.odt: /);
  await answerNotice();

  // A real Word File under a long name keeps it whole.
  await drop([{ name: longName, bytes: words }]);
  await waitUntilListed(longName);

  // A Word File 1,000 bytes short is refused as the desktop refuses it, naming the fault.
  const files = await deviceFilesBelow('My Documents');
  consoleLines.length = 0;
  await choose('#add', (() => {
    const file = path.join(folder, 'Short.xwf');
    fs.writeFileSync(file, classroom.subarray(0, classroom.length - 1000));
    return file;
  })());
  const refused = await waitForLine('Short.xwf: ');
  assert.match(refused, /Short\.xwf: cut short or not a Word File: word \d+ runs past the end of the \d+-byte file$/);
  await answerNotice();
  assert.deepEqual(await deviceFilesBelow('My Documents'), files, 'nothing came in');
  assert.deepEqual(await deviceFilesBelow('Program Files/Verbarium/.arriving'), [],
    'nothing staged is left');
  assert.equal(await statusLine(), '');
  noPageErrors(page);
});

test('a zip that is no backup to restore gets one line and changes nothing', async () => {
  const scores = scoreFileOfTwentyFive(4);
  const classroom = fs.readFileSync(path.join(folder, 'Classroom.xwf'));
  const badCrc = makeZip([{ name: kClassroomScores, bytes: scores }]);
  badCrc[30 + kClassroomScores.length + 20] ^= 0xff; // a byte of the score file's data
  // A Word File entry stating 10,000 bytes that inflates to 256 MiB: a bomb.
  const bomb = makeZip([{ name: 'My Documents/VRBS/Bomb.xwf', bytes: Buffer.alloc(10000) }]);
  const bombData = zlib.deflateRawSync(Buffer.alloc(256 << 20), { level: 9 });
  const bombZip = Buffer.concat([bomb.subarray(0, 30 + 26), bombData,
    bomb.subarray(30 + 26 + 10000)]);
  bombZip.writeUInt16LE(8, 8); // deflated
  bombZip.writeUInt32LE(bombData.length, 18);
  const central = 30 + 26 + bombData.length;
  bombZip.writeUInt16LE(8, central + 10);
  bombZip.writeUInt32LE(bombData.length, central + 20);
  bombZip.writeUInt32LE(central, bombZip.length - 22 + 16);
  const manyScores = [];
  for (let i = 0; i < 10000; ++i) {
    manyScores.push({ name: `${kProgramFolder}/data/W${i}.sf`, bytes: scoreFileOfTwentyFive(0) });
  }
  const refusal = (name, why) =>
    `"${name}" is not a Verbarium backup that can be restored: ${why}. Nothing was changed.`;
  const cases = [
    { name: 'photo.zip', bytes: Buffer.from('not a zip at all'),
      line: refusal('photo.zip', 'it is no zip file') },
    { name: 'other.zip', bytes: makeZip([{ name: 'readme.txt', bytes: 'hi' },
      { name: '../Program Files/Verbarium/wfi.vrb', bytes: 'x' }]),
    line: refusal('other.zip', "it holds none of Verbarium's data") },
    { name: 'crc.zip', bytes: badCrc,
      line: refusal('crc.zip', `${kClassroomScores} fails its checksum`) },
    { name: 'garbage.zip', bytes: makeZip([{ name: kClassroomScores, bytes: Buffer.alloc(500, 7) }]),
      line: refusal('garbage.zip', `${kClassroomScores}: not a score file: its counts and its size do not agree`) },
    { name: 'folder.zip', bytes: makeZip([{ name: 'My Documents/VRBS/A.xwf', bytes: classroom },
      { name: 'My Documents/VRBS/A.xwf/B.xwf', bytes: classroom }]),
    line: refusal('folder.zip', 'My Documents/VRBS/A.xwf/B.xwf lies in a folder that the backup also holds as a file') },
  ];
  cases.push({ name: 'bomb.zip', bytes: bombZip,
    line: refusal('bomb.zip', 'My Documents/VRBS/Bomb.xwf unpacks to more than the 10000 bytes it states') });
  cases.push({ name: 'many.zip', bytes: makeZip(manyScores),
    line: refusal('many.zip', 'it holds more than 1000 score files') });
  await page.evaluate(() => (window.sameDocument = true));
  for (const { name, bytes, line } of cases) {
    const before = await storedDevice(chromium.browser, served.origin);
    const files = await deviceFilesBelow('');
    const file = path.join(folder, name);
    fs.writeFileSync(file, bytes);
    await choose('#restore', file);
    await page.waitForFunction((text) => document.getElementById('status').textContent === text,
      { timeout: 30000 }, line).catch(async () => assert.fail(`${name}: "${await statusLine()}"`));
    assert.deepEqual(await deviceFilesBelow(''), files, `${name}: no file came or went`);
    const after = await storedDevice(chromium.browser, served.origin);
    assert.deepEqual([...after.keys()].sort(), [...before.keys()].sort());
    for (const [stored, content] of before) assert.ok(after.get(stored).equals(content), stored);
  }
  assert.equal(await page.evaluate(() => window.sameDocument), true, 'the page did not restart');
  noPageErrors(page);
});

// Restores a zip file through the bar; the page starts again on the restored device.
async function restore(zipFile) {
  await Promise.all([page.waitForNavigation({ timeout: 60000 }), choose('#restore', zipFile)]);
  await waitForProgram(page);
}

async function backUp(downloads) {
  const zip = await downloadBackup(chromium.browser, page, downloads);
  assert.ok(zip !== null, 'one zip file downloaded');
  assert.match(path.basename(zip), /^verbarium-backup-\d{4}-\d\d-\d\d\.zip$/);
  return fs.readFileSync(zip);
}

test('Back up and Restore round-trip the learner\'s data and Word Files', async () => {
  // A device with scores of its own: Classroom.sf restored from a zip made here.
  const threeCompleted = path.join(folder, 'three.zip');
  fs.writeFileSync(threeCompleted, makeZip([{ name: kClassroomScores, bytes: scoreFileOfTwentyFive(3) }]));
  dialogs.length = 0;
  await restore(threeCompleted);
  assert.deepEqual(dialogs, ['Put back the 1 file of this backup? Verbarium starts again.']);
  assert.equal(await statusLine(), 'Restored 1 file from "three.zip": a score file.');
  assert.ok((await readDeviceFile(page, kClassroomScores)).equals(scoreFileOfTwentyFive(3)));

  // The backup: every data file and (asked, answered yes) every Word File, as the device has them.
  const downloads = temporaryFolder('verbarium-downloads-');
  dialogs.length = 0;
  const backup = readZip(await backUp(downloads));
  fs.rmSync(downloads, { recursive: true, force: true });
  assert.equal(dialogs.length, 1);
  assert.match(dialogs[0], /^Put your \d+ Word Files into the backup too\?$/);
  const expected = [...(await deviceFilesBelow(kProgramFolder)).filter((file) =>
    /^Program Files\/Verbarium\/(wfi\.vrb|dvrb\.opt|(data|journal)\/[^/.][^/]*)$/.test(file)),
  ...(await deviceFilesBelow('My Documents')).filter((file) => file.endsWith('.xwf'))].sort();
  assert.deepEqual(backup.map((entry) => entry.name).sort(), expected);
  assert.ok(expected.includes('My Documents/VRBS/Classroom.xwf'));
  for (const entry of backup) {
    assert.ok(entry.bytes.equals(await readDeviceFile(page, entry.name)), `${entry.name} as on the device`);
  }
  const backupFile = path.join(folder, 'backup.zip');
  fs.writeFileSync(backupFile, makeZip(backup));

  // Changed since, then the backup restored: the device holds the backup's files again.
  const fiveCompleted = path.join(folder, 'five.zip');
  fs.writeFileSync(fiveCompleted, makeZip([{ name: kClassroomScores, bytes: scoreFileOfTwentyFive(5) }]));
  await restore(fiveCompleted);
  assert.ok((await readDeviceFile(page, kClassroomScores)).equals(scoreFileOfTwentyFive(5)));
  await restore(backupFile);
  const stored = await storedDevice(chromium.browser, served.origin);
  for (const entry of backup) {
    assert.ok(entry.bytes.equals(await readDeviceFile(page, entry.name)), `${entry.name} restored`);
    assert.ok(entry.bytes.equals(stored.get(entry.name)), `${entry.name} stored`);
  }
  noPageErrors(page);
});
