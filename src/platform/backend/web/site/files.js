// The bar under the screen: "Add Word File" (and a Word File dropped on the page) puts the
// file into "\My Documents\VRBS\" and hands it to the program as its "Add a WordFile" would;
// "Back up" downloads the learner's data as one zip file; "Restore" puts one back.
//
// Sections:
//   device files   paths, reading and writing the device folder
//   word files     the check that a file is one, its place in VRBS
//   zip            a small writer (stored) and reader (stored or deflated)
//   the bar        the three buttons and dropping
'use strict';

(function () {
  const page = window.VerbariumPage;
  const programFolder = '/device/Program Files/Verbarium';

  // ---- device files ----

  function fs() {
    return window.Module && window.Module.FS;
  }

  function exists(path) {
    try {
      fs().stat(path);
      return true;
    } catch (error) {
      return false;
    }
  }

  function isFolder(path) {
    try {
      return fs().isDir(fs().stat(path).mode);
    } catch (error) {
      return false;
    }
  }

  // The entry of that name in the folder, as the device finds it (ignoring case).
  const findEntry = page.deviceEntry;

  function folderOnDevice(parts) {
    let folder = '/device';
    for (const part of parts) {
      folder = findEntry(folder, part) || folder + '/' + part;
      if (!exists(folder)) fs().mkdir(folder);
    }
    return folder;
  }

  // Every regular file below the folder, with its path relative to the device root.
  function filesBelow(folder, keep) {
    const found = [];
    if (!isFolder(folder)) return found;
    for (const name of fs().readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      if (isFolder(path)) {
        found.push(...filesBelow(path, keep));
      } else if (keep(name)) {
        found.push(path.slice('/device/'.length));
      }
    }
    return found;
  }

  function syncStorage() {
    return new Promise((resolve) => page.syncStorage(resolve));
  }

  // ---- word files ----

  const kHeaderSize = 5652;

  // What makes the bytes no Word File, or null when they are one.
  function wordFileFault(bytes) {
    if (bytes.length < kHeaderSize) return 'it is too short to be one';
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const count = view.getUint32(kHeaderSize - 4, true);
    if (kHeaderSize + 4 * count > bytes.length) return 'its table of words is cut short';
    for (let i = 0; i < count; ++i) {
      const offset = view.getUint32(kHeaderSize + 4 * i, true);
      if (offset + 14 > bytes.length) return 'a word lies outside the file';
    }
    return null;
  }

  // A name the device and the program's list can hold.
  function cleanName(name) {
    const base = name.split(/[\\/]/).pop();
    return base.replace(/[\u0000-\u001f:*?"<>|]/g, '_').trim().slice(0, 120);
  }

  function sameBytes(path, bytes) {
    const stored = fs().readFile(path);
    return stored.length === bytes.length && stored.every((value, i) => value === bytes[i]);
  }

  // Where the file goes in VRBS: its own name, the same file already there, or a free name.
  function placeFor(folder, name, bytes) {
    const dot = name.lastIndexOf('.');
    const stem = name.slice(0, dot);
    const extension = name.slice(dot);
    for (let n = 1; n < 1000; ++n) {
      const candidate = n === 1 ? name : stem + ' (' + n + ')' + extension;
      const taken = findEntry(folder, candidate);
      if (taken === null) return { path: folder + '/' + candidate, fresh: true };
      if (sameBytes(taken, bytes)) return { path: taken, fresh: false };
    }
    return null;
  }

  function offerToProgram(devicePath) {
    const Module = window.Module;
    const text = new TextEncoder().encode(devicePath);
    const pointer = Module._malloc(text.length + 1);
    Module.HEAPU8.set(text, pointer);
    Module.HEAPU8[pointer + text.length] = 0;
    Module._vb_offer_file(pointer);
    Module._free(pointer);
    page.wake();
  }

  async function addWordFiles(files) {
    if (!page.running) return;
    for (const file of files) {
      const name = cleanName(file.name);
      if (!/\.xwf$/i.test(name) || name.length <= 4) {
        page.say('"' + file.name + '" is not a Word File (.xwf): nothing was added.');
        continue;
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      const fault = wordFileFault(bytes);
      if (fault !== null) {
        page.say('"' + file.name + '" is not a Word File: ' + fault + '. Nothing was added.');
        continue;
      }
      const folder = folderOnDevice(['My Documents', 'VRBS']);
      const place = placeFor(folder, name, bytes);
      if (place === null) {
        page.say('"' + file.name + '" could not be added: too many files of that name.');
        continue;
      }
      if (place.fresh) {
        const temporary = folder + '/.' + name + '.adding';
        fs().writeFile(temporary, bytes);
        fs().rename(temporary, place.path);
        await syncStorage();
      }
      const devicePath = place.path.slice('/device'.length).replace(/\//g, '\\');
      offerToProgram(devicePath);
      page.say('');
    }
  }

  // ---- zip ----

  const crcTable = (function () {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    let crc = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  // A zip file of stored entries: [{name, bytes}] -> Blob.
  function makeZip(entries) {
    const parts = [];
    const directory = [];
    let offset = 0;
    const encoder = new TextEncoder();
    for (const entry of entries) {
      const name = encoder.encode(entry.name);
      const crc = crc32(entry.bytes);
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034b50, true);
      local.setUint16(4, 20, true);
      local.setUint16(6, 0x0800, true); // names in UTF-8
      local.setUint32(14, crc, true);
      local.setUint32(18, entry.bytes.length, true);
      local.setUint32(22, entry.bytes.length, true);
      local.setUint16(26, name.length, true);
      parts.push(local, name, entry.bytes);
      const central = new DataView(new ArrayBuffer(46));
      central.setUint32(0, 0x02014b50, true);
      central.setUint16(4, 20, true);
      central.setUint16(6, 20, true);
      central.setUint16(8, 0x0800, true);
      central.setUint32(16, crc, true);
      central.setUint32(20, entry.bytes.length, true);
      central.setUint32(24, entry.bytes.length, true);
      central.setUint16(28, name.length, true);
      central.setUint32(42, offset, true);
      directory.push(central, name);
      offset += 30 + name.length + entry.bytes.length;
    }
    const size = directory.reduce((sum, part) => sum + part.byteLength, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, entries.length, true);
    end.setUint16(10, entries.length, true);
    end.setUint32(12, size, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...directory, end], { type: 'application/zip' });
  }

  async function inflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The entries of a zip file, through its central directory; null when it is no zip file.
  async function readZip(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let end = -1;
    for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 65535); --at) {
      if (view.getUint32(at, true) === 0x06054b50) {
        end = at;
        break;
      }
    }
    if (end < 0) return null;
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const decoder = new TextDecoder();
    const entries = [];
    for (let i = 0; i < count; ++i) {
      if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) return null;
      const method = view.getUint16(at + 10, true);
      const packed = view.getUint32(at + 20, true);
      const size = view.getUint32(at + 24, true);
      const nameLength = view.getUint16(at + 28, true);
      const skip = nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      const name = decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength));
      at += 46 + skip;
      if (local + 30 > bytes.length) return null;
      const data = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      if (data + packed > bytes.length) return null;
      const stored = bytes.subarray(data, data + packed);
      if (method !== 0 && method !== 8) continue;
      const content = method === 0 ? stored : await inflate(stored);
      if (content.length !== size) return null;
      entries.push({ name: name, bytes: content });
    }
    return entries;
  }

  // ---- backing up and restoring ----

  // What a backup holds, by path below the device root: the index, the options, the score
  // files and the journal's (and what the program set aside), and the learner's Word Files
  // when asked.
  function isDataFile(path) {
    return /^Program Files\/Verbarium\/(wfi\.vrb|dvrb\.opt|(data|journal)\/[^/.][^/]*)$/i.test(path);
  }
  function isWordFile(path) {
    return /^My Documents\/([^/.][^/]*\/)*[^/.][^/]*\.xwf$/i.test(path) && !path.includes('..');
  }

  function dataFiles() {
    return filesBelow(programFolder, () => true).filter(isDataFile);
  }

  async function backUp() {
    if (!page.running) return;
    const paths = dataFiles();
    const words = filesBelow('/device/My Documents', (name) => /\.xwf$/i.test(name));
    if (words.length > 0 && confirm('Put your ' + words.length + ' Word Files into the backup too?')) {
      paths.push(...words.filter(isWordFile));
    }
    const entries = paths.map((path) => ({ name: path, bytes: fs().readFile('/device/' + path) }));
    const link = document.createElement('a');
    link.href = URL.createObjectURL(makeZip(entries));
    link.download = 'verbarium-backup-' + new Date().toISOString().slice(0, 10) + '.zip';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    page.say('Backed up ' + (entries.length === 1 ? '1 file.' : entries.length + ' files.'));
  }

  async function restore(file) {
    if (!page.running) return;
    const entries = await readZip(new Uint8Array(await file.arrayBuffer())).catch(() => null);
    const usable = (entries || []).filter((e) => isDataFile(e.name) || isWordFile(e.name));
    if (usable.length === 0) {
      page.say('"' + file.name + '" is not a Verbarium backup: nothing was changed.');
      return;
    }
    const files = usable.length === 1 ? '1 file' : usable.length + ' files';
    if (!confirm('Put back the ' + files + ' of this backup? Verbarium starts again.')) {
      return;
    }
    // Written in memory, then one flush: the storage takes all of them or none. The
    // journal's files are not put back over the device's: the program merges them into its
    // history when it starts again, so that a restore loses no answer recorded since.
    for (const entry of usable) {
      const parts = entry.name.split('/');
      const name = parts.pop();
      if (/^journal$/i.test(parts[parts.length - 1] || '')) parts.push('restored');
      const folder = folderOnDevice(parts);
      const target = findEntry(folder, name) || folder + '/' + name;
      fs().writeFile(target, entry.bytes);
    }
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
    pick(addInput, (files) => addWordFiles([...files])));
  document.getElementById('backup').addEventListener('click', () => backUp());
  document.getElementById('restore').addEventListener('click', () =>
    pick(restoreInput, (files) => restore(files[0])));

  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer && event.dataTransfer.files.length > 0) {
      addWordFiles([...event.dataTransfer.files]);
    }
  });

  page.files = { wordFileFault, makeZip, readZip, addWordFiles, restore, backUp };
})();
