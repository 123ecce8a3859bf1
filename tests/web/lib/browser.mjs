// Debian's chromium, headless, driven over the DevTools protocol (puppeteer-core, which
// never downloads a browser), each test in a profile of its own; and what the tests need
// before they can run at all.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { serveSite } from './site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

export const settings = {
  site: process.env.VERBARIUM_WEB_SITE || path.resolve(here, '../../../build-web/site'),
  program: process.env.VERBARIUM_PROGRAM || path.resolve(here, '../../../build/verbarium'),
  xwf: process.env.VERBARIUM_XWF || path.resolve(here, '../../../build/tools/xwf/xwf'),
  chromium: process.env.VERBARIUM_CHROMIUM || '/usr/bin/chromium',
};

// Why the tests cannot run here, or null. Missing pieces skip the tests (exit code 77,
// which ctest reports as skipped); where they must run (VERBARIUM_WEB_TESTS_REQUIRED=1,
// as tools/dev test sets it) they fail instead.
export async function checkPrerequisites({ needsProgram = false } = {}) {
  let missing = null;
  if (!fs.existsSync(path.join(settings.site, 'verbarium.wasm'))) {
    missing = `no web site in ${settings.site} (tools/dev web build makes it)`;
  } else if (!fs.existsSync(settings.chromium)) {
    missing = `no browser at ${settings.chromium} (Debian's chromium)`;
  } else if (needsProgram && !fs.existsSync(settings.program)) {
    missing = `no desktop program at ${settings.program}`;
  } else {
    try {
      await import('puppeteer-core');
    } catch (error) {
      missing = 'no puppeteer-core (npm ci in tests/web installs it)';
    }
  }
  if (missing === null) return;
  if (process.env.VERBARIUM_WEB_TESTS_REQUIRED === '1') {
    console.error(`web tests cannot run: ${missing}`);
    process.exit(1);
  }
  console.log(`skipped: ${missing}`);
  process.exit(77);
}

// A browser in a fresh profile; close() ends it and removes the profile.
export async function launchBrowser({ extraArgs = [] } = {}) {
  const { default: puppeteer } = await import('puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'verbarium-chromium-'));
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    ...extraArgs,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: settings.chromium,
    headless: false, // the flag above: the browser's own headless mode
    userDataDir: profile,
    args,
    protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, profile, close };
}

// A folder of the test's own, removed at the end.
export function temporaryFolder(prefix = 'verbarium-web-') {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// The site served on 127.0.0.1 and a browser, started before a test file's tests and closed
// after them; the tests use .served and .chromium.
export function siteAndBrowser() {
  const running = { served: null, chromium: null };
  before(async () => {
    running.served = await serveSite(settings.site);
    running.chromium = await launchBrowser();
  });
  after(async () => {
    if (running.chromium) await running.chromium.close();
    if (running.served) await running.served.close();
  });
  return running;
}
