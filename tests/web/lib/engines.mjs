// The page in the other engines: Firefox (Debian's firefox-esr, driven over WebDriver BiDi
// by puppeteer-core) and WebKit (Debian's webkit2gtk-driver: WebKitWebDriver, a classic
// WebDriver server, starting WebKitGTK's MiniBrowser on a display of Xvfb's). Both are
// driven through one small interface:
//   goto(url)  evaluate(source, ...args)  click(x, y)  type(text)  press('Enter')  close()
// where `source` is a function's text: it runs in the page with the arguments, and its
// result (JSON) comes back. Nothing here downloads a browser.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const kFirefox = process.env.VERBARIUM_FIREFOX || '/usr/bin/firefox-esr';
export const kWebKitDriver = process.env.VERBARIUM_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
export const kMiniBrowser = process.env.VERBARIUM_MINIBROWSER ||
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kXvfb = '/usr/bin/Xvfb';

// Why the engine cannot run here, or null.
export function engineMissing(name) {
  if (name === 'firefox') {
    return fs.existsSync(kFirefox) ? null : `no Firefox at ${kFirefox} (Debian's firefox-esr)`;
  }
  if (!fs.existsSync(kWebKitDriver)) return `no ${kWebKitDriver} (Debian's webkit2gtk-driver)`;
  if (!fs.existsSync(kMiniBrowser)) return `no MiniBrowser at ${kMiniBrowser} (Debian's libwebkit2gtk-4.1-0)`;
  if (!fs.existsSync(kXvfb)) return `no ${kXvfb} (Debian's xvfb)`;
  return null;
}

export async function launchFirefox() {
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'verbarium-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: kFirefox, headless: true, userDataDir: profile,
    protocolTimeout: 120000,
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  return {
    name: 'Firefox',
    goto: (url) => page.goto(url),
    evaluate: (source, ...args) => page.evaluate(`(${source})(...${JSON.stringify(args)})`),
    click: (x, y) => page.mouse.click(x, y),
    type: (text) => page.keyboard.type(text),
    press: (key) => page.keyboard.press(key),
    close: async () => {
      await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A child process that ends with the test (by its own id).
function child(command, args, options) {
  const process_ = spawn(command, args, options);
  process_.on('error', () => {});
  return process_;
}

async function freeDisplay() {
  // Xvfb picks a free display and writes its number to the descriptor it is given.
  const xvfb = child(kXvfb, ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    xvfb.on('exit', () => reject(new Error('Xvfb ended')));
    setTimeout(() => reject(new Error('Xvfb gave no display')), 20000);
  });
  return { xvfb, display };
}

export async function launchWebKit() {
  const { xvfb, display } = await freeDisplay();
  const port = 20000 + Math.floor(Math.random() * 20000);
  const driver = child(kWebKitDriver, [`--port=${port}`],
    { stdio: 'ignore', env: { ...process.env, DISPLAY: display } });
  const base = `http://127.0.0.1:${port}`;
  const send = async (method, url, body) => {
    const response = await fetch(base + url, {
      method, headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (answer.value && answer.value.error) {
      throw new Error(`WebDriver ${url}: ${answer.value.error}: ${answer.value.message}`);
    }
    return answer.value;
  };
  let session = null;
  for (let attempt = 0; session === null; ++attempt) {
    try {
      session = await send('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
      } } });
    } catch (error) {
      if (attempt > 50) throw error;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  }
  const id = session.sessionId;
  await send('POST', `/session/${id}/window/rect`, { width: 800, height: 600 }).catch(() => {});
  const keyActions = (keys) => ({ actions: [{ type: 'key', id: 'keyboard',
    actions: keys.flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]) }] });
  return {
    name: 'WebKit',
    goto: (url) => send('POST', `/session/${id}/url`, { url }),
    evaluate: (source, ...args) => send('POST', `/session/${id}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve((${source})(...${JSON.stringify(args)})).then(done, (e) => done({ thrown: String(e) }));`,
      args: [],
    }).then((value) => {
      if (value && value.thrown) throw new Error(value.thrown);
      return value;
    }),
    click: (x, y) => send('POST', `/session/${id}/actions`, { actions: [{
      type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
    }] }),
    type: (text) => send('POST', `/session/${id}/actions`, keyActions([...text])),
    press: (key) => send('POST', `/session/${id}/actions`,
      keyActions([{ Enter: '\uE007', Escape: '\uE00C' }[key] || key])),
    close: async () => {
      await send('DELETE', `/session/${id}`).catch(() => {});
      driver.kill();
      xvfb.kill();
    },
  };
}
