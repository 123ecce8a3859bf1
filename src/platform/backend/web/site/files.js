// The bar under the screen: "Add Word File" (and files dropped on the page) hands the files
// to the program's own intake, the one the desktop's drops go through: the page only writes
// their bytes into the device's staging folder, and the program stages, checks, places and
// tells about them. "Back up" downloads the zip file that the program makes of the
// learner's data; "Restore" lets the program check a backup, then leaves it for the next
// start, when the program puts it back before it runs.
'use strict';

(function () {
  const page = window.VerbariumPage;
  const programFolder = '/device/Program Files/Verbarium';
  const stagingFolder = programFolder + '/.arriving';
  const pendingRestore = programFolder + '/.restore.zip';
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

  // Calls the program with a string argument (UTF-8 on its heap for the call).
  function withString(text, call) {
    const Module = window.Module;
    const bytes = encoder.encode(text);
    const pointer = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, pointer);
    Module.HEAPU8[pointer + bytes.length] = 0;
    try {
      return call(pointer);
    } finally {
      Module._free(pointer);
    }
  }

  function lastTold() {
    return window.Module.UTF8ToString(window.Module._vb_last_told());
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

  async function addFiles(files) {
    if (!page.running || files.length === 0) return;
    const contents = await Promise.all(files.map((file) => file.arrayBuffer()));
    makeFolder(stagingFolder);
    const folder = stagingFolder + '/page-' + Date.now().toString(36) +
      Math.random().toString(36).slice(2, 8);
    makeFolder(folder);
    files.forEach((file, i) => {
      makeFolder(folder + '/' + (i + 1));
      fs().writeFile(folder + '/' + (i + 1) + '/' + hostName(file.name), new Uint8Array(contents[i]));
    });
    withString(folder, (pointer) => window.Module._vb_bring_in_files(pointer));
    page.wake();
  }

  // ---- backing up and restoring ----

  async function backUp() {
    if (!page.running) return;
    const wordFiles = confirm('Put your Word Files into the backup too?');
    const zip = '/tmp/verbarium-backup.zip';
    const result = withString(zip, (pointer) => window.Module._vb_back_up(pointer, wordFiles ? 1 : 0));
    const told = lastTold();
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
    page.say(told);
  }

  async function restore(file) {
    if (!page.running) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const zip = '/tmp/' + hostName(file.name.replace(/[\\/]/g, '_') || 'backup.zip');
    fs().writeFile(zip, bytes);
    const count = withString(zip, (pointer) => window.Module._vb_check_backup(pointer));
    fs().unlink(zip);
    if (count < 0) {
      page.say(lastTold());
      return;
    }
    const files = count === 1 ? '1 file' : count + ' files';
    if (!confirm('Put back the ' + files + ' of this backup? Verbarium starts again.')) return;
    // Put back at the next start, before the program runs: nothing it saves meanwhile can
    // land over what came back.
    fs().writeFile(pendingRestore, bytes);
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
  document.getElementById('backup').addEventListener('click', () => backUp());
  document.getElementById('restore').addEventListener('click', () =>
    pick(restoreInput, (files) => restore(files[0])));

  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer && event.dataTransfer.files.length > 0) {
      addFiles([...event.dataTransfer.files]);
    }
  });

  page.files = { addFiles, restore, backUp };
})();
