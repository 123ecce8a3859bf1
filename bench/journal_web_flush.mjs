// What an answer's save costs the page's storage (headless Chromium, tests/web's harness):
// after each answer the program flushes the device folder to IndexedDB (emscripten's IDBFS,
// which looks at every file and writes every changed one whole). An answer changes the score
// file (of a 1,000-word Word File) and appends one record (80 bytes) to the journal's tail
// of the year. The flush is timed for journals laid out as the cases say: files of
// so many answers, the last one appended to. The cases take turns, a few rounds of each, so that the
// machine's changing load and the database's growth fall on all of them alike; the ratios
// are to the first case.
//
//   node bench/journal_web_flush.mjs [SITE]   (SITE defaults to build-web/site; npm ci in
//                                              tests/web first; JOURNAL_CASES='[[name,
//                                              [answers a file, ...]], ...]' for others)
import path from 'node:path';
import { launchBrowser, settings } from '../tests/web/lib/browser.mjs';
import { serveSite } from '../tests/web/lib/site_server.mjs';
import { openPage, waitForProgram } from '../tests/web/lib/verbarium_page.mjs';

const site = process.argv[2] ? path.resolve(process.argv[2]) : settings.site;
const kRecord = 80;
const kScoreFileBytes = 12 + 16 * 1000 + 40;
const kRounds = 6;
const kFlushesARound = 25;

// The journal as it lies: a file a year, and this year's tail appended to (at most 64 KiB,
// folded into its year file when full: on average half full).
const files = (count, each, ...rest) => [...Array(count).fill(each), ...rest];
const kTail = 400;  // answers in a half-full tail
const cases = process.env.JOURNAL_CASES ? JSON.parse(process.env.JOURNAL_CASES) : [
  ['no answers recorded (this year\'s tail new)', [0]],
  ['200,000 answers in the 2 years before, this year\'s tail', files(2, 100000, kTail)],
  ['200,000 answers in the 5 years before, this year\'s tail', files(5, 40000, kTail)],
  ['200,000 answers, 100,000 of them this year', files(1, 100000, 100000 - kTail, kTail)],
  ['for comparison: a file a month, 20 months, and the tail', files(20, 10000, kTail)],
  ['for comparison: 10,000 this month appended to the month file itself', files(19, 10000, 10000)],
  ['for comparison: 200,000 answers in one file appended to', [200000]],
  ['for comparison: no journal at all', []],
];

const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) * p)];

// In the page: the case's files made (their bytes do not matter to the storage), then
// `flushes` answers' saves flushed one by one; the flushes' times in ms.
async function flushTimes(files, record, scoreBytes, flushes) {
  const FS = Module.FS;
  const folder = '/device/Program Files/Verbarium/bench-journal';
  const flush = () => new Promise((resolve) => FS.syncfs(false, resolve));
  const name = (i) => `${folder}/${String(i).padStart(4, '0')}.vrj`;
  try {
    FS.mkdir(folder);
  } catch (error) {}
  files.forEach((count, i) => FS.writeFile(name(i), new Uint8Array(16 + count * record).fill(7)));
  const scores = folder + '/scores.sf';
  const bytes = new Uint8Array(scoreBytes);
  FS.writeFile(scores, bytes);
  await flush();
  const frame = new Uint8Array(record).fill(9);
  const times = [];
  for (let i = 0; i < flushes; ++i) {
    bytes[20] = i & 1;
    FS.writeFile(scores, bytes);
    if (files.length > 0) {
      const stream = FS.open(name(files.length - 1), 'a');
      FS.write(stream, frame, 0, frame.length);
      FS.close(stream);
    }
    const started = performance.now();
    await flush();
    times.push(performance.now() - started);
  }
  for (const entry of FS.readdir(folder)) {
    if (entry !== '.' && entry !== '..') FS.unlink(folder + '/' + entry);
  }
  FS.rmdir(folder);
  await flush();
  return times;
}

const served = await serveSite(site);
const chromium = await launchBrowser();
try {
  const page = await openPage(chromium.browser, served.origin);
  await waitForProgram(page);
  const deviceFiles = await page.evaluate(() => {
    let count = 0;
    const walk = (folder) => {
      for (const entry of Module.FS.readdir(folder)) {
        if (entry === '.' || entry === '..') continue;
        const stat = Module.FS.stat(folder + '/' + entry);
        if (Module.FS.isDir(stat.mode)) walk(folder + '/' + entry);
        else count += 1;
      }
    };
    walk('/device');
    return count;
  });
  console.log(`the device holds ${deviceFiles} files besides the journal`);
  const times = new Map(cases.map(([name]) => [name, []]));
  for (let round = 0; round < kRounds; ++round) {
    for (const [name, files] of cases) {
      times.get(name).push(...await page.evaluate(flushTimes, files, kRecord, kScoreFileBytes, kFlushesARound));
    }
  }
  const base = percentile(times.get(cases[0][0]), 0.5);
  for (const [name] of cases) {
    const median = percentile(times.get(name), 0.5);
    console.log(`${name}: flush median ${median.toFixed(2)} ms (${(median / base).toFixed(2)}x), ` +
      `90th percentile ${percentile(times.get(name), 0.9).toFixed(2)} ms`);
  }
  await page.close();
} finally {
  await chromium.close();
  await served.close();
}
