// The page's own script: it starts the program (verbarium.js) and is its screen, input,
// sound and storage (the calls of page_calls.js arrive in window.VerbariumPage).
//
// Sections:
//   screen     the canvas, scaled crisp to the page
//   input      pointer events as the stylus, keys as the desktop's keys
//   sound      Web Audio, started by the first touch
//   storage    the device folder in IndexedDB, flushed when the program asks
//   start      one tab at a time, the device prepared, the program's main
//   ending     the page after Exit, with a button that starts it again
//
// For tests and benchmarks the address may ask for (nothing of it touches a learner's data):
//   ?fresh         a throwaway device in memory: no IndexedDB, no lock, no service worker;
//                  without a Word File folder it gets the demo Word Files, like a fresh
//                  desktop device
//   &files=URL     a JSON list [{"path": "My Documents/VRBS/A.xwf", "url": "a.xwf"}, ...]:
//                  files written into the fresh device before the start (urls relative to
//                  the list's), so that the page and the desktop program get the same device
//   &script=URL    a scripted run on the headless virtual clock (the script language of
//                  `verbarium --headless --script`); always on a fresh device. `shot NAME.png`
//                  writes /NAME.png in Module.FS; VerbariumPage.scriptFinished turns true
//                  when the steps are done, VerbariumPage.exitCode is set when it ended
// VerbariumPage.frames counts the pictures shown; presentedAt and firstPresentedAt are the
// times (performance.now()) of the last and the first, soundAt the time a sound began after
// silence, for the benchmarks (bench/web_page.mjs).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const scriptUrl = params.get('script'); // a scripted run (tests): the script's address
  // A throwaway device in memory (tests); a scripted run never drives the learner's device.
  const freshDevice = params.has('fresh') || scriptUrl !== null;
  const filesUrl = freshDevice ? params.get('files') : null; // a fresh device's fixture files

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const context = canvas.getContext('2d', { alpha: false });
  const page = {};
  window.VerbariumPage = page;

  // ---- screen ----

  let picture = null;

  function fit() {
    const width = canvas.width;
    const height = canvas.height;
    const room = stage.getBoundingClientRect();
    let scale = Math.min(room.width / width, room.height / height);
    // Crisp: a whole factor where one fits; a phone held upright fills its width instead.
    const upright = room.width < room.height && room.width <= 600;
    if (scale >= 1 && !upright) scale = Math.floor(scale);
    canvas.style.width = Math.floor(width * scale) + 'px';
    canvas.style.height = Math.floor(height * scale) + 'px';
  }
  window.addEventListener('resize', fit);

  page.present = function (rows, width, height, top, bottom) {
    if (canvas.width !== width || canvas.height !== height || picture === null) {
      canvas.width = width;
      canvas.height = height;
      picture = context.createImageData(width, height);
      fit();
    }
    const band = new ImageData(new Uint8ClampedArray(rows), width, bottom - top);
    context.putImageData(band, 0, top);
    page.frames += 1;
    page.presentedAt = performance.now();
    if (page.frames === 1) page.firstPresentedAt = page.presentedAt;
  };
  page.frames = 0;
  page.presentedAt = 0;

  page.setTitle = function (title) {
    document.title = title;
  };

  // ---- input ----

  // The program's event kinds (pf::InputEvent::Kind) and modifier bits.
  const kStylusDown = 0, kStylusMove = 1, kStylusUp = 2;
  const kKeyDown = 3, kKeyUp = 4, kChar = 5;
  const kModControl = 1, kModShift = 2;

  const queue = [];
  let waker = null;
  let wakeTimer = 0;

  // Hands the thread back to the program where it waits. Its end unwinds the stack with
  // emscripten's ExitStatus, which comes out here: that is how it ends, not a fault.
  function resume(wakeUp) {
    try {
      wakeUp();
    } catch (error) {
      if (!(error && error.name === 'ExitStatus')) throw error;
    }
  }

  function wake() {
    if (waker === null) return;
    const wakeUp = waker;
    waker = null;
    clearTimeout(wakeTimer);
    resume(wakeUp);
  }
  page.wake = wake;

  function push(event) {
    // Moves between two takes are one move: the program needs only where the stylus is.
    const last = queue[queue.length - 1];
    if (event[0] === kStylusMove && last !== undefined && last[0] === kStylusMove) {
      queue[queue.length - 1] = event;
    } else {
      queue.push(event);
    }
    wake();
  }

  page.waitForInput = function (timeout, wakeUp) {
    if (queue.length > 0) {
      wakeUp();
      return;
    }
    waker = wakeUp;
    if (timeout >= 0) wakeTimer = setTimeout(wake, timeout);
  };

  page.takeInput = function (max) {
    return queue.splice(0, max);
  };

  function screenPoint(event) {
    const box = canvas.getBoundingClientRect();
    return [
      Math.floor(((event.clientX - box.left) * canvas.width) / box.width),
      Math.floor(((event.clientY - box.top) * canvas.height) / box.height),
    ];
  }

  let stylusPointer = null;
  let stylusAt = [0, 0];

  canvas.addEventListener('pointerdown', function (event) {
    event.preventDefault();
    // The keys go to the program again, not to a button of the bar used last.
    if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
    startSound();
    if (stylusPointer !== null || event.button > 0) return;
    stylusPointer = event.pointerId;
    canvas.setPointerCapture(event.pointerId); // a drag off the canvas still ends here
    stylusAt = screenPoint(event);
    push([kStylusDown, stylusAt[0], stylusAt[1], 0, 0]);
  });
  canvas.addEventListener('pointermove', function (event) {
    if (event.pointerId !== stylusPointer) return;
    event.preventDefault();
    stylusAt = screenPoint(event);
    push([kStylusMove, stylusAt[0], stylusAt[1], 0, 0]);
  });
  function lift(event) {
    if (event.pointerId !== stylusPointer) return;
    event.preventDefault();
    stylusPointer = null;
    if (event.type === 'pointerup') stylusAt = screenPoint(event);
    push([kStylusUp, stylusAt[0], stylusAt[1], 0, 0]);
  }
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The desktop's keys, as the program knows them (platform/ui/input.h).
  const namedKeys = {
    ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
    Enter: 0x0d, Backspace: 0x08, Tab: 0x09, Escape: 0x1b, ' ': 0x20,
    Insert: 0x2d, Delete: 0x2e, Home: 0x24, End: 0x23, PageUp: 0x21, PageDown: 0x22,
    Control: 0x11, Shift: 0x10,
  };

  function virtualKey(event) {
    if (event.key in namedKeys) return namedKeys[event.key];
    const code = event.code || '';
    if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
    return 0;
  }

  function modifiers(event) {
    return (event.ctrlKey ? kModControl : 0) | (event.shiftKey ? kModShift : 0);
  }

  function typesCharacter(event) {
    return (
      [...event.key].length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey
    );
  }

  function onKey(event) {
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLButtonElement) {
      return; // the bar's own controls
    }
    const key = virtualKey(event);
    const character = event.type === 'keydown' && typesCharacter(event);
    if (key === 0 && !character) return;
    event.preventDefault();
    if (event.type === 'keydown') startSound();
    if (key !== 0) push([event.type === 'keydown' ? kKeyDown : kKeyUp, 0, 0, key, modifiers(event)]);
    if (character) {
      for (let i = 0; i < event.key.length; ++i) push([kChar, 0, 0, event.key.charCodeAt(i), 0]);
    }
  }
  document.addEventListener('keydown', onKey);
  document.addEventListener('keyup', onKey);

  // ---- sound ----

  let audio = null;

  page.openAudio = function (rate, pull) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context({ sampleRate: rate, latencyHint: 'interactive' });
    } catch (error) {
      audio = new Context({ latencyHint: 'interactive' }); // plays, resampled by the browser
    }
    const node = audio.createScriptProcessor(256, 0, 1);
    node.onaudioprocess = function (event) {
      const out = event.outputBuffer.getChannelData(0);
      const samples = pull(out.length);
      if (samples === null) {
        out.fill(0);
        return;
      }
      let audible = false;
      for (let i = 0; i < out.length; ++i) {
        out[i] = samples[i] / 32768;
        audible = audible || samples[i] !== 0;
      }
      // When a sound begins after silence (the benchmark's tap-to-sound figure).
      if (audible && !page.audible) page.soundAt = performance.now();
      page.audible = audible;
    };
    node.connect(audio.destination);
    audio.node = node;
    page.audioBufferMs = (1000 * node.bufferSize) / audio.sampleRate;
    page.audioContext = audio;
  };

  page.closeAudio = function () {
    if (audio === null) return;
    audio.node.disconnect();
    audio.close();
    audio = null;
  };

  // Browsers let sound start only from a touch or a key.
  function startSound() {
    if (audio !== null && audio.state === 'suspended') audio.resume();
  }

  // ---- storage ----

  page.syncStorage = function (done) {
    if (freshDevice) {
      done();
      return;
    }
    Module.FS.syncfs(false, function (error) {
      if (error) page.say('Your progress could not be saved in this browser.');
      resume(done);
    });
  };

  function mountDevice() {
    const FS = Module.FS;
    FS.mkdir('/device');
    if (freshDevice) return Promise.resolve();
    FS.mount(FS.filesystems.IDBFS, {}, '/device');
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
    return new Promise(function (resolve, reject) {
      FS.syncfs(true, (error) => (error ? reject(error) : resolve()));
    });
  }

  // The entry of that name in the folder, looked up as the device does (ignoring case).
  function deviceEntry(parent, name) {
    const FS = Module.FS;
    try {
      for (const entry of FS.readdir(parent)) {
        if (entry.toLowerCase() === name.toLowerCase()) return parent + '/' + entry;
      }
    } catch (error) {}
    return null;
  }

  page.deviceEntry = deviceEntry; // the bar's files.js looks entries up the same way

  // A test's fixture files, written into the fresh device before the start.
  async function writeFixtureFiles() {
    if (filesUrl === null) return;
    const listUrl = new URL(filesUrl, location.href);
    const list = await (await fetch(listUrl)).json();
    const FS = Module.FS;
    for (const entry of list) {
      const parts = String(entry.path).split('/');
      if (parts.some((part) => part === '' || part === '.' || part === '..')) {
        throw new Error('a fixture file outside the device: ' + entry.path);
      }
      const response = await fetch(new URL(entry.url, listUrl));
      if (!response.ok) throw new Error('fixture ' + entry.url);
      const path = '/device/' + parts.join('/');
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(await response.arrayBuffer()));
    }
  }

  // The demo Word Files travel only to a device that has no Word File folder yet.
  async function fetchDemoFilesIfNeeded() {
    const documents = deviceEntry('/device', 'My Documents');
    if (documents !== null && deviceEntry(documents, 'VRBS') !== null) return;
    const files = await VerbariumLoading.demoFiles(); // loading.js
    const FS = Module.FS;
    const folder = '/image/My Documents/VRBS';
    FS.mkdirTree(folder);
    for (const file of files) FS.writeFile(folder + '/' + file.name, file.bytes);
  }

  // ---- start ----

  page.say = function (text) {
    document.getElementById('status').textContent = text;
  };

  page.exports = function () {
    return Module;
  };

  // The image's files carry one time per version of the site (loading.js): a device
  // reinstalls the program's files only from a newer site.
  function dateImage(folder, time) {
    const FS = Module.FS;
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) dateImage(path, time);
      FS.utime(path, time, time);
    }
  }

  async function prepareAndRun() {
    await mountDevice();
    await writeFixtureFiles();
    await fetchDemoFilesIfNeeded();
    for (const folder of self.VerbariumBuild.imageFolders) Module.FS.mkdirTree('/image/' + folder);
    dateImage('/image', VerbariumLoading.imageTime(freshDevice));
    const args = [];
    if (scriptUrl !== null) {
      const script = await (await fetch(scriptUrl)).text();
      Module.FS.writeFile('/script.txt', script);
      args.push('--script', '/script.txt');
    }
    page.started = performance.now();
    page.running = true;
    Module.callMain(args);
  }

  function loadProgram() {
    window.Module = {
      noInitialRun: true,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onRuntimeInitialized: function () {
        prepareAndRun().catch(function (error) {
          console.error(error);
          page.say('Verbarium could not start: ' + error.message);
        });
      },
    };
    const program = document.createElement('script');
    program.src = 'verbarium.js';
    // loading.js: the program and its image fetched, the progress shown; then the script.
    VerbariumLoading.attach(window.Module, freshDevice)
      .then(() => document.body.appendChild(program))
      .catch(function (error) {
        console.error(error);
        page.say('Verbarium could not start: ' + error.message);
      });
  }

  // One tab writes the device: a second one says so and leaves the device alone.
  function startWhenAlone() {
    if (!navigator.locks || freshDevice) {
      loadProgram();
      return;
    }
    navigator.locks.request('verbarium-device', { ifAvailable: true }, function (lock) {
      if (lock === null) {
        document.body.classList.add('elsewhere');
        page.say('Verbarium is open in another tab. Close it there to use it here.');
        return undefined;
      }
      loadProgram();
      return new Promise(() => {}); // held while this tab lives
    });
  }

  // ---- ending ----

  page.ended = function (code) {
    page.running = false;
    page.exitCode = code;
    document.body.classList.add('ended');
  };
  document.getElementById('again').addEventListener('click', () => location.reload());

  page.scriptDone = function () {
    page.scriptFinished = true;
  };

  page.openPage = function (url) {
    const opened = window.open(new URL(url, location.href).href, '_blank');
    if (opened === null) return false;
    opened.opener = null;
    return true;
  };

  // The service worker keeps the site for offline starts. A new version of the site takes
  // over from the old one when the page is opened next; one that arrives before the program
  // has started takes over now.
  if ('serviceWorker' in navigator && !freshDevice) {
    const hadOne = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (!hadOne) return; // the first visit's worker: the same site
      if (!page.running && page.exitCode === undefined) {
        location.reload();
      } else {
        page.say('A new version of Verbarium is ready: it starts the next time you open it.');
      }
    });
    // After the first frame (loading.js): its copy of the site waits for the visit's own.
    VerbariumLoading.afterFirstFrame(() => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
  startWhenAlone();
})();
