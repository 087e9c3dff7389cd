// Canvas window backend, the page's side (an emscripten JavaScript library):
// the calls of window_backend_canvas.cpp go to the host object that the Web
// Worker gives the module as Module.canvasHost. The host posts the frames to
// the page and collects the keys the page sends:
//   open(width, height, title), close(), present(rgbaBytes, width, height),
//   keys: an array of key numbers (see canvasWindowTakeKey),
//   mouse: {inPicture, x, y, scale}, the pointer as the page last saw it,
//   wake: set while the program sleeps; the host calls it when a key or a
//   pointer movement comes.
// Without a host (under node) no window opens.
mergeInto(LibraryManager.library, {
  // The title is the program file's name without folder and extension.
  canvasWindowOpen: function(width, height) {
    var host = Module['canvasHost'];
    if (!host) return 0;
    host.open(width, height, thisProgram.replace(/^.*[\\/]/, '').replace(/\.[^.]*$/, ''));
    return 1;
  },

  canvasWindowClose: function() {
    Module['canvasHost'].close();
  },

  canvasWindowPresent: function(rgba, width, height) {
    // A copy: the page receives it as its own buffer.
    Module['canvasHost'].present(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
  },

  canvasWindowKeyCount: function() {
    var host = Module['canvasHost'];
    return host ? host.keys.length : 0;
  },

  canvasWindowTakeKey: function() {
    return Module['canvasHost'].keys.shift();
  },

  canvasWindowMouse: function(x, y, scale) {
    var mouse = Module['canvasHost'].mouse;
    if (!mouse || !mouse.inPicture) return 0;
    HEAP32[x >> 2] = mouse.x;
    HEAP32[y >> 2] = mouse.y;
    HEAPF64[scale >> 3] = mouse.scale;
    return 1;
  },

  // The program sleeps in the worker's event loop, so the page's messages
  // (keys) arrive meanwhile; the worker does nothing until a key comes or
  // the time is over. Plain timers, cleared when no longer needed: a timer
  // still pending would keep the runtime from ending with the program.
  canvasWindowPause__deps: ['$callUserCallback'],
  canvasWindowPause: function(milliseconds, idleMilliseconds) {
    Asyncify.handleSleep(function(wakeUp) {
      var host = Module['canvasHost'];
      var start = performance.now();
      var timer = 0;
      function resume() {
        callUserCallback(wakeUp);
      }
      function finish() {
        clearTimeout(timer);
        if (host) host.wake = null;
        var rest = milliseconds - (performance.now() - start);
        if (rest > 0) {
          timer = setTimeout(resume, rest);
        } else {
          resume();
        }
      }
      if (host && idleMilliseconds > 0) host.wake = finish;
      timer = setTimeout(finish, Math.max(milliseconds, idleMilliseconds));
    });
  },
});
