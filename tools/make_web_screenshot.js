// Regenerates docs/pluvo_no_navegador.png, the screenshot the README shows:
// the page opened from its folder in Debian's chromium, the Tubarão storm
// (25 years, 120 minutes in steps of 5) computed.
//
//   node tools/make_web_screenshot.js [PAGE_FOLDER]   (default build/web/web/pagina)
//
// puppeteer-core comes from tests/web (npm ci there first).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const root = path.join(__dirname, '..');
const puppeteer = require(path.join(root, 'tests', 'web', 'node_modules', 'puppeteer-core'));

const pageFolder = path.resolve(process.argv[2] || path.join(root, 'build', 'web', 'web', 'pagina'));

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pluvo-screenshot-'));
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--hide-scrollbars'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args });
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 1000 });
  await page.goto('file://' + path.join(pageFolder, 'index.html'));
  await page.waitForFunction(() => document.body.dataset.estado === 'pronto');
  await page.select('#municipio', '1');
  for (const [id, value] of [['tempo-retorno', '25'], ['duracao', '120'], ['intervalo', '5']]) {
    await page.$eval('#' + id, (element, text) => { element.value = text; }, value);
  }
  await page.click('#calcular');
  await page.waitForFunction(() => document.body.dataset.figura === 'desenhada');
  // The form, the result and the figure; the console and the table below are left out.
  const bottom = await page.$eval('#quadro-figura', (figure) => figure.getBoundingClientRect().bottom + window.scrollY);
  const target = path.join(root, 'docs', 'pluvo_no_navegador.png');
  await page.screenshot({ path: target, clip: { x: 0, y: 0, width: 960, height: Math.ceil(bottom) + 16 } });
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
  console.log(target);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
