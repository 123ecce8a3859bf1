// One tab at a time writes the device: a second tab of the same site says that Verbarium is
// open in another tab, does not start the program, and leaves the stored device as it was,
// whatever it is given; once the first tab is gone, the second starts on a reload.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { checkPrerequisites, siteAndBrowser } from './lib/browser.mjs';
import { storedDevice } from './lib/device_storage.mjs';
import { noPageErrors, openPage, waitForProgram } from './lib/verbarium_page.mjs';

await checkPrerequisites();

const running = siteAndBrowser();

function assertSameDevice(before, after) {
  assert.deepEqual([...after.keys()].sort(), [...before.keys()].sort(), 'the same files');
  for (const [file, bytes] of before) assert.ok(after.get(file).equals(bytes), `${file} unchanged`);
}

test('a second tab shows the other-tab message and writes nothing', async () => {
  const first = await openPage(running.chromium.browser, running.served.origin);
  await waitForProgram(first);
  const stored = await storedDevice(running.chromium.browser, running.served.origin);
  assert.ok(stored.size > 0, 'the first tab stored its device');

  const second = await openPage(running.chromium.browser, running.served.origin);
  await second.waitForFunction(() => document.body.classList.contains('elsewhere'),
    { timeout: 60000 });
  assert.equal(await second.$eval('#status', (element) => element.textContent),
    'Verbarium is open in another tab. Close it there to use it here.');
  assert.equal(await second.evaluate(() => window.Module === undefined &&
    !document.querySelector('script[src="verbarium.js"]')), true, 'no program in the second tab');
  // Whatever the learner does there reaches nothing.
  await second.mouse.click(100, 100);
  await second.keyboard.press('Enter');
  await second.$$eval('#bar button', (buttons) => buttons.forEach((button) => button.click()));
  await second.close();
  assertSameDevice(stored, await storedDevice(running.chromium.browser, running.served.origin));

  // The first tab still runs; once it is gone, a tab starts the program again.
  assert.equal(await first.evaluate(() => VerbariumPage.running), true);
  await first.close();
  const again = await openPage(running.chromium.browser, running.served.origin);
  await waitForProgram(again);
  noPageErrors(first);
  noPageErrors(second);
  noPageErrors(again);
  await again.close();
});
