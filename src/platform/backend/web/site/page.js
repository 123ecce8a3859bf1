// The page's own script: it starts the program (verbarium.js) and is its screen, input,
// sound and storage (the calls of page_calls.js arrive in window.VerbariumPage).
//
// Sections:
//   screen     the canvas, scaled crisp to the page
//   input      pointer events as the stylus, keys as the desktop's keys
//   sound      Web Audio, started by the first touch, resting through silence
//   storage    the device folder in IndexedDB, flushed when the program asks; a note in
//              the bar where the browser may clear it
//   start      one tab at a time (a second one takes over when the first is gone), the
//              device prepared, the program's main
//   ending     the page after Exit, with a button that starts it again
//   faults     an error out of the program: a short message and "Start again"
//
// For tests and benchmarks the address may ask for (nothing of it touches a learner's data):
//   ?fresh         a throwaway device in memory: no IndexedDB, no lock, no service worker;
//                  without a Word File folder it gets all the demo Word Files before it
//                  starts, like a fresh desktop device (a learner's first visit gets the
//                  first one, the others after the first frame)
//   &files=URL     a JSON list [{"path": "My Documents/VRBS/A.xwf", "url": "a.xwf"}, ...]:
//                  files written into the fresh device before the start (urls relative to
//                  the list's), so that the page and the desktop program get the same device
//   &script=URL    a scripted run on the headless virtual clock (the script language of
//                  `verbarium --headless --script`); always on a fresh device. `shot NAME.png`
//                  writes /NAME.png in Module.FS; VerbariumPage.scriptFinished turns true
//                  when the steps are done, VerbariumPage.exitCode is set when it ended
// VerbariumPage.frames counts the pictures shown; presentedAt and firstPresentedAt are the
// times (performance.now()) of the last and the first, soundAt the time a sound began after
// silence, for the benchmarks (bench/web_page.mjs); calls counts the page's calls into the
// program (wake-ups and sound pulls), flushing is true while a flush is under way, sounds
// lists each sound's first samples and length, and restAfterMs is the silence after which
// the sound device rests, for the tests. VerbariumPage.backedUp() is for the bar's
// "Back up" to call once a backup is made (the storage note's weekly reminder counts from
// it).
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
    // Crisp: a whole factor where one fits; a phone fills what it has instead (held upright
    // its width, sideways its height beside the bar).
    const upright = room.width < room.height && room.width <= 600;
    const sideways = room.width >= room.height && room.height <= 500;
    if (scale >= 1 && !upright && !sideways) scale = Math.floor(scale);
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
  // Where a stylus event came from: a finger on a touchscreen presses less precisely.
  const kByPointer = 0, kByFinger = 1;

  const queue = [];
  let waker = null;
  let wakeTimer = 0;

  // Hands the thread back to the program where it waits. Its end unwinds the stack with
  // emscripten's ExitStatus, which comes out here: that is how it ends, not a fault.
  // Any other error is the program's fault.
  function resume(wakeUp) {
    page.calls += 1;
    try {
      wakeUp();
    } catch (error) {
      if (!(error && error.name === 'ExitStatus')) fault(error);
    }
  }
  page.calls = 0;

  let wokenEarly = false; // woken while it was not waiting: its next wait returns at once

  function wake() {
    if (waker === null) {
      wokenEarly = true;
      return;
    }
    wokenEarly = false;
    const wakeUp = waker;
    waker = null;
    clearTimeout(wakeTimer);
    resume(wakeUp);
  }
  page.wake = wake;

  function push(event) {
    if (event[0] === kStylusUp || event[0] === kKeyDown) learnerActed = true;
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
    // A request of the bar's asked while the program was busy (or in a flush) is taken
    // now, not at the program's next timer, which may be a minute away.
    if (queue.length > 0 || wokenEarly) {
      wokenEarly = false;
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
  let stylusSource = kByPointer;

  canvas.addEventListener('pointerdown', function (event) {
    event.preventDefault();
    // The keys go to the program again, not to a button of the bar used last.
    if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
    startSound();
    if (stylusPointer !== null || event.button > 0) return;
    stylusPointer = event.pointerId;
    canvas.setPointerCapture(event.pointerId); // a drag off the canvas still ends here
    stylusAt = screenPoint(event);
    stylusSource = event.pointerType === 'touch' ? kByFinger : kByPointer;
    push([kStylusDown, stylusAt[0], stylusAt[1], 0, 0, stylusSource]);
  });
  canvas.addEventListener('pointermove', function (event) {
    if (event.pointerId !== stylusPointer) return;
    event.preventDefault();
    stylusAt = screenPoint(event);
    push([kStylusMove, stylusAt[0], stylusAt[1], 0, 0, stylusSource]);
  });
  function lift(event) {
    if (event.pointerId !== stylusPointer) return;
    event.preventDefault();
    stylusPointer = null;
    if (event.type === 'pointerup') stylusAt = screenPoint(event);
    push([kStylusUp, stylusAt[0], stylusAt[1], 0, 0, stylusSource]);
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
    if (key !== 0) push([event.type === 'keydown' ? kKeyDown : kKeyUp, 0, 0, key, modifiers(event), 0]);
    if (character) {
      for (let i = 0; i < event.key.length; ++i) push([kChar, 0, 0, event.key.charCodeAt(i), 0, 0]);
    }
  }
  document.addEventListener('keydown', onKey);
  document.addEventListener('keyup', onKey);

  // ---- sound ----

  // The device pulls mixed samples while a sound plays and rests after a short silence, so
  // that an idle page asks nothing of the program; a sound that starts wakes it, and since
  // nothing is mixed while it rests, the sound begins with its first sample.
  page.restAfterMs = 400; // a test may hold the device running longer
  let audio = null;
  page.sounds = [];

  let audioWanted = null; // {rate, pull}: the program's sound device, not made yet

  // The device is made after the first frame (making it costs a slow phone's start tens of
  // milliseconds), or at once for a sound that starts before then.
  page.openAudio = function (rate, pull) {
    audioWanted = { rate, pull };
    VerbariumLoading.afterFirstFrame(makeAudio); // loading.js
  };

  function makeAudio() {
    if (audioWanted === null || audio !== null) return;
    const { rate, pull } = audioWanted;
    audioWanted = null;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context({ sampleRate: rate, latencyHint: 'interactive' });
    } catch (error) {
      audio = new Context({ latencyHint: 'interactive' }); // plays, resampled by the browser
    }
    const node = audio.createScriptProcessor(256, 0, 1);
    const bufferMs = (1000 * node.bufferSize) / audio.sampleRate;
    let quiet = 1; // buffers pulled since the mixer last held a sound
    let sound = null; // the sound being measured
    node.onaudioprocess = function (event) {
      const out = event.outputBuffer.getChannelData(0);
      if (audio === null || audio.resting) {
        out.fill(0);
        return;
      }
      page.calls += 1;
      let pulled;
      try {
        pulled = pull(out.length);
      } catch (error) {
        out.fill(0);
        fault(error);
        return;
      }
      if (pulled.samples === null) {
        out.fill(0);
        return;
      }
      const samples = pulled.samples;
      let audible = false;
      for (let i = 0; i < out.length; ++i) {
        out[i] = samples[i] / 32768;
        audible = audible || samples[i] !== 0;
      }
      // When a sound begins after silence (the benchmark's tap-to-sound figure).
      if (audible && !page.audible) page.soundAt = performance.now();
      page.audible = audible;
      // How each sound began and how long it was, from the first pull that mixed it (the
      // tests' check that a resting device cuts nothing).
      const mixing = pulled.playing || audible;
      if (mixing && quiet > 0) {
        sound = { first: Array.from(samples), frames: 0, pulled: 0, afterRest: audio.woke };
        page.sounds.push(sound);
        if (page.sounds.length > 16) page.sounds.shift(); // the last few are enough
      }
      audio.woke = false;
      if (sound !== null) {
        sound.pulled += out.length;
        if (audible) sound.frames = sound.pulled; // up to its last audible buffer
      }
      page.soundPlaying = pulled.playing;
      if (mixing) {
        quiet = 0;
      } else if (++quiet * bufferMs >= page.restAfterMs) {
        sound = null;
        rest();
      }
      page.quietPulls = quiet; // a sound after one of these counts as a new one
    };
    node.connect(audio.destination);
    audio.node = node;
    audio.resting = false;
    audio.woke = false;
    page.audioBufferMs = (1000 * node.bufferSize) / audio.sampleRate;
    page.audioContext = audio;
  }

  function rest() {
    if (audio === null || audio.resting) return;
    audio.resting = true;
    audio.suspend().catch(() => {});
  }

  // The program starts a sound.
  page.soundStarting = function () {
    page.soundsStarted = (page.soundsStarted || 0) + 1; // the sounds the program started
    makeAudio();
    if (audio === null) return;
    const resting = audio.resting;
    audio.resting = false;
    // After a rest even a context still running (its suspension under way) is resumed: the
    // resumption follows the suspension.
    if (resting) audio.woke = true;
    if (resting || audio.state !== 'running') audio.resume().catch(() => {});
  };

  page.closeAudio = function () {
    audioWanted = null;
    if (audio === null) return;
    audio.node.onaudioprocess = null;
    audio.node.disconnect();
    audio.close().catch(() => {});
    audio = null;
    page.audioContext = null;
  };

  // Browsers let sound start only from a touch or a key: one that was refused before, while
  // a sound waits, starts now.
  function startSound() {
    if (audio !== null && !audio.resting && audio.state === 'suspended') {
      audio.resume().catch(() => {});
    }
  }

  // ---- storage ----

  page.flushing = false;

  page.syncStorage = function (done) {
    if (freshDevice) {
      done();
      return;
    }
    page.flushing = true;
    noteDemoFilesCome();
    Module.FS.syncfs(false, function (error) {
      page.flushing = false;
      if (error) page.say('Your progress could not be saved in this browser.');
      else if (learnerActed) askToKeepStorage();
      resume(done);
    });
  };

  function mountDevice() {
    const FS = Module.FS;
    FS.mkdir('/device');
    if (freshDevice) return Promise.resolve();
    FS.mount(FS.filesystems.IDBFS, {}, '/device');
    return new Promise(function (resolve, reject) {
      FS.syncfs(true, (error) => (error ? reject(error) : resolve()));
    });
  }

  // A browser may clear a site's storage when space runs short, and some clear it after a
  // week without a visit, unless the site's storage is kept (persistent), which browsers
  // grant to an app on the home screen rather than to a tab. Once the learner has answered,
  // the page asks for it; where it is refused, a note in the bar says so with the two
  // remedies, again after a week without a backup.
  const kWeekMs = 7 * 24 * 3600 * 1000;
  const kNoteShownKey = 'verbarium-storage-note-shown'; // when the note was shown last (ms)
  const kBackupKey = 'verbarium-last-backup'; // when the learner last backed up (ms)
  let learnerActed = false; // set by a tap or a key (input)
  let askedToKeep = false;

  function storedTime(key) {
    try {
      return Number(localStorage.getItem(key)) || 0;
    } catch (error) {
      return 0;
    }
  }

  function storeTime(key, time) {
    try {
      localStorage.setItem(key, String(time));
    } catch (error) {}
  }

  async function storageKept() {
    if (!navigator.storage || !navigator.storage.persist) return false;
    try {
      return (await navigator.storage.persisted()) || (await navigator.storage.persist());
    } catch (error) {
      return false;
    }
  }

  async function askToKeepStorage() {
    if (askedToKeep || freshDevice) return;
    askedToKeep = true;
    page.storageKept = await storageKept();
    if (page.storageKept) return;
    const now = Date.now();
    const shown = storedTime(kNoteShownKey);
    const backedUp = storedTime(kBackupKey);
    if (shown !== 0 && (now - shown < kWeekMs || now - backedUp < kWeekMs)) return;
    storeTime(kNoteShownKey, now);
    document.getElementById('storage-note').hidden = false;
  }

  // The bar's "Back up" made a backup: the note goes, and comes back a week later at most.
  page.backedUp = function () {
    storeTime(kBackupKey, Date.now());
    document.getElementById('storage-note').hidden = true;
  };
  document.getElementById('storage-note-close').addEventListener('click', function () {
    document.getElementById('storage-note').hidden = true;
  });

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

  // The demo Word Files travel only to a device that has no Word File folder yet, as on the
  // desktop. A throwaway device gets them all before it starts. A learner's device gets the
  // first one before it starts (the launcher installs the folder with it) and a note in the
  // device of the others, which come in after the first frame (bringInDemoFiles); the note
  // is stored in the same flush as the folder.
  const kDemoToCome = '/device/Program Files/Verbarium/.demo-to-come'; // JSON: names
  let demoToCome = null; // the demo Word Files still to come, or null: none

  function readDemoToCome() {
    try {
      const names = JSON.parse(new TextDecoder().decode(Module.FS.readFile(kDemoToCome)));
      return Array.isArray(names) ? names.filter((name) => typeof name === 'string') : null;
    } catch (error) {
      return null; // none, or not readable: nothing is to come
    }
  }

  function writeDemoToCome() {
    const FS = Module.FS;
    if (demoToCome === null || demoToCome.length === 0) {
      demoToCome = null;
      if (FS.analyzePath(kDemoToCome).exists) FS.unlink(kDemoToCome);
      return;
    }
    FS.mkdirTree(kDemoToCome.slice(0, kDemoToCome.lastIndexOf('/')));
    FS.writeFile(kDemoToCome, JSON.stringify(demoToCome));
  }

  // The names the Word File folder holds by now leave the note: run before every flush, so
  // that a file and its name's leaving reach the storage together. A demo Word File that
  // came is never fetched again, even when the learner deletes it.
  function noteDemoFilesCome() {
    if (demoToCome === null) return;
    const documents = deviceEntry('/device', 'My Documents');
    const words = documents !== null ? deviceEntry(documents, 'VRBS') : null;
    const left = demoToCome.filter((name) => words === null || deviceEntry(words, name) === null);
    if (left.length === demoToCome.length) return;
    demoToCome = left;
    writeDemoToCome();
  }

  page.demoFilesToCome = () => (demoToCome === null ? [] : [...demoToCome]); // for the tests

  async function fetchDemoFilesIfNeeded() {
    demoToCome = freshDevice ? null : readDemoToCome();
    noteDemoFilesCome();
    const documents = deviceEntry('/device', 'My Documents');
    if (documents !== null && deviceEntry(documents, 'VRBS') !== null) return;
    const FS = Module.FS;
    const folder = '/image/My Documents/VRBS';
    FS.mkdirTree(folder);
    if (freshDevice) {
      const files = await VerbariumLoading.demoFiles(); // loading.js
      for (const file of files) FS.writeFile(folder + '/' + file.name, file.bytes);
      return;
    }
    const names = await VerbariumLoading.demoNames();
    if (names.length === 0) return;
    const first = await VerbariumLoading.demoFile(names[0]);
    FS.writeFile(folder + '/' + first.name, first.bytes);
    demoToCome = names.slice(1);
    writeDemoToCome();
  }

  // After the first frame: the demo Word Files still to come, fetched and handed to the
  // program's intake in one batch, as "Add Word File" hands files: each is staged and goes
  // into the folder whole, and the program lists it, in the site's order, leaving the open
  // Word File (the first one) as it is. A start that ends before they are in, or a file that did not
  // come, is fetched at the next start (the note); one already in is not brought in again,
  // and one the site no longer has is not waited for.
  async function bringInDemoFiles() {
    noteDemoFilesCome();
    if (demoToCome === null) return;
    const names = await VerbariumLoading.demoNames();
    if (demoToCome.some((name) => !names.includes(name))) {
      demoToCome = demoToCome.filter((name) => names.includes(name));
      writeDemoToCome(); // stored with the next flush
      if (demoToCome === null) return;
    }
    const fetched = await Promise.allSettled(demoToCome.map(VerbariumLoading.demoFile));
    await page.files.bringIn(fetched.filter((result) => result.status === 'fulfilled')
      .map((result) => result.value), { listOnly: true });
    const failed = fetched.find((result) => result.status === 'rejected');
    if (failed) throw failed.reason;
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
    if (demoToCome !== null) {
      VerbariumLoading.afterFirstFrame(() => bringInDemoFiles().catch(function (error) {
        // Left for the next start, which fetches them again.
        console.warn('The demo Word Files did not all come: ' + (error && error.message));
      }));
    }
    try {
      Module.callMain(args);
    } catch (error) {
      if (!(error && error.name === 'ExitStatus')) fault(error);
    }
  }

  function loadProgram() {
    window.Module = {
      noInitialRun: true,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => fault(new Error('the program aborted: ' + what)),
      onRuntimeInitialized: function () {
        prepareAndRun().catch(function (error) {
          console.error(error);
          page.say('Verbarium could not start: ' + error.message);
        });
      },
    };
    const program = document.createElement('script');
    // loading.js: the program and its image fetched, the progress shown; then the script
    // (unpacked, from a Blob URL, where the page unpacks the site's twins).
    VerbariumLoading.attach(window.Module, freshDevice)
      .then(function (source) {
        program.src = source;
        document.body.appendChild(program);
      })
      .catch(function (error) {
        console.error(error);
        page.say('Verbarium could not start: ' + error.message);
      });
  }

  // One tab writes the device: a second one says so and leaves the device alone until the
  // first is closed or its program has ended, then starts by itself.
  const kDeviceLock = 'verbarium-device';
  let releaseDevice = null;

  function holdDeviceAndLoad() {
    document.body.classList.remove('elsewhere');
    page.say('');
    loadProgram();
    return new Promise((resolve) => { releaseDevice = resolve; }); // held while the program runs
  }

  function startWhenAlone() {
    if (!navigator.locks || freshDevice) {
      loadProgram();
      return;
    }
    navigator.locks.request(kDeviceLock, { ifAvailable: true }, function (lock) {
      if (lock !== null) return holdDeviceAndLoad();
      document.body.classList.add('elsewhere');
      page.say('Verbarium is open in another tab. Close it there to use it here.');
      navigator.locks.request(kDeviceLock, holdDeviceAndLoad);
      return undefined;
    });
  }

  // The program no longer writes the device: another tab may take it.
  function letGoOfDevice() {
    if (releaseDevice !== null) releaseDevice();
    releaseDevice = null;
  }

  // ---- ending ----

  page.ended = function (code) {
    page.running = false;
    page.exitCode = code;
    page.closeAudio();
    document.body.classList.add('ended');
    letGoOfDevice();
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

  // ---- faults ----

  // An error out of the program (a trap, an abort) ends it: the page says so, keeps what the
  // device holds by flushing it once more (the program writes every file whole, through a
  // temporary one), and offers to start again. Where that flush fails, it says so instead.
  let faulted = false;

  function fault(error) {
    if (faulted) return;
    faulted = true;
    console.error('Verbarium stopped:', error);
    page.running = false;
    page.faulted = true;
    waker = null;
    clearTimeout(wakeTimer);
    page.closeAudio();
    document.body.classList.add('faulted');
    const kept = document.getElementById('fault-kept');
    if (freshDevice || !window.Module || !Module.FS) {
      kept.textContent = '';
      letGoOfDevice();
      return;
    }
    kept.textContent = 'Saving what you did…';
    Module.FS.syncfs(false, function (failed) {
      kept.textContent = failed ? 'Your last changes could not be kept.'
        : 'What you did until now is kept in this browser.';
      page.faultFlushed = !failed;
      letGoOfDevice();
    });
  }
  page.fault = fault;

  // A WebAssembly trap or an abort thrown where the page did not call in itself (a timer of
  // the runtime's); any other uncaught error (a button of the bar) is told in the status.
  function programError(error) {
    return error instanceof WebAssembly.RuntimeError ||
      (error && /^Aborted\(/.test(String(error.message)));
  }

  function uncaught(error) {
    if (faulted) return;
    if (page.running && programError(error)) {
      fault(error);
    } else if (!(error && error.name === 'ExitStatus')) {
      page.say('Something went wrong: ' + ((error && error.message) || String(error)));
    }
  }
  window.addEventListener('error', (event) => uncaught(event.error || event.message));
  window.addEventListener('unhandledrejection', (event) => uncaught(event.reason));
  document.getElementById('start-again').addEventListener('click', () => location.reload());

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
    VerbariumLoading.afterFirstFrame(() => navigator.serviceWorker.register('sw.js')
      .catch(function (error) {
        console.warn('Verbarium runs, but will not open without a network: its service ' +
          'worker could not be registered (' + (error && error.message) + ').');
      }));
  }
  startWhenAlone();
})();
