// Exit (Tasks > Exit) ends the program after its saves reached the browser's storage and
// leaves a page that says so, with "Start Verbarium"; one tap on it starts the program again.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, siteAndBrowser } from './lib/browser.mjs';
import { storedDevice } from './lib/device_storage.mjs';
import { runNative } from './lib/native.mjs';
import {
  Touchscreen, kProgramFolder, noPageErrors, openPage, playOnPage, readDeviceFile, waitForProgram,
  waitForWordFiles,
} from './lib/verbarium_page.mjs';

await checkPrerequisites({ needsProgram: true });

const exitScript = path.join(path.dirname(fileURLToPath(import.meta.url)), 'scripts/exit.txt');
const running = siteAndBrowser();

test('Exit leaves "Start Verbarium", and one tap starts the program again', async () => {
  const native = await runNative(exitScript, [], []);
  fs.rmSync(native.folder, { recursive: true, force: true });
  assert.equal(native.exitCode, 0, `the script ends the headless program: ${native.output}`);

  const page = await openPage(running.chromium.browser, running.served.origin, '', {
    viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  });
  try {
    await waitForProgram(page);
    await waitForWordFiles(page);
    await playOnPage(page, fs.readFileSync(exitScript, 'utf8'));
    await page.waitForFunction(() => document.body.classList.contains('ended') &&
      VerbariumPage.running === false, { timeout: 60000 });
    assert.equal(await page.evaluate(() => VerbariumPage.exitCode), 0);
    const panel = await page.$eval('#ended-panel', (element) => ({
      text: element.innerText, shown: getComputedStyle(element).display !== 'none',
    }));
    assert.ok(panel.shown, 'the ended panel shows');
    assert.match(panel.text, /Start Verbarium/);

    // What Exit saved is in the browser's storage already.
    const options = `${kProgramFolder}/dvrb.opt`;
    const stored = await storedDevice(running.chromium.browser, running.served.origin);
    assert.ok(stored.get(options).equals(await readDeviceFile(page, options)), 'the options are stored');

    const box = await page.$eval('#again', (button) => {
      const r = button.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await Promise.all([page.waitForNavigation(), (await Touchscreen.of(page)).tap(box)]);
    await waitForProgram(page);
    assert.equal(await page.evaluate(() => document.body.classList.contains('ended')), false);
    noPageErrors(page);
  } finally {
    await page.close();
  }
});
