// The browser version in headless Chromium: the page served from a static
// server on 127.0.0.1, driven like a user. The report must be the golden
// text, the canvas the same pixels as polyvista-snapshot's picture for the
// same arguments and keys.
//
// Usage: node page_test.mjs SITE_FOLDER POLYVISTA_SNAPSHOT GOLDEN_FOLDER
// Ends with "N passed, N failed" and exit code 1 on any failure.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launchBrowser, serveFolder, waitForFrames, waitForState} from './browser.mjs';

const [site, snapshotProgram, goldenFolder] = process.argv.slice(2);
if (!goldenFolder) {
  console.error('usage: node page_test.mjs SITE_FOLDER POLYVISTA_SNAPSHOT GOLDEN_FOLDER');
  process.exit(2);
}
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'polyvista-page-'));
let passed = 0;
let failed = 0;

function check(name, ok, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`ok   ${name}`);
  } else {
    failed += 1;
    console.log(`FAIL ${name}${detail ? `: ${detail}` : ''}`);
  }
}

// A golden file as the page shows it: code page 850 decoded (by iconv, not
// by the page's own table) and lines ended by LF.
function goldenText(file) {
  const utf8 = execFileSync('iconv', ['-f', 'CP850', '-t', 'UTF-8', path.join(goldenFolder, file)]);
  return utf8.toString('utf8').replace(/\r\n/g, '\n');
}

// polyvista-snapshot's picture for the arguments after typing keys;
// options go before them (--exact: polyvista-exact's window).
function snapshot(keys, args, options = []) {
  const file = path.join(scratch, `snapshot-${fs.readdirSync(scratch).length}.png`);
  execFileSync(snapshotProgram, [...options, file, keys, ...args]);
  return file;
}

// The number of pixels in which the canvas differs from the PNG file (its
// whole size when the sizes differ); the browser decodes the file.
function pixelsDiffering(page, pngFile) {
  const data = fs.readFileSync(pngFile).toString('base64');
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.getElementById('screen');
    const width = image.width;
    const height = image.height;
    if (canvas.width !== width || canvas.height !== height) return width * height;
    const decoded = document.createElement('canvas');
    decoded.width = width;
    decoded.height = height;
    const decodedContext = decoded.getContext('2d');
    decodedContext.drawImage(image, 0, 0);
    const want = decodedContext.getImageData(0, 0, width, height).data;
    const shown = canvas.getContext('2d').getImageData(0, 0, width, height).data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== shown[i] || want[i + 1] !== shown[i + 1] || want[i + 2] !== shown[i + 2]) {
        differing += 1;
      }
    }
    return differing;
  }, data);
}

async function checkPicture(page, name, keys, args, options = []) {
  const differing = await pixelsDiffering(page, snapshot(keys, args, options));
  check(name, differing === 0, `${differing} pixels differ`);
}

const reportOf = (page) => page.$eval('#report', (e) => e.textContent);
const stateOf = (page) => page.evaluate(() => document.body.dataset.state);
const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

async function typedRun(page, url) {
  const args = ['-1', '3', '0', '-3.5', '/1', '/2', '/3'];
  await page.goto(url);
  check('the page loads and is ready', await waitForState(page, ['ready', 'failed']) === 'ready');
  check('"Exakt" is chosen at the start', await page.$eval('#program', (e) => e.value) ===
      'polyvista-exact');
  await page.select('#program', 'polyvista');
  await page.type('#arguments', args.join(' '));
  await page.keyboard.press('Enter');
  await waitForFrames(page, 1);
  check('the report is the golden text', await reportOf(page) === goldenText('report_-1_3_0_-3.5.txt'),
      await reportOf(page));
  check('the title is the heading', await page.$eval('h1', (e) => e.textContent) === 'polyvista');
  check('the address holds the command line',
      decodeURIComponent(new URL(page.url()).hash) === `#polyvista ${args.join(' ')}`, page.url());
  await checkPicture(page, 'the canvas shows the window', '', args);

  await page.keyboard.press('+');
  await waitForFrames(page, 2);
  await checkPicture(page, '"+" widens the range', '+', args);

  // One notch away from the user: "-".
  const box = await page.$eval('#screen', (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.x + r.width / 2, y: Math.min(r.y + r.height / 2, window.innerHeight - 10)};
  });
  await page.mouse.move(box.x, box.y);
  await page.mouse.wheel({deltaY: -100});
  await waitForFrames(page, 3);
  await checkPicture(page, 'a wheel notch away from the user narrows the range', '+-', args);

  await page.focus('#screen');
  await page.keyboard.press('q');
  check('"q" ends the run', await waitForState(page, ['ended', 'failed']) === 'ended');
  await checkPicture(page, 'the last frame stays', '+-', args);
  check('the input line has the focus again', await focused(page) === 'arguments');
}

async function linkedRun(page, url) {
  await page.goto(`${url}#1 0 -4 /1`);
  await waitForFrames(page, 1);
  check('a # link runs its command line',
      await page.$eval('#arguments', (e) => e.value) === '1 0 -4 /1' &&
      await reportOf(page) === goldenText('report_1_0_-4.txt'));
  await checkPicture(page, 'the linked run shows its window', '', ['1', '0', '-4', '/1']);

  // The page hands the picture to the browser as a link's download; the
  // link's click is caught here and the picture read back.
  await page.evaluate(() => {
    window.savedPictures = [];
    HTMLAnchorElement.prototype.click = function() {
      window.savedPictures.push({name: this.download, href: this.href});
    };
  });
  await page.click('#save');
  await page.waitForFunction(() => window.savedPictures.length > 0, {timeout: 5000});
  const saved = await page.evaluate(async () => {
    const picture = window.savedPictures[0];
    const blob = await (await fetch(picture.href)).blob();
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return {name: picture.name, type: blob.type, base64: btoa(binary)};
  });
  check('the frame is saved as a PNG file named after the command line',
      saved.name === 'polyvista_1_0_-4_1.png' && saved.type === 'image/png', saved.name);
  const file = path.join(scratch, 'saved.png');
  fs.writeFileSync(file, Buffer.from(saved.base64, 'base64'));
  const differing = await pixelsDiffering(page, file);
  check('the saved PNG holds the frame', differing === 0, `${differing} pixels differ`);
}

async function textRuns(page, url) {
  await page.goto(`${url}#/?`);
  await waitForState(page, ['ended', 'failed']);
  check('/? shows the help as text', await reportOf(page) === goldenText('help.txt'));
  check('/? opens no window', await page.$eval('#window', (e) => e.hidden));
  await page.goto(`${url}#1 /x`);
  await waitForState(page, ['ended', 'failed']);
  check('a wrong switch shows the usage text', await reportOf(page) === goldenText('usage.txt'));
}

// Wilkinson's polynomial of degree 20 takes seconds: progress, then Stop.
async function stoppedRun(page, url) {
  const wilkinson = '1 -210 20615 -1256850 53327946 -1672280820 40171771630 -756111184500 ' +
      '11310276995381 -135585182899530 1307535010540395 -10142299865511450 ' +
      '63030812099294896 -311333643161390640 1206647803780373360 -3599979517947607200 ' +
      '8037811822645051776 -12870931245150988800 13803759753640704000 ' +
      '-8752948036761600000 2432902008176640000 /i 0,21';
  await page.goto(url);
  await waitForState(page, ['ready']);
  await page.select('#program', 'polyvista');
  await page.type('#arguments', wilkinson);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('stop').hidden, {timeout: 5000});
  check('a long run shows its progress',
      /Berechnung läuft/.test(await page.$eval('#status', (e) => e.textContent)));
  await page.click('#stop');
  check('Stop ends the run', await waitForState(page, ['stopped', 'failed']) === 'stopped');
  check('after Stop the input line has the focus', await focused(page) === 'arguments');
}

// A phone-sized screen: the page and the window fit its width.
async function phoneRun(page, url) {
  await page.setViewport({width: 360, height: 640, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true});
  await page.goto(`${url}#1 0 -4`);
  await waitForFrames(page, 1);
  const fit = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth,
    canvas: document.getElementById('screen').getBoundingClientRect().width,
    screen: window.innerWidth,
  }));
  check('the page fits a phone', fit.page <= fit.screen && fit.canvas <= fit.screen,
      JSON.stringify(fit));
  await page.tap('button[data-key="43"]');
  await waitForFrames(page, 2);
  await checkPicture(page, 'the "+" button works like the key', '+', ['1', '0', '-4']);
}

// "Exakt", chosen at the start: the certified report with the exact forms,
// and polyvista-exact's marked graph.
async function exactRun(page, url) {
  const args = ['1', '0', '-2', '0', '0'];
  await page.goto(url);
  await waitForState(page, ['ready']);
  await page.type('#arguments', args.join(' '));
  await page.keyboard.press('Enter');
  await waitForFrames(page, 1);
  const points = [
    ' Nullstelle  -1.414213562373095 = -sqrt(2)',
    '    Minimum  -1 (y = -1)',
    ' Wendepunkt  -0.5773502691896258 = -sqrt(3)/3 (y = -0.5555555555555556 = -5/9)',
    ' doppelte Nullstelle     Maximum   0',
    ' Wendepunkt   0.5773502691896258 = sqrt(3)/3 (y = -0.5555555555555556 = -5/9)',
    '    Minimum   1 (y = -1)',
    ' Nullstelle   1.414213562373095 = sqrt(2)',
  ];
  const report = await reportOf(page);
  check('"Exakt" shows the seven points with their exact forms',
      report.includes(`    Alle reellen Punkte\n\n${points.join('\n')}\n`), report);
  check('"Exakt" shows the curve sketch',
      report.includes(' Wertebereich                   y >= -1\n'), report);
  check('the address names the program',
      decodeURIComponent(new URL(page.url()).hash) === `#polyvista-exact ${args.join(' ')}`,
      page.url());
  await checkPicture(page, 'the canvas shows the marked graph', '', args, ['--exact']);
  await page.focus('#screen');
  await page.keyboard.press('q');
  check('"q" ends the exact run', await waitForState(page, ['ended', 'failed']) === 'ended');
}

const server = await serveFolder(site);
const chromium = await launchBrowser();
try {
  for (const part of [typedRun, linkedRun, textRuns, stoppedRun, phoneRun, exactRun]) {
    const page = await chromium.browser.newPage();
    page.on('pageerror', (e) => check(`no script error in ${part.name}`, false, e.message));
    try {
      await part(page, server.url);
    } catch (e) {
      check(part.name, false, e.message);
    }
    await page.close();
  }
} finally {
  await chromium.close();
  server.stop();
  fs.rmSync(scratch, {recursive: true, force: true});
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
