// Where the browser does not keep the site's storage for good (a tab, as here), the bar says
// so once the learner has answered, with the two remedies, and again after a week without
// a backup; a backup made in the last week, or storage the browser keeps, leaves it out.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, launchBrowser, settings, temporaryFolder } from './lib/browser.mjs';
import { changeStoredDevice } from './lib/device_storage.mjs';
import { middle, programLayout } from './lib/layout.mjs';
import { runTool } from './lib/native.mjs';
import { serveSite } from './lib/site_server.mjs';
import { clickScreen, noPageErrors, openPage, waitForProgram } from './lib/verbarium_page.mjs';

await checkPrerequisites({ needsProgram: true });

const here = path.dirname(fileURLToPath(import.meta.url));
const kDay = 24 * 3600 * 1000;
const running = { served: null, chromium: null };
let folder;
let layout;

// The device's one Word File is Sol.xwf, every word of it "sol": typed in the Typing
// Exercise, it is a right answer, which the program saves at once.
before(async () => {
  folder = temporaryFolder();
  const wordFile = path.join(folder, 'Sol.xwf');
  await runTool(settings.xwf, ['build', path.join(here, 'fixtures/same_word.csv'), '-o', wordFile]);
  layout = await programLayout();
  running.served = await serveSite(settings.site);
  running.chromium = await launchBrowser();
  const page = await openPage(running.chromium.browser, running.served.origin);
  await waitForProgram(page);
  await page.close();
  await changeStoredDevice(running.chromium.browser, running.served.origin, {
    remove: ['My Documents/VRBS/'],
    put: [{ path: 'My Documents/VRBS/Sol.xwf', bytes: fs.readFileSync(wordFile) }],
  });
});

after(async () => {
  if (running.chromium) await running.chromium.close();
  if (running.served) await running.served.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// A visit: the note before and after a right answer; the stored times (days ago) of the
// last note and the last backup are set before the page starts.
async function visit({ noteDaysAgo = null, backupDaysAgo = null } = {}) {
  const page = await openPage(running.chromium.browser, running.served.origin);
  try {
    await page.evaluate((note, backup, day) => {
      localStorage.clear();
      if (note !== null) localStorage.setItem('verbarium-storage-note-shown', Date.now() - note * day);
      if (backup !== null) localStorage.setItem('verbarium-last-backup', Date.now() - backup * day);
    }, noteDaysAgo, backupDaysAgo, kDay);
    await page.reload();
    await waitForProgram(page);
    const shown = () => page.$eval('#storage-note', (note) => !note.hidden);
    const before = await shown();
    await clickScreen(page, ...middle(layout.buttons['Typing Exercise']));
    await page.keyboard.type('sol');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => VerbariumPage.storageKept !== undefined, { timeout: 30000 });
    const after = await shown();
    const text = await page.$eval('#storage-note', (note) => note.textContent);
    noPageErrors(page);
    return { before, after, text, kept: await page.evaluate(() => VerbariumPage.storageKept) };
  } finally {
    await page.close();
  }
}

test('the note shows after the first answer, and again after a week without a backup', async () => {
  const cases = [
    { what: 'never shown', times: {}, shown: true },
    { what: 'shown two days ago', times: { noteDaysAgo: 2 }, shown: false },
    { what: 'shown 8 days ago, never backed up', times: { noteDaysAgo: 8 }, shown: true },
    { what: 'shown 8 days ago, backed up 9 days ago', times: { noteDaysAgo: 8, backupDaysAgo: 9 }, shown: true },
    { what: 'shown 8 days ago, backed up yesterday', times: { noteDaysAgo: 8, backupDaysAgo: 1 }, shown: false },
  ];
  for (const c of cases) {
    const seen = await visit(c.times);
    assert.equal(seen.kept, false, 'a tab\'s storage is not kept here');
    assert.equal(seen.before, false, `${c.what}: no note before an answer`);
    assert.equal(seen.after, c.shown, `${c.what}: the note after the answer`);
    if (c.shown) {
      assert.match(seen.text, /This browser may clear your progress/);
      assert.match(seen.text, /add Verbarium to\s+your home screen, or Back up/);
    }
  }
});

test('storage the browser keeps leaves the note out', async () => {
  const { browser } = running.chromium;
  const client = await browser.target().createCDPSession();
  await client.send('Browser.grantPermissions',
    { origin: running.served.origin, permissions: ['durableStorage'] });
  const seen = await visit();
  assert.equal(seen.kept, true);
  assert.equal(seen.after, false);
});
