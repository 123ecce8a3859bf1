// The page's Word File maker, in a Web Worker so that the program stays responsive: the xwf
// tool's own build (the desktop's code, compiled for WebAssembly, with eSpeak NG's voice es)
// makes Word Files of the word lists and decks the learner chose or dropped.
//
// In:  {list: {name, bytes}, others: [{name, bytes}], voice: 'es'}: the list, and the files
//      that came with it (recordings, the other language's KVTML lesson).
// Out: {line: TEXT} for each line xwf writes (its progress, its warnings), then
//      {done: {code, lines: [...], wordFiles: [{name, bytes}]}}. A build the page cancels
//      is ended with the worker itself; nothing it made is kept.
'use strict';

importScripts('xwf/xwf.js');

// Names in the worker's own file system: the file's base name, nothing that leaves /in.
function inputName(name) {
  const base = String(name).split(/[\\/]/).pop() || 'list';
  return base === '.' || base === '..' ? 'list' : base;
}

async function build({ list, others, voice, meanings }) {
  const lines = [];
  // The worker's own folders are no names the learner knows: "bad.csv", not "/in/bad.csv".
  const tell = (text) => {
    const line = String(text).replace(/\/(in|out)\//g, '');
    lines.push(line);
    postMessage({ line });
  };
  const xwf = await createXwf({
    print: tell,
    printErr: tell,
    locateFile: (file) => 'xwf/' + file,
    // Progress as lines, which the page shows under the screen.
    preRun: [(module) => { module.ENV.XWF_PROGRESS = 'lines'; }],
  });
  const FS = xwf.FS;
  FS.mkdir('/in');
  FS.mkdir('/out');
  for (const file of others || []) FS.writeFile('/in/' + inputName(file.name), file.bytes);
  const listPath = '/in/' + inputName(list.name);
  FS.writeFile(listPath, list.bytes);
  const stem = inputName(list.name).replace(/\.[^.]*$/, '') || 'Words';
  const args = ['build', listPath, '-o', '/out/' + stem + '.xwf'];
  if (voice) args.push('--tts', voice);
  if (meanings) args.push('--meanings', '/in/' + inputName(meanings));
  const code = xwf.callMain(args);
  const wordFiles = [];
  if (code === 0) {
    for (const name of FS.readdir('/out')) {
      if (name.endsWith('.xwf')) wordFiles.push({ name, bytes: FS.readFile('/out/' + name) });
    }
  }
  return { code, lines, wordFiles };
}

onmessage = async (event) => {
  let done;
  try {
    done = await build(event.data);
  } catch (error) {
    done = { code: 1, lines: ['xwf: ' + (error && error.message ? error.message : error)], wordFiles: [] };
  }
  postMessage({ done }, done.wordFiles.map((file) => file.bytes.buffer));
};
