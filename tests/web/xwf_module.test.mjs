// The page's build of xwf (site/xwf/xwf.js and .wasm, which the page's worker runs) makes
// the same Word Files as the desktop's xwf from the same lists: a CSV list whose words eSpeak
// NG pronounces, a KVTML lesson, and a deck package in each layout. Run here under node, as
// the worker runs it in the page: the list written into the module's own file system, the
// tool's main called, the Word File read back.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { settings, temporaryFolder } from './lib/browser.mjs';
import { runTool } from './lib/native.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const moduleFile = path.join(settings.site, 'xwf', 'xwf.js');
const missing = !fs.existsSync(moduleFile) ? `no ${moduleFile} (tools/dev web build makes it)`
  : !fs.existsSync(settings.xwf) ? `no desktop xwf at ${settings.xwf}` : null;
if (missing !== null) {
  if (process.env.VERBARIUM_WEB_TESTS_REQUIRED === '1') {
    console.error(`web tests cannot run: ${missing}`);
    process.exit(1);
  }
  console.log(`skipped: ${missing}`);
  process.exit(77);
}
const createXwf = createRequire(import.meta.url)(moduleFile);

// One build in a fresh instance of the module, as the worker makes it.
async function buildInPage(listPath, args = []) {
  const lines = [];
  const xwf = await createXwf({
    print: (line) => lines.push(line),
    printErr: (line) => lines.push(line),
    locateFile: (file) => path.join(path.dirname(moduleFile), file),
    // Given, not fetched: node's fetch takes no file paths.
    wasmBinary: fs.readFileSync(moduleFile.replace(/\.js$/, '.wasm')),
    // The tool's exit code is the build's, not this test process's (as in the worker).
    quit: (status, toThrow) => {
      throw toThrow;
    },
  });
  xwf.FS.mkdir('/in');
  xwf.FS.mkdir('/out');
  const name = path.basename(listPath);
  xwf.FS.writeFile('/in/' + name, fs.readFileSync(listPath));
  const code = xwf.callMain(['build', '/in/' + name, '-o', '/out/Words.xwf', ...args]);
  const bytes = code === 0 ? Buffer.from(xwf.FS.readFile('/out/Words.xwf')) : null;
  return { code, lines, bytes };
}

async function buildOnDesktop(listPath, folder, args = []) {
  const out = path.join(folder, path.basename(listPath) + '.xwf');
  await runTool(settings.xwf, ['build', listPath, '-o', out, ...args]);
  return fs.readFileSync(out);
}

const folder = temporaryFolder();
execFileSync('python3', [path.join(here, '..', 'xwf', 'make_decks.py'), folder]);
const lesson = path.join(folder, 'colores.kvtml');
fs.writeFileSync(lesson, '<?xml version="1.0" encoding="UTF-8"?>\n<kvtml version="2.0">' +
  '<identifiers><identifier id="0"><locale>es</locale></identifier>' +
  '<identifier id="1"><locale>en</locale></identifier></identifiers><entries>' +
  ['rojo:red', 'azul:blue', 'amarillo:yellow', 'ni\u0303o:child'].map((pair, i) => {
    const [word, meaning] = pair.split(':');
    return `<entry id="${i}"><translation id="0"><text>${word}</text></translation>` +
      `<translation id="1"><text>${meaning}</text></translation></entry>`;
  }).join('') + '</entries></kvtml>\n');
const cases = [
  { what: 'a CSV list spoken by eSpeak NG', list: path.join(here, 'fixtures', 'classroom.csv'),
    args: ['--tts', 'es'] },
  { what: 'a KVTML lesson (its texts normalised)', list: lesson, args: ['--tts', 'es'] },
  ...['oldest', 'older', 'newest'].map((layout) => ({
    what: `a deck package, ${layout} layout`, list: path.join(folder, layout + '.apkg'),
    args: ['--tts', 'es'],
  })),
];

for (const c of cases) {
  test(`${c.what} gives the desktop's Word File byte for byte`, async () => {
    const page = await buildInPage(c.list, c.args);
    assert.equal(page.code, 0, page.lines.join('\n'));
    const desktop = await buildOnDesktop(c.list, folder, c.args);
    // The same words, texts, order and recordings: eSpeak NG and the writer round alike in
    // both builds, so nothing differs at all.
    assert.ok(page.bytes.equals(desktop), 'the page made other bytes than the desktop');
  });
}

test('a list the tool refuses says why, and no Word File is made', async () => {
  const bad = path.join(folder, 'bad.csv');
  fs.writeFileSync(bad, 'palabra;significado\ncasa;house\n');
  const page = await buildInPage(bad);
  assert.equal(page.code, 1);
  assert.equal(page.bytes, null);
  assert.match(page.lines.join('\n'), /^xwf: \/in\/bad\.csv: /m);
});
