// WebAudioBackend's side in the page: one AudioContext and a script processor node that pulls
// each block from the mixer through dd_audio_fill. Made when the game opens it (never at build
// time); resumed at the first gesture, as browsers require.
mergeInto(LibraryManager.library, {
  $ddAudio: { context: null, node: null },

  dd_audio_open__deps: ['$ddAudio'],
  dd_audio_open: function (backend, sampleRate, blockFrames, block) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var ctx;
    try {
      ctx = new Context({ sampleRate: sampleRate });
    } catch (e) {
      return 0;
    }
    var node = ctx.createScriptProcessor(blockFrames, 0, 1);
    node.onaudioprocess = function (e) {
      var out = e.outputBuffer.getChannelData(0);
      Module['_dd_audio_fill'](backend, out.length);
      out.set(HEAPF32.subarray(block >> 2, (block >> 2) + out.length));
    };
    node.connect(ctx.destination);
    ddAudio.context = ctx;
    ddAudio.node = node;
    var resume = function () {
      if (ctx.state !== 'suspended') return;
      ctx.resume();
    };
    ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
      document.addEventListener(type, resume, { capture: true, passive: true });
    });
    // The page hidden: no sound; shown again: on, if it was.
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) ctx.suspend();
      else if (ddAudio.context) ctx.resume();
    });
    return 1;
  },

  dd_audio_running__deps: ['$ddAudio'],
  dd_audio_running: function () {
    return ddAudio.context && ddAudio.context.state === 'running' ? 1 : 0;
  },

  dd_audio_close__deps: ['$ddAudio'],
  dd_audio_close: function () {
    if (ddAudio.node) ddAudio.node.disconnect();
    if (ddAudio.context) ddAudio.context.close();
    ddAudio.node = null;
    ddAudio.context = null;
  },
});
