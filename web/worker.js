// The Web Worker that runs one program for the page. The page sends
//   {type: 'prepare', name, script, module}  first: the program's name, its
//                          script (emscripten's glue) and its compiled
//                          WebAssembly module, which the worker instantiates
//                          at once, so that a run can start without delay;
//   {type: 'run', args}    once: runs the program with these arguments;
//   {type: 'key', key}     a key: a typed character as its Unicode code, a
//                          key that types none as minus its code;
//   {type: 'mouse', inPicture, x, y, scale}  the pointer moved: the
//                          framebuffer pixel under it and the page's pixels
//                          per framebuffer pixel.
// The worker answers
//   {type: 'text', bytes}  bytes of standard output or error (code page 850,
//                          CR LF);
//   {type: 'open', width, height, title}  the window opened;
//   {type: 'frame', pixels, width, height}  the window's picture, RGBA;
//   {type: 'exit', code}   the program ended;
//   {type: 'failed', message}  it could not run on (memory).
// The page ends the worker to stop a run.
'use strict';

let pendingText = [];

function postPendingText() {
  if (pendingText.length === 0) return;
  const bytes = new Uint8Array(pendingText);
  pendingText = [];
  postMessage({type: 'text', bytes}, [bytes.buffer]);
}

// The window's side in the worker (see window_backend_canvas.js).
const canvasHost = {
  keys: [],
  mouse: null,
  wake: null,
  open(width, height, title) {
    postPendingText();
    postMessage({type: 'open', width, height, title});
  },
  close() {},
  present(pixels, width, height) {
    postPendingText();
    postMessage({type: 'frame', pixels, width, height}, [pixels.buffer]);
  },
};

function receiveKey(key) {
  canvasHost.keys.push(key);
  if (canvasHost.wake) canvasHost.wake();
}

function receiveMouse(mouse) {
  canvasHost.mouse = mouse;
  if (canvasHost.wake) canvasHost.wake();
}

let program = null;

function prepare(message) {
  importScripts(message.script);
  const collect = (byte) => {
    if (byte !== null) pendingText.push(byte & 0xFF);
  };
  program = createPolyvista({
    thisProgram: message.name,
    canvasHost,
    stdout: collect,
    stderr: collect,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(message.module, imports).then((instance) => receive(instance));
      return {};
    },
    onExit(code) {
      postPendingText();
      postMessage({type: 'exit', code});
    },
    onAbort(what) {
      postPendingText();
      postMessage({type: 'failed', message: String(what)});
    },
  });
}

onmessage = (event) => {
  const message = event.data;
  if (message.type === 'prepare') prepare(message);
  if (message.type === 'run') program.then((instance) => instance.callMain(message.args));
  if (message.type === 'key') receiveKey(message.key);
  if (message.type === 'mouse') receiveMouse(message);
};
