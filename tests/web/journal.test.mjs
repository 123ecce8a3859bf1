// The answer journal in the page: an answer's record is in the browser's storage after a
// reload, "Back up" holds the journal, and "Restore" merges the backup's records with the
// device's (an answer given since the backup is kept, the backed-up one is there once) and
// brings them back to a device that had lost its journal. The answer is the Typing Exercise's, typed on the desktop keyboard into
// a Word File whose every word is "sol" (the device's only one).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, launchBrowser, settings, temporaryFolder } from './lib/browser.mjs';
import { changeStoredDevice, storedDevice } from './lib/device_storage.mjs';
import { middle, programLayout } from './lib/layout.mjs';
import { runTool } from './lib/native.mjs';
import { serveSite } from './lib/site_server.mjs';
import {
  clickScreen, deviceFolderFiles, downloadBackup, kProgramFolder, noPageErrors, openPage,
  readDeviceFile, waitForProgram,
} from './lib/verbarium_page.mjs';
import { readZip } from './lib/zip.mjs';

await checkPrerequisites({ needsProgram: true });

const here = path.dirname(fileURLToPath(import.meta.url));
const kJournal = `${kProgramFolder}/journal`;
const kTypingSlot = 3;
const kAnswer = 1;

let served;
let chromium;
let folder;
let layout;

before(async () => {
  folder = temporaryFolder();
  const wordFile = path.join(folder, 'Sol.xwf');
  await runTool(settings.xwf, ['build', path.join(here, 'fixtures/same_word.csv'), '-o', wordFile]);
  layout = await programLayout();
  served = await serveSite(settings.site);
  chromium = await launchBrowser();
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

async function startedPage() {
  const page = await openPage(chromium.browser, served.origin);
  page.on('dialog', (dialog) => dialog.accept());
  await waitForProgram(page);
  return page;
}

// The records of a journal file (a year's file or its tail, where answers go first): a
// 16-byte header, then frames of a length, a CRC and the payload (time, local day, kind,
// slot, right, milliseconds, count, two UTF-16 texts).
function journalRecords(bytes) {
  assert.equal(bytes.subarray(0, 8).toString('latin1'), 'VRBJRNL\x1a', 'a journal file');
  const records = [];
  for (let at = 16; at + 8 <= bytes.length;) {
    const length = bytes.readUInt32LE(at);
    const p = bytes.subarray(at + 8, at + 8 + length);
    const names = p.readUInt16LE(32);
    const words = p.readUInt16LE(34);
    records.push({
      utc: Number(p.readBigInt64LE(0)),
      day: p.readInt32LE(8),
      kind: p.readInt32LE(12),
      slot: p.readInt32LE(16),
      right: p.readInt32LE(20),
      millis: p.readInt32LE(24),
      wordFile: p.subarray(36, 36 + 2 * names).toString('utf16le'),
      word: p.subarray(36 + 2 * names, 36 + 2 * (names + words)).toString('utf16le'),
    });
    at += 8 + length;
  }
  return records;
}

// The device's history of a year as the program reads it: the year file's records, then
// the tail's unless the year file took them in already (its generation reached the tail's).
async function deviceJournal(page, year) {
  const yearFile = await readDeviceFile(page, `${kJournal}/${year}.vrj`);
  const tail = await readDeviceFile(page, `${kJournal}/${year}.vrt`);
  const folded = yearFile ? yearFile.readUInt32LE(12) : 0;
  return [...(yearFile ? journalRecords(yearFile) : []),
    ...(tail && tail.readUInt32LE(12) > folded ? journalRecords(tail) : [])];
}

async function restore(page, zipFile) {
  await Promise.all([page.waitForNavigation({ timeout: 60000 }), (async () => {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#restore')]);
    await chooser.accept([zipFile]);
  })()]);
  await waitForProgram(page);
}

async function journalFiles(page) {
  return (await deviceFolderFiles(page, kJournal)).filter((name) => /\.vr[jt]$/.test(name));
}

async function backUp(page) {
  const downloads = temporaryFolder('verbarium-downloads-');
  const zip = await downloadBackup(chromium.browser, page, downloads);
  assert.ok(zip !== null, 'one zip file downloaded');
  const zipFile = path.join(folder, 'backup.zip');
  fs.copyFileSync(zip, zipFile);
  fs.rmSync(downloads, { recursive: true, force: true });
  return zipFile;
}

test('an answer\'s record survives a reload and travels through Back up and Restore', async () => {
  let page = await startedPage();
  assert.deepEqual(await journalFiles(page), [], 'no answers yet');
  const started = Date.now();
  await clickScreen(page, ...middle(layout.buttons['Typing Exercise']));
  await page.keyboard.type('sol');
  await page.keyboard.press('Enter');
  await page.waitForFunction((folderPath) => {
    try {
      const names = Module.FS.readdir(folderPath).filter((name) => name.endsWith('.vrt'));
      return names.length === 1 && Module.FS.stat(folderPath + '/' + names[0]).size > 16;
    } catch (error) {
      return false;
    }
  }, { timeout: 60000, polling: 10 }, '/device/' + kJournal);
  const answered = Date.now();
  const [name] = await journalFiles(page);
  const now = new Date(started);
  assert.equal(name, `${now.getUTCFullYear()}.vrt`, 'the tail of the year, by UTC');
  const file = `${kJournal}/${name}`;
  const recorded = await readDeviceFile(page, file);
  const [record, ...others] = journalRecords(recorded);
  assert.deepEqual(others, []);
  assert.equal(record.kind, kAnswer);
  assert.equal(record.slot, kTypingSlot);
  assert.equal(record.right, 1);
  assert.equal(record.wordFile, 'Sol');
  assert.equal(record.word, 'sol');
  assert.ok(record.utc >= started - 1000 && record.utc <= answered + 1000, 'the page\'s own clock');
  assert.ok(record.millis >= 0 && record.millis <= 60000);
  const offset = await page.evaluate((utc) => new Date(utc).getTimezoneOffset(), record.utc);
  assert.equal(record.day, Math.floor((record.utc - offset * 60000) / 86400000), 'the local day');

  // After a reload the record comes back from the browser's storage.
  await page.reload();
  await waitForProgram(page);
  assert.ok(recorded.equals(await readDeviceFile(page, file)), 'the journal came back');

  // The backup holds it.
  const zipFile = await backUp(page);
  const entry = readZip(fs.readFileSync(zipFile)).find((e) => e.name === file);
  assert.ok(entry, `the backup holds ${file}`);
  assert.ok(entry.bytes.equals(recorded));

  // An answer given after the backup, then the backup restored: both answers are there,
  // each once, and nothing is left waiting to be merged.
  await clickScreen(page, ...middle(layout.buttons['Typing Exercise']));
  await page.keyboard.type('sol');
  await page.keyboard.press('Enter');
  const year = new Date(started).getUTCFullYear();
  const readJournal = async () => deviceJournal(page, year);
  for (let i = 0; i < 600 && (await readJournal()).length < 2; ++i) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const [, second] = await readJournal();
  assert.ok(second && second.utc >= record.utc, 'the second answer is recorded');
  await restore(page, zipFile);
  assert.deepEqual(await readJournal(), [record, second], 'merged, each answer once');
  assert.deepEqual(await deviceFolderFiles(page, `${kJournal}/restored`), []);
  noPageErrors(page);
  await page.close();

  // A device that lost its journal gets the record back from the backup.
  await changeStoredDevice(chromium.browser, served.origin, { remove: [`${kJournal}/`] });
  page = await startedPage();
  assert.deepEqual(await journalFiles(page), [], 'the journal is gone');
  await restore(page, zipFile);
  assert.deepEqual(await deviceJournal(page, year), [record], 'the answer\'s record is back');
  const stored = await storedDevice(chromium.browser, served.origin);
  assert.ok([...stored.keys()].some((key) => key.startsWith(`${kJournal}/${year}.vr`)), 'and stored');
  noPageErrors(page);
  await page.close();
});
