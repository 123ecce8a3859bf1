// The page's side of page_calls.h, linked into the program with --js-library. Each call
// hands over to the page's script (page.js, window.VerbariumPage), which owns the canvas,
// the input, the sound and the storage.
mergeInto(LibraryManager.library, {
  vb_page_now: function () {
    return performance.now();
  },

  vb_page_present: function (rgba, width, height, top, bottom) {
    var rows = HEAPU8.subarray(rgba, rgba + (bottom - top) * width * 4);
    VerbariumPage.present(rows, width, height, top, bottom);
  },

  vb_page_wait: function (timeout) {
    return Asyncify.handleSleep(function (wakeUp) {
      VerbariumPage.waitForInput(timeout, wakeUp);
    });
  },

  vb_page_take_input: function (events, max) {
    var taken = VerbariumPage.takeInput(max);
    var at = events >> 2;
    for (var i = 0; i < taken.length; ++i) {
      for (var f = 0; f < 6; ++f) HEAP32[at + 6 * i + f] = taken[i][f] | 0;
    }
    return taken.length;
  },

  vb_page_sync_storage: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      VerbariumPage.syncStorage(wakeUp);
    });
  },

  // A pull gives the samples and whether the mixer still holds a sound after them (the
  // value after the last sample).
  vb_page_open_audio: function (rate) {
    VerbariumPage.openAudio(rate, function (frames) {
      var samples = Module._vb_audio_pull(frames);
      if (!samples) return { samples: null, playing: false };
      var at = samples >> 1;
      return { samples: HEAP16.subarray(at, at + frames), playing: HEAP16[at + frames] !== 0 };
    });
  },

  vb_page_sound_starting: function () {
    VerbariumPage.soundStarting();
  },

  vb_page_close_audio: function () {
    VerbariumPage.closeAudio();
  },

  vb_page_set_title: function (text) {
    VerbariumPage.setTitle(UTF8ToString(text));
  },

  vb_page_open: function (url) {
    return VerbariumPage.openPage(UTF8ToString(url)) ? 0 : -1;
  },

  vb_page_ended: function (code) {
    VerbariumPage.ended(code);
  },

  vb_page_take_request: function (argument, capacity) {
    var request = VerbariumPage.files ? VerbariumPage.files.takeRequest() : null;
    if (!request) return 0;
    stringToUTF8(request.argument, argument, capacity);
    return request.kind;
  },

  vb_page_request_done: function (kind, result, told) {
    VerbariumPage.files.requestDone(kind, result, UTF8ToString(told));
  },

  vb_page_say: function (text) {
    VerbariumPage.say(UTF8ToString(text));
  },

  vb_page_script_done: function () {
    VerbariumPage.scriptDone();
  },
});
