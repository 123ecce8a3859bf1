// Help.. opens the site's help page in a new tab; the program goes on in its own.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, siteAndBrowser } from './lib/browser.mjs';
import { noPageErrors, openPage, playOnPage, waitForProgram } from './lib/verbarium_page.mjs';

await checkPrerequisites({ needsProgram: false });

const helpScript = path.join(path.dirname(fileURLToPath(import.meta.url)), 'scripts/help.txt');
const running = siteAndBrowser();

test('Help.. opens the help page in a new tab', async () => {
  const page = await openPage(running.chromium.browser, running.served.origin, 'fresh');
  try {
    await waitForProgram(page);
    const opened = new Promise((resolve) => running.chromium.browser.once('targetcreated', resolve));
    await playOnPage(page, fs.readFileSync(helpScript, 'utf8'));
    const target = await Promise.race([opened,
      new Promise((resolve) => setTimeout(() => resolve(null), 20000).unref())]);
    assert.ok(target !== null, 'a new tab opened');
    assert.equal(new URL(target.url()).pathname, '/help/help.htm');
    const help = await target.page();
    await help.waitForFunction(() => document.readyState === 'complete');
    assert.ok((await help.content()).length > 1000, 'the help page has its text');
    assert.equal(await page.evaluate(() => VerbariumPage.running), true, 'the program goes on');
    noPageErrors(page);
  } finally {
    await page.close();
  }
});
