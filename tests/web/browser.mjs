// The browser side of the web tests: a static web server on 127.0.0.1 for
// the site (Python's http.server, as the documentation tells users) and
// Debian's headless Chromium driven by puppeteer-core, with a fresh profile
// and nothing that reaches out to the network.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// Serves folder on a free port of 127.0.0.1; resolves to {url, stop}.
export function serveFolder(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
      '--directory', folder, '0'], {stdio: ['ignore', 'pipe', 'ignore']});
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) {
        resolve({url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill()});
      }
    });
    server.on('exit', (code) => reject(new Error(`http.server ended (${code})`)));
  });
}

// Headless Chromium with a fresh profile; close() also removes the profile.
export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'polyvista-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`],
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Waits until the page's state is one of states; returns it.
export async function waitForState(page, states, timeout = 20000) {
  await page.waitForFunction((wanted) => wanted.includes(document.body.dataset.state),
      {timeout}, states);
  return page.evaluate(() => document.body.dataset.state);
}

// Waits until the run has shown count frames and waits for a key.
export async function waitForFrames(page, count, timeout = 20000) {
  await page.waitForFunction((n) => Number(document.body.dataset.frames) >= n &&
      document.body.dataset.state === 'waiting', {timeout}, count);
}
