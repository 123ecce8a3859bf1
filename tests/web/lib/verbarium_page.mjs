// Driving the site's page: opening it, waiting for the program, reading its canvas and its
// device folder (Module.FS), and turning the program's screen pixels into page points.
import fs from 'node:fs';
import path from 'node:path';
import { decodePng } from './png.mjs';

export const kScreenWidth = 240;
export const kScreenHeight = 320;
export const kProgramFolder = 'Program Files/Verbarium';

// Opens the site's page (query: what follows "?", may be empty) in a new tab.
export async function openPage(browser, origin, query = '', { viewport = null, log = null } = {}) {
  const page = await browser.newPage();
  if (viewport !== null) await page.emulate({ viewport, userAgent: await browser.userAgent() });
  // Every uncaught error of the page is kept: a test ends with noPageErrors(page).
  page.uncaught = [];
  page.on('pageerror', (error) => page.uncaught.push(error.message));
  if (log !== null) page.on('console', (message) => log.push(message.text()));
  await page.goto(`${origin}/${query === '' ? '' : '?' + query}`);
  return page;
}

// Fails when the page had an uncaught error.
export function noPageErrors(page) {
  if (page.uncaught.length > 0) throw new Error(`the page failed: ${page.uncaught.join('; ')}`);
}

// Until the program runs and has drawn its first picture, and on a learner's first visit
// until the demo Word Files that follow the first frame are in (demoFiles: false, not).
export async function waitForProgram(page, timeout = 120000, { demoFiles = true } = {}) {
  await page.waitForFunction(
    () => window.VerbariumPage && VerbariumPage.running === true && VerbariumPage.frames > 0,
    { timeout, polling: 50 });
  if (demoFiles) await waitForDemoFiles(page, timeout);
}

// Until no demo Word File is still to come, each one in VRBS is in the program's Word File
// list (its index), and the browser's storage holds that (no flush under way).
export async function waitForDemoFiles(page, timeout = 120000) {
  await page.waitForFunction(() => {
    const shown = window.VerbariumPage;
    if (!shown.running || shown.flushing) return !shown.running;
    if (shown.demoFilesToCome().length > 0) return false;
    const FS = Module.FS;
    let index, names;
    try {
      index = FS.readFile('/device/Program Files/Verbarium/wfi.vrb');
      names = FS.readdir('/device/My Documents/VRBS').filter((name) => /\.xwf$/i.test(name));
    } catch (error) {
      return true; // no list, or no folder: nothing came to list
    }
    const listed = new Set();
    const count = new DataView(index.buffer, index.byteOffset).getUint32(0, true);
    for (let i = 0; i < count && 4 + 520 * (i + 1) <= index.length; ++i) {
      const entry = new TextDecoder('utf-16le').decode(index.subarray(4 + 520 * i, 4 + 520 * (i + 1)));
      listed.add(entry.slice(0, entry.indexOf('\0')).toLowerCase());
    }
    return names.every((name) => listed.has(('\\My Documents\\VRBS\\' + name).toLowerCase()));
  }, { timeout, polling: 50 });
}

// Until a first start's demo Word Files have come in: every Word File of VRBS in the index,
// nothing left in the staging folder. (They arrive through the program's intake once it
// runs; a script played before may meet them half way, say in an open menu.)
export async function waitForWordFiles(page, timeout = 120000) {
  await page.waitForFunction(() => {
    const FS = Module.FS;
    try {
      const staged = FS.readdir('/device/Program Files/Verbarium/.arriving')
        .filter((name) => name !== '.' && name !== '..');
      if (staged.length > 0) return false;
    } catch (error) {
      // no staging folder: nothing arriving
    }
    let files;
    let index;
    try {
      files = FS.readdir('/device/My Documents/VRBS').filter((name) => /\.xwf$/i.test(name));
      index = FS.readFile('/device/Program Files/Verbarium/wfi.vrb');
    } catch (error) {
      return false;
    }
    const listed = new DataView(index.buffer, index.byteOffset, index.byteLength).getUint32(0, true);
    return files.length > 0 && listed === files.length;
  }, { timeout, polling: 50 });
}

// Until a scripted run's steps are done or the program ended; its exit code (or null).
export async function waitForScript(page, timeout = 240000) {
  await page.waitForFunction(
    () => window.VerbariumPage &&
      (VerbariumPage.scriptFinished === true || VerbariumPage.exitCode !== undefined),
    { timeout, polling: 100 });
  return page.evaluate(() => (VerbariumPage.exitCode === undefined ? null : VerbariumPage.exitCode));
}

// A file of the page's file system as bytes, or null when there is none.
export async function readPageFile(page, absolutePath) {
  const base64 = await page.evaluate((path) => {
    let bytes;
    try {
      bytes = Module.FS.readFile(path);
    } catch (error) {
      return null;
    }
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }, absolutePath);
  return base64 === null ? null : Buffer.from(base64, 'base64');
}

// A file below the device's root ("Program Files/Verbarium/data/Animals.sf").
export function readDeviceFile(page, relativePath) {
  return readPageFile(page, '/device/' + relativePath);
}

// The names of a device folder's files (not its folders), or [] when there is none.
export async function deviceFolderFiles(page, relativePath) {
  return page.evaluate((path) => {
    const FS = Module.FS;
    try {
      return FS.readdir(path).filter((name) => name !== '.' && name !== '..' &&
        FS.isFile(FS.stat(path + '/' + name).mode)).sort();
    } catch (error) {
      return [];
    }
  }, '/device/' + relativePath);
}

// The screen as the canvas holds it: { width, height, rgba }.
export async function canvasPicture(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, base64: btoa(text) };
  });
  return { width, height, rgba: new Uint8Array(Buffer.from(base64, 'base64')) };
}

// The screenshot files a script names (`shot NAME.png`), in order.
export function shotsOf(scriptText) {
  const names = [];
  for (const line of scriptText.split('\n')) {
    const match = /^\s*shot\s+(\S+)\s*$/.exec(line);
    if (match) names.push(match[1]);
  }
  return names;
}

// Runs a script in a fresh page (fixtureList: the URL of a files list, or null); resolves
// to { exitCode, shots: Map name -> picture, scores: Map name -> bytes of the data folder }.
export async function runScriptedPage(browser, origin, scriptUrl, scriptText, fixtureList = null) {
  let query = 'fresh&script=' + encodeURIComponent(scriptUrl);
  if (fixtureList !== null) query += '&files=' + encodeURIComponent(fixtureList);
  const page = await openPage(browser, origin, query);
  try {
    const exitCode = await waitForScript(page);
    const shots = new Map();
    for (const name of shotsOf(scriptText)) {
      const bytes = await readPageFile(page, '/' + name);
      shots.set(name, bytes === null ? null : decodePng(bytes));
    }
    const scores = new Map();
    const data = kProgramFolder + '/data';
    for (const name of await deviceFolderFiles(page, data)) {
      scores.set(name, await readDeviceFile(page, data + '/' + name));
    }
    noPageErrors(page);
    return { exitCode, shots, scores };
  } finally {
    await page.close();
  }
}

// Where the canvas is on the page: { left, top, width, height } in CSS pixels.
export async function canvasBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height };
  });
}

// A page point (CSS pixels) that lands on the screen pixel (x, y): a whole CSS pixel inside
// it where there is one (touch coordinates may be rounded), else the pixel's middle.
export function pagePoint(box, x, y) {
  const along = (start, size, count, at) => {
    const from = start + (at * size) / count;
    const to = start + ((at + 1) * size) / count;
    const whole = Math.ceil(from + 0.01);
    return whole < to - 0.01 ? whole : (from + to) / 2;
  };
  return {
    x: along(box.left, box.width, kScreenWidth, x),
    y: along(box.top, box.height, kScreenHeight, y),
  };
}

// Clicks the screen pixel with the mouse (the stylus as a desktop browser gives it).
export async function clickScreen(page, x, y) {
  const point = pagePoint(await canvasBox(page), x, y);
  await page.mouse.click(point.x, point.y);
}

// The part of a picture inside rect ([left, top, right, bottom)) as base64 RGBA.
function regionBase64(picture, [left, top, right, bottom]) {
  const rows = [];
  for (let y = top; y < bottom; ++y) {
    const from = (y * picture.width + left) * 4;
    rows.push(Buffer.from(picture.rgba.subarray(from, from + (right - left) * 4)));
  }
  return Buffer.concat(rows).toString('base64');
}

// Until the canvas shows the expected picture inside rect (or, with `same` false, until it
// no longer does). Throws with where they differ when that does not come.
export async function waitForRegion(page, expected, rect, { same = true, timeout = 30000 } = {}) {
  const wanted = regionBase64(expected, rect);
  try {
    await page.waitForFunction((base64, [left, top, right, bottom], same) => {
      const canvas = document.getElementById('screen');
      const data = canvas.getContext('2d').getImageData(left, top, right - left, bottom - top).data;
      const want = atob(base64);
      for (let i = 0, p = 0; i < data.length; i += 4, p += 4) {
        if (data[i] !== want.charCodeAt(p) || data[i + 1] !== want.charCodeAt(p + 1) ||
            data[i + 2] !== want.charCodeAt(p + 2)) {
          return !same;
        }
      }
      return same;
    }, { timeout, polling: 16 }, wanted, rect, same);
  } catch (error) {
    const { pictureDifference } = await import('./png.mjs');
    const [left, top, right, bottom] = rect;
    const difference = pictureDifference(expected, await canvasPicture(page),
      { left, top, right, bottom });
    throw new Error(same ? `the canvas did not come to show it: ${difference}`
      : 'the canvas kept showing it');
  }
}

// Touches through the DevTools protocol, as a phone's touchscreen gives them.
export class Touchscreen {
  constructor(client) {
    this.client = client;
  }
  static async of(page) {
    return new Touchscreen(await page.createCDPSession());
  }
  start(point) {
    return this.client.send('Input.dispatchTouchEvent',
      { type: 'touchStart', touchPoints: [{ x: point.x, y: point.y, id: 1 }] });
  }
  move(point) {
    return this.client.send('Input.dispatchTouchEvent',
      { type: 'touchMove', touchPoints: [{ x: point.x, y: point.y, id: 1 }] });
  }
  end() {
    return this.client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async tap(point) {
    await this.start(point);
    await this.end();
  }
}

// Plays a script's taps and keys on a page that runs for real (its own clock): `tap X Y`
// clicks the screen pixel, `key NAME` presses a named key or a character, `type TEXT` types.
// Waits, shots and exit have no meaning there and are refused.
export async function playOnPage(page, scriptText) {
  const names = { enter: 'Enter', escape: 'Escape', space: ' ', backspace: 'Backspace',
    left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown' };
  for (const raw of scriptText.split('\n')) {
    const line = raw.trim();
    if (line === '' || line.startsWith('#')) continue;
    const [command, ...rest] = line.split(/\s+/);
    if (command === 'tap') {
      await clickScreen(page, Number(rest[0]), Number(rest[1]));
    } else if (command === 'key') {
      await page.keyboard.press(names[rest[0]] || rest[0]);
    } else if (command === 'type') {
      await page.keyboard.type(line.slice('type '.length));
    } else {
      throw new Error(`"${line}" cannot be played on a page that runs for real`);
    }
  }
}

// "Back up" pressed and its download waited for: the path of the one zip file the browser
// saved in the folder `downloads` (null when there is not exactly one).
export async function downloadBackup(browser, page, downloads) {
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior',
    { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  const finished = new Promise((resolve, reject) => session.on('Browser.downloadProgress',
    (event) => {
      if (event.state === 'completed') resolve();
      if (event.state === 'canceled') reject(new Error('the backup download was cancelled'));
    }));
  await page.click('#backup');
  await finished;
  await session.detach();
  const zips = fs.readdirSync(downloads).filter((name) => name.endsWith('.zip'));
  return zips.length === 1 ? path.join(downloads, zips[0]) : null;
}
