// A phone held sideways: the bar stands beside the screen, which fills the height the phone
// has (it stayed 229 x 306 CSS pixels with the bar below it), and the screen still takes
// touches.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { checkPrerequisites, siteAndBrowser } from './lib/browser.mjs';
import {
  Touchscreen, canvasBox, noPageErrors, openPage, pagePoint, waitForProgram,
} from './lib/verbarium_page.mjs';

await checkPrerequisites();

const running = siteAndBrowser();
const kSideways = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

test('held sideways the bar stands beside a screen as high as the phone', async () => {
  const page = await openPage(running.chromium.browser, running.served.origin, 'fresh',
    { viewport: kSideways });
  try {
    await waitForProgram(page);
    const box = await canvasBox(page);
    assert.ok(box.height >= kSideways.height - 2, `the screen fills the height (${box.height})`);
    assert.ok(Math.abs(box.width / box.height - 240 / 320) < 0.01, 'in its proportions');
    const buttons = await page.$$eval('#bar button', (all) => all.map((button) => {
      const r = button.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
    }));
    assert.ok(buttons.length >= 3);
    for (const b of buttons) {
      assert.ok(b.left >= box.left + box.width, 'a button beside the screen, not over it');
      assert.ok(b.right <= kSideways.width && b.top >= 0 && b.bottom <= kSideways.height,
        'a button on the page');
    }
    // A touch on the Tasks menu's place opens it: the screen changes.
    const frames = await page.evaluate(() => VerbariumPage.frames);
    await (await Touchscreen.of(page)).tap(pagePoint(box, 30, 307));
    await page.waitForFunction((n) => VerbariumPage.frames > n, { timeout: 10000 }, frames);
    noPageErrors(page);
  } finally {
    await page.close();
  }
});
