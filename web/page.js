// The page of the browser version. It runs the program chosen in PROGRAMS
// with the command line typed into the input line, each run in a Web Worker
// of its own (worker.js), shows what the program writes as text and its
// window on the canvas, and sends the canvas's keys and wheel notches to
// the program. The program's name and the command line are kept in the
// page's address (#polyvista 1 0 -4 /1), so that a link reproduces a graph.
//
// State for scripts and tests: body's data-state is "loading", "ready",
// "running" (the program computes), "waiting" (it shows its window and
// waits for a key), "ended", "stopped" or "failed"; data-frames counts the
// frames of the run and data-frame-time holds performance.now() of the last.
'use strict';

// The programs the page offers, the first one chosen at the start; with
// more than one, a choice appears.
const PROGRAMS = [
  {name: 'polyvista-exact', label: 'Exakt', script: 'polyvista-exact-web.js',
    wasm: 'polyvista-exact-web.wasm'},
  {name: 'polyvista', label: 'Suchlauf', script: 'polyvista-web.js', wasm: 'polyvista-web.wasm'},
];
// A link that names no program is polyvista's: the page offered no other
// when such links were made.
const UNNAMED_LINK_PROGRAM = 'polyvista';

// Runs longer than this show the progress and the stop button.
const PROGRESS_DELAY_MS = 200;

// Code page 850, bytes 0x80 to 0xFF.
const CP850_HIGH =
  '\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee\u00ec\u00c4\u00c5' +
  '\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6\u00dc\u00f8\u00a3\u00d8\u00d7\u0192' +
  '\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba\u00bf\u00ae\u00ac\u00bd\u00bc\u00a1\u00ab\u00bb' +
  '\u2591\u2592\u2593\u2502\u2524\u00c1\u00c2\u00c0\u00a9\u2563\u2551\u2557\u255d\u00a2\u00a5\u2510' +
  '\u2514\u2534\u252c\u251c\u2500\u253c\u00e3\u00c3\u255a\u2554\u2569\u2566\u2560\u2550\u256c\u00a4' +
  '\u00f0\u00d0\u00ca\u00cb\u00c8\u0131\u00cd\u00ce\u00cf\u2518\u250c\u2588\u2584\u00a6\u00cc\u2580' +
  '\u00d3\u00df\u00d4\u00d2\u00f5\u00d5\u00b5\u00fe\u00de\u00da\u00db\u00d9\u00fd\u00dd\u00af\u00b4' +
  '\u00ad\u00b1\u2017\u00be\u00b6\u00a7\u00f7\u00b8\u00b0\u00a8\u00b7\u00b9\u00b3\u00b2\u25a0\u00a0';

// Keys that type no character: the second byte the program receives after
// byte 255, the codes a PC keyboard reports.
const EXTENDED_KEYS = {
  F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
  F11: 133, F12: 134, Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77,
  End: 79, ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
};
// Keys that type a control character.
const CONTROL_KEYS = {Enter: 13, Escape: 27, Backspace: 8, Tab: 9};
// Keys the browser keeps for itself (reload, full screen, developer tools).
const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);

// Wheel movement per notch, by deltaMode (pixels, lines, pages).
const WHEEL_NOTCH = [100, 3, 1];

const TEXTS = {
  loading: 'Das Programm wird geladen \u2026',
  ready: 'Befehlszeile eingeben und \u201eAusf\u00fchren\u201c w\u00e4hlen.',
  running: (seconds) => `Berechnung l\u00e4uft \u2026 ${seconds} s`,
  waiting: 'Im Grafikfenster: + und \u2212 (oder das Mausrad) \u00e4ndern den Wertebereich, ' +
      'jede andere Taste beendet.',
  ended: 'Das Programm ist beendet.',
  stopped: 'Abgebrochen.',
  failed: (why) => `Das Programm konnte nicht weiterlaufen (${why}).`,
  noWorker: 'Dieser Browser kann das Programm nicht ausf\u00fchren (Web Worker und WebAssembly fehlen).',
  noServer: 'Die Seite muss von einem Webserver kommen, z. B. python3 -m http.server.',
};

const page = {
  form: document.getElementById('command'),
  program: document.getElementById('program'),
  programName: document.getElementById('program-name'),
  input: document.getElementById('arguments'),
  stop: document.getElementById('stop'),
  status: document.getElementById('status'),
  report: document.getElementById('report'),
  title: document.getElementById('title'),
  window: document.getElementById('window'),
  canvas: document.getElementById('screen'),
  save: document.getElementById('save'),
};
const context = page.canvas.getContext('2d', {alpha: false});

// Compiled programs, by name: compiled once, instantiated per run.
const compiled = new Map();
// The current run: {worker, textBytes, frames, ended, windowOpen, busySince,
// timer}.
let current = null;
// A worker with the program instantiated, ready for the next run:
// {worker, program}.
let spare = null;
let wheelMovement = 0;

function setState(state) {
  document.body.dataset.state = state;
}

function say(text) {
  page.status.textContent = text;
}

function decodeCp850(bytes) {
  let text = '';
  for (const b of bytes) text += b < 0x80 ? String.fromCharCode(b) : CP850_HIGH[b - 0x80];
  return text.replace(/\r\n/g, '\n');
}

// The arguments as a command line splits them: blanks and tabs separate,
// double quotes group and are removed.
function splitCommandLine(line) {
  const args = [];
  let arg = '';
  let inArgument = false;
  let quoted = false;
  for (const c of line) {
    if (c === '"') {
      quoted = !quoted;
      inArgument = true;
    } else if ((c === ' ' || c === '\t') && !quoted) {
      if (inArgument) args.push(arg);
      arg = '';
      inArgument = false;
    } else {
      arg += c;
      inArgument = true;
    }
  }
  if (inArgument) args.push(arg);
  return args;
}

function selectedProgram() {
  return PROGRAMS[page.program.selectedIndex] || PROGRAMS[0];
}

// A server that sends the .wasm file with another type than
// application/wasm defeats compiling while loading; the file is then
// compiled once loaded.
async function compileFrom(file) {
  try {
    return await WebAssembly.compileStreaming(fetch(file));
  } catch (e) {
    const response = await fetch(file);
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    return WebAssembly.compile(await response.arrayBuffer());
  }
}

function compile(program) {
  if (!compiled.has(program.name)) compiled.set(program.name, compileFrom(program.wasm));
  return compiled.get(program.name);
}

// The address keeps the command line readable: only what a link cannot
// hold is escaped.
function addressFor(program, line) {
  return '#' + encodeURI(`${program.name} ${line}`).replace(/#/g, '%23');
}

// The program and the command line of the address: {index, line}.
function runFromAddressText() {
  let text = location.hash.slice(1);
  try {
    text = decodeURIComponent(text);
  } catch (e) {
    // kept as it stands
  }
  const named = PROGRAMS.findIndex((p) => text === p.name || text.startsWith(`${p.name} `));
  if (named >= 0) return {index: named, line: text.slice(PROGRAMS[named].name.length + 1)};
  return {index: PROGRAMS.findIndex((p) => p.name === UNNAMED_LINK_PROGRAM), line: text};
}

function chooseProgram(index) {
  page.program.selectedIndex = index;
  page.programName.textContent = selectedProgram().name;
}

function endRun(state, text) {
  if (!current || current.ended) return;
  current.ended = true;
  clearInterval(current.timer);
  // A run still waiting for its worker ends it when it comes.
  if (current.worker) current.worker.terminate();
  page.stop.hidden = true;
  setState(state);
  say(text);
  page.input.focus();
}

// Progress shows once the program has been busy for PROGRESS_DELAY_MS:
// from the start of a run, and after a key until the next frame.
function watchProgress(run) {
  run.timer = setInterval(() => {
    if (run.ended || run.busySince === null) return;
    const busy = performance.now() - run.busySince;
    if (busy < PROGRESS_DELAY_MS) return;
    page.stop.hidden = false;
    say(TEXTS.running((busy / 1000).toFixed(1).replace('.', ',')));
  }, 100);
}

function showText(run, bytes) {
  for (const b of bytes) run.textBytes.push(b);
  page.report.textContent = decodeCp850(run.textBytes);
}

// The largest whole number of device pixels per window pixel that fits the
// page's width and the screen's height, so that every window pixel is a
// crisp square. A window wider than the page even at one device pixel per
// pixel is shrunk to the page's width instead, smoothly.
function fitCanvas() {
  const width = page.canvas.width;
  const height = page.canvas.height;
  if (width === 0) return;
  const ratio = window.devicePixelRatio || 1;
  const room = page.window.parentElement.clientWidth * ratio;
  const tall = Math.max(window.innerHeight * ratio, height);
  const scale = room >= width ? Math.min(Math.floor(room / width), Math.floor(tall / height)) :
      room / width;
  page.canvas.classList.toggle('shrunk', scale < 1);
  page.canvas.style.width = `${(width * scale) / ratio}px`;
  page.canvas.style.height = `${(height * scale) / ratio}px`;
}

function openWindow(message) {
  page.canvas.width = message.width;
  page.canvas.height = message.height;
  context.fillStyle = '#000';
  context.fillRect(0, 0, message.width, message.height);
  page.title.textContent = message.title;
  page.window.hidden = false;
  fitCanvas();
}

function showFrame(run, message) {
  const pixels = new Uint8ClampedArray(message.pixels);
  context.putImageData(new ImageData(pixels, message.width, message.height), 0, 0);
  run.frames += 1;
  run.busySince = null;
  document.body.dataset.frames = String(run.frames);
  document.body.dataset.frameTime = String(performance.now());
  page.stop.hidden = true;
  setState('waiting');
  say(TEXTS.waiting);
  if (run.frames === 1) page.canvas.focus();
}

function receive(run, message) {
  if (run !== current || run.ended) return;
  switch (message.type) {
    case 'text':
      showText(run, message.bytes);
      break;
    case 'open':
      run.windowOpen = true;
      openWindow(message);
      break;
    case 'frame':
      showFrame(run, message);
      break;
    case 'exit':
      endRun('ended', TEXTS.ended);
      break;
    case 'failed':
      endRun('failed', TEXTS.failed(message.message));
      break;
  }
}

// A worker that has instantiated the program and waits for its arguments.
async function preparedWorker(program) {
  const worker = new Worker('worker.js');
  const module = await compile(program);
  worker.postMessage({type: 'prepare', name: program.name, script: program.script, module});
  return worker;
}

function takeWorker(program) {
  const taken = spare && spare.program === program ? spare.worker : preparedWorker(program);
  const next = {program, worker: preparedWorker(program)};
  spare = next;
  // A spare that failed is made anew for the run that needs it.
  next.worker.catch(() => {
    if (spare === next) spare = null;
  });
  return taken;
}

async function startRun() {
  if (current) endRun('stopped', TEXTS.stopped);
  const line = page.input.value.trim();
  const program = selectedProgram();
  if (location.hash !== addressFor(program, line)) {
    history.pushState(null, '', addressFor(program, line));
  }
  const run = {worker: null, textBytes: [], frames: 0, ended: false, windowOpen: false,
    busySince: performance.now(), timer: 0};
  current = run;
  page.report.textContent = '';
  page.window.hidden = true;
  page.title.textContent = program.name;
  document.body.dataset.frames = '0';
  setState('running');
  say('');
  watchProgress(run);
  try {
    run.worker = await takeWorker(program);
  } catch (e) {
    run.worker = {terminate() {}};
    receive(run, {type: 'failed', message: String(e)});
    return;
  }
  if (run.ended) {
    run.worker.terminate();
    return;
  }
  run.worker.onmessage = (event) => receive(run, event.data);
  run.worker.onerror = (event) => {
    event.preventDefault();
    receive(run, {type: 'failed', message: event.message});
  };
  run.worker.postMessage({type: 'run', args: splitCommandLine(line)});
}

// Keys reach the program once its window is open, as on the desktop.
function sendKey(key) {
  if (!current || current.ended || !current.windowOpen) return;
  if (current.busySince === null) current.busySince = performance.now();
  current.worker.postMessage({type: 'key', key});
}

// The key's number for the program (see worker.js), or null for keys that
// are no input: modifiers alone and the browser's own shortcuts.
function keyNumber(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  if ([...event.key].length === 1) return event.key.codePointAt(0);
  if (event.key in CONTROL_KEYS) return CONTROL_KEYS[event.key];
  if (event.key in EXTENDED_KEYS) return -EXTENDED_KEYS[event.key];
  return null;
}

function onCanvasKey(event) {
  const key = keyNumber(event);
  if (key === null) return;
  if (!BROWSER_KEYS.has(event.key)) event.preventDefault();
  sendKey(key);
}

// Each notch of the wheel is the key it stands for: away from the user
// "-", towards the user "+".
function onWheel(event) {
  if (!current || current.ended || !current.windowOpen) return;
  event.preventDefault();
  wheelMovement += event.deltaY / WHEEL_NOTCH[event.deltaMode];
  while (wheelMovement <= -1) {
    wheelMovement += 1;
    sendKey(45);
  }
  while (wheelMovement >= 1) {
    wheelMovement -= 1;
    sendKey(43);
  }
}

// The pointer over the picture, in framebuffer pixels, for programs that
// show where it points.
function onPointer(event) {
  if (!current || current.ended || !current.windowOpen) return;
  const box = page.canvas.getBoundingClientRect();
  const scale = box.width / page.canvas.width;
  const x = Math.floor((event.clientX - box.left) / scale);
  const y = Math.floor((event.clientY - box.top) / scale);
  const inPicture = event.type !== 'pointerleave' && x >= 0 && y >= 0 &&
      x < page.canvas.width && y < page.canvas.height;
  current.worker.postMessage({type: 'mouse', inPicture, x, y, scale});
}

function savePicture() {
  const name = `${selectedProgram().name} ${page.input.value.trim()}`
      .replace(/[^A-Za-z0-9.,+-]+/g, '_').slice(0, 80);
  page.canvas.toBlob((blob) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = `${name}.png`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }, 'image/png');
}

function runFromAddress() {
  if (!location.hash) return;
  const {index, line} = runFromAddressText();
  chooseProgram(index);
  page.input.value = line;
  startRun();
}

function setUp() {
  for (const program of PROGRAMS) page.program.add(new Option(program.label, program.name));
  page.program.hidden = PROGRAMS.length < 2;
  chooseProgram(location.hash ? runFromAddressText().index : 0);
  page.program.onchange = () => chooseProgram(page.program.selectedIndex);
  if (typeof Worker === 'undefined' || typeof WebAssembly === 'undefined') {
    say(TEXTS.noWorker);
    setState('failed');
    return;
  }
  if (location.protocol === 'file:') say(TEXTS.noServer);
  page.form.addEventListener('submit', (event) => {
    event.preventDefault();
    startRun();
  });
  page.stop.addEventListener('click', () => endRun('stopped', TEXTS.stopped));
  page.canvas.addEventListener('keydown', onCanvasKey);
  page.canvas.addEventListener('wheel', onWheel, {passive: false});
  page.canvas.addEventListener('pointermove', onPointer);
  page.canvas.addEventListener('pointerleave', onPointer);
  for (const button of document.querySelectorAll('[data-key]')) {
    button.addEventListener('click', () => sendKey(Number(button.dataset.key)));
  }
  page.save.addEventListener('click', savePicture);
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('hashchange', runFromAddress);
  window.addEventListener('popstate', runFromAddress);
  spare = {program: selectedProgram(), worker: preparedWorker(selectedProgram())};
  spare.worker.then(() => {
    if (document.body.dataset.state === 'loading') {
      setState('ready');
      say(TEXTS.ready);
    }
  }, (e) => {
    setState('failed');
    say(location.protocol === 'file:' ? TEXTS.noServer : TEXTS.failed(String(e)));
  });
  if (location.hash) {
    runFromAddress();
  } else {
    page.input.focus();
  }
}

setUp();
