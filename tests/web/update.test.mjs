// A new version of the site reaches a learner whole, even from a host that lets browsers
// keep its files for ten minutes (Cache-Control: max-age=600, a common default): the service
// worker keeps the new version's own files, never the old ones the browser's HTTP cache
// still holds, and the page then runs the new program. The new version here is the site
// with another version name, a mark at the end of its page and style files, and a line at
// the end of its program's script, in the zstd twin alone: the service worker fetches the
// twin and keeps it unpacked, and the page runs what it kept.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { checkPrerequisites, launchBrowser, settings, temporaryFolder } from './lib/browser.mjs';
import { serveSite } from './lib/site_server.mjs';
import { noPageErrors, openPage, waitForProgram } from './lib/verbarium_page.mjs';

await checkPrerequisites();

const kMarked = ['page.js', 'page.css'];
const kMark = '\n/* the next version */\n';
const kScriptLine = '\nself.verbariumNextVersion = true;\n';
// The line as a zstd frame of its own: frames one after the other unpack to their contents
// one after the other.
const kScriptFrame = execFileSync('zstd', ['-q', '-c'], { input: kScriptLine });

let folder;
let served;
let chromium;

// The site as built, under a new version name, with the mark in kMarked.
function nextVersion(site, into) {
  fs.cpSync(site, into, { recursive: true });
  const build = fs.readFileSync(path.join(into, 'build.js'), 'utf8');
  const version = /version: "([0-9a-f]+)"/.exec(build)[1];
  const next = version.split('').reverse().join('') === version ? 'f'.repeat(16)
    : version.split('').reverse().join('');
  for (const name of ['build.js', 'sw.js']) {
    const file = path.join(into, name);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(version, next));
  }
  for (const name of kMarked) fs.appendFileSync(path.join(into, name), kMark);
  fs.appendFileSync(path.join(into, 'verbarium.js.zst'), kScriptFrame);
  return { version, next };
}

before(async () => {
  folder = temporaryFolder();
  served = await serveSite(settings.site, null, { cacheControl: 'public, max-age=600' });
  chromium = await launchBrowser();
});

after(async () => {
  if (chromium) await chromium.close();
  if (served) await served.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// The service worker's cache names, once one is active and its cache filled.
async function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

// What the version's cache holds under each name ('' where it holds nothing).
async function kept(page, cacheName, names) {
  return page.evaluate(async (cacheName, names) => {
    const cache = await caches.open(cacheName);
    const texts = [];
    for (const name of names) {
      const response = await cache.match(name);
      texts.push(response ? await response.text() : '');
    }
    return texts;
  }, cacheName, names);
}

test('an update served with max-age=600 keeps the new files and starts the new program', async () => {
  const { version, next } = nextVersion(settings.site, path.join(folder, 'next'));
  const page = await openPage(chromium.browser, served.origin);
  await waitForProgram(page);
  await page.waitForFunction(async (name) => (await caches.keys()).includes(name) &&
    (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated',
  { timeout: 60000 }, `verbarium-${version}`);
  // A second visit: the browser's HTTP cache and the old version's cache both hold it all.
  await page.reload();
  await waitForProgram(page);

  served.serve(path.join(folder, 'next'));
  await page.reload(); // finds the new service worker, which keeps the new version
  await page.waitForFunction(async (name) => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === name;
  }, { timeout: 60000 }, `verbarium-${next}`);
  const texts = await kept(page, `verbarium-${next}`, kMarked);
  for (let i = 0; i < kMarked.length; ++i) {
    assert.ok(texts[i].endsWith(kMark), `the new version's ${kMarked[i]} is kept, not the old one`);
  }
  assert.ok((await kept(page, `verbarium-${next}`, ['build.js']))[0].includes(next));
  assert.ok((await kept(page, `verbarium-${next}`, ['verbarium.js']))[0].endsWith(kScriptLine),
    "the new version's script is kept, unpacked from its twin");
  assert.deepEqual(await cacheNames(page), [`verbarium-${next}`], 'the old version is gone');

  // The next visit runs the new program, from the service worker.
  await page.reload();
  await waitForProgram(page);
  assert.equal(await page.evaluate(() => self.VerbariumBuild.version), next);
  assert.equal(await page.evaluate(() => self.verbariumNextVersion), true,
    "the new version's script ran");
  noPageErrors(page);
  await page.close();
});
