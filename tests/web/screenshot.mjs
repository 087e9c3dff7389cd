// Takes the picture of the page for docs/web.png: the browser version after
// -1 3 0 -3.5 /1 /2 /3, the whole page at a laptop's width.
// Usage: node tests/web/screenshot.mjs build-web/site docs/web.png
import {launchBrowser, serveFolder, waitForFrames} from './browser.mjs';

const [site, out] = process.argv.slice(2);
const server = await serveFolder(site);
const chromium = await launchBrowser();
try {
  const page = await chromium.browser.newPage();
  await page.setViewport({width: 880, height: 800});
  await page.goto(`${server.url}#-1 3 0 -3.5 /1 /2 /3`);
  await waitForFrames(page, 1);
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.screenshot({path: out, fullPage: true});
} finally {
  await chromium.close();
  server.stop();
}
