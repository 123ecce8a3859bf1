// The page's loading: what a start fetches before the program's first frame (the program,
// its image, on a first visit the demo Word Files), fetched side by side and told as it
// goes, in place of the empty screen. page.js hands its Module over (attach) and takes the
// demo Word Files and the image's time from here.
//
//   attach(Module, fresh)  counts the program's bytes as they arrive and shows how far
//                          the start is, until the first frame; on a learner's first visit
//                          it fetches the demo Word Files at once beside the program
//   demoFiles()            the demo Word Files, [{name, bytes}] (the ones fetched already)
//   imageTime(fresh)       the time (ms) the image's files carry: the same for every start
//                          of one version of the site, a later one for the next version, so
//                          that a device reinstalls the program's files once per version
'use strict';

(function () {
  const loading = {};
  window.VerbariumLoading = loading;

  const build = self.VerbariumBuild;
  const imageKey = 'verbarium-image'; // {version, time} of the image a device has
  const arrived = { wasm: 0, data: 0, demo: 0 };
  const expected = { wasm: build.sizes.wasm, data: build.sizes.data, demo: 0 };
  let demoFetch = null;
  let panel = null;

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
    const done = arrived.wasm + arrived.data + arrived.demo;
    const total = expected.wasm + expected.data + expected.demo;
    const share = total > 0 ? Math.min(1, done / total) : 0;
    panel.bar.value = share;
    panel.text.textContent = share < 1
      ? `Loading Verbarium… ${(done / 1048576).toFixed(1)} of ${(total / 1048576).toFixed(1)} MB`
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

  async function fetchDemoFiles() {
    const list = await (await fetch('demo/list.json')).json();
    expected.demo = build.sizes.demo;
    if (panel !== null) show();
    return Promise.all(list.map(async function (name) {
      const response = await fetch('demo/' + encodeURIComponent(name));
      const body = counted(response, 'demo', 'application/octet-stream');
      return { name: name, bytes: new Uint8Array(await body.arrayBuffer()) };
    }));
  }

  loading.demoFiles = function () {
    if (demoFetch === null) demoFetch = fetchDemoFiles();
    return demoFetch;
  };

  // ---- the program ----

  loading.attach = function (module, fresh) {
    openPanel();
    // A device that never had the image (no record of one) gets the demo Word Files too:
    // fetched now, beside the program, not after it.
    if (!fresh && storedImage() === null) loading.demoFiles().catch(() => {});

    module.instantiateWasm = function (imports, done) {
      const url = 'verbarium.wasm';
      fetch(url)
        .then(function (response) {
          const body = counted(response, 'wasm', 'application/wasm');
          if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(body, imports);
          return body.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
        })
        .then((result) => done(result.instance, result.module))
        .catch(function (error) {
          console.error(error);
          VerbariumPage.say('Verbarium could not start: ' + error.message);
        });
      return {}; // the exports arrive through done
    };
    // The data package's download reports "Downloading data... (LOADED/TOTAL)".
    module.setStatus = function (status) {
      const parts = /\((\d+)\/(\d+)\)/.exec(status || '');
      if (parts !== null && Number(parts[2]) > 0) {
        arrived.data = (expected.data * Number(parts[1])) / Number(parts[2]);
        if (panel !== null) show();
      }
    };

    // The first frame ends the loading; so does a start that fails and says so.
    const page = window.VerbariumPage;
    const present = page.present;
    page.present = function () {
      closePanel();
      page.present = present;
      return present.apply(this, arguments);
    };
    const say = page.say;
    page.say = function () {
      closePanel();
      page.say = say;
      return say.apply(this, arguments);
    };
  };
})();
