// The bar under the screen: "Add Word File" (and files dropped on the page) hands the files
// to the program's own intake, the one the desktop's drops go through: the page only writes
// their bytes into the device's staging folder, and the program stages, checks, places and
// tells about them (the demo Word Files that follow a first visit come in the same way,
// only listed). Word lists and decks are first made into Word Files by the page's xwf
// (lists.js), as the desktop's staging makes them with its xwf. "Back up" downloads the
// zip file that the program makes of the learner's data; "Restore" lets the program check
// a backup, then leaves it for the next start, when the program puts it back before it
// runs.
'use strict';

(function () {
  const page = window.VerbariumPage;
  const programFolder = '/device/Program Files/Verbarium';
  const stagingFolder = programFolder + '/.arriving';
  const pendingRestore = programFolder + '/.restore';
  const encoder = new TextEncoder();

  function fs() {
    return window.Module && window.Module.FS;
  }

  function makeFolder(path) {
    try {
      fs().mkdir(path);
    } catch (error) {
      if (!fs().analyzePath(path).exists) throw error;
    }
  }

  // What the bar asks of the program waits here until the program takes it on its own turn
  // (page_calls.js, vb_page_take_request): a call into the program from here could land on
  // its stack while it waits. Each request is a promise of { result, told }.
  const kBringInFiles = 1;
  const kBackUp = 2;
  const kCheckBackup = 3;
  const kListInFiles = 4; // as kBringInFiles, the files only listed (the open one stays)
  const requests = [];
  const waiting = [];

  function ask(kind, argument) {
    return new Promise((resolve) => {
      requests.push({ kind, argument, resolve });
      page.wake();
    });
  }

  function takeRequest() {
    const request = requests.shift();
    if (!request) return null;
    waiting.push(request);
    return request;
  }

  function requestDone(kind, result, told) {
    const at = waiting.findIndex((request) => request.kind === kind);
    if (at < 0) return;
    const [request] = waiting.splice(at, 1);
    request.resolve({ result, told });
  }

  function syncStorage() {
    return new Promise((resolve) => page.syncStorage(resolve));
  }

  // A name the host's file system takes (255 bytes): the program gives it its place in VRBS.
  function hostName(name) {
    if (encoder.encode(name).length <= 255) return name;
    const dot = name.lastIndexOf('.');
    const extension = dot > 0 ? name.slice(dot) : '';
    let stem = [...name.slice(0, name.length - extension.length)];
    while (stem.length > 0 && encoder.encode(stem.join('') + extension).length > 255) stem.pop();
    return stem.join('') + extension;
  }

  // ---- bringing files in ----

  // Word Files ([{name, bytes}]) into the staging folder, handed to the program's intake; the
  // first one given is the one left selected, or, `listOnly` (files that follow by
  // themselves), they are listed in the order given and the open Word File stays. Resolves
  // once the program has taken the batch.
  async function bringIn(given, { listOnly = false } = {}) {
    if (given.length === 0 || !page.running) return;
    makeFolder(stagingFolder);
    const folder = stagingFolder + '/page-' + Date.now().toString(36) +
      Math.random().toString(36).slice(2, 8);
    makeFolder(folder);
    given.forEach((file, i) => {
      makeFolder(folder + '/' + (i + 1));
      fs().writeFile(folder + '/' + (i + 1) + '/' + hostName(file.name), file.bytes);
    });
    await ask(listOnly ? kListInFiles : kBringInFiles, folder);
  }

  async function addFiles(files) {
    if (!page.running || files.length === 0) return;
    try {
      const sorted = page.lists.sort(files);
      const given = await Promise.all(sorted.wordFiles.map(async (file) =>
        ({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) })));
      given.push(...await page.lists.make(sorted.lists, sorted.recordings));
      await bringIn(given);
    } catch (error) {
      page.say('The files could not be added: ' + (error && error.message ? error.message : error));
    }
  }

  // ---- backing up and restoring ----

  // The Word Files below the folder (for the question whether to back them up too).
  function countWordFiles(folder) {
    let count = 0;
    let names = [];
    try {
      names = fs().readdir(folder);
    } catch (error) {
      return 0;
    }
    for (const name of names) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      if (fs().isDir(fs().stat(path).mode)) count += countWordFiles(path);
      else if (/\.xwf$/i.test(name)) ++count;
    }
    return count;
  }

  async function backUp() {
    if (!page.running) return;
    const words = countWordFiles('/device/My Documents');
    const wordFiles =
      words > 0 && confirm('Put your ' + words + ' Word Files into the backup too?');
    const zip = '/tmp/verbarium-backup.zip';
    const { result, told } = await ask(kBackUp, wordFiles ? 'words' : 'data');
    if (result !== 0) {
      page.say(told);
      return;
    }
    const bytes = fs().readFile(zip);
    fs().unlink(zip);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/zip' }));
    link.download = 'verbarium-backup-' + new Date().toISOString().slice(0, 10) + '.zip';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    if (page.backedUp) page.backedUp();
    page.say(told);
  }

  async function restore(file) {
    if (!page.running) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const name = hostName(file.name.replace(/[\\/]/g, '_') || 'backup.zip');
    const zip = '/tmp/' + name;
    fs().writeFile(zip, bytes);
    const { result: count, told } = await ask(kCheckBackup, zip);
    fs().unlink(zip);
    if (count < 0) {
      page.say(told);
      return;
    }
    const files = count === 1 ? '1 file' : count + ' files';
    if (!confirm('Put back the ' + files + ' of this backup? Verbarium starts again.')) return;
    // Put back at the next start, before the program runs: nothing it saves meanwhile can
    // land over what came back.
    makeFolder(pendingRestore);
    fs().writeFile(pendingRestore + '/' + name, bytes);
    await syncStorage();
    location.reload();
  }

  // ---- the bar ----

  function pick(input, use) {
    input.value = '';
    input.onchange = () => {
      if (input.files.length > 0) use(input.files);
    };
    input.click();
  }

  // A button of the bar gives the focus back once used, so that the desktop's keys go to the
  // program again (the bar's controls keep the keys they are given).
  for (const button of document.querySelectorAll('#bar button')) {
    button.addEventListener('click', () => button.blur());
  }
  const addInput = document.getElementById('add-file');
  const restoreInput = document.getElementById('restore-file');
  document.getElementById('add').addEventListener('click', () =>
    pick(addInput, (files) => addFiles([...files])));
  const told = (what) => (error) =>
    page.say(what + ': ' + (error && error.message ? error.message : error));
  document.getElementById('backup').addEventListener('click', () =>
    backUp().catch(told('The backup could not be made')));
  document.getElementById('restore').addEventListener('click', () =>
    pick(restoreInput, (files) => restore(files[0]).catch(told('The backup could not be read'))));

  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer && event.dataTransfer.files.length > 0) {
      addFiles([...event.dataTransfer.files]);
    }
  });

  page.files = { addFiles, bringIn, restore, backUp, takeRequest, requestDone };
})();
