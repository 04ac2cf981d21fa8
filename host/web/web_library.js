// The page's side of the web host (host/web/web_page.h). The page (index.html)
// sets Module.page: the canvas, the input queue and the audio.
mergeInto(LibraryManager.library, {
  web_wait__deps: ['$Asyncify'],
  web_wait: function(ms) {
    return Asyncify.handleSleep((wakeUp) => Module.page.wait(ms, wakeUp));
  },

  web_wait_restart__deps: ['$Asyncify'],
  web_wait_restart: function() {
    return Asyncify.handleSleep((wakeUp) => Module.page.waitRestart(wakeUp));
  },

  web_next_event: function(event, code, codeSize) {
    const e = Module.page.events.shift();
    if (!e) return 0;
    HEAP32[event >> 2] = e.a || 0;
    HEAP32[(event >> 2) + 1] = e.b || 0;
    stringToUTF8(e.code || '', code, codeSize);
    return e.kind;
  },

  web_present: function(pixels) {
    Module.page.present(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + 320 * 200));
  },

  web_audio_running: function() {
    return Module.page.audioRunning() ? 1 : 0;
  },

  web_audio_push: function(samples, count, keep) {
    Module.page.pushAudio(HEAP16.subarray(samples >> 1, (samples >> 1) + count), keep);
  },

  web_sync_storage: function() {
    Module.page.syncStorage();
  },

  web_ended: function(code) {
    Module.page.ended(code);
  },
});
