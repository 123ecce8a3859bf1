// The sound device rests while nothing plays: a main screen left alone for ten seconds asks
// nothing of the program (no sound pulled, no wake-up, no timer of the page's), and a sound
// that starts after a rest begins with its first sample and lasts as long as when the device
// never rested. Exit closes the device. The browser lets sound start only after a gesture
// (as phones do), and everything the test asks of the page goes through the DevTools
// protocol without one (Runtime.evaluate with userGesture false): only the taps and keys it
// sends, as a learner's, let sound play.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkPrerequisites, launchBrowser, settings } from './lib/browser.mjs';
import { middle, programLayout } from './lib/layout.mjs';
import { serveSite } from './lib/site_server.mjs';
import { clickScreen, playOnPage } from './lib/verbarium_page.mjs';

await checkPrerequisites({ needsProgram: true });

const here = path.dirname(fileURLToPath(import.meta.url));
const kIdleMs = 10000;

let served;
let chromium;
let layout;

before(async () => {
  layout = await programLayout();
  served = await serveSite(settings.site);
  chromium = await launchBrowser({ extraArgs: ['--autoplay-policy=document-user-activation-required'] });
});

after(async () => {
  if (chromium) await chromium.close();
  if (served) await served.close();
});

// The page's value of the expression, asked without user activation.
async function ask(client, expression) {
  const { result, exceptionDetails } = await client.send('Runtime.evaluate',
    { expression, userGesture: false, awaitPromise: true, returnByValue: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return result.value;
}

async function until(client, expression, what, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await ask(client, expression))) {
    if (Date.now() > end) throw new Error(`never came: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

const resting = 'VerbariumPage.audioContext.state === "suspended" && !VerbariumPage.soundPlaying';

// Space replays the prompt only once its speaker no longer shows the last play, which its
// own timer ends: on a loaded machine that timer may come after the sound did, and a press
// before it does nothing. So a press the program did not take (it started no sound) is
// repeated, as a learner would; one it took is waited for, however long the device takes
// to wake.
async function pressForSound(page, client, count, what) {
  const before = await ask(client, 'VerbariumPage.soundsStarted || 0');
  const taken = `(VerbariumPage.soundsStarted || 0) > ${before}`;
  for (let tries = 0; tries < 20; ++tries) {
    await page.keyboard.press(' ');
    const end = Date.now() + 1500;
    while (Date.now() < end) {
      if (await ask(client, taken)) {
        await until(client, `VerbariumPage.sounds.length === ${count} && !VerbariumPage.soundPlaying`,
          what);
        return;
      }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }
  throw new Error(`never came: ${what}`);
}

// Every timer and animation frame callback of the page, counted from before its scripts.
function countTimers() {
  window.timerFires = 0;
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
    const original = window[name];
    window[name] = function (callback, ...rest) {
      if (typeof callback !== 'function') return original.call(this, callback, ...rest);
      return original.call(this, function (...values) {
        window.timerFires += 1;
        return callback.apply(this, values);
      }, ...rest);
    };
  }
}

test('an idle page asks nothing of the program; a sound after a rest is whole; Exit closes the device', async () => {
  const page = await chromium.browser.newPage();
  page.uncaught = [];
  page.on('pageerror', (error) => page.uncaught.push(error.message));
  await page.evaluateOnNewDocument(countTimers);
  await page.goto(`${served.origin}/?fresh`);
  const client = await page.createCDPSession();
  try {
    await until(client, 'window.VerbariumPage && VerbariumPage.running && VerbariumPage.frames > 0',
      'the program', 120000);
    assert.equal(await ask(client, 'VerbariumPage.audioContext.state'), 'suspended',
      'no sound before a gesture');

    // Listening MC plays its word's recording (the tap lets sound start); Space plays it
    // again once the device rested, and once more while it still runs.
    await clickScreen(page, ...middle(layout.buttons['Listening MC']));
    await until(client, 'VerbariumPage.sounds.length === 1 && !VerbariumPage.soundPlaying',
      'the first sound');
    await until(client, resting, 'a rest after the sound');
    await ask(client, 'VerbariumPage.restAfterMs = 60000'); // no rest before the next one
    await pressForSound(page, client, 2, 'the sound after a rest');
    // The page tells a sound from the one before by a quiet pull between them.
    await until(client, 'VerbariumPage.quietPulls > 0', 'a quiet pull after the sound');
    await pressForSound(page, client, 3, 'the sound while the device runs');
    const sounds = await ask(client, 'VerbariumPage.sounds');
    assert.equal(sounds[1].afterRest, true, 'the second sound woke the device');
    assert.equal(sounds[2].afterRest, false, 'the third played on a running device');
    assert.ok(sounds[2].frames > 0.2 * 22050, `a recording's length (${sounds[2].frames} samples)`);
    assert.deepEqual(sounds[1].first, sounds[2].first, 'after a rest it begins as on a running device');
    assert.equal(sounds[1].frames, sounds[2].frames, 'after a rest it lasts as long');
    console.log(`the recording: ${sounds[2].frames} samples, the same after a rest`);

    await ask(client, 'VerbariumPage.restAfterMs = 400');

    // Back on the main screen, left alone once the device rests (a window clear of the title
    // bar clock's minute, its one timer).
    await page.keyboard.press('Escape');
    await until(client, resting, 'a rest on the main screen');
    const second = () => (Date.now() % 60000) / 1000;
    if (second() > 60 - kIdleMs / 1000 - 3) {
      await new Promise((resolve) => setTimeout(resolve, (61 - second()) * 1000));
    }
    const counts = 'JSON.stringify([VerbariumPage.calls, window.timerFires, VerbariumPage.frames])';
    const before = JSON.parse(await ask(client, counts));
    await new Promise((resolve) => setTimeout(resolve, kIdleMs));
    const after = JSON.parse(await ask(client, counts));
    assert.deepEqual(after, before, 'calls into the program, timers fired, frames: none while idle');

    // Exit closes the sound device.
    await ask(client, 'window.keptContext = VerbariumPage.audioContext, true');
    await playOnPage(page, fs.readFileSync(path.join(here, 'scripts/exit.txt'), 'utf8'));
    await until(client, 'document.body.classList.contains("ended")', 'the end');
    await until(client, 'window.keptContext.state === "closed"', 'the device closed');
    assert.deepEqual(page.uncaught, []);
  } finally {
    await client.detach().catch(() => {});
    await page.close();
  }
});
