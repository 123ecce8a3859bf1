// One tab at a time writes the device: a second tab of the same site says that Verbarium is
// open in another tab, does not start the program, and leaves the stored device as it was,
// whatever it is given; once the first tab is closed, or its program ended, the waiting tab
// starts by itself.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, siteAndBrowser } from './lib/browser.mjs';
import { storedDevice } from './lib/device_storage.mjs';
import { noPageErrors, openPage, playOnPage, waitForProgram } from './lib/verbarium_page.mjs';

await checkPrerequisites();

const exitScript = path.join(path.dirname(fileURLToPath(import.meta.url)), 'scripts/exit.txt');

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
    !document.querySelector('script[src="verbarium.js"], script[src^="blob:"]')), true,
    'no program in the second tab');
  // Whatever the learner does there reaches nothing.
  await second.mouse.click(100, 100);
  await second.keyboard.press('Enter');
  await second.$$eval('#bar button', (buttons) => buttons.forEach((button) => button.click()));
  await second.close();
  assertSameDevice(stored, await storedDevice(running.chromium.browser, running.served.origin));

  // The first tab still runs; a tab opened now waits, and starts once the first is closed.
  assert.equal(await first.evaluate(() => VerbariumPage.running), true);
  const waiting = await openPage(running.chromium.browser, running.served.origin);
  await waiting.waitForFunction(() => document.body.classList.contains('elsewhere'),
    { timeout: 60000 });
  noPageErrors(first);
  noPageErrors(second);
  await first.close();
  await waitForProgram(waiting);
  assert.equal(await waiting.evaluate(() => document.body.classList.contains('elsewhere') ||
    document.getElementById('status').textContent !== ''), false, 'the message is gone');

  // A tab waiting on it starts once its program ended (Exit), too.
  const third = await openPage(running.chromium.browser, running.served.origin);
  await third.waitForFunction(() => document.body.classList.contains('elsewhere'),
    { timeout: 60000 });
  await waiting.bringToFront();
  await playOnPage(waiting, fs.readFileSync(exitScript, 'utf8'));
  await waiting.waitForFunction(() => VerbariumPage.exitCode === 0, { timeout: 60000 });
  await waitForProgram(third);
  noPageErrors(waiting);
  noPageErrors(third);
  await waiting.close();
  await third.close();
});
