// Timings of the browser version in headless Chromium (medians):
//   - page load to the first complete frame of -1 3 0 -3.5;
//   - "+" to the new frame;
//   - Wilkinson's polynomial of degree 20 on /i 0,21 with /n in "Suchlauf",
//     and 1 -4 6 -4 1 /n in "Exakt", in the page against the Linux programs.
// Usage (after scripts/test-web.sh has installed puppeteer-core):
//   node bench/web_page_timing.mjs build-web/site build/bin/polyvista build/bin/polyvista-exact
import {execFileSync} from 'node:child_process';
import {launchBrowser, serveFolder, waitForFrames, waitForState} from '../tests/web/browser.mjs';

const [site, nativeProgram, nativeExactProgram] = process.argv.slice(2);
const WILKINSON = ['1', '-210', '20615', '-1256850', '53327946', '-1672280820', '40171771630',
  '-756111184500', '11310276995381', '-135585182899530', '1307535010540395',
  '-10142299865511450', '63030812099294896', '-311333643161390640', '1206647803780373360',
  '-3599979517947607200', '8037811822645051776', '-12870931245150988800',
  '13803759753640704000', '-8752948036761600000', '2432902008176640000', '/i', '0,21', '/n'];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const frameTime = (page) => page.evaluate(() => Number(document.body.dataset.frameTime));

async function firstFrame(browser, url) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const page = await browser.newPage();
    await page.goto(`${url}#-1 3 0 -3.5`);
    await waitForFrames(page, 1);
    times.push(await frameTime(page));
    await page.close();
  }
  return times;
}

async function plusToFrame(browser, url) {
  const page = await browser.newPage();
  await page.goto(`${url}#-1 3 0 -3.5`);
  await waitForFrames(page, 1);
  const times = [];
  for (let i = 0; i < 10; ++i) {
    const start = await page.evaluate(() => {
      const now = performance.now();
      document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown', {key: '+'}));
      return now;
    });
    await waitForFrames(page, i + 2);
    times.push(await frameTime(page) - start);
  }
  await page.close();
  return times;
}

// Runs of program on line in the page after a first one (its worker
// prepared, its code compiled): from the click on "run" to the run's end.
async function warmRunsInPage(browser, url, program, line) {
  const page = await browser.newPage();
  await page.goto(`${url}#${program} ${line.join(' ')}`);
  await waitForState(page, ['ended'], 600000);
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const start = await page.evaluate(() => {
      const now = performance.now();
      document.getElementById('run').click();
      return now;
    });
    await waitForState(page, ['ended'], 600000);
    times.push(await page.evaluate(() => performance.now()) - start);
  }
  await page.close();
  return times;
}

function nativeRuns(program, line) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const start = process.hrtime.bigint();
    execFileSync(program, line);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return times;
}

// The page against the Linux program, medians of five runs each.
async function compare(browser, url, title, program, nativeProgram, line) {
  const page = median(await warmRunsInPage(browser, url, program, line));
  const native = median(nativeRuns(nativeProgram, line));
  console.log(`${title}: page ${page.toFixed(1)} ms, native ${native.toFixed(1)} ms, ` +
      `ratio ${(page / native).toFixed(2)}`);
}

const server = await serveFolder(site);
const chromium = await launchBrowser();
try {
  const first = await firstFrame(chromium.browser, server.url);
  console.log(`page load to first frame: median ${median(first).toFixed(0)} ms ` +
      `(${first.map((t) => t.toFixed(0)).join(', ')})`);
  const plus = await plusToFrame(chromium.browser, server.url);
  console.log(`"+" to new frame: median ${median(plus).toFixed(1)} ms`);
  await compare(chromium.browser, server.url, 'Wilkinson 20 /i 0,21 /n', 'polyvista', nativeProgram,
      WILKINSON);
  await compare(chromium.browser, server.url, 'Exakt 1 -4 6 -4 1 /n', 'polyvista-exact',
      nativeExactProgram, ['1', '-4', '6', '-4', '1', '/n']);
} finally {
  await chromium.close();
  server.stop();
}
