// Word lists and decks made into Word Files in the page, as `verbarium FILE` makes them on
// the desktop: a CSV list, a KVTML lesson, a flash-card trainer's text export or a shared
// deck package goes through the xwf tool's own build, in a Web Worker (xwf_worker.js) that
// is fetched the first time a list comes in, not at start. A long build shows its progress
// under the screen and can be cancelled; its warnings and faults are shown as the desktop's
// terminal shows them. Only a finished Word File is handed on to the program's intake, so
// nothing half-built ever reaches VRBS.
'use strict';

(function () {
  const page = window.VerbariumPage;
  const kLists = ['.csv', '.kvtml', '.txt', '.tsv', '.apkg'];
  const kRecordings = ['.wav', '.mp3', '.ogg', '.oga', '.opus', '.flac'];
  const kShownLines = 200;  // of a build's messages, the panel keeps the last ones

  let worker = null;  // the worker of the build under way, if one is
  let cancel = null;

  function extension(name) {
    const dot = name.lastIndexOf('.');
    return dot > 0 ? name.slice(dot).toLowerCase() : '';
  }

  // The files as the intake takes them: Word Files as they are, lists to be made into Word
  // Files, and what may come with a list (its recordings).
  function sort(files) {
    const sorted = { wordFiles: [], lists: [], recordings: [] };
    for (const file of files) {
      const kind = extension(file.name);
      if (kLists.includes(kind)) sorted.lists.push(file);
      else if (kRecordings.includes(kind)) sorted.recordings.push(file);
      else sorted.wordFiles.push(file);
    }
    // Recordings without a list are no Word Files: the program's intake says so.
    if (sorted.lists.length === 0) sorted.wordFiles.push(...sorted.recordings.splice(0));
    return sorted;
  }

  // ---- the panel under the screen ----

  let panel = null;
  function showPanel() {
    if (panel === null) {
      panel = document.createElement('section');
      panel.id = 'making';
      panel.setAttribute('aria-live', 'polite');
      panel.innerHTML = '<p id="making-what"></p><pre id="making-lines"></pre>' +
        '<button id="making-cancel" type="button">Cancel</button>' +
        '<button id="making-close" type="button">Close</button>';
      document.body.insertBefore(panel, document.getElementById('status'));
      panel.querySelector('#making-cancel').addEventListener('click', () => cancel && cancel());
      panel.querySelector('#making-close').addEventListener('click', () => {
        panel.hidden = true;
      });
    }
    panel.hidden = false;
    panel.querySelector('#making-lines').textContent = '';
    return panel;
  }

  function tell(line) {
    const lines = panel.querySelector('#making-lines');
    const kept = lines.textContent.split('\n').filter((l) => l !== '');
    // A progress line replaces the one before it: the panel shows where the build is.
    if (/: \d+ of \d+$/.test(line) && kept.length > 0 && /: \d+ of \d+$/.test(kept[kept.length - 1])) {
      kept.pop();
    }
    kept.push(line);
    lines.textContent = kept.slice(-kShownLines).join('\n') + '\n';
    lines.scrollTop = lines.scrollHeight;
  }

  // ---- the builds ----

  function buildOne(list, others) {
    return new Promise((resolve) => {
      worker = new Worker('xwf_worker.js');
      cancel = () => {
        worker.terminate();
        worker = null;
        resolve({ code: -1, lines: [], wordFiles: [] });
      };
      worker.onmessage = (event) => {
        if (event.data.line !== undefined) tell(event.data.line);
        if (event.data.done !== undefined) {
          worker.terminate();
          worker = null;
          resolve(event.data.done);
        }
      };
      worker.onerror = (event) => {
        event.preventDefault();
        worker.terminate();
        worker = null;
        resolve({ code: 1, lines: ['xwf: ' + (event.message || 'the Word File maker failed')],
          wordFiles: [] });
      };
      worker.postMessage({ list, others, voice: 'es' });
    });
  }

  // Makes Word Files of the lists, one after another; resolves to the Word Files made, as
  // {name, bytes}. What could not be made stays told in the panel, with why.
  async function make(lists, recordings) {
    if (lists.length === 0) return [];
    const shown = showPanel();
    const what = shown.querySelector('#making-what');
    shown.querySelector('#making-cancel').hidden = false;
    const others = await Promise.all(recordings.map(async (file) =>
      ({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) })));
    const made = [];
    let cancelled = false;
    for (const file of lists) {
      what.textContent = 'Making a Word File of ' + file.name + '…';
      const list = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
      const result = await buildOne(list, others);
      if (result.code === -1) {
        cancelled = true;
        tell(file.name + ': cancelled; nothing was added');
        break;
      }
      if (result.code !== 0) tell(file.name + ': not added');
      made.push(...result.wordFiles);
    }
    cancel = null;
    shown.querySelector('#making-cancel').hidden = true;
    what.textContent = cancelled ? 'Cancelled.'
      : made.length === 0 ? 'No Word File could be made.'
        : made.length === 1 ? 'Made 1 Word File.' : 'Made ' + made.length + ' Word Files.';
    return cancelled ? [] : made;
  }

  page.lists = { sort, make, busy: () => worker !== null };
})();
