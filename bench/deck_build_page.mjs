// The page's Word File maker on a large deck, in headless Chromium (tests/web's harness): a
// generated deck package in the newest layout of N notes with a recording each (default
// 5,000; goal: under 90 s), added through "Add Word File", timed from the choice to the
// Word File in VRBS, with the worker's download counted in.
//
//   node bench/deck_build_page.mjs [NOTES] [SITE]   (npm ci in tests/web first)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, settings, temporaryFolder } from '../tests/web/lib/browser.mjs';
import { serveSite } from '../tests/web/lib/site_server.mjs';
import { waitForProgram } from '../tests/web/lib/verbarium_page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const notes = Number(process.argv[2] || 5000);
const site = process.argv[3] || settings.site;
const folder = temporaryFolder('verbarium-bench-');
const deck = path.join(folder, 'Big.apkg');
execFileSync('python3', [path.join(here, '..', 'tests', 'xwf', 'make_decks.py'), '--big',
  String(notes), deck]);

const server = await serveSite(site);
const chromium = await launchBrowser();
try {
  const page = await chromium.browser.newPage();
  await page.goto(server.origin + '/');
  await waitForProgram(page);
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#add')]);
  const started = Date.now();
  await chooser.accept([deck]);
  await page.waitForFunction(() => {
    const what = document.getElementById('making-what');
    return what !== null && /^(Made|No Word File)/.test(what.textContent);
  }, { timeout: 600000, polling: 200 });
  const made = Date.now() - started;
  const what = await page.$eval('#making-what', (element) => element.textContent);
  await page.waitForFunction(() => {
    try {
      return Module.FS.stat('/device/My Documents/VRBS/Big.xwf').size > 0;
    } catch (error) {
      return false;
    }
  }, { timeout: 120000, polling: 200 });
  const listed = Date.now() - started;
  console.log(`A deck of ${notes} notes with a recording each (${(fs.statSync(deck).size / 1e6)
    .toFixed(1)} MB), in the page (Chromium ${await chromium.browser.version()}):`);
  console.log(`  made in ${(made / 1000).toFixed(1)} s (${what}), in VRBS after ` +
    `${(listed / 1000).toFixed(1)} s (goal: under 90 s)`);
} finally {
  await chromium.close();
  await server.close();
  fs.rmSync(folder, { recursive: true, force: true });
}
