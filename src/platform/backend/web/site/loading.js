// The page's loading: what a start fetches before the program's first frame (the program,
// its image, on a first visit the first demo Word File), fetched side by side and told as
// it goes, in place of the empty screen. The program, its image and its script come as
// their zstd twins, unpacked as they arrive (unpack.js), so that a host that does not
// compress sends a third of them; from the service worker they come unpacked already.
// page.js hands its Module over (attach) and takes the demo Word Files and the image's
// time from here.
//
//   attach(Module, fresh)  fetches the program, its image and its script and shows how far
//                          the start is, until the first frame; on a learner's first visit
//                          it fetches the first demo Word File at once beside them (the
//                          others follow after the first frame, page.js); resolves to the
//                          URL of verbarium.js once it may run (its packer takes the image
//                          from Module)
//   demoNames()            the demo Word Files' names, the first one first
//   demoFile(name)         one demo Word File, {name, bytes}
//   demoFiles()            all of them, [{name, bytes}] (a throwaway device's, before it
//                          starts)
//   afterFirstFrame(f)     calls f once the program has drawn (what can wait, such as the
//                          service worker's copy of the site or the other demo Word Files,
//                          does not share the link with the first visit's own downloads)
//   imageTime(fresh)       the time (ms) the image's files carry: the same for every start
//                          of one version of the site, a later one for the next version, so
//                          that a device reinstalls the program's files once per version
'use strict';

(function () {
  const loading = {};
  window.VerbariumLoading = loading;

  const build = self.VerbariumBuild;
  const imageKey = 'verbarium-image'; // {version, time} of the image a device has
  let demoFetch = null;
  let panel = null;

  // The program, its image and its script come packed where the page can unpack them
  // (index.html preloads the same files), but from the service worker, which keeps them
  // unpacked; the progress counts the bytes that arrive.
  const packed = VerbariumUnpack.usable &&
    !(navigator.serviceWorker && navigator.serviceWorker.controller);
  const sizes = packed ? build.packedSizes : build.sizes;
  const arrived = { wasm: 0, data: 0, js: 0, demo: 0 };
  const expected = { wasm: sizes.wasm, data: sizes.data, js: packed ? sizes.js : 0, demo: 0 };
  let drawn = false;
  const waiting = [];

  loading.afterFirstFrame = function (call) {
    if (drawn) call();
    else waiting.push(call);
  };

  function storedImage() {
    try {
      const record = JSON.parse(localStorage.getItem(imageKey));
      return record !== null && typeof record === 'object' && Number.isFinite(record.time)
        ? record : null;
    } catch (error) {
      return null; // no storage (a private window): every start is a first one
    }
  }

  loading.imageTime = function (fresh) {
    const now = Math.floor(Date.now() / 1000) * 1000;
    if (fresh) return now;
    const record = storedImage();
    if (record !== null && record.version === build.version) return record.time;
    // After the last version's time even if the clock went back since.
    const time = Math.max(now, record !== null ? record.time + 1000 : 0);
    try {
      localStorage.setItem(imageKey, JSON.stringify({ version: build.version, time: time }));
    } catch (error) {}
    return time;
  };

  // ---- how far the start is ----

  function show() {
    const done = arrived.wasm + arrived.data + arrived.js + arrived.demo;
    const total = expected.wasm + expected.data + expected.js + expected.demo;
    const share = total > 0 ? Math.min(1, done / total) : 0;
    panel.bar.value = share;
    panel.text.textContent = share < 1
      ? `Loading Verbarium… ${Math.floor(100 * share)} %`
      : 'Starting Verbarium…';
  }

  function openPanel() {
    const box = document.createElement('div');
    box.id = 'loading';
    box.setAttribute('role', 'status');
    box.style.cssText = 'position:fixed;left:50%;top:40%;transform:translate(-50%,-50%);' +
      'text-align:center;min-width:14em';
    const text = document.createElement('p');
    text.style.margin = '0 0 8px';
    const bar = document.createElement('progress');
    bar.max = 1;
    bar.value = 0;
    bar.style.width = '100%';
    box.append(text, bar);
    document.body.appendChild(box);
    // The canvas is black until the program draws: it stays out of sight until then.
    const canvas = document.getElementById('screen');
    canvas.style.visibility = 'hidden';
    panel = { box: box, text: text, bar: bar, canvas: canvas };
    show();
  }

  function closePanel() {
    if (panel === null) return;
    panel.box.remove();
    panel.canvas.style.visibility = '';
    panel = null;
  }

  function count(kind, bytes) {
    arrived[kind] += bytes;
    if (panel !== null) show();
  }

  // The response, its body counted as it is read (the bytes as the page gets them, after
  // any compression of the host's).
  function counted(response, kind, type) {
    if (!response.ok) throw new Error(`${response.url}: ${response.status}`);
    if (!response.body || typeof ReadableStream === 'undefined') return response;
    const reader = response.body.getReader();
    const stream = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        count(kind, value.byteLength);
        controller.enqueue(value);
      },
      cancel(reason) {
        return reader.cancel(reason);
      },
    });
    return new Response(stream, { headers: { 'Content-Type': type } });
  }

  // ---- the demo Word Files ----

  let names = null;
  const files = new Map(); // name -> the promise of {name, bytes}

  loading.demoNames = function () {
    if (names === null) {
      names = fetch('demo/list.json').then((response) => {
        if (!response.ok) throw new Error(`demo/list.json: ${response.status}`);
        return response.json();
      });
      names.catch(() => { names = null; }); // asked again next time
    }
    return names;
  };

  loading.demoFile = function (name) {
    if (!files.has(name)) {
      const file = fetch('demo/' + encodeURIComponent(name)).then(async (response) => {
        const body = counted(response, 'demo', 'application/octet-stream');
        return { name: name, bytes: new Uint8Array(await body.arrayBuffer()) };
      });
      file.catch(() => files.delete(name));
      files.set(name, file);
    }
    return files.get(name);
  };

  loading.demoFiles = async function () {
    const list = await loading.demoNames();
    expected.demo = build.sizes.demo;
    if (panel !== null) show();
    return Promise.all(list.map(loading.demoFile));
  };

  // The first visit's one demo Word File, counted in the progress.
  async function firstDemoFile() {
    expected.demo = build.sizes.firstDemo;
    if (panel !== null) show();
    const list = await loading.demoNames();
    return list.length > 0 ? loading.demoFile(list[0]) : null;
  }

  // ---- the program ----

  // Why a twin could not be unpacked, by its name: what the start then says (an engine's
  // own error for a stream that failed under it tells less).
  const broken = new Map();

  // One of the program's files: its zstd twin unpacked where the page can, else the file
  // itself; counted as it arrives. A host that marks the twin as zstd-encoded has the
  // browser unpack it first.
  async function programFile(name, kind, type) {
    const file = packed ? name + '.zst' : name;
    const response = await fetch(file);
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    if (!packed || VerbariumUnpack.encoded(response)) return counted(response, kind, type);
    const body = await VerbariumUnpack.stream(file, response.body, (bytes) => count(kind, bytes),
      (error) => broken.set(file, error));
    return new Response(body, { headers: { 'Content-Type': type } });
  }

  // A file's content, or the reason its twin could not be unpacked.
  function told(name) {
    return (error) => Promise.reject(broken.get(name + '.zst') || error);
  }

  // Fetches the program (compiled as it arrives), its image and its script side by side;
  // resolves to the script's URL when all are there, the moment for verbarium.js, whose
  // packer takes the image from here.
  loading.attach = function (module, fresh) {
    openPanel();
    if (packed) VerbariumUnpack.decoder().catch(() => {}); // first: the twins wait for it
    // A device that never had the image (no record of one) gets the first demo Word File
    // too: fetched now, beside the program, not after it.
    if (!fresh && storedImage() === null) firstDemoFile().catch(() => {});
    const program = programFile('verbarium.wasm', 'wasm', 'application/wasm').then((response) =>
      WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)))
      .catch(told('verbarium.wasm'));
    program.catch(() => {}); // told through instantiateWasm
    module.instantiateWasm = function (imports, done) {
      program
        .then((compiled) => WebAssembly.instantiate(compiled, imports)
          .then((instance) => done(instance, compiled)))
        .catch(function (error) {
          console.error(error);
          VerbariumPage.say('Verbarium could not start: ' + error.message);
        });
      return {}; // the exports arrive through done
    };
    const image = programFile('verbarium.data', 'data', 'application/octet-stream')
      .then((response) => response.arrayBuffer()).catch(told('verbarium.data'));
    // The script unpacked runs from a Blob URL (the program's own files it finds beside the
    // page all the same); otherwise verbarium.js runs itself (index.html preloads it then).
    const script = packed
      ? programFile('verbarium.js', 'js', 'text/javascript').then((response) => response.blob())
        .catch(told('verbarium.js')).then((blob) => URL.createObjectURL(blob))
      : Promise.resolve('verbarium.js');
    module.getPreloadedPackage = function (name, size) {
      const bytes = module.verbariumImage;
      module.verbariumImage = null; // the packer keeps its own copy
      return bytes && bytes.byteLength === size ? bytes : null; // null: the packer fetches it
    };

    // The first frame ends the loading; so does a start that fails and says so.
    const page = window.VerbariumPage;
    const present = page.present;
    page.present = function () {
      closePanel();
      script.then(function (url) {
        if (url.startsWith('blob:')) URL.revokeObjectURL(url); // it has run
      }).catch(() => {});
      page.present = present;
      const result = present.apply(this, arguments);
      drawn = true;
      setTimeout(() => waiting.splice(0).forEach((call) => call()), 0);
      return result;
    };
    const say = page.say;
    page.say = function () {
      closePanel();
      page.say = say;
      return say.apply(this, arguments);
    };
    return Promise.all([image, script]).then(function ([bytes, url]) {
      module.verbariumImage = bytes;
      return url;
    });
  };
})();
