// The page and the desktop program, headless, run the same script on the same device: every
// screenshot must be the same, pixel for pixel (the same code, fonts and virtual clock), and
// so must the score files the run leaves.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, launchBrowser, settings, temporaryFolder } from './lib/browser.mjs';
import { runNative, runTool } from './lib/native.mjs';
import { encodePng, pictureDifference } from './lib/png.mjs';
import { scoreFileOfTwentyFive } from './lib/score_file.mjs';
import { serveSite } from './lib/site_server.mjs';
import { runScriptedPage } from './lib/verbarium_page.mjs';

await checkPrerequisites({ needsProgram: true });

const here = path.dirname(fileURLToPath(import.meta.url));
const scriptFolder = path.join(here, 'scripts');

// Each script of scripts/ on the demo device (a fresh device's), or on a fixture device.
const kCases = [
  { script: 'main_screen.txt' },
  { script: 'review_words.txt' },
  { script: 'word_mc.txt' },
  { script: 'meaning_mc.txt' },
  { script: 'listening_mc.txt' },
  { script: 'typing.txt' },
  { script: 'manager.txt' },
  { script: 'message_box.txt' },
  { script: 'fixture_scores.txt', fixture: 'classroom' },
];

let served;
let chromium;
let folder;
const fixtures = {};

before(async () => {
  folder = temporaryFolder();
  for (const name of fs.readdirSync(scriptFolder)) {
    fs.copyFileSync(path.join(scriptFolder, name), path.join(folder, name));
  }
  // The classroom device: a Word File of 25 words and its score file, written by hand.
  const wordFile = path.join(folder, 'Classroom.xwf');
  await runTool(settings.xwf, ['build', path.join(here, 'fixtures/classroom.csv'), '-o', wordFile]);
  fs.writeFileSync(path.join(folder, 'Classroom.sf'), scoreFileOfTwentyFive(3));
  const files = [
    { path: 'My Documents/VRBS/Classroom.xwf', url: 'Classroom.xwf' },
    { path: 'Program Files/Verbarium/data/Classroom.sf', url: 'Classroom.sf' },
  ];
  fs.writeFileSync(path.join(folder, 'classroom.json'), JSON.stringify(files));
  fixtures.classroom = {
    list: 'test/classroom.json',
    files: files.map((f) => ({ path: f.path, bytes: fs.readFileSync(path.join(folder, f.url)) })),
  };
  served = await serveSite(settings.site, folder);
  chromium = await launchBrowser();
});

after(async () => {
  if (chromium) await chromium.close();
  if (served) await served.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// Keeps both pictures of a difference where a developer can look at them.
function keepPictures(script, shot, native, page) {
  const kept = path.join(os.tmpdir(), 'verbarium-web-differences', path.basename(script, '.txt'));
  fs.mkdirSync(kept, { recursive: true });
  const stem = path.join(kept, path.basename(shot, '.png'));
  fs.writeFileSync(stem + '.native.png', encodePng(native));
  fs.writeFileSync(stem + '.page.png', encodePng(page));
  return stem;
}

for (const { script, fixture } of kCases) {
  test(`${script}: every screenshot of the page is the headless program's`, async () => {
    const text = fs.readFileSync(path.join(scriptFolder, script), 'utf8');
    const device = fixture ? fixtures[fixture] : null;
    const native = await runNative(path.join(scriptFolder, script), device ? device.files : []);
    try {
      assert.equal(native.exitCode, 0, `the headless program failed: ${native.output}`);
      const page = await runScriptedPage(chromium.browser, served.origin, 'test/' + script, text,
        device ? device.list : null);
      assert.equal(page.exitCode, 0, 'the page\'s program ended with the script\'s exit');
      assert.ok(native.shots.size > 0, 'the script takes screenshots');
      for (const [shot, expected] of native.shots) {
        assert.ok(expected !== null, `the headless program wrote ${shot}`);
        const actual = page.shots.get(shot);
        assert.ok(actual !== null, `the page wrote ${shot}`);
        const difference = pictureDifference(expected, actual);
        if (difference !== null) {
          const kept = keepPictures(script, shot, expected, actual);
          assert.fail(`${shot}: ${difference} (both kept as ${kept}.*.png)`);
        }
      }
      assert.deepEqual([...page.scores.keys()], [...native.scores.keys()], 'the same score files');
      for (const [name, bytes] of native.scores) {
        assert.ok(page.scores.get(name).equals(bytes), `${name} holds the same scores`);
      }
    } finally {
      fs.rmSync(native.folder, { recursive: true, force: true });
    }
  });
}
