// An error out of the program ends it with a short message and "Start again": the page
// keeps what the device held (the browser's storage then holds every file the program had
// written) and says so, and one tap on the button starts the program again. An error of
// the page's own (a button of the bar) is told in the status line and the program goes on.
// A service worker that cannot be registered is told once in the console.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { checkPrerequisites, siteAndBrowser, settings } from './lib/browser.mjs';
import { storedDevice } from './lib/device_storage.mjs';
import { serveSite } from './lib/site_server.mjs';
import {
  clickScreen, kProgramFolder, noPageErrors, openPage, readDeviceFile, waitForProgram,
} from './lib/verbarium_page.mjs';

await checkPrerequisites();

const running = siteAndBrowser();

test('a trap in the program shows "Start again", keeps the device, and starts again', async () => {
  const page = await openPage(running.chromium.browser, running.served.origin);
  try {
    await waitForProgram(page);
    // The program traps the next time it takes input (as a fault of its own would).
    await page.evaluate(() => {
      VerbariumPage.takeInput = () => {
        throw new WebAssembly.RuntimeError('unreachable');
      };
    });
    await clickScreen(page, 120, 160);
    await page.waitForFunction(() => document.body.classList.contains('faulted') &&
      VerbariumPage.faultFlushed !== undefined, { timeout: 30000 });
    const panel = await page.$eval('#fault-panel', (element) => ({
      text: element.innerText, shown: getComputedStyle(element).display !== 'none',
    }));
    assert.ok(panel.shown, 'the message shows');
    assert.match(panel.text, /Verbarium stopped because of an error\./);
    assert.match(panel.text, /What you did until now is kept in this browser\./);
    assert.match(panel.text, /Start again/);
    assert.equal(await page.evaluate(() => VerbariumPage.running), false);

    // What the message says is true: the storage holds the device's files as they are.
    const stored = await storedDevice(running.chromium.browser, running.served.origin);
    const options = `${kProgramFolder}/dvrb.opt`;
    assert.ok(stored.get(options).equals(await readDeviceFile(page, options)), 'the options are kept');

    await Promise.all([page.waitForNavigation(), page.click('#start-again')]);
    await waitForProgram(page);
    assert.equal(await page.evaluate(() => document.body.classList.contains('faulted')), false);
    assert.deepEqual(page.uncaught, [], 'the trap was caught');
  } finally {
    await page.close();
  }
});

test('an error of the page is told in the status line and the program goes on', async () => {
  const page = await openPage(running.chromium.browser, running.served.origin, 'fresh');
  try {
    await waitForProgram(page);
    // A script of the page's own (one evaluated over the protocol has its errors muted).
    await page.addScriptTag({
      content: "setTimeout(() => Promise.reject(new Error('the file could not be read')), 0);",
    });
    await page.waitForFunction(() => document.getElementById('status').textContent ===
      'Something went wrong: the file could not be read', { timeout: 10000 });
    assert.equal(await page.evaluate(() => VerbariumPage.running &&
      !document.body.classList.contains('faulted')), true);
  } finally {
    await page.close();
  }
});

test('a service worker that cannot be registered is told once in the console', async () => {
  const served = await serveSite(settings.site, null, { missing: ['/sw.js'] });
  const log = [];
  const page = await openPage(running.chromium.browser, served.origin, '', { log });
  try {
    await waitForProgram(page);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const told = log.filter((line) => line.includes('service worker could not be registered'));
    assert.equal(told.length, 1, log.join('\n'));
    noPageErrors(page);
  } finally {
    await page.close();
    await served.close();
  }
});
