// The page in Debian's chromium and firefox-esr, opened from its folder as a
// user opens the unzipped page: the dialogue filled in as a form, and what
// the page shows and hands out compared with the native program run on the
// same lines; on a desktop and on a phone, for the keyboard and for axe.
//
//   node pagina_test.js PAGE_FOLDER NATIVE_PLUVO NATIVE_PLUVO_GRAFICO NATIVE_PLUVO_ESTUDO
//
// Each browser gets a run of this file of its own, one after the other;
// PLUVO_NAVEGADOR=chromium (or firefox) runs one, as CTest does. A browser
// that is not installed is skipped, and the run says so (under CI it fails).
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { decodePng, pngResolution } = require('./png');

const browsers = {
  chromium: process.env.PLUVO_CHROMIUM || '/usr/bin/chromium',
  firefox: process.env.PLUVO_FIREFOX || '/usr/bin/firefox-esr',
};
const browserKind = process.env.PLUVO_NAVEGADOR;
if (!browserKind) {
  let failed = false;
  for (const kind of Object.keys(browsers)) {
    if (!fs.existsSync(browsers[kind])) {
      console.log(`# SKIP the page in ${kind}: ${browsers[kind]} is not installed`);
      failed = failed || Boolean(process.env.CI);  // CI runs both
      continue;
    }
    console.log(`# the page in ${kind}`);
    const run = childProcess.spawnSync(process.execPath, [__filename, ...process.argv.slice(2)],
      { stdio: 'inherit', env: { ...process.env, PLUVO_NAVEGADOR: kind } });
    failed = failed || run.status !== 0;
  }
  process.exit(failed ? 1 : 0);
}
const firefox = browserKind === 'firefox';
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const [pageFolder, nativeProgram, nativeGrafico, nativeEstudo] = process.argv.slice(2).map((p) => path.resolve(p));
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
  if (firefox) {
    // Firefox through WebDriver BiDi; its downloads go to the folder unasked.
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: browsers.firefox,
      headless: true,
      extraPrefsFirefox: {
        'browser.download.folderList': 2,
        'browser.download.dir': downloads,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.start_downloads_in_tmp_dir': false,
        'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream,image/svg+xml,image/png,text/csv,text/plain,' +
          'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
      },
    });
  } else {
    browser = await puppeteer.launch({
      executablePath: browsers.chromium,
      headless: true,
      userDataDir: path.join(scratch, 'perfil'),
      args,
    });
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 900 });
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.body.dataset.estado === 'pronto', untilItHappens);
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

// pluvo on the storm's lines; with `drawn`, pluvo-grafico --csv --swmm after
// it (and --xlsx with `workbook`), with the storm's title and name as the
// page passes them.
function runNative(storm, { drawn = false, workbook = false } = {}) {
  const folder = fs.mkdtempSync(path.join(scratch, 'nativo-'));
  const run = childProcess.spawnSync(nativeProgram, [], { cwd: folder, input: consoleLines(storm) });
  const name = storm.nome || 'hietograma_pluvo';
  if (drawn) {
    const options = ['--csv', '--swmm'];
    if (workbook) options.push('--xlsx');
    const title = storm.titulo || storm.tituloDaPagina;
    if (title) options.unshift('--titulo=' + title);
    if (storm.nome) options.unshift('--nome=' + storm.nome);
    const figure = childProcess.spawnSync(nativeGrafico, options, { cwd: folder });
    assert.equal(figure.status, 0, figure.stderr.toString());
  }
  const read = (file) => (fs.existsSync(path.join(folder, file)) ? fs.readFileSync(path.join(folder, file)) : null);
  return { out: run.stdout.toString('latin1'), err: run.stderr.toString('latin1'), status: run.status,
    curve: read('pluvo.dat'), hyetograph: read('hietograma_pluvo.dat'),
    spreadsheet: read(name + '.csv'), workbook: read(name + '.xlsx'), figure: read(name + '.svg'), swmm: read(name + '_swmm.txt') };
}

async function fill(storm) {
  await page.select('#municipio', storm.municipio);
  const fields = { 'tempo-retorno': storm.T, duracao: storm.t, intervalo: storm.dt,
    titulo: storm.titulo || '', nome: storm.nome || '' };
  if (!['1', '2'].includes(storm.municipio)) Object.assign(fields, { k: storm.k, m: storm.m, b: storm.b, n: storm.n });
  for (const [id, value] of Object.entries(fields)) {
    await page.$eval('#' + id, (element, text) => {
      element.value = text;
      element.dispatchEvent(new Event('input'));
    }, value);
  }
}

// The tests wait for states, never for a time: no wait of theirs has a
// clock, and a state that never comes is CTest's timeout of the whole suite.
const untilItHappens = { timeout: 0 };

// Once the page has laid itself out again and its observers of sizes have
// run: two frames, however long they take.
const afterLayout = () => page.evaluate(() =>
  new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// Clicks Calcular; returns 'avisos' when the page warns first, else the
// page's state once the run is over.
async function calculate() {
  await page.click('#calcular');
  await page.waitForFunction(() => document.body.dataset.estado !== 'calculando' ||
    !document.getElementById('avisos').hidden, untilItHappens);
  return page.evaluate(() => (document.getElementById('avisos').hidden ? document.body.dataset.estado : 'avisos'));
}

async function waitForRun() {
  await page.waitForFunction(() => document.body.dataset.estado !== 'calculando', untilItHappens);
  return page.evaluate(() => document.body.dataset.estado);
}

const transcriptOf = (kind) => page.$$eval(`#transcricao .${kind}`, (spans) => spans.map((s) => s.textContent).join(''));
const textOf = (selector) => page.$eval(selector, (element) => element.textContent);

async function download(name) {
  const target = path.join(downloads, name);
  fs.rmSync(target, { force: true });
  await page.click('#baixar-' + name.replace(/\W/g, '-'));
  // The file is complete once the browser's partial file is gone and its
  // size stops changing (Firefox puts an empty file in place first, and
  // writes NAME.RANDOM.EXT.part beside it). No limit of its own: a file that
  // never comes is the suite's timeout.
  const partial = () => fs.readdirSync(downloads).some((file) => /\.(crdownload|part)$/.test(file));
  for (;;) {
    if (fs.existsSync(target) && !partial()) {
      const size = fs.statSync(target).size;
      await new Promise((resolve) => setTimeout(resolve, 250));
      if (fs.existsSync(target) && !partial() && fs.statSync(target).size === size) return fs.readFileSync(target);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Watches the progress bar of a file made on request: every value it shows
// until the file is made. Start before its link is clicked.
async function watchProgress(name) {
  await page.evaluate((id) => {
    const bar = document.getElementById(id);
    window.andamentoVisto = [];
    window.observadorDeAndamento?.disconnect();
    window.observadorDeAndamento = new MutationObserver(() => {
      if (bar.hasAttribute('value')) window.andamentoVisto.push(bar.value / bar.max);
    });
    window.observadorDeAndamento.observe(bar, { attributes: true, attributeFilter: ['value', 'max'] });
  }, 'baixar-' + name.replace(/\W/g, '-') + '-andamento');
}

// The values a file's progress showed came from its maker, never went back
// and reached the whole.
async function expectProgressToTheEnd() {
  const seen = await page.evaluate(() => {
    window.observadorDeAndamento.disconnect();
    return window.andamentoVisto;
  });
  assert.ok(seen.length > 0, 'progress was shown');
  seen.forEach((value, i) => assert.ok(value >= 0 && value <= 1 && (i === 0 || value >= seen[i - 1]),
    `progress ${seen.join(', ')}`));
  assert.equal(seen[seen.length - 1], 1, `progress ${seen.join(', ')} ends at 100 %`);
}

// A file's size as the page says it, worked here from its length for the
// sizes these tests meet, 1 kB to 1 MB: thousands of bytes to one decimal,
// with the decimal comma ("1,4 kB").
function inWords(length) {
  assert.ok(length >= 1000 && length < 999950, `a size of ${length} bytes`);
  return (length / 1000).toFixed(1).replace('.', ',') + ' kB';
}

async function expectSameAsNative(storm, options) {
  const native = runNative(storm, options);
  assert.equal(native.status, 0);
  assert.equal(await transcriptOf('saida'), native.out, 'the console transcript');
  assert.equal(await transcriptOf('resposta'), consoleLines(storm), 'the answers, echoed where the console shows them');
  assert.equal(await textOf('#estado-saida'), 'O programa terminou sem erro.');
  assert.ok((await download('pluvo.dat')).equals(native.curve), 'pluvo.dat byte for byte');
  assert.ok((await download('hietograma_pluvo.dat')).equals(native.hyetograph), 'hietograma_pluvo.dat byte for byte');
  return native;
}

// tituloDaPagina: the title the page gives the figure when its field is left
// empty, written by hand from the storm's place, T and duration.
const tubarao = { municipio: '1', T: '25', t: '120', dt: '5', tituloDaPagina: 'Tubarão: T = 25 anos, 120 min' };
const generic = { municipio: '0', k: '1500.5', m: '0.21', b: '12', n: '0.83', T: '50', t: '90', dt: '3' };

test('Tubarão, T = 25, t = 120, Δt = 5: the console bytes, the files, the figure and the table', async () => {
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  const native = await expectSameAsNative(tubarao, { drawn: true, workbook: true });
  await page.waitForFunction(() => document.body.dataset.figura === 'desenhada', untilItHappens);

  // The headline: rounded as the report reads them, the console's digits beside.
  const [intensity, depth] = /sao: +(\S+) +(\S+)/.exec(native.out).slice(1);
  assert.equal(await page.$eval('#resumo', (p) => p.textContent),
    `Intensidade de projeto: 43,18 mm/h (no console, ${intensity}). Precipitação de projeto: 86,35 mm (no console, ${depth}).`);
  // The page's words are an engineer's: the published set in the Brazilian
  // form (Tubarão's as published, by hand), the quantities by the outputs'
  // names, and nothing said for developers.
  assert.equal(await textOf('#fonte'), 'Coeficientes publicados (Vuxo, 2011): k = 1123,22, m = 0,194, b = 14,685, n = 0,792.');
  assert.deepEqual(await page.$$eval('#tabela thead th', (cells) => cells.map((c) => c.textContent)),
    ['t / duração', 'P / P total', 'Tempo (min)', 'Altura do intervalo (mm)']);
  const words = await page.evaluate(() => document.body.innerText);
  for (const phrase of ['os mesmos bytes', 'precisão simples', 'precisão dupla', 'Estado de saída', 'precipitação no intervalo']) {
    assert.ok(!words.includes(phrase), `the page says «${phrase}»`);
  }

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

  // The files' exact text a click away, labelled as such: 24 steps, every
  // row shown, as the file has them.
  assert.deepEqual(await page.$eval('#texto-exato', (details) => [details.open, details.querySelector('summary').textContent]),
    [false, 'O texto exato de pluvo.dat e hietograma_pluvo.dat, com 17 algarismos']);
  assert.equal(await page.$$eval('#linhas tr', (rows) => rows.length), 25);
  assert.deepEqual(await page.$$eval('#linhas tr:last-child td', (cells) => cells.map((c) => c.textContent)),
    ['1.0000000000000000', '1.0000000000000000', '120.00000000000000',
      (await download('hietograma_pluvo.dat')).toString('latin1').slice(24 * 54 + 27, 24 * 54 + 52).trim()]);
  // The spreadsheet is made when asked for, and is pluvo-grafico's.
  assert.equal(await page.evaluate(() => document.body.dataset.planilha), undefined);
  assert.match(await textOf('#arquivos'), /hietograma_pluvo\.csv — planilha \(feita quando pedida\)/);
  await watchProgress('hietograma_pluvo.csv');
  const csv = await download('hietograma_pluvo.csv');
  assert.equal(await page.evaluate(() => document.body.dataset.planilha), 'pronta');
  assert.ok(csv.equals(native.spreadsheet), 'hietograma_pluvo.csv byte for byte');
  await expectProgressToTheEnd();
  assert.match(await textOf('#arquivos'), new RegExp('hietograma_pluvo\\.csv — planilha \\(' +
    inWords(native.spreadsheet.length) + '\\)'));
  // Asked for again, the same file, without another run.
  assert.ok((await download('hietograma_pluvo.csv')).equals(native.spreadsheet));
  // The workbook too, pluvo-grafico --xlsx's, with its progress.
  assert.match(await textOf('#arquivos'), /hietograma_pluvo\.xlsx — planilha \.xlsx, que o Excel e o Calc abrem sem importação \(feita quando pedida\)/);
  await watchProgress('hietograma_pluvo.xlsx');
  const workbook = await download('hietograma_pluvo.xlsx');
  assert.equal(await page.evaluate(() => document.body.dataset.pasta), 'pronta');
  assert.ok(native.workbook && workbook.equals(native.workbook), 'hietograma_pluvo.xlsx byte for byte');
  await expectProgressToTheEnd();
  // The SWMM block, made when asked for, is pluvo-grafico --swmm's.
  assert.match(await textOf('#arquivos'), /hietograma_pluvo_swmm\.txt — bloco de chuva para o SWMM \(feito quando pedido\)/);
  const block = await download('hietograma_pluvo_swmm.txt');
  assert.equal(await page.evaluate(() => document.body.dataset.swmm), 'pronta');
  assert.ok(native.swmm && block.equals(native.swmm), 'hietograma_pluvo_swmm.txt byte for byte');
});

// ---- The study ----------------------------------------------------------------

// The options pluvo-estudo takes for a study typed in the page, written here
// from the fields as a user would type them after the program's name.
function studyOptions(study) {
  const options = [];
  if (study.daee) options.push('--daee=' + study.daee);
  else if (study.municipio === '1') options.push('--municipio=tubarao');
  else if (study.municipio === '2') options.push('--municipio=florianopolis');
  else options.push('--k=' + study.k, '--m=' + study.m, '--b=' + study.b, '--n=' + study.n);
  options.push('--tr=' + study.tr, '--duracao=' + study.duracoes, '--intervalo=' + study.dt,
    '--metodo=' + study.metodo);
  if (study.pico !== undefined) options.push('--pico=' + study.pico);
  if (study.fonte) options.push('--fonte=' + study.fonte);
  if (study.nome) options.push('--nome=' + study.nome);
  for (const [name, value] of Object.entries(study.formas || {})) options.push('--' + name + '=' + value);
  if (study.semConferencia) options.push('--sem-conferencia');
  return options.concat('--csv', '--swmm', '--relatorio');
}

// Native pluvo-estudo on those options, in a folder of its own: its status,
// its standard error and every file it wrote.
function runNativeStudy(study) {
  const folder = fs.mkdtempSync(path.join(scratch, 'estudo-'));
  const run = childProcess.spawnSync(nativeEstudo, [...studyOptions(study), '--saida=' + folder], { cwd: folder });
  const files = {};
  for (const name of fs.readdirSync(folder).sort()) files[name] = fs.readFileSync(path.join(folder, name));
  return { status: run.status, err: run.stderr.toString('utf8'), files };
}

async function fillStudy(study) {
  await fill({ ...tubarao, ...study, T: tubarao.T, t: tubarao.t });
  await page.select('#metodo', study.metodo);
  const fields = { 'tempos-retorno': study.tr, duracoes: study.duracoes, 'fonte-estudo': study.fonte || '' };
  if (study.pico !== undefined) fields.pico = study.pico;
  // The other forms' fields: the study's, the rest left empty.
  for (const id of await page.$$eval('#formas-estudo [data-opcao]', (inputs) => inputs.map((i) => i.id))) {
    fields[id] = (study.formas || {})[id] || '';
  }
  await page.select('#forma-estudo', study.daee ? 'daee' : 'formulario');
  if (study.daee) fields.daee = study.daee;
  await page.$eval('#sem-conferencia', (box, on) => { box.checked = on; }, Boolean(study.semConferencia));
  for (const [id, value] of Object.entries(fields)) {
    await page.$eval('#' + id, (element, text) => {
      element.value = text;
      element.dispatchEvent(new Event('input'));
    }, value);
  }
}

// Clicks "Calcular o estudo"; the page's state once the study is over.
async function runStudy() {
  await page.click('#calcular-estudo');
  await page.waitForFunction(() => document.body.dataset.estudo && document.body.dataset.estudo !== 'calculando',
    untilItHappens);
  return page.evaluate(() => document.body.dataset.estudo);
}

// The names of every file the study on show offers, by its links.
const studyDownloads = () => page.$$eval('#quadro-estudo a[download]', (links) => links.map((a) => a.download).sort());

const studies = [
  // The study: Tubarão, six return periods, two durations, 5-minute
  // steps, the first quartile.
  { municipio: '1', dt: '5', tr: '2 5 10 25 50 100', duracoes: '60 120', metodo: 'huff1', storms: 12 },
  // Typed coefficients and their source, decimal commas in the lists and
  // the step (the study's rule, not the console's), a name, alternating
  // blocks with the peak at 0.375.
  { municipio: '0', k: '1500.5', m: '0.21', b: '12', n: '0.83', dt: '7,5', tr: '2;2,5', duracoes: '30 45',
    metodo: 'blocos', pico: '0,375', nome: 'galeria_3', fonte: 'Plano de drenagem <municipal>, 2020', storms: 4 },
  { municipio: '2', dt: '10', tr: '10', duracoes: '60', metodo: 'chicago', pico: '0.5', storms: 1 },
];

test('the study in the page hands out the files of native pluvo-estudo with the same options, byte for byte', async () => {
  for (const study of studies) {
    const native = runNativeStudy(study);
    assert.equal(native.status, 0, native.err);
    await fillStudy(study);
    assert.equal(await runStudy(), 'pronto', JSON.stringify(study));
    // Every file of the native study is offered, and nothing else.
    assert.deepEqual(await studyDownloads(), Object.keys(native.files), JSON.stringify(study));
    assert.equal(await page.$$eval('#linhas-chuvas-estudo tr', (rows) => rows.length), study.storms);
    for (const [name, bytes] of Object.entries(native.files)) {
      assert.ok((await download(name)).equals(bytes), `${name} byte for byte`);
    }
  }
});

test('the study\'s summary on the page is the report\'s, and its print is the report with every storm', async () => {
  const study = studies[0];
  const native = runNativeStudy(study);
  await fillStudy(study);
  assert.equal(await runStudy(), 'pronto');
  // The report's summary table, cell for cell, as native pluvo-estudo wrote it.
  const report = native.files['estudo.html'].toString('utf8');
  const nativeSummary = await page.evaluate((html) => {
    const table = [...new DOMParser().parseFromString(html, 'text/html').querySelectorAll('table')]
      .find((t) => t.caption && t.caption.textContent.startsWith('Resumo do estudo'));
    return [...table.rows].map((row) => [...row.cells].map((cell) => cell.textContent.trim()));
  }, report);
  const shown = await page.$$eval('#tabela-estudo tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent.trim())));
  assert.deepEqual(shown, nativeSummary);
  assert.ok(nativeSummary.length >= study.storms, 'a row a storm at least');
  // Printed, the page is the study's report: every storm's heading.
  await page.evaluate(() => { window.print = () => {}; });
  await page.click('#imprimir-estudo');
  await page.waitForFunction(() => document.body.dataset.relatorio === 'estudo', untilItHappens);
  const headings = await page.evaluate((html) => [...new DOMParser().parseFromString(html, 'text/html')
    .querySelectorAll('h2')].map((h) => h.textContent.trim()), report);
  const printed = await page.evaluate(() => [...document.getElementById('relatorio-impresso').shadowRoot
    .querySelectorAll('h2')].map((h) => h.textContent.trim()));
  assert.deepEqual(printed, headings);
  // The study's figures on paper are its own SVGs.
  const images = await page.evaluate(() => [...document.getElementById('relatorio-impresso').shadowRoot
    .querySelectorAll('figure img')].map((img) => img.src));
  assert.ok(images.length >= study.storms && images.every((src) => src.startsWith('blob:')), images.join(' '));
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});

test('a refused study shows native pluvo-estudo\'s message and status, and offers no file', async () => {
  const refused = [
    { ...studies[0], tr: '2 x' },
    // 7 does not divide 60: the storm is named.
    { ...studies[0], dt: '7' },
    { ...studies[1], tr: '1,234.5' },
    { ...studies[1], pico: '1,5' },
    // Options that read, and a storm the study cannot make (n > 1: the depth
    // falls with the duration past 2b/(n − 1) = 4 min), refused by the
    // study before anything is written.
    { municipio: '0', k: '1000', m: '0.2', b: '1', n: '1.5', dt: '5', tr: '2', duracoes: '60', metodo: 'blocos',
      pico: '0.5' },
  ];
  for (const study of refused) {
    const native = runNativeStudy(study);
    assert.notEqual(native.status, 0, JSON.stringify(study));
    assert.deepEqual(Object.keys(native.files), [], 'the native study wrote nothing');
    await fillStudy(study);
    // The last set is flagged by the check too: past its findings, refused.
    assert.equal((await runStudyAnyway()).state, 'recusado', JSON.stringify(study));
    assert.equal(await textOf('#mensagem-estudo'), native.err);
    assert.equal(await textOf('#estado-saida-estudo'), `O estudo parou com erro (estado de saída ${native.status}): a mensagem está acima.`);
    assert.ok(await page.$eval('#quadro-estudo', (element) => element.hidden));
    assert.deepEqual(await studyDownloads(), []);
  }
  // The next study is made.
  await fillStudy(studies[2]);
  assert.equal(await runStudy(), 'pronto');
  assert.ok(await page.$eval('#falha-estudo', (element) => element.hidden));
});

// "T25_D120_hietograma.dat" is 23 bytes and '_' goes before it: native
// pluvo-estudo takes 255 - 24 = 231 bytes for a study of T = 25 and 120 min,
// and the page leaves ".crdownload", 11 bytes, to the browser: 220 (worked
// by hand), each "ã" two. One byte more is refused in the section before any
// study; at the limit every file is offered.
test('the study takes the name its longest file can be saved under, and refuses a longer one', async () => {
  const study = { municipio: '1', dt: '5', tr: '25', duracoes: '120', metodo: 'huff1' };
  const native = runNativeStudy({ ...study, nome: 'a'.repeat(232) });
  assert.equal(native.status, 2);
  assert.match(native.err, /o nome de --nome tem 232 bytes; cabem até 231 /);
  assert.deepEqual(Object.keys(native.files), []);

  await fillStudy({ ...study, nome: 'ã'.repeat(110) + 'a' });
  assert.equal(await runStudy(), 'recusado');
  assert.equal(await textOf('#erro-nome-estudo'),
    'O nome dos arquivos tem 221 bytes; este estudo aceita até 220 (um acento conta dois): o pluvo-estudo ' +
    'aceita até 231 para as suas chuvas, e o navegador precisa do resto para guardar o arquivo enquanto o ' +
    'baixa. Encurte o nome para calcular.');
  assert.match(await textOf('#estado-estudo'), /^Não calculado: o nome dos arquivos é longo demais/);
  assert.deepEqual(await studyDownloads(), []);

  const longest = 'ã'.repeat(110);
  await fillStudy({ ...study, nome: longest });
  assert.equal(await runStudy(), 'pronto');
  assert.ok(await page.$eval('#erro-nome-estudo', (element) => element.hidden));
  assert.ok((await studyDownloads()).includes(longest + '_T25_D120_hietograma.dat'));
});

test('a study can be cancelled, and the next one is made in a new worker', async () => {
  // The largest study the program takes: 100 storms of 6 000 to 9 600 steps,
  // some 230 MB of files, seconds of work for the worker.
  await fillStudy({ municipio: '1', dt: '0,15', tr: '2 3 5 10 15 20 25 50 75 100',
    duracoes: '1440 1380 1320 1260 1200 1140 1080 1020 960 900', metodo: 'chicago', pico: '0,375' });
  await page.click('#calcular-estudo');
  await page.waitForFunction(() => document.body.dataset.estudo === 'calculando' &&
    !document.getElementById('cancelar-estudo').hidden, untilItHappens);
  await page.click('#cancelar-estudo');
  await page.waitForFunction(() => document.body.dataset.estudo !== 'calculando', untilItHappens);
  assert.equal(await page.evaluate(() => document.body.dataset.estudo), 'cancelado');
  assert.equal(await textOf('#estado-estudo'), 'Cálculo cancelado.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'calcular-estudo');
  assert.deepEqual(await studyDownloads(), []);
  await fillStudy(studies[2]);
  assert.equal(await runStudy(), 'pronto');
  assert.deepEqual(await studyDownloads(), Object.keys(runNativeStudy(studies[2]).files));
});

// Clicks "Calcular o estudo" and, when the check has findings, "Calcular
// assim mesmo"; the findings shown before the run, and the page's state once
// the study is over.
async function runStudyAnyway() {
  await page.click('#calcular-estudo');
  await page.waitForFunction(() => !['calculando', undefined].includes(document.body.dataset.estudo), untilItHappens);
  let findings = [];
  if (await page.evaluate(() => document.body.dataset.estudo) === 'conferido') {
    findings = await page.$$eval('#lista-conferencia-estudo li', (items) => items.map((li) => li.textContent));
    assert.ok(await page.$eval('#quadro-estudo', (element) => element.hidden), 'no study before the go-ahead');
    await page.click('#calcular-estudo-assim');
    await page.waitForFunction(() => document.body.dataset.estudo !== 'conferido' &&
      document.body.dataset.estudo !== 'calculando', untilItHappens);
  }
  return { findings, state: await page.evaluate(() => document.body.dataset.estudo) };
}

// The check's lines native pluvo-estudo writes on standard error, without
// their prefix.
const nativeFindings = (native) => native.err.split('\n').filter((line) => line.startsWith('conferência: '))
  .map((line) => line.slice('conferência: '.length));

// The report's summary, a row a storm: {T, duration} to the intensity cell,
// as native pluvo-estudo wrote it.
async function nativeSummaryIntensities(report) {
  return page.evaluate((html) => {
    const table = [...new DOMParser().parseFromString(html, 'text/html').querySelectorAll('table')]
      .find((t) => t.caption && t.caption.textContent.startsWith('Resumo do estudo'));
    const heads = [...table.rows[0].cells].map((cell) => cell.textContent.trim());
    const column = heads.findIndex((head) => /intensidade/i.test(head));
    return [...table.rows].slice(1).map((row) => [...row.cells].map((cell) => cell.textContent.trim()))
      .map((cells) => ({ tr: cells[0], duracao: cells[1], intensidade: cells[column] }));
  }, report);
}

const otherForms = [
  // The São Paulo form: Andradina's published equation (mm/min), fitted for
  // 10 to 1 440 minutes.
  { municipio: '0', daee: '34,5743;20;-0,8809;2,6906;10;-0,6683;-0,4766;-0,8977', dt: '5', tr: '2 10',
    duracoes: '30 120', metodo: 'huff1', formas: { validade: '10-1440' }, storms: 4 },
  // Two ranges of k, m, b, n, the second from 60 minutes, and the São Paulo
  // form for the second range of another set.
  { municipio: '0', k: '1500.5', m: '0.21', b: '12', n: '0.83', dt: '5', tr: '5 25', duracoes: '30 120',
    metodo: 'huff4', formas: { 'a-partir-de': '60', k2: '1100', m2: '0,2', b2: '9', n2: '0,76' }, storms: 4 },
  { municipio: '1', dt: '10', tr: '10', duracoes: '60 180', metodo: 'chicago', pico: '0,375',
    formas: { 'a-partir-de': '105', daee2: '34,5743;20;-0,8809;2,6906;10;-0,6683;-0,4766;-0,8977' }, storms: 2 },
];

test('the São Paulo form and two ranges give native pluvo-estudo\'s bytes, and the IDF table each range\'s intensities', async () => {
  for (const study of otherForms) {
    const where = JSON.stringify(study);
    const native = runNativeStudy(study);
    assert.equal(native.status, 0, native.err);
    await fillStudy(study);
    const { findings, state } = await runStudyAnyway();
    assert.equal(state, 'pronto', where);
    assert.deepEqual(findings, nativeFindings(native), where);
    assert.deepEqual(await studyDownloads(), Object.keys(native.files), where);
    for (const [name, bytes] of Object.entries(native.files)) {
      assert.ok((await download(name)).equals(bytes), `${name} byte for byte, ${where}`);
    }
    // The IDF table: a cell for each storm is the intensity native
    // pluvo-estudo's report gives that storm, and each row is in the range
    // its duration falls in by the options (the second from --a-partir-de on).
    const table = await page.evaluate(() => {
      const heads = [...document.querySelectorAll('#cabecalho-idf-estudo th')].map((th) => th.textContent);
      return [...document.querySelectorAll('#linhas-idf-estudo tr')].map((tr) => ({
        duracao: tr.cells[0].textContent, faixa: tr.dataset.faixa,
        cells: Object.fromEntries([...tr.cells].slice(1).map((td, i) => [heads[i + 1], td.textContent])),
      }));
    });
    assert.ok(!(await page.$eval('#idf-estudo', (element) => element.hidden)), where);
    const split = study.formas['a-partir-de'];
    for (const row of table) {
      const expected = split !== undefined && Number(row.duracao.replace(',', '.')) >= Number(split) ? '2' : '1';
      assert.equal(row.faixa, expected, `${row.duracao} min, ${where}`);
    }
    const storms = await nativeSummaryIntensities(native.files['estudo.html'].toString('utf8'));
    assert.equal(storms.length, study.storms, where);
    for (const storm of storms) {
      const row = table.find((r) => r.duracao === storm.duracao);
      assert.ok(row, `the row of ${storm.duracao} min, ${where}`);
      const heading = Object.keys(row.cells).find((head) => head.replace(/[^\d,]/g, '') === storm.tr.replace(/[^\d,]/g, ''));
      assert.equal(row.cells[heading], storm.intensidade, `T = ${storm.tr}, ${storm.duracao} min, ${where}`);
    }
    // The curves are the module's drawing of the same relation.
    assert.match(await page.$eval('#curvas-idf-estudo img', (img) => img.alt), /tempo de retorno/);
  }
});

test('a flagged set shows the check\'s findings before the study, which then goes on with them', async () => {
  // K = 9763 where the exponents give some 976: a misplaced decimal point.
  const flagged = { municipio: '0', k: '9763', m: '0.21', b: '12', n: '0.83', dt: '5', tr: '10', duracoes: '60',
    metodo: 'huff1', storms: 1 };
  const native = runNativeStudy(flagged);
  assert.equal(native.status, 0, native.err);
  const expected = nativeFindings(native);
  assert.ok(expected.some((finding) => finding.includes('9763')), native.err);
  await fillStudy(flagged);
  await page.click('#calcular-estudo');
  await page.waitForFunction(() => document.body.dataset.estudo === 'conferido', untilItHappens);
  assert.deepEqual(await page.$$eval('#lista-conferencia-estudo li', (items) => items.map((li) => li.textContent)), expected);
  assert.ok(await page.$eval('#quadro-estudo', (element) => element.hidden));
  const found = {};
  for (const width of [1280, 375]) found[width] = await atWidth(width, axeViolations);
  assert.deepEqual(found, { 1280: [], 375: [] });
  // On a phone the study's IDF curves keep their size in a box that scrolls
  // and says so.
  await atWidth(375, () => page.waitForFunction(() => {
    const box = document.getElementById('curvas-idf-estudo');
    return box.scrollWidth > box.clientWidth + 1 && !box.nextElementSibling.hidden;
  }, untilItHappens));
  await page.click('#calcular-estudo-assim');
  await page.waitForFunction(() => document.body.dataset.estudo === 'pronto', untilItHappens);
  assert.deepEqual(await studyDownloads(), Object.keys(native.files));
  for (const [name, bytes] of Object.entries(native.files)) assert.ok((await download(name)).equals(bytes), name);
  // The findings stay in their box, not again among the study's warnings.
  assert.ok(!(await page.$eval('#conferencia-estudo', (element) => element.hidden)));
  assert.ok(!(await textOf('#avisos-estudo')).includes('9763'));
  // --sem-conferencia: no finding, the study made at once.
  await fillStudy({ ...flagged, semConferencia: true });
  assert.equal(nativeFindings(runNativeStudy({ ...flagged, semConferencia: true })).length, 0);
  const quiet = await runStudyAnyway();
  assert.deepEqual(quiet, { findings: [], state: 'pronto' });
  assert.ok(await page.$eval('#conferencia-estudo', (element) => element.hidden));
});

test('a table pasted in the page is fitted as native pluvo-estudo --ajustar fits it, and a malformed one refused alike', async () => {
  // Tubarão's published set (k = 1123.22, m = 0.194, b = 14.685, n = 0.792)
  // worked to two decimals by a short Python script of k·T^m/(t + b)^n, in
  // one range and in two; a table separated by commas alone; and the first
  // with the cell of 60 minutes and 10 years mistyped ten times too large.
  const tables = [
    { text: 'min;2;10;100\n5;121,31;165,77;259,13\n15;87,62;119,73;187,16\n60;42,20;57,66;90,13\n240;15,97;21,82;34,11\n', options: [] },
    { text: 'min,2,10,100\n5,121.31,165.77,259.13\n60,42.20,57.66,90.13\n', options: [] },
    // Two ranges of two durations each: too few to fix b and n.
    { text: 'min;2;10;100\n5;121,31;165,77;259,13\n15;87,62;119,73;187,16\n60;42,20;57,66;90,13\n240;15,97;21,82;34,11\n', options: ['--a-partir-de=30'] },
    { text: 'min;2;10;100\n5;121,31;165,77;259,13\n15;87,62;119,73;187,16\n30;63,38;86,60;135,37\n60;42,20;57,66;90,13\n120;26,45;36,14;56,50\n240;15,97;21,82;34,11\n', options: ['--a-partir-de=60'] },
    // Last, so that its output and its warning stay on show below.
    { text: 'min;2;10;100\n5;121,31;165,77;259,13\n15;87,62;119,73;187,16\n60;42,20;576,6;90,13\n240;15,97;21,82;34,11\n', options: [] },
  ];
  for (const { text, options } of tables) {
    const folder = fs.mkdtempSync(path.join(scratch, 'ajuste-'));
    fs.writeFileSync(path.join(folder, 'tabela.txt'), text);
    const native = childProcess.spawnSync(nativeEstudo, ['--ajustar=tabela.txt', ...options], { cwd: folder });
    await page.$eval('#ajuste-estudo', (details) => { details.open = true; });
    await page.$eval('#tabela-ajuste', (area, value) => { area.value = value; }, text);
    await page.$eval('#a-partir-de', (input, value) => { input.value = value; },
      options.length ? options[0].split('=')[1] : '');
    await page.click('#ajustar-estudo');
    await page.waitForFunction(() => ['pronto', 'recusado', 'falha'].includes(document.body.dataset.ajuste), untilItHappens);
    assert.equal(await page.evaluate(() => document.body.dataset.ajuste), native.status === 0 ? 'pronto' : 'recusado', text);
    assert.equal(await textOf('#resultado-ajuste'), native.stdout.toString('utf8'), text);
    assert.equal(await textOf('#mensagem-ajuste'), native.stderr.toString('utf8'), text);
    if (native.status !== 0) {
      assert.equal(await textOf('#estado-ajuste'), `O ajuste parou com erro (estado de saída ${native.status}): a mensagem está abaixo.`);
    }
  }
  // With a fit and its message shown, axe finds nothing on a desktop or a
  // phone, where the fit's table scrolls in its box and says so.
  const found = {};
  for (const width of [1280, 375]) found[width] = await atWidth(width, axeViolations);
  assert.deepEqual(found, { 1280: [], 375: [] });
  await atWidth(375, () => page.waitForFunction(() => {
    const box = document.getElementById('resultado-ajuste');
    return box.scrollWidth > box.clientWidth + 1 && !box.nextElementSibling.hidden;
  }, untilItHappens));
  await page.$eval('#a-partir-de', (input) => { input.value = ''; });
  await page.$eval('#ajuste-estudo', (details) => { details.open = false; });
});

test('the study\'s methods, their peak and its help are the program\'s', async () => {
  // The methods pluvo-estudo takes, in its order, each with its words.
  const help = childProcess.spawnSync(nativeEstudo, ['--help']).stdout.toString('utf8');
  const methods = await page.$$eval('#metodo option', (options) => options.map((o) => [o.value, o.textContent]));
  assert.deepEqual(methods.map(([value]) => value).sort(), ['blocos', 'chicago', 'huff1', 'huff2', 'huff3', 'huff4']);
  for (const [value, words] of methods) assert.ok(help.includes(value) && help.includes(words), `${value}: ${words}`);
  // The page shows the program's help, whole.
  assert.equal(await textOf('#texto-ajuda-estudo'), help);
  // The peak only for the methods that use it, starting at the default the
  // help gives it.
  for (const [value, usesPeak] of [['huff4', false], ['huff1', false], ['blocos', true], ['chicago', true]]) {
    await page.$eval('#pico', (input) => { input.value = ''; });
    await page.select('#metodo', value);
    assert.equal(await page.$eval('#pico', (input) => !input.hidden), usesPeak, value);
    if (!usesPeak) continue;
    const [, peak] = new RegExp('^ +' + value + ' .*--pico padrão (\\S+)$', 'm').exec(help);
    assert.equal(await page.$eval('#pico', (input) => input.value), peak, value);
  }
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
  // The interval's depth by the outputs' name for it.
  assert.match(await textOf('#lista-avisos'), /as alturas dos intervalos não somarão a precipitação de projeto/);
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
    assert.equal(await textOf('#estado-saida'), status === 0 ? 'O programa terminou sem erro.'
      : `O programa parou com erro (estado de saída ${status}): o relatório está acima.`, label);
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
    assert.match(await textOf('#estado-saida'), /estado de saída 2\)/);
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
  assert.match(await textOf('#estado-saida'), /estado de saída 2\)/);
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

test('a storm of 10^6 steps finishes in the worker and tells its progress by rows', async () => {
  const storm = { ...generic, t: '1000000', dt: '1' };
  await fill(storm);
  // Every text of the run's progress, as the program tells it. Whether the
  // progress box shows goes by the run's time, so it is not asserted here;
  // how long the page's own thread stops is a figure of bench/.
  await page.evaluate(() => {
    const text = document.getElementById('andamento-texto');
    window.textosDeAndamento = [];
    window.observadorDeTexto = new MutationObserver(() => window.textosDeAndamento.push(text.textContent));
    window.observadorDeTexto.observe(text, { childList: true, characterData: true, subtree: true });
  });
  await page.click('#calcular');
  assert.equal(await waitForRun(), 'pronto');
  assert.match(await textOf('#contagem'), /^1000001 linhas/);
  assert.equal(await page.$$eval('#linhas tr', (rows) => rows.length), 21);
  assert.equal(await page.$eval('#andamento', (e) => e.hidden), true);
  // The worker always passes on the last row of each pass, whatever the
  // time: the tables written to the last row, then the figure's pass read
  // to the last.
  const texts = await page.evaluate(() => {
    window.observadorDeTexto.disconnect();
    return window.textosDeAndamento;
  });
  assert.ok(texts.includes('Gravando as tabelas: 100 %'), texts.join(' | '));
  assert.equal(texts.at(-1), 'Desenhando a figura: 100 %', texts.join(' | '));
  const native = runNative(storm, { drawn: true });
  assert.equal(await transcriptOf('saida'), native.out);
  assert.ok((await download('hietograma_pluvo.dat')).equals(native.hyetograph));
  // Asked for, its spreadsheet shows its progress and can be cancelled; the
  // focus goes back to its link.
  await page.click('#baixar-hietograma_pluvo-csv');
  assert.equal(await page.evaluate(() => document.body.dataset.planilha), 'fazendo');
  assert.deepEqual(await page.evaluate(() => ['andamento', 'cancelar'].map((part) =>
    document.getElementById('baixar-hietograma_pluvo-csv-' + part).hidden)), [false, false]);
  await page.click('#baixar-hietograma_pluvo-csv-cancelar');
  await page.waitForFunction(() => document.body.dataset.planilha !== 'fazendo', untilItHappens);
  assert.equal(await page.evaluate(() => document.body.dataset.planilha), 'cancelada');
  assert.match(await textOf('#arquivos'), /hietograma_pluvo\.csv — planilha: cancelada/);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'baixar-hietograma_pluvo-csv');
  // Its spreadsheet, made on request from the files of this run, with the
  // program's count of the rows it has read.
  await watchProgress('hietograma_pluvo.csv');
  assert.ok((await download('hietograma_pluvo.csv')).equals(native.spreadsheet), 'the large spreadsheet byte for byte');
  await expectProgressToTheEnd();
});

test('a long run can be cancelled, and the next one starts a new worker', async () => {
  await fill({ ...generic, t: '20000000', dt: '1' });
  await page.click('#calcular');
  await page.waitForFunction(() => !document.getElementById('andamento').hidden, untilItHappens);
  await page.click('#cancelar');
  assert.equal(await waitForRun(), 'cancelado');
  assert.match(await textOf('#estado-pagina'), /cancelado/);
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await expectSameAsNative(tubarao);
});

// A cancel ends the runs' worker; the spreadsheet of the run on show is made
// in a worker of its own from that run's files, and is still that run's.
test('after a cancelled run, the spreadsheet of the run on show is still its own', async () => {
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  const native = runNative(tubarao, { drawn: true });
  await fill({ ...generic, t: '20000000', dt: '1' });
  await page.click('#calcular');
  await page.waitForFunction(() => !document.getElementById('andamento').hidden, untilItHappens);
  await page.click('#cancelar');
  assert.equal(await waitForRun(), 'cancelado');
  assert.ok((await download('hietograma_pluvo.csv')).equals(native.spreadsheet), 'the spreadsheet of the run on show');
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
  assert.match(await textOf('#estado-saida'), /estado de saída 1\)/);
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await expectSameAsNative(tubarao);
});

// The print is pluvo-grafico's report, made by the module: the same text as
// the native `pluvo-grafico --relatorio` writes, every interval on paper over
// as many A4 pages as it takes, with the page's identity of the storm, in
// the pages the report file takes printed the same way (the two with a
// warning above the figure among them).
const sixtyBySeven = { municipio: '1', T: '25', t: '60', dt: '7' };
const sixtyByNinety = { municipio: '1', T: '25', t: '60', dt: '90' };
for (const storm of [tubarao, sixtyBySeven, sixtyByNinety]) {
  test(`printing ${storm.t} min in steps of ${storm.dt} gives the report with every interval`, async () => {
    await fill(storm);
    const state = await calculate();
    if (state === 'avisos') await page.click('#calcular-assim');
    assert.equal(await waitForRun(), 'pronto');
    await page.waitForFunction(() => document.body.dataset.figura === 'desenhada' &&
      document.body.dataset.relatorio === 'pronto', untilItHappens);

    const folder = fs.mkdtempSync(path.join(scratch, 'relatorio-'));
    childProcess.spawnSync(nativeProgram, [], { cwd: folder, input: consoleLines(storm) });
    const made = childProcess.spawnSync(nativeGrafico, ['--relatorio'], { cwd: folder });
    assert.equal(made.status, 0, made.stderr.toString());
    const nativeHtml = fs.readFileSync(path.join(folder, 'hietograma_pluvo.html'), 'utf8');
    const nativeRows = [...nativeHtml.matchAll(/<tr><td>(.*?)<\/td><td[^>]*>(.*?)<\/td><td[^>]*>(.*?)<\/td><td[^>]*>(.*?)<\/td><\/tr>/g)]
      .map((m) => m.slice(1).join(' '));
    // An interval a row, the last one past the duration when it does not divide it.
    assert.equal(nativeRows.length, Math.ceil(Number(storm.t) / Number(storm.dt)), 'rows of the native report');
    // The module's report is the native one: the same table, cell for cell.
    const pageRows = await page.evaluate(() => [...document.getElementById('relatorio-impresso')
      .shadowRoot.querySelectorAll('table.hietograma tbody tr')]
      .filter((r) => r.cells.length === 4 && r.cells[0].tagName === 'TD')
      .map((r) => [...r.cells].map((c) => c.textContent).join(' ')));
    assert.deepEqual(pageRows, nativeRows);
    // The page's identity reaches the report as the command line's --dado
    // lines: the native report given them has the print's rows of data, the
    // report's own "Duração" once, not the page's too.
    const facts = await page.evaluate(() => [...document.querySelectorAll('#identidade dt')]
      .map((dt) => `--dado=${dt.textContent}=${dt.nextElementSibling.textContent}`));
    assert.ok(facts.some((fact) => fact.startsWith('--dado=Duração=')), facts.join(' '));
    const withFacts = childProcess.spawnSync(nativeGrafico, ['--relatorio', ...facts], { cwd: folder });
    assert.equal(withFacts.status, 0, withFacts.stderr.toString());
    const nativeLabels = [...fs.readFileSync(path.join(folder, 'hietograma_pluvo.html'), 'utf8')
      .matchAll(/<tr><th scope="row">(.*?)<\/th><td>/g)].map((m) => m[1]);
    const printLabels = await page.evaluate(() => [...document.getElementById('relatorio-impresso')
      .shadowRoot.querySelectorAll('table.dados th')].map((th) => th.textContent));
    assert.deepEqual(printLabels, nativeLabels);
    assert.equal(printLabels.filter((label) => label === 'Duração').length, 1);

    const pdf = path.join(scratch, 'impresso.pdf');
    await page.pdf({ path: pdf, format: 'A4', printBackground: true });
    const info = childProcess.execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    const pagesOf = (pdfInfo) => Number(/^Pages:\s+(\d+)$/m.exec(pdfInfo)[1]);
    const reportFile = path.join(folder, 'sem-dados.html');
    fs.writeFileSync(reportFile, nativeHtml);
    const tab = await browser.newPage();
    await tab.goto('file://' + reportFile);
    const reportPdf = path.join(folder, 'relatorio.pdf');
    await tab.pdf({ path: reportPdf, format: 'A4', printBackground: true });
    await tab.close();
    await page.bringToFront();
    assert.equal(pagesOf(info), pagesOf(childProcess.execFileSync('pdfinfo', [reportPdf], { encoding: 'utf8' })),
      'the page prints in the pages of the report file');
    const firstPage = childProcess.execFileSync('pdftotext', ['-f', '1', '-l', '1', pdf, '-'], { encoding: 'utf8' });
    assert.ok(firstPage.includes('Curva de massa adimensional'), 'the whole figure on the first page');
    // Firefox gives the size in whole points.
    assert.match(info, /^Page size:\s+59[56](\.\d*)? x 84[12](\.\d*)? pts \(A4\)$/m);
    const text = childProcess.execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' })
      .replace(/[ \t]+/g, ' ');
    let at = 0;
    for (const row of nativeRows) {
      const found = text.indexOf(row, at);
      assert.ok(found >= 0, `the print holds the row ${row}`);
      at = found + row.length;
    }
    const native = runNative(storm);
    const [intensity, depth] = /sao: +(\S+) +(\S+)/.exec(native.out).slice(1);
    for (const expected of ['Tubarão', '25 anos', 'Intensidade de projeto', intensity, depth,
      'Curva de massa adimensional']) {
      assert.ok(text.includes(expected), `the print shows ${expected}`);
    }
    // The page's identity goes first, each coefficient whole on its line.
    const parts = await page.$$eval('#identidade .junto', (spans) => spans.map((span) => span.textContent));
    assert.equal(parts.length, 4);
    for (const part of parts) assert.ok(text.includes(part), `the print shows ${part} on one line`);
    // Nothing of the form or the console.
    assert.ok(!text.includes('Calcular'), 'no button on paper');
  });
}

// What the browser's accessibility checker finds on the page as it is now.
async function axeViolations() {
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    const outcome = await window.axe.run(document, { resultTypes: ['violations'] });
    return outcome.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return violations;
}

async function atWidth(width, action) {
  await page.setViewport({ width, height: width < 600 ? 667 : 900 });
  try {
    return await action();
  } finally {
    await page.setViewport({ width: 1000, height: 900 });
  }
}

async function reloadPage() {
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.body.dataset.estado === 'pronto' && document.body.dataset.idf === 'pronta',
    untilItHappens);
}

test('axe finds nothing at 1280 px and at 375 px, before a run, with the warnings, after a run, with a study and with its message', async () => {
  await reloadPage();
  const found = {};
  const check = async (moment) => {
    for (const width of [1280, 375]) found[`${moment} at ${width} px`] = await atWidth(width, axeViolations);
  };
  await check('before a run');
  await fill({ ...tubarao, T: '2,5' });
  assert.equal(await calculate(), 'avisos');
  await check('with the warnings');
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await page.waitForFunction(() => document.body.dataset.figura === 'desenhada', untilItHappens);
  await check('after a run');
  await fillStudy(studies[1]);
  await page.$eval('#ajuda-estudo', (details) => { details.open = true; });
  assert.equal(await runStudy(), 'pronto');
  await check('with a study and its help');
  await page.$eval('#ajuda-estudo', (details) => { details.open = false; });
  await fillStudy({ ...studies[1], tr: '2 x' });
  assert.equal(await runStudy(), 'recusado');
  await check('with a refused study');
  for (const [moment, violations] of Object.entries(found)) assert.deepEqual(violations, [], moment);
});

// On a phone the figure and the IDF curves are drawn near their own size
// (their words as large as there), in boxes that scroll, and every box that
// scrolls sideways is a box that says so below it; the IDF table's caption is
// all in view.
async function expectReadableOnAPhone(width) {
  await afterLayout();
  const seen = await page.evaluate(() => {
    const scale = (element, ownWidth) => element.getBoundingClientRect().width / ownWidth;
    const figure = document.getElementById('figura');
    const curves = document.querySelector('#idf-curvas svg');
    const caption = document.querySelector('#tabela-idf caption').getBoundingClientRect();
    return {
      figure: scale(figure, figure.naturalWidth),
      curves: scale(curves, curves.viewBox.baseVal.width),
      caption: [Math.floor(caption.left), Math.ceil(caption.right)],
      boxes: [...document.querySelectorAll('.rolagem')].filter((box) => box.clientWidth > 0 && box.checkVisibility()).map((box) => ({
        box: box.id || box.getAttribute('aria-label') || box.getAttribute('aria-labelledby') || box.firstElementChild.id,
        scrolls: box.scrollWidth > box.clientWidth + 1,
        says: box.nextElementSibling.classList.contains('dica-rolagem') && !box.nextElementSibling.hidden &&
          box.nextElementSibling.getBoundingClientRect().height > 0,
      })),
      // Whatever scrolls sideways on the page, box or not.
      scrolling: [...document.querySelectorAll('body *')].filter((element) =>
        /auto|scroll/.test(getComputedStyle(element).overflowX) && element.scrollWidth > element.clientWidth + 1)
        .map((element) => ({ id: element.id || element.getAttribute('aria-label'), box: element.classList.contains('rolagem') })),
    };
  });
  const where = `${width} px: ${JSON.stringify(seen)}`;
  assert.ok(seen.figure >= 0.8 && seen.curves >= 0.8, where);
  assert.ok(seen.caption[0] >= 0 && seen.caption[1] <= width, where);
  assert.deepEqual(seen.boxes.filter((b) => b.scrolls).map((b) => b.box).sort(),
    ['Tabela IDF', 'abrir-figura', 'idf-curvas', 'quadro-relatorio', 'transcricao'], where);
  seen.boxes.forEach((b) => assert.equal(b.says, b.scrolls, where));
  assert.deepEqual(seen.scrolling.filter((element) => !element.box), [], where);
}

test('on a phone and at 320 px: no sideways scroll, the table scrolls in its own box, the figure opens full size', async () => {
  const layout = () => page.evaluate(() => {
    const storm = [...document.querySelectorAll('fieldset')].find((f) => /Chuva de projeto/.test(f.textContent));
    return { page: document.documentElement.scrollWidth, view: window.innerWidth,
      stormRight: Math.ceil(storm.getBoundingClientRect().right) };
  });
  for (const width of [375, 320]) {
    await atWidth(width, async () => {
      await reloadPage();
      const before = await layout();
      assert.ok(before.page <= before.view && before.stormRight <= before.view, `${width} px before a run: ${JSON.stringify(before)}`);
      await fill(tubarao);
      assert.equal(await calculate(), 'pronto');
      await page.waitForFunction(() => document.body.dataset.figura === 'desenhada', untilItHappens);
      const after = await layout();
      assert.ok(after.page <= after.view, `${width} px after a run: ${JSON.stringify(after)}`);
      const box = await page.$eval('#quadro-relatorio table', (table) => {
        const frame = table.parentElement;
        return { overflow: getComputedStyle(frame).overflowX, inside: frame.clientWidth, table: table.scrollWidth,
          right: frame.getBoundingClientRect().right };
      });
      assert.equal(box.overflow, 'auto');
      assert.ok(box.table > box.inside && box.right <= width, `the table in its box: ${JSON.stringify(box)}`);
      await page.waitForFunction(() => document.body.dataset.idf === 'pronta', untilItHappens);
      await expectReadableOnAPhone(width);
      // The IDF formula, in the header and over the IDF table, on one line:
      // every letter of it from "i =" to "(t + b)" at one height.
      const formulaLines = await page.evaluate(() => ['header p', '#idf-legenda'].map((selector) => {
        const element = document.querySelector(selector);
        const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
        const letters = [];
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          for (let i = 0; i < node.length; ++i) letters.push([node, i]);
        }
        const text = letters.map(([node, i]) => node.data[i]).join('');
        const start = text.indexOf('i = k');
        const end = text.indexOf('(t + b)', start) + '(t + b)'.length;
        const boxes = [];
        for (const [node, i] of letters.slice(start, end)) {
          if (/\s/.test(node.data[i])) continue;
          const range = document.createRange();
          range.setStart(node, i);
          range.setEnd(node, i + 1);
          boxes.push(range.getBoundingClientRect());
        }
        // A letter starts a line when it stands below all of the line before;
        // an exponent stands higher than its letter, on the same line.
        boxes.sort((a, b) => a.top - b.top);
        let lines = 0;
        let bottom = -Infinity;
        for (const box of boxes) {
          if (box.top >= bottom - 1) ++lines;
          bottom = box.top >= bottom - 1 ? box.bottom : Math.max(bottom, box.bottom);
        }
        return start >= 0 && end > start ? lines : -1;
      }));
      assert.deepEqual(formulaLines, [1, 1], `${width} px: the formula's lines in the header and over the IDF table`);
      // The study's help keeps its columns and scrolls in its box once
      // opened, saying so; closed, it says nothing.
      const helpHint = (shown) => page.waitForFunction((expected) =>
        document.querySelector('#texto-ajuda-estudo + .dica-rolagem').hidden === !expected, untilItHappens, shown);
      await page.$eval('#ajuda-estudo', (details) => { details.open = true; });
      await helpHint(true);
      await page.$eval('#ajuda-estudo', (details) => { details.open = false; });
      await helpHint(false);
    });
  }
  // On a desktop nothing scrolls sideways, and no box says it does.
  await afterLayout();
  assert.deepEqual(await page.$$eval('.dica-rolagem', (hints) => hints.filter((p) => !p.hidden).length), 0);
  const [href, src, target] = await page.$eval('#abrir-figura', (a) => [a.href, a.querySelector('img').src, a.target]);
  assert.match(href, /^blob:/);
  assert.equal(href, src);
  assert.equal(target, '_blank');
  // A tap opens the figure alone, at its own size.
  const widthMm = /<svg [^>]*width="([\d.]+mm)"/.exec((await download('hietograma_pluvo.svg')).toString('utf8'))[1];
  const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
  await page.click('#figura');
  const tab = await (await opened).page();
  await tab.waitForFunction(() => document.documentElement && document.documentElement.localName === 'svg' &&
    document.readyState === 'complete', untilItHappens);
  assert.equal(tab.url(), href);
  assert.deepEqual(await tab.evaluate(() => [document.documentElement.getAttribute('width'),
    document.documentElement.getBoundingClientRect().width > 600]), [widthMm, true]);
  await tab.close();
  await page.bringToFront();
});

test('the focus goes to the result or stays on a control, and the live region says what happened', async () => {
  await reloadPage();
  const focused = () => page.evaluate(() => document.activeElement.id);
  const said = () => page.$eval('#estado-pagina', (e) => [e.getAttribute('role'), e.textContent]);
  // From the keyboard: Enter in a field.
  await fill(tubarao);
  await page.focus('#intervalo');
  await page.keyboard.press('Enter');
  assert.equal(await waitForRun(), 'pronto');
  assert.equal(await focused(), 'titulo-resultado');
  const [role, text] = await said();
  assert.equal(role, 'status');
  assert.match(text, /^Calculado em \d+ ms\.$/);

  await fill({ ...tubarao, T: '2,5' });
  assert.equal(await calculate(), 'avisos');
  assert.equal(await focused(), 'calcular-assim');
  await page.click('#calcular-assim');
  assert.equal(await waitForRun(), 'pronto');
  assert.equal(await focused(), 'titulo-resultado');

  // The program's failure is said, not a success.
  await fill({ ...tubarao, T: 'x' });
  assert.equal(await calculate(), 'avisos');
  await page.click('#calcular-assim');
  assert.equal(await waitForRun(), 'pronto');
  assert.equal(await focused(), 'titulo-resultado');
  assert.match((await said())[1], /^O programa falhou em \d+ ms \(estado de saída 2\): o relatório está no console\.$/);

  // While a long run goes, the result on show is marked as the last one;
  // cancelled, the focus is on Calcular.
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await fill({ ...generic, t: '20000000', dt: '1' });
  await page.click('#calcular');
  await page.waitForFunction(() => !document.getElementById('andamento').hidden, untilItHappens);
  assert.deepEqual(await page.evaluate(() => [document.getElementById('resultado').classList.contains('anterior'),
    document.getElementById('aviso-anterior').hidden, document.getElementById('aviso-anterior').textContent]),
  [true, false, 'Resultado anterior: um novo cálculo está em andamento.']);
  assert.equal(await focused(), 'calcular');
  await page.click('#cancelar');
  assert.equal(await waitForRun(), 'cancelado');
  assert.equal(await focused(), 'calcular');
  assert.equal((await said())[1], 'Cálculo cancelado.');
  assert.equal(await textOf('#aviso-anterior'), 'Resultado anterior: o cálculo novo foi cancelado.');
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  assert.equal(await page.$eval('#aviso-anterior', (e) => e.hidden), true);
});

test('the title and the name given reach pluvo-grafico and name the downloads', async () => {
  const storm = { ...tubarao, titulo: 'Galeria da rua 3 — Tubarão, T = 25 anos', nome: 'galeria_3' };
  await fill(storm);
  assert.equal(await calculate(), 'pronto');
  const native = await expectSameAsNative(storm, { drawn: true, workbook: true });
  assert.deepEqual(await page.$$eval('#arquivos li a', (links) => links.map((a) => a.textContent)),
    ['pluvo.dat', 'hietograma_pluvo.dat', 'galeria_3.csv', 'galeria_3.xlsx', 'galeria_3.svg', 'galeria_3.png', 'galeria_3_swmm.txt']);
  const svg = await download('galeria_3.svg');
  assert.ok(svg.equals(native.figure), 'galeria_3.svg byte for byte');
  assert.ok(svg.toString('utf8').includes('Galeria da rua 3 — Tubarão, T = 25 anos'));
  assert.ok((await download('galeria_3.csv')).equals(native.spreadsheet), 'galeria_3.csv byte for byte');
  assert.ok((await download('galeria_3.xlsx')).equals(native.workbook), 'galeria_3.xlsx byte for byte');
  assert.ok((await download('galeria_3_swmm.txt')).equals(native.swmm), 'galeria_3_swmm.txt byte for byte');
  // The PNG's name is the module's too; its bytes open with PNG's signature.
  assert.deepEqual([...(await download('galeria_3.png')).subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  // An empty title: the storm's place, T and duration as the page knows them
  // (written by hand), said beside the field; pluvo-grafico's own title
  // stays its command line's default.
  for (const [storm, title] of [[{ municipio: '2', T: '2.5', t: '60', dt: '10' }, 'Florianópolis: T = 2,5 anos, 60 min'],
    [generic, 'Chuva de projeto: T = 50 anos, 90 min']]) {
    await fill(storm);
    assert.equal(await calculate(), 'pronto');
    const drawn = (await download('hietograma_pluvo.svg')).toString('utf8');
    assert.ok(drawn.includes('<title>' + title + '</title>'), title);
    assert.equal(await textOf('#nota-titulo'), 'Vazio, o título da figura e do relatório diz o município, o tempo de\n      ' +
      'retorno e a duração da chuva: neste cálculo, «' + title + '».');
    assert.ok((await download('hietograma_pluvo.svg')).equals(runNative({ ...storm, tituloDaPagina: title }, { drawn: true }).figure));
  }
  await fill(storm);
  assert.equal(await calculate(), 'pronto');
  assert.equal(await textOf('#titulo-padrao'), '', 'a title typed: nothing said of the default');
  // A name the program refuses: its own words, and no figure.
  await fill({ ...tubarao, nome: 'obra/galeria' });
  assert.equal(await calculate(), 'pronto');
  assert.match(await textOf('#falha-figura'), /o nome dos resultados 'obra\/galeria' deve ser um nome de arquivo/);
  assert.equal(await page.$eval('#quadro-figura', (e) => e.hidden), true);
});

// A file name holds 255 bytes, and "_swmm.txt" is the longest ending: the
// native program takes a name of 255 - 9 = 246 bytes. A browser saves a
// download under its name and ".crdownload" (Chromium: nothing is saved when
// that is too long) or ".part" (Firefox: saved under a cut name) until it is
// complete, so the page takes 246 - 11 = 235 (worked by hand), each "ã" two.
// One byte more is refused beside the field before any run; the longest
// names every download, the native program's bytes under the native names.
test('the name field takes what a browser can save, says so, and refuses a longer name', async () => {
  assert.match(await textOf('#limite-nome'), /^Até 235 bytes \(um acento conta dois\): o pluvo-grafico aceita até 246,/);
  const longest = 'ã'.repeat(117) + 'a';
  await fill({ ...tubarao, nome: 'ã' + longest });
  assert.equal(await page.$eval('#erro-nome', (e) => e.hidden), false, 'said as it is typed');
  await page.click('#calcular');
  assert.match(await textOf('#estado-pagina'), /Não calculado: o nome dos arquivos é longo demais/);
  assert.equal(await textOf('#erro-nome'),
    'O nome dos arquivos tem 237 bytes; cabem até 235 (um acento conta dois). Encurte o nome para calcular.');
  assert.equal(await page.$eval('#nome', (e) => e.getAttribute('aria-invalid')), 'true');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'nome');
  assert.equal(await page.evaluate(() => document.body.dataset.estado), 'pronto', 'no run started');

  const storm = { ...tubarao, nome: longest };
  await fill(storm);
  assert.equal(await page.$eval('#erro-nome', (e) => e.hidden), true);
  assert.equal(await page.$eval('#nome', (e) => e.hasAttribute('aria-invalid')), false);
  assert.equal(await calculate(), 'pronto');
  const native = runNative(storm, { drawn: true });
  assert.ok((await download(longest + '.svg')).equals(native.figure), 'the figure byte for byte');
  assert.ok((await download(longest + '_swmm.txt')).equals(native.swmm), 'the SWMM block byte for byte');
  assert.ok(decodePng(await download(longest + '.png')).width > 0, 'the PNG under the longest name');
});

test('the figure as a PNG at 300 dpi, drawn by the browser from the SVG', async () => {
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  const svg = (await download('hietograma_pluvo.svg')).toString('utf8');
  const [, widthMm, heightMm] = /<svg [^>]*width="([\d.]+)mm" height="([\d.]+)mm"/.exec(svg).map(Number);
  const png = await download('hietograma_pluvo.png');
  assert.match(await textOf('#arquivos'), /hietograma_pluvo\.png — figura em PNG a 300 dpi \(\d+,\d [kM]B\)/);
  // 300 dpi over 0.0254 m an inch: 11811.02 pixels a metre, rounded.
  assert.deepEqual(pngResolution(png), { x: 11811, y: 11811, unit: 1 });
  const image = decodePng(png);
  assert.deepEqual([image.width, image.height], [Math.round(widthMm / 25.4 * 300), Math.round(heightMm / 25.4 * 300)]);
  // The figure's own colours over a good part of it, on white.
  const colours = [...new Set([...svg.matchAll(/(?:fill|stroke)="#([0-9a-fA-F]{6})"/g)].map((m) => m[1].toLowerCase()))]
    .map((hex) => [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16)))
    .filter(([r, g, b]) => Math.max(r, g, b) - Math.min(r, g, b) > 60);
  let coloured = 0;
  let white = 0;
  for (let i = 0; i < image.width * image.height; ++i) {
    const [r, g, b, a] = image.rgba.subarray(i * 4, i * 4 + 4);
    assert.ok(a === 255 || i % 997 !== 0, 'an opaque picture');
    if (r === 255 && g === 255 && b === 255) ++white;
    else if (colours.some(([cr, cg, cb]) => Math.abs(r - cr) < 8 && Math.abs(g - cg) < 8 && Math.abs(b - cb) < 8)) ++coloured;
  }
  const pixels = image.width * image.height;
  assert.ok(coloured > pixels * 0.01, `pixels in the figure's colours: ${coloured} of ${pixels}`);
  assert.ok(white > pixels * 0.3, `white pixels: ${white} of ${pixels}`);
});

// The PNG's size is the one handed in with the figure, whatever the SVG's
// root says: 50 mm by 30 mm at 300 dpi are 50 / 25.4 * 300 = 590.55 and
// 30 / 25.4 * 300 = 354.33 pixels (by hand), from a root stating 10 mm by
// 10 mm, and from one that states no size at all.
test('the figure as a PNG at the size handed in with it, never read back from the SVG', async () => {
  const roots = ['width="10mm" height="10mm" viewBox="0 0 10 10"', 'viewBox="0 0 10 10"'];
  for (const root of roots) {
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" ${root}><rect width="10" height="10" fill="#1f77b4"/></svg>`;
    const png = Buffer.from(await page.evaluate(async (text) =>
      Array.from(await pluvoFiguraPng(new TextEncoder().encode(text), { largura: 50, altura: 30 })), svg));
    const image = decodePng(png);
    assert.deepEqual([image.width, image.height], [591, 354], root);
    assert.deepEqual(pngResolution(png), { x: 11811, y: 11811, unit: 1 }, root);
  }
});

// What a click on a "Copiar tabela" button puts on the clipboard, as the
// copy event hands it out.
async function copyBy(selector) {
  await page.evaluate(() => {
    window.copiado = null;
    window.addEventListener('copy', (event) => {
      window.copiado = { html: event.clipboardData.getData('text/html'), text: event.clipboardData.getData('text/plain') };
    }, { once: true });
  });
  await page.click(selector);
  const copied = await page.evaluate(() => window.copiado);
  assert.ok(copied, `the copy event of ${selector} went out`);
  return copied;
}

test('"Copiar tabela" by the result copies the report\'s table of intervals, the native report\'s cell for cell', async () => {
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await page.waitForFunction(() => document.body.dataset.relatorio === 'pronto', untilItHappens);
  const folder = fs.mkdtempSync(path.join(scratch, 'copia-'));
  childProcess.spawnSync(nativeProgram, [], { cwd: folder, input: consoleLines(tubarao) });
  const made = childProcess.spawnSync(nativeGrafico, ['--relatorio'], { cwd: folder });
  assert.equal(made.status, 0, made.stderr.toString());
  const nativeTable = /<table class="hietograma">[\s\S]*?<\/table>/.exec(
    fs.readFileSync(path.join(folder, 'hietograma_pluvo.html'), 'utf8'))[0];

  const copied = await copyBy('#copiar-relatorio');
  // The tables read by the browser's parser: each row's cells, tag and text;
  // the one on the page where the result is shown too.
  const onPage = await page.$eval('#quadro-relatorio table', (table) => table.outerHTML);
  const [copiedTable, native, shown] = await page.evaluate((...tables) => tables.map((html) => {
    const table = new DOMParser().parseFromString(html, 'text/html').querySelector('table');
    return { caption: table.caption ? table.caption.textContent : null,
      rows: [...table.rows].map((tr) => [...tr.cells].map((c) => [c.tagName, c.textContent.trim()])) };
  }), copied.html, nativeTable, onPage);
  assert.deepEqual(shown, native, 'the result\'s table is the report\'s');
  const intervals = Number(tubarao.t) / Number(tubarao.dt);
  assert.equal(native.rows.length, intervals + 2, 'the native report: a header, the intervals and the total');
  assert.deepEqual(copiedTable, native);
  // As text: a line per row, cells between tabs, from the interval 0–5 to the total.
  const lines = copied.text.split('\r\n');
  assert.equal(lines.pop(), '');
  assert.deepEqual(lines, native.rows.map((cells) => cells.map(([, text]) => text).join('\t')));
  assert.ok(lines[1].startsWith('0–5\t') && lines.at(-1).startsWith('Total\t'), lines.join('\n'));
  assert.match(await textOf('#copiar-relatorio-estado'), new RegExp(`^Tabela copiada \\(${intervals + 2} linhas`));
  // Two such buttons: each says which table it copies.
  const names = await page.$$eval('button', (buttons) => buttons.filter((b) => b.textContent === 'Copiar tabela')
    .map((b) => b.getAttribute('aria-label')));
  assert.deepEqual(names, ['Copiar tabela do hietograma', 'Copiar tabela IDF']);

  // A result with no report (pluvo-grafico refused the name) has nothing to copy.
  await fill({ ...tubarao, nome: 'obra/galeria' });
  assert.equal(await calculate(), 'pronto');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('quadro-tabela').hidden,
    document.getElementById('copiar-relatorio').disabled, document.getElementById('quadro-relatorio').hidden,
    document.getElementById('sem-tabela').hidden, document.getElementById('texto-exato').open]), [false, true, true, false, true]);
  await fill(tubarao);
  assert.equal(await calculate(), 'pronto');
  await page.waitForFunction(() => !document.getElementById('copiar-relatorio').disabled, untilItHappens);
});

test('the IDF table holds the console\'s intensity to the last digit, draws its curves and copies as a table', async () => {
  // The cell shown, worked by hand from the console's 17 digits: two
  // decimals, a tie to even (1234567.125 is one), the digits grouped by a
  // narrow no-break space from five on; its exact text is the console's.
  const flat = { m: '0', b: '0', n: '0' };  // i = k whatever T and t
  for (const [storm, shownByHand] of [[tubarao, '43,18'], [generic, '73,43'],
    [{ ...generic, ...flat, k: '1234567.125' }, '1\u202F234\u202F567,12'],
    [{ ...generic, ...flat, k: '0.0123456' }, '0,01']]) {
    await fill(storm);
    await page.waitForFunction(() => document.body.dataset.idf === 'pronta', untilItHappens);
    const native = runNative(storm);
    const intensity = /sao: +(\S+)/.exec(native.out)[1];
    const [exact, shown] = await page.$eval(`#idf-linhas td[data-tempo="${storm.T}"][data-duracao="${storm.t}"]`,
      (td) => [td.dataset.exato, td.textContent]);
    assert.equal(exact, intensity, `T = ${storm.T}, t = ${storm.t}`);
    assert.equal(shown, shownByHand, `T = ${storm.T}, t = ${storm.t}`);
  }
  const shape = await page.evaluate(() => [...document.querySelectorAll('#tabela-idf tr')].map((tr) => tr.cells.length));
  assert.deepEqual(shape, Array(17).fill(7));
  const curves = await page.$$eval('#idf-curvas polyline', (lines) => lines.map((l) => l.getAttribute('points').split(' ').length));
  assert.deepEqual(curves, Array(6).fill(16));
  // Headroom: no curve runs along the frame, at its top or its bottom.
  const clearance = await page.$eval('#idf-curvas svg', (svg) => {
    const frame = [...svg.querySelectorAll('rect')].find((r) => r.getAttribute('fill') === 'none');
    const top = Number(frame.getAttribute('y'));
    const bottom = top + Number(frame.getAttribute('height'));
    const ys = [...svg.querySelectorAll('polyline')]
      .flatMap((line) => line.getAttribute('points').split(' ').map((point) => Number(point.split(',')[1])));
    return [Math.min(...ys) - top, bottom - Math.max(...ys)];
  });
  assert.ok(clearance.every((gap) => gap >= 8), `the curves' clearance from the frame: ${clearance}`);

  const copied = await copyBy('#copiar-idf');
  const rows = copied.text.split('\r\n');
  assert.equal(rows[0], 't (min)\tT = 2 anos\tT = 5 anos\tT = 10 anos\tT = 25 anos\tT = 50 anos\tT = 100 anos');
  const shownRows = await page.$$eval('#tabela-idf tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent).join('\t')));
  assert.deepEqual(rows.slice(1, -1), shownRows);
  assert.equal(rows.at(-1), '');
  assert.equal((copied.html.match(/<tr>/g) || []).length, 17);
  assert.match(copied.html, /^<table border="1"><caption>Intensidade \(mm\/h\)/);
  assert.match(await textOf('#copiar-idf-estado'), /^Tabela copiada \(17 linhas/);
  // Typed coefficients are what the program reads from their line: a comma
  // shifts them, a missing one leaves no table, and says so.
  await fill({ ...generic, k: '1500,5' });
  await page.waitForFunction(() => document.body.dataset.idf === 'pronta', untilItHappens);
  assert.match(await textOf('#idf-legenda'), /com k = 1500, m = 5, b = 0\.21, n = 12 \(como o programa os lê\)/);
  await fill({ ...generic, k: '' });
  await page.waitForFunction(() => document.body.dataset.idf === 'sem-coeficientes', untilItHappens);
  assert.match(await textOf('#idf-legenda'), /o programa não lê n: a tabela IDF espera os quatro coeficientes/);
  assert.equal(await page.$eval('#tabela-idf', (t) => t.hidden), true);
  // A line the program cannot read gets the console's own report, which
  // names the coefficients' statement, 37 (the reference's table of lines).
  await fill({ ...generic, k: 'x' });
  await page.waitForFunction(() => document.body.dataset.idf === 'sem-coeficientes', untilItHappens);
  assert.match(await textOf('#idf-legenda'), /Os coeficientes não são lidos pelo programa: At line 37 of file pluvo /);
});

test('the menu offers the console\'s choices, and the IDF curves\' marks are written as the figures write numbers', async () => {
  // The console's own menu line, from the native program: its choices and
  // names are the page's, the names as a text in Portuguese writes them.
  const menu = /IDF do municipio de: (.*) \(/.exec(runNative(tubarao).out)[1].split('; ')
    .map((choice) => /^(\d+) - (.*)$/.exec(choice).slice(1));
  const shown = await page.$$eval('#municipio option', (options) => options.map((o) => [o.value, o.textContent]));
  assert.deepEqual(shown.map(([value]) => value), menu.map(([choice]) => choice));
  const plain = (name) => name.normalize('NFD').replace(/\p{M}/gu, '');
  assert.deepEqual(shown.slice(1).map(([, name]) => plain(name)), menu.slice(1).map(([, name]) => name));
  // A flat relation (i = k for every T and t) spans k/2 to 2k; its marks are
  // 1, 2 and 5 times a power of ten inside, worked by hand, with the digits
  // grouped by a narrow no-break space from five on, as the table's cells.
  const flat = { m: '0', b: '0', n: '0' };
  for (const [k, marks] of [['1234567.125', ['1\u202F000\u202F000', '2\u202F000\u202F000']],
    ['0.0123456', ['0,01', '0,02']], ['30', ['20', '50']]]) {
    await fill({ ...generic, ...flat, k });
    await page.waitForFunction(() => document.body.dataset.idf === 'pronta', untilItHappens);
    const labels = await page.$$eval('#idf-curvas text[text-anchor="end"]', (texts) => texts.map((t) => t.textContent));
    assert.deepEqual(labels, marks, `k = ${k}`);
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
