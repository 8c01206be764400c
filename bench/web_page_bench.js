// Timings of the page in Debian's chromium or firefox-esr, opened from its
// folder: load to ready, click to figure for a typical storm and its check
// alone, 10^6 steps in the page against the native programs, paired run by
// run (the page's run, then native pluvo and pluvo-grafico --relatorio on the
// same answers), the page's own thread during those runs (the longest gap
// between ticks of a 20 ms timer), the spreadsheet and the SWMM block on
// request against native pluvo-grafico --csv and --swmm on the same files,
// and the bytes the page transfers. Never a test.
//
//   node bench/web_page_bench.js PAGE_FOLDER NATIVE_PLUVO NATIVE_PLUVO_GRAFICO [chromium|firefox] [PAIRS]
//
// puppeteer-core comes from tests/web (npm ci there first). PAIRS (default
// 15) is the number of paired runs at 10^6 steps.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require(path.join(__dirname, '..', 'tests', 'web', 'node_modules', 'puppeteer-core'));

const [pageFolder, nativePluvo, nativeGrafico] = process.argv.slice(2, 5).map((p) => path.resolve(p));
const browserKind = process.argv[5] || 'chromium';
const pairs = Number(process.argv[6]) || 15;
const pageUrl = 'file://' + path.join(pageFolder, 'index.html');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pluvo-bench-web-'));

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const round = (value) => Math.round(value * 10) / 10;

async function fill(page, storm) {
  await page.select('#municipio', storm.municipio);
  const fields = { 'tempo-retorno': storm.T, duracao: storm.t, intervalo: storm.dt, ...(storm.coefficients || {}) };
  for (const [id, value] of Object.entries(fields)) {
    await page.$eval('#' + id, (element, text) => { element.value = text; }, value);
  }
}

// Click to the figure drawn (or to the run's end, when `until` says so), in
// ms: the page's body says each, watched as it changes.
async function clickToFigure(page, until = 'figura') {
  await page.evaluate(() => { delete document.body.dataset.figura; });
  const start = Date.now();
  await page.click('#calcular');
  if (until === 'figura') {
    await page.waitForFunction(() => document.body.dataset.figura === 'desenhada', { timeout: 120000, polling: 'mutation' });
  } else {
    await page.waitForFunction(() => document.body.dataset.estado === 'pronto', { timeout: 120000, polling: 'mutation' });
  }
  return Date.now() - start;
}

// The same click to the figure, with the longest gap in ms between ticks of
// a 20 ms timer on the page's own thread while it runs: how long the page
// stops answering while the worker computes.
async function clickToFigureWatchingThePage(page) {
  await page.evaluate(() => {
    window.maiorLacuna = 0;
    let last = performance.now();
    window.relogioDaBancada = setInterval(() => {
      const now = performance.now();
      window.maiorLacuna = Math.max(window.maiorLacuna, now - last);
      last = now;
    }, 20);
  });
  const ms = await clickToFigure(page);
  const gap = await page.evaluate(() => {
    clearInterval(window.relogioDaBancada);
    return window.maiorLacuna;
  });
  return { ms, gap };
}

// pluvo then pluvo-grafico --relatorio (the figure and the report, as a
// page's run makes them), in ms; then, on the same files and apart,
// pluvo-grafico alone, --csv and --swmm.
function nativeRun(lines) {
  const folder = fs.mkdtempSync(path.join(scratch, 'nativo-'));
  const ms = (from, to) => Number(to - from) / 1e6;
  const timed = (program, args, input) => {
    const start = process.hrtime.bigint();
    childProcess.spawnSync(program, args, { cwd: folder, input });
    return ms(start, process.hrtime.bigint());
  };
  const pluvo = timed(nativePluvo, [], lines);
  const report = timed(nativeGrafico, ['--relatorio']);
  const figure = timed(nativeGrafico, []);
  const csv = timed(nativeGrafico, ['--csv']);
  const swmm = timed(nativeGrafico, ['--swmm']);
  fs.rmSync(folder, { recursive: true, force: true });
  return { pluvo, report, figure, csv, swmm, asThePage: pluvo + report };
}

// Click on a file's link made on request (the spreadsheet: planilha, the
// SWMM block: swmm) to its file ready in the page, in ms.
async function clickToFile(page, link, key) {
  await page.evaluate((k) => { delete document.body.dataset[k]; }, key);
  const start = Date.now();
  await page.click(link);
  await page.waitForFunction((k) => document.body.dataset[k] === 'pronta', { timeout: 120000, polling: 'mutation' }, key);
  return Date.now() - start;
}

async function launch() {
  if (browserKind === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox', executablePath: process.env.PLUVO_FIREFOX || '/usr/bin/firefox-esr', headless: true,
      extraPrefsFirefox: {
        'browser.download.folderList': 2,
        'browser.download.dir': path.join(scratch, 'baixados'),
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream,image/svg+xml,image/png,text/csv,text/plain',
      },
    });
  }
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.PLUVO_CHROMIUM || '/usr/bin/chromium', headless: true,
    userDataDir: path.join(scratch, 'perfil'), args,
  });
  // A link clicked starts a download: nowhere, here.
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'deny' });
  return browser;
}

(async () => {
  fs.mkdirSync(path.join(scratch, 'baixados'));
  const browser = await launch();
  const figures = { browser: browserKind + ' ' + (await browser.version()), 'load average at the start': os.loadavg().map(round).join(' ') };

  // Load to ready: navigation start to the module compiled in its worker.
  const loads = [];
  let transferred = 0;
  for (let i = 0; i < 7; ++i) {
    const page = await browser.newPage();
    let bytes = 0;
    // Every file the page asks for (the worker's Blob is made in the page).
    page.on('request', (request) => {
      const url = request.url();
      if (url.startsWith('file:')) bytes += fs.statSync(decodeURIComponent(new URL(url).pathname)).size;
    });
    const start = Date.now();
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.body.dataset.estado === 'pronto', { polling: 'raf' });
    loads.push(Date.now() - start);
    transferred = bytes;
    await page.close();
  }
  figures['page load to ready (ms, median of 7)'] = median(loads);

  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.body.dataset.estado === 'pronto');

  // Click to figure for the typical storm: Tubarão, 25 years, 120 minutes, 5-minute steps.
  await fill(page, { municipio: '1', T: '25', t: '120', dt: '5' });
  await clickToFigure(page);  // the first runs warm the runs' workers
  await clickToFigure(page);
  const typical = [];
  for (let i = 0; i < 15; ++i) typical.push(await clickToFigure(page));
  figures['click to figure, Tubarão 25/120/5 (ms, median of 15)'] = median(typical);

  // The check before that run alone: the worker's reading of each answer and
  // of the dialogue, in a worker of its own, ten requests a round.
  const checks = await page.evaluate(async () => {
    const cliente = new PluvoCliente();
    await cliente.pedir('preparar').resposta;
    const linhas = ['1', '25', '120', '5'].map((texto) => ({ texto, itens: 1 }));
    const rounds = [];
    for (let round = 0; round < 21; ++round) {
      const start = performance.now();
      for (let i = 0; i < 10; ++i) await cliente.pedir('conferir', { entrada: '1\n25\n120\n5\n', linhas }).resposta;
      rounds.push((performance.now() - start) / 10);
    }
    cliente.encerrar(new Error('done'));
    return rounds;
  });
  figures['the check before a run, Tubarão 25/120/5 (ms, median of 21 rounds of 10)'] = round(median(checks));

  // 10^6 steps, in pairs: the page (click to the figure drawn), then
  // native pluvo then pluvo-grafico --relatorio on the same answers; after
  // each pair, the spreadsheet and the SWMM block on request in the page and
  // natively on the same files.
  const big = { municipio: '0', coefficients: { k: '120', m: '0', b: '0', n: '0' }, T: '10', t: '1000000', dt: '1' };
  const lines = '0\n120 0 0 0\n10\n1000000\n1\n0\n';
  await fill(page, big);
  await clickToFigure(page);  // a warm-up run in each of the runs' workers
  await clickToFigure(page);
  const pageRuns = [];
  const nativeRuns = [];
  const ratios = [];
  const workerPluvo = [];
  const spreadsheets = [];
  const blocks = [];
  const gaps = [];
  for (let i = 0; i < pairs; ++i) {
    const { ms: pageRun, gap } = await clickToFigureWatchingThePage(page);
    gaps.push(gap);
    const native = nativeRun(lines);
    pageRuns.push(pageRun);
    nativeRuns.push(native);
    ratios.push(pageRun / native.asThePage);
    workerPluvo.push(Number(await page.evaluate(() => document.body.dataset.msPluvo)));
    // A page of before the spreadsheet on request made it with every run.
    const onRequest = await page.$eval('#arquivos', (list) => /feita quando pedida/.test(list.textContent));
    if (onRequest && i < 5) {
      spreadsheets.push(await clickToFile(page, '#baixar-hietograma_pluvo-csv', 'planilha'));
      blocks.push(await clickToFile(page, '#baixar-hietograma_pluvo_swmm-txt', 'swmm'));
    }
  }
  const of = (key) => median(nativeRuns.map((r) => r[key]));
  figures[`10^6 steps in the page, click to figure (ms, median of ${pairs})`] = median(pageRuns);
  figures[`10^6 steps, pluvo alone in the worker (ms, median of ${pairs})`] = median(workerPluvo);
  figures[`10^6 steps, the page's thread: longest gap between ticks of a 20 ms timer (ms, median / max of ${pairs})`] =
    [median(gaps), Math.max(...gaps)].map(round).join(' / ');
  figures[`10^6 steps native, pluvo then pluvo-grafico --relatorio, the page's run (ms, median of ${pairs})`] =
    round(of('asThePage'));
  figures['10^6 steps native, pluvo alone (ms)'] = round(of('pluvo'));
  figures[`10^6 steps, page over native pluvo then pluvo-grafico --relatorio, median of the ${pairs} pairs' ratios`] =
    Math.round(median(ratios) * 100) / 100;
  figures['the same, each pair'] = ratios.map((r) => Math.round(r * 100) / 100).join(' ');
  figures['10^6 steps native, pluvo-grafico alone / --csv / --swmm on the same files (ms)'] =
    [of('figure'), of('csv'), of('swmm')].map(round).join(' / ');
  if (spreadsheets.length > 0) {
    figures[`10^6 steps, the spreadsheet on request, click to file (ms, median of ${spreadsheets.length})`] =
      median(spreadsheets);
    figures['the same over native pluvo-grafico --csv'] = round(median(spreadsheets) / of('csv'));
    figures[`10^6 steps, the SWMM block on request, click to file (ms, median of ${blocks.length})`] = median(blocks);
    figures['the same over native pluvo-grafico --swmm'] = round(median(blocks) / of('swmm'));
  }

  // What the page transfers: the bytes of every file it asks for.
  // Firefox's requests through WebDriver BiDi do not show the page's files.
  figures['bytes transferred at load'] = browserKind === 'firefox' ? '(not counted in firefox)' : transferred;
  let gzipped = 0;
  for (const name of fs.readdirSync(pageFolder)) {
    gzipped += zlib.gzipSync(fs.readFileSync(path.join(pageFolder, name)), { level: 9 }).length;
  }
  figures['the same, gzip -9 as a static host may serve it'] = gzipped;

  figures['load average at the end'] = os.loadavg().map(round).join(' ');
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
  for (const [name, value] of Object.entries(figures)) console.log(`${name}: ${value}`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
