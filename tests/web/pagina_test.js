// The page in Debian's chromium, opened from its folder as a user opens the
// unzipped page: the dialogue filled in as a form, and what the page shows
// and hands out compared with the native program run on the same lines.
//
//   node pagina_test.js PAGE_FOLDER NATIVE_PLUVO NATIVE_PLUVO_GRAFICO
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { decodePng } = require('./png');

const [pageFolder, nativeProgram, nativeGrafico] = process.argv.slice(2).map((p) => path.resolve(p));
const pageUrl = 'file://' + path.join(pageFolder, 'index.html');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pluvo-pagina-'));
const downloads = path.join(scratch, 'baixados');

let browser;
let page;
const requests = [];

before(async () => {
  fs.mkdirSync(downloads);
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: process.env.PLUVO_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(scratch, 'perfil'),
    args,
  });
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 900 });
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.body.dataset.estado === 'pronto', { timeout: 30000 });
});

after(async () => {
  if (browser) await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// The lines the console would read for these answers, as the page sends them.
function consoleLines(storm) {
  const lines = [storm.municipio];
  if (!['1', '2'].includes(storm.municipio)) lines.push([storm.k, storm.m, storm.b, storm.n].join(' '));
  lines.push(storm.T, storm.t, storm.dt, '0');
  return lines.join('\n') + '\n';
}

// pluvo on the storm's lines; with `drawn`, pluvo-grafico --csv after it.
function runNative(storm, { drawn = false } = {}) {
  const folder = fs.mkdtempSync(path.join(scratch, 'nativo-'));
  const run = childProcess.spawnSync(nativeProgram, [], { cwd: folder, input: consoleLines(storm) });
  if (drawn) {
    const figure = childProcess.spawnSync(nativeGrafico, ['--csv'], { cwd: folder });
    assert.equal(figure.status, 0, figure.stderr.toString());
  }
  const read = (name) => (fs.existsSync(path.join(folder, name)) ? fs.readFileSync(path.join(folder, name)) : null);
  return { out: run.stdout.toString('latin1'), err: run.stderr.toString('latin1'), status: run.status,
    curve: read('pluvo.dat'), hyetograph: read('hietograma_pluvo.dat'),
    spreadsheet: read('hietograma_pluvo.csv'), figure: read('hietograma_pluvo.svg') };
}

async function fill(storm) {
  await page.select('#municipio', storm.municipio);
  const fields = { 'tempo-retorno': storm.T, duracao: storm.t, intervalo: storm.dt };
  if (!['1', '2'].includes(storm.municipio)) Object.assign(fields, { k: storm.k, m: storm.m, b: storm.b, n: storm.n });
  for (const [id, value] of Object.entries(fields)) {
    await page.$eval('#' + id, (element, text) => {
      element.value = text;
      element.dispatchEvent(new Event('input'));
    }, value);
  }
}

// Clicks Calcular; returns 'avisos' when the page warns first, else the
// page's state once the run is over.
async function calculate({ timeout = 30000 } = {}) {
  await page.click('#calcular');
  await page.waitForFunction(() => document.body.dataset.estado !== 'calculando' ||
    !document.getElementById('avisos').hidden, { timeout });
  return page.evaluate(() => (document.getElementById('avisos').hidden ? document.body.dataset.estado : 'avisos'));
}

async function waitForRun(timeout = 30000) {
  await page.waitForFunction(() => document.body.dataset.estado !== 'calculando', { timeout });
  return page.evaluate(() => document.body.dataset.estado);
}

const transcriptOf = (kind) => page.$$eval(`#transcricao .${kind}`, (spans) => spans.map((s) => s.textContent).join(''));
const textOf = (selector) => page.$eval(selector, (element) => element.textContent);

async function download(name) {
  const target = path.join(downloads, name);
  fs.rmSync(target, { force: true });
  await page.click('#baixar-' + name.replace(/\W/g, '-'));
  for (let waited = 0; waited < 20000; waited += 50) {
    if (fs.existsSync(target) && !fs.existsSync(target + '.crdownload')) {
      // The file is complete once its size stops changing.
      const size = fs.statSync(target).size;
      await new Promise((resolve) => setTimeout(resolve, 100));
      if (fs.statSync(target).size === size) return fs.readFileSync(target);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('no download of ' + name);
}

async function expectSameAsNative(storm, options) {
  const native = runNative(storm, options);
  assert.equal(native.status, 0);
  assert.equal(await transcriptOf('saida'), native.out, 'the console transcript');
  assert.equal(await transcriptOf('resposta'), consoleLines(storm), 'the answers, echoed where the console shows them');
  assert.match(await textOf('#estado-saida'), /Estado de saída: 0/);
  assert.ok((await download('pluvo.dat')).equals(native.curve), 'pluvo.dat byte for byte');
  assert.ok((await download('hietograma_pluvo.dat')).equals(native.hyetograph), 'hietograma_pluvo.dat byte for byte');
  return native;
}

const tubarao = { municipio: '1', T: '25', t: '120', dt: '5' };
const generic = { municipio: '0', k: '1500.5', m: '0.21', b: '12', n: '0.83', T: '50', t: '90', dt: '3' };

test('Tubarão, T = 25, t = 120, Δt = 5: the console bytes, the files, the figure and the table', async () => {
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  const native = await expectSameAsNative(tubarao, { drawn: true });
  await page.waitForFunction(() => document.body.dataset.figura === 'desenhada', { timeout: 10000 });

  // The figure is drawn: its screenshot holds the colours the figure's own
  // SVG gives its marks, over a good part of it.
  const svgBytes = await download('hietograma_pluvo.svg');
  assert.ok(svgBytes.equals(native.figure), 'hietograma_pluvo.svg byte for byte');
  const svg = svgBytes.toString('utf8');
  assert.match(svg, /^<\?xml|^<svg/);
  const colours = [...new Set([...svg.matchAll(/fill="#([0-9a-fA-F]{6})"/g)].map((m) => m[1].toLowerCase()))]
    .map((hex) => [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16)))
    .filter(([r, g, b]) => Math.max(r, g, b) - Math.min(r, g, b) > 60);  // the coloured ones, not the greys
  assert.ok(colours.length > 0, 'the SVG declares coloured marks');
  const shot = decodePng(await (await page.$('#figura')).screenshot());
  let painted = 0;
  let coloured = 0;
  for (let i = 0; i < shot.width * shot.height; ++i) {
    const [r, g, b] = [shot.rgba[i * 4], shot.rgba[i * 4 + 1], shot.rgba[i * 4 + 2]];
    if (r < 240 || g < 240 || b < 240) ++painted;
    if (colours.some(([cr, cg, cb]) => Math.abs(r - cr) < 12 && Math.abs(g - cg) < 12 && Math.abs(b - cb) < 12)) ++coloured;
  }
  assert.ok(shot.width > 300 && shot.height > 300, `figure of ${shot.width}×${shot.height}`);
  assert.ok(painted > shot.width * shot.height * 0.04, `painted pixels: ${painted}`);
  assert.ok(coloured > 2000, `pixels in the figure's colours: ${coloured}`);

  // 24 steps: every row shown, as the file has them.
  assert.equal(await page.$$eval('#linhas tr', (rows) => rows.length), 25);
  assert.deepEqual(await page.$$eval('#linhas tr:last-child td', (cells) => cells.map((c) => c.textContent)),
    ['1.0000000000000000', '1.0000000000000000', '120.00000000000000',
      (await download('hietograma_pluvo.dat')).toString('latin1').slice(24 * 54 + 27, 24 * 54 + 52).trim()]);
  // The spreadsheet is made when asked for, and is pluvo-grafico's.
  assert.equal(await page.evaluate(() => document.body.dataset.planilha), undefined);
  assert.match(await textOf('#arquivos'), /hietograma_pluvo\.csv — planilha \(feita quando pedida\)/);
  const csv = await download('hietograma_pluvo.csv');
  assert.equal(await page.evaluate(() => document.body.dataset.planilha), 'pronta');
  assert.ok(csv.equals(native.spreadsheet), 'hietograma_pluvo.csv byte for byte');
  assert.match(await textOf('#arquivos'), new RegExp('hietograma_pluvo\\.csv — planilha \\(' +
    native.spreadsheet.length.toLocaleString('pt-BR') + ' bytes\\)'));
  // Asked for again, the same file, without another run.
  assert.ok((await download('hietograma_pluvo.csv')).equals(native.spreadsheet));
});


test('a generic storm typed as k m b n gives the console bytes and files', async () => {
  await fill(generic);
  assert.equal(await calculate(), 'pronto');
  const native = await expectSameAsNative(generic, { drawn: true });
  assert.ok((await download('hietograma_pluvo.csv')).equals(native.spreadsheet), 'hietograma_pluvo.csv byte for byte');
});

test('a comma is warned about before the run, and the run goes on as the console reads it', async () => {
  const storm = { ...tubarao, T: '2,5' };
  await fill(storm);
  assert.equal(await calculate(), 'avisos');
  assert.match(await textOf('#lista-avisos'), /«2,5» será lido como 2/);
  await page.click('#calcular-assim');
  assert.equal(await waitForRun(), 'pronto');
  await expectSameAsNative(storm);
});

test('an interval that does not divide the duration is warned about', async () => {
  const storm = { ...tubarao, t: '60', dt: '7' };
  await fill(storm);
  assert.equal(await calculate(), 'avisos');
  assert.match(await textOf('#lista-avisos'), /não divide a duração de 60 min: a tabela terá 9 intervalos, até 63 min/);
  await page.click('#calcular-assim');
  assert.equal(await waitForRun(), 'pronto');
  await expectSameAsNative(storm);
});

// The warnings before a run are the program's own reading, and say what the
// native program then does: each storm is run anyway and compared with it.
test('the warnings before a run say what the native program does with the answers', async () => {
  const firstLines = (text) => text.split('\n').slice(0, 2).join('\n');
  const cases = [
    { storm: { ...tubarao, t: '60', dt: '7' }, warning: /a tabela terá 9 intervalos, até 63 min/, status: 0 },
    { storm: { ...tubarao, t: '3e9', dt: '1' },
      warning: /grande demais para o programa contar: ele para com um relatório de erro, sem gravar os arquivos/, status: 2 },
    { storm: { ...tubarao, t: '60', dt: '5e-324' }, warning: /grande demais para o programa contar/, status: 2 },
    { storm: { ...tubarao, T: '2,5' }, warning: /«2,5» será lido como 2:/, status: 0 },
    { storm: { ...tubarao, T: '2/3' }, warning: /«2\/3» será lido como 2:/, status: 0 },
    { storm: { ...tubarao, T: '3*25' }, warning: /«3\*25» será lido como 25:/, status: 0 },
    { storm: { ...generic, k: '1123.22', m: '0,194', b: '14.685', n: '0.792' },
      warning: /Os coeficientes serão lidos como k = 1123.22, m = 0, b = 194, n = 14.685:/, status: 0 },
    { storm: { ...tubarao, t: '60', dt: '0' }, warning: /os dois arquivos ficarão vazios/, status: 0, empty: true },
    { storm: { ...tubarao, t: 'x' }, warning: /o programa para, com o relatório: At line 45 of file pluvo/, status: 2 },
    // The empty answer is skipped: every later one moves up, and the last read finds none.
    { storm: { ...tubarao, T: '' },
      warning: /está vazio[^]*Com o intervalo 0 [^]*As respostas acabam antes da leitura final: o programa grava os arquivos e então para, com o relatório: At line 139 of file pluvo/,
      status: 2 },
  ];
  for (const { storm, warning, status, empty = false } of cases) {
    const label = JSON.stringify(storm);
    const native = runNative(storm);
    assert.equal(native.status, status, label);
    await fill(storm);
    assert.equal(await calculate(), 'avisos', label);
    assert.match(await textOf('#lista-avisos'), warning, label);
    await page.click('#calcular-assim');
    assert.equal(await waitForRun(), 'pronto', label);
    assert.equal(await transcriptOf('saida'), native.out, label);
    assert.equal(firstLines(await transcriptOf('erro')), firstLines(native.err), label);
    assert.match(await textOf('#estado-saida'), new RegExp('Estado de saída: ' + status), label);
    if (status === 0) {
      assert.ok((await download('pluvo.dat')).equals(native.curve), label);
      assert.ok((await download('hietograma_pluvo.dat')).equals(native.hyetograph), label);
      assert.equal(native.curve.length === 0, empty, label);
    } else {
      assert.equal(await page.$$eval('#arquivos li', (items) => items.length), 0, label);
    }
  }
});

test('a file larger than the page can be handed gets the program\'s full-device report', async () => {
  // The room of a file made small: 10^4 steps make a pluvo.dat of 540054 bytes.
  await page.evaluate(() => { document.body.dataset.capacidadeDeArquivo = '100000'; });
  try {
    await fill({ ...generic, t: '10000', dt: '1' });
    assert.equal(await calculate(), 'pronto');
    const report = await transcriptOf('erro');
    assert.ok(report.startsWith("At line 117 of file pluvo (unit = 11, file = 'pluvo.dat')\n" +
      'Runtime error: No space left on device\n'), report);
    assert.match(await textOf('#estado-saida'), /Estado de saída: 2/);
    assert.equal(await page.$$eval('#arquivos li', (items) => items.length), 0);
  } finally {
    await page.evaluate(() => { delete document.body.dataset.capacidadeDeArquivo; });
  }
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await expectSameAsNative(tubarao);
});

test('the result is labelled with the answers of the run that made it', async () => {
  const storm = { ...generic, k: '120', m: '0', b: '0', n: '0', T: '10', t: '1000000', dt: '1' };
  await fill(storm);
  await page.click('#calcular');
  // Edited while the run goes on: Florianópolis, 100 years.
  await page.waitForFunction(() => document.body.dataset.estado === 'calculando');
  await fill({ ...tubarao, municipio: '2', T: '100' });
  assert.equal(await waitForRun(60000), 'pronto');
  const identity = await textOf('#identidade');
  assert.match(identity, /genérico \(0\)/);
  assert.match(identity, /k = 120, m = 0, b = 0, n = 0/);
  assert.match(identity, /10 anos/);
  assert.doesNotMatch(identity, /Florianópolis|100 anos/);
  assert.equal(await transcriptOf('saida'), runNative(storm).out);
});

test('a bad answer shows the program\'s own report and exit status, and the next run works', async () => {
  const storm = { ...tubarao, t: 'duas horas' };
  await fill(storm);
  assert.equal(await calculate(), 'avisos');  // the blank splits the answer
  await page.click('#calcular-assim');
  assert.equal(await waitForRun(), 'pronto');
  const native = runNative(storm);
  assert.equal(native.status, 2);
  assert.equal(await transcriptOf('saida'), native.out);
  // The report as the program writes it, its stack-trace block the heading alone.
  const report = await transcriptOf('erro');
  assert.ok(report.startsWith("At line 45 of file pluvo (unit = 5, file = 'stdin')\n"), report);
  assert.ok(report.endsWith('\nError termination. Backtrace:\n'), report);
  assert.equal(report.split('\n').slice(0, 2).join('\n'), native.err.split('\n').slice(0, 2).join('\n'));
  assert.match(await textOf('#estado-saida'), /Estado de saída: 2/);
  assert.equal(await page.$$eval('#arquivos li', (items) => items.length), 0);

  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await expectSameAsNative(tubarao);
});

test('what the user typed reaches the page as text, never as markup', async () => {
  const storm = { ...generic, k: '<img src=x id=injetada>' };
  await fill(storm);
  assert.equal(await calculate(), 'avisos');  // blanks inside k shift the coefficients
  await page.click('#calcular-assim');
  await waitForRun();
  assert.equal(await page.$('#injetada'), null);
  assert.match(await transcriptOf('resposta'), /<img src=x id=injetada>/);
});

test('a storm of 10^6 steps finishes in the worker without freezing the page', async () => {
  const storm = { ...generic, t: '1000000', dt: '1' };
  await fill(storm);
  // The page's own thread: the longest gap between ticks of a 20 ms timer.
  await page.evaluate(() => {
    window.maiorLacuna = 0;
    let last = performance.now();
    window.relogioTeste = setInterval(() => {
      const now = performance.now();
      window.maiorLacuna = Math.max(window.maiorLacuna, now - last);
      last = now;
    }, 20);
  });
  await page.click('#calcular');
  let sawProgress = false;
  for (;;) {
    const [state, progress] = await page.evaluate(() => [document.body.dataset.estado,
      !document.getElementById('andamento').hidden]);
    sawProgress = sawProgress || progress;
    if (state !== 'calculando') break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const [state, gap, ms] = await page.evaluate(() => {
    clearInterval(window.relogioTeste);
    return [document.body.dataset.estado, window.maiorLacuna, Number(document.body.dataset.msGrafico)];
  });
  assert.equal(state, 'pronto');
  assert.match(await textOf('#contagem'), /^1000001 linhas/);
  assert.equal(await page.$$eval('#linhas tr', (rows) => rows.length), 21);
  if (ms > 1500) assert.ok(sawProgress, 'a run over a second shows its progress');
  assert.ok(gap < 500, `the page stopped for ${Math.round(gap)} ms`);
  const native = runNative(storm, { drawn: true });
  assert.equal(await transcriptOf('saida'), native.out);
  assert.ok((await download('hietograma_pluvo.dat')).equals(native.hyetograph));
  // Its spreadsheet, made on request from the files of this run.
  assert.ok((await download('hietograma_pluvo.csv')).equals(native.spreadsheet), 'the large spreadsheet byte for byte');
});

test('a long run can be cancelled, and the next one starts a new worker', async () => {
  await fill({ ...generic, t: '20000000', dt: '1' });
  await page.click('#calcular');
  await page.waitForFunction(() => !document.getElementById('andamento').hidden, { timeout: 10000 });
  await page.click('#cancelar');
  assert.equal(await waitForRun(), 'cancelado');
  assert.match(await textOf('#estado-pagina'), /cancelado/);
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await expectSameAsNative(tubarao);
});

// A cancel ends the worker and the run files it kept: the spreadsheet of the
// run on show then fails, and says so, instead of hanging or using another
// run's files.
test('a failure in the worker reaches the page as a failure', async () => {
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await fill({ ...generic, t: '20000000', dt: '1' });
  await page.click('#calcular');
  await page.waitForFunction(() => !document.getElementById('andamento').hidden, { timeout: 10000 });
  await page.click('#cancelar');
  assert.equal(await waitForRun(), 'cancelado');
  await page.click('#baixar-hietograma_pluvo-csv');
  await page.waitForFunction(() => document.body.dataset.planilha === 'falha', { timeout: 20000 });
  assert.match(await textOf('#arquivos'), /planilha: falha: os arquivos desta execução já não estão no trabalhador/);
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await expectSameAsNative(tubarao);
});

test('a table past the module\'s memory gets the program\'s allocation report', async () => {
  // 300000001 rows: 4800000016 bytes a table, past the 4 GiB a module may hold.
  const storm = { ...generic, k: '120', m: '0', b: '0', n: '0', t: '300000000', dt: '1' };
  await fill(storm);
  assert.equal(await calculate(), 'pronto');
  const report = await transcriptOf('erro');
  assert.ok(report.startsWith("In file 'pluvo', around line 56: Error allocating 4800000016 bytes: "), report);
  assert.ok(report.endsWith('\nError termination. Backtrace:\n'), report);
  assert.match(await textOf('#estado-saida'), /Estado de saída: 1/);
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await expectSameAsNative(tubarao);
});

test('printing gives one A4 page', async () => {
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await page.waitForFunction(() => document.body.dataset.figura === 'desenhada', { timeout: 10000 });
  const pdf = path.join(scratch, 'impresso.pdf');
  await page.pdf({ path: pdf, format: 'A4', printBackground: true });
  const info = childProcess.execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  assert.match(info, /^Pages:\s+1$/m);
  assert.match(info, /^Page size:\s+595\.\d* x 841\.\d* pts \(A4\)$/m);
  const text = childProcess.execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
  for (const expected of ['Tubarão', '25 anos', '120 min', '5 min', '43.176194717056681', '86.352389434113363']) {
    assert.ok(text.includes(expected), `the print shows ${expected}`);
  }
});

test('the page made no network request, and its policy allows none', async () => {
  const outside = requests.filter((url) => !/^(file|blob|data):/.test(url));
  assert.deepEqual(outside, []);
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
  assert.match(policy, /default-src 'none'/);
  assert.match(policy, /connect-src 'none'/);
  const outcome = await page.evaluate(() => new Promise((resolve) => {
    document.addEventListener('securitypolicyviolation', (event) => resolve(event.violatedDirective), { once: true });
    fetch('https://example.org/').catch(() => {});
  }));
  assert.equal(outcome, 'connect-src');
});
