// Timings of the page in Debian's chromium, opened from its folder: load to
// ready, click to figure for a typical storm and its check alone, 10^6 steps
// in the page against the native programs (the run, then its spreadsheet on
// request), and the bytes the page transfers. Never a test.
//
//   node bench/web_page_bench.js PAGE_FOLDER NATIVE_PLUVO NATIVE_PLUVO_GRAFICO
//
// puppeteer-core comes from tests/web (npm ci there first).
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require(path.join(__dirname, '..', 'tests', 'web', 'node_modules', 'puppeteer-core'));

const [pageFolder, nativePluvo, nativeGrafico] = process.argv.slice(2).map((p) => path.resolve(p));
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

// Click to the figure drawn (or to the run's end, when `until` says so), in ms.
async function clickToFigure(page, until = 'figura') {
  await page.evaluate(() => { delete document.body.dataset.figura; });
  const start = Date.now();
  await page.click('#calcular');
  if (until === 'figura') {
    await page.waitForFunction(() => document.body.dataset.figura === 'desenhada', { timeout: 120000, polling: 'raf' });
  } else {
    await page.waitForFunction(() => document.body.dataset.estado === 'pronto', { timeout: 120000, polling: 50 });
  }
  return Date.now() - start;
}

// pluvo, pluvo-grafico (the figure alone), pluvo-grafico --relatorio (the
// figure and the report, as a page's run makes them) and pluvo-grafico --csv
// on the same files, in ms.
function nativeRun(lines) {
  const folder = fs.mkdtempSync(path.join(scratch, 'nativo-'));
  const ms = (from, to) => Number(to - from) / 1e6;
  const start = process.hrtime.bigint();
  childProcess.spawnSync(nativePluvo, [], { cwd: folder, input: lines });
  const middle = process.hrtime.bigint();
  childProcess.spawnSync(nativeGrafico, [], { cwd: folder });
  const end = process.hrtime.bigint();
  childProcess.spawnSync(nativeGrafico, ['--relatorio'], { cwd: folder });
  const withReport = process.hrtime.bigint();
  childProcess.spawnSync(nativeGrafico, ['--csv'], { cwd: folder });
  const withSpreadsheet = process.hrtime.bigint();
  fs.rmSync(folder, { recursive: true, force: true });
  return {
    pluvo: ms(start, middle), both: ms(start, end), report: ms(end, withReport),
    csv: ms(withReport, withSpreadsheet),
  };
}

// Click on the spreadsheet's link to its file ready in the page, in ms.
async function clickToSpreadsheet(page) {
  const start = Date.now();
  await page.click('#baixar-hietograma_pluvo-csv');
  await page.waitForFunction(() => document.body.dataset.planilha === 'pronta', { timeout: 120000, polling: 50 });
  return Date.now() - start;
}

(async () => {
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: path.join(scratch, 'perfil'), args,
  });
  // The spreadsheet's link starts a download: nowhere, here.
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'deny' });
  const figures = {};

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
  await clickToFigure(page);  // the first run warms the worker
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

  // 10^6 steps: the page (click to the whole result shown) against pluvo then
  // pluvo-grafico run natively on the same lines; then the spreadsheet on
  // request against pluvo-grafico --csv.
  const big = { municipio: '0', coefficients: { k: '120', m: '0', b: '0', n: '0' }, T: '10', t: '1000000', dt: '1' };
  await fill(page, big);
  const pageRuns = [];
  const workerPluvo = [];
  const pageSpreadsheets = [];
  for (let i = 0; i < 3; ++i) {
    pageRuns.push(await clickToFigure(page, 'estado'));
    workerPluvo.push(Number(await page.evaluate(() => document.body.dataset.msPluvo)));
    // A page of before the spreadsheet on request made it with every run.
    const onRequest = await page.$eval('#arquivos', (list) => /feita quando pedida/.test(list.textContent));
    if (onRequest) pageSpreadsheets.push(await clickToSpreadsheet(page));
  }
  const lines = '0\n120 0 0 0\n10\n1000000\n1\n0\n';
  const nativeRuns = [];
  for (let i = 0; i < 3; ++i) nativeRuns.push(nativeRun(lines));
  const pageBoth = median(pageRuns);
  const nativeBoth = median(nativeRuns.map((r) => r.both));
  figures['10^6 steps in the page, click to result (ms, median of 3)'] = pageBoth;
  figures['10^6 steps, pluvo alone in the worker (ms, median of 3)'] = median(workerPluvo);
  figures['10^6 steps native, pluvo then pluvo-grafico (ms, median of 3)'] = round(nativeBoth);
  figures['10^6 steps native, pluvo alone (ms, median of 3)'] = round(median(nativeRuns.map((r) => r.pluvo)));
  figures['10^6 steps, page over native'] = round(pageBoth / nativeBoth);
  const nativeAsThePage = median(nativeRuns.map((r) => r.pluvo + r.report));
  figures['10^6 steps native, pluvo then pluvo-grafico --relatorio, the page\'s run (ms, median of 3)'] =
    round(nativeAsThePage);
  figures['10^6 steps, page over native pluvo then pluvo-grafico --relatorio'] = round(pageBoth / nativeAsThePage);
  figures['10^6 steps, the spreadsheet on request in the page, click to file (ms, median of 3)'] =
    pageSpreadsheets.length > 0 ? median(pageSpreadsheets) : 'made with the run';
  figures['10^6 steps native, pluvo-grafico --csv on the same files (ms, median of 3)'] =
    round(median(nativeRuns.map((r) => r.csv)));
  const nativeWithSpreadsheet = median(nativeRuns.map((r) => r.pluvo + r.csv));
  figures['10^6 steps native, pluvo then pluvo-grafico --csv (ms, median of 3)'] = round(nativeWithSpreadsheet);
  figures['10^6 steps, page over native pluvo then pluvo-grafico --csv'] = round(pageBoth / nativeWithSpreadsheet);

  // What the page transfers: the bytes of every file it asks for.
  figures['bytes transferred at load'] = transferred;
  let gzipped = 0;
  for (const name of fs.readdirSync(pageFolder)) {
    gzipped += zlib.gzipSync(fs.readFileSync(path.join(pageFolder, name)), { level: 9 }).length;
  }
  figures['the same, gzip -9 as a static host may serve it'] = gzipped;

  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
  for (const [name, value] of Object.entries(figures)) console.log(`${name}: ${value}`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
