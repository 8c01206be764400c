// The report of `pluvo-grafico --relatorio`, printed to A4 by Debian's
// chromium and firefox-esr (WebDriver BiDi) through puppeteer-core: every
// interval on paper, the table's header on every page it runs over, each of
// its headings on one line; and nothing for axe to find in it, moderate
// findings included.
//
//   node relatorio_test.js NATIVE_PLUVO NATIVE_PLUVO_GRAFICO
'use strict';
const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const [nativeProgram, nativeGrafico] = process.argv.slice(2).map((p) => path.resolve(p));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pluvo-relatorio-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

const browsers = [
  { name: 'Chromium', options: { executablePath: process.env.PLUVO_CHROMIUM || '/usr/bin/chromium',
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [] } },
  { name: 'Firefox', options: { browser: 'firefox', protocol: 'webDriverBiDi',
    executablePath: process.env.PLUVO_FIREFOX || '/usr/bin/firefox-esr' } },
];

const storms = [
  { name: 'Tubarão, 25 years, 120 minutes in steps of 5', answers: '1\n25\n120\n5\n0\n' },
  { name: 'Tubarão, 25 years, 60 minutes in steps of 7', answers: '1\n25\n60\n7\n0\n' },
  { name: 'Florianópolis, 10 years, 1440 minutes in steps of 1', answers: '2\n10\n1440\n1\n0\n', long: true },
];
// One interval past the duration: the warning, and a count of one.
const oneInterval = { name: 'Tubarão, 25 years, 60 minutes in one step of 90', answers: '1\n25\n60\n90\n0\n' };

// The storm's report, and its rows as the four texts of their cells.
function nativeReport(storm, facts = []) {
  const folder = fs.mkdtempSync(path.join(scratch, 'nativo-'));
  const run = childProcess.spawnSync(nativeProgram, [], { cwd: folder, input: storm.answers });
  assert.equal(run.status, 0, run.stderr.toString());
  const made = childProcess.spawnSync(nativeGrafico, ['--relatorio', ...facts], { cwd: folder });
  assert.equal(made.status, 0, made.stderr.toString());
  const file = path.join(folder, 'hietograma_pluvo.html');
  const html = fs.readFileSync(file, 'utf8');
  const rows = [...html.matchAll(/<tr><td>(.*?)<\/td><td[^>]*>(.*?)<\/td><td[^>]*>(.*?)<\/td><td[^>]*>(.*?)<\/td><\/tr>/g)]
    .map((m) => m.slice(1).join(' '));
  return { folder, file, rows };
}

for (const browser of browsers) {
  test(`${browser.name} prints every interval of the report on A4`, async () => {
    const launched = await puppeteer.launch(Object.assign({ headless: true }, browser.options));
    try {
      for (const storm of storms) {
        const report = nativeReport(storm);
        const page = await launched.newPage();
        await page.goto('file://' + report.file);
        const pdf = path.join(report.folder, 'relatorio.pdf');
        await page.pdf({ path: pdf, format: 'A4' });
        await page.close();
        const info = childProcess.execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
        assert.match(info, /^Page size:\s+59[56](\.\d*)? x 84[12](\.\d*)? pts \(A4\)$/m, storm.name);
        const pages = Number(/^Pages:\s+(\d+)$/m.exec(info)[1]);
        const text = childProcess.execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' })
          .replace(/[ \t]+/g, ' ');
        // Each heading of the table whole on its line.
        for (const heading of ['Intervalo (min)', 'Intensidade (mm/h)']) {
          assert.ok(text.includes(heading), `${storm.name}: the heading ${heading} on one line`);
        }
        let at = 0;
        for (const row of report.rows) {
          const found = text.indexOf(row, at);
          assert.ok(found >= 0, `${storm.name}: the print holds the row ${row}`);
          at = found + row.length;
        }
        if (storm.long) {
          assert.equal(report.rows.length, 400);
          assert.ok(text.includes('1040 intervalos omitidos aqui'), storm.name);
          // The header on every page the table runs over: each page with a
          // row of intervals has it.
          let pagesWithRows = 0;
          for (let number = 1; number <= pages; ++number) {
            const onPage = childProcess.execFileSync('pdftotext',
              ['-layout', '-f', String(number), '-l', String(number), pdf, '-'], { encoding: 'utf8' });
            if (!/^\s*\d+–\d+\s/m.test(onPage)) continue;
            ++pagesWithRows;
            assert.match(onPage, /Intervalo \(min\)\s+Altura do intervalo/, `${storm.name}: page ${number}'s header`);
          }
          assert.ok(pagesWithRows >= 7, `${pagesWithRows} pages of rows`);
        }
      }
    } finally {
      await launched.close();
    }
  });
}

// The facts the page gives the report of a Tubarão storm, as its lines of
// identity read (five rows more in the data beside the headline).
const pageFacts = (storm) => ['--dado=Município=Tubarão (Back, 2002)',
  '--dado=Coeficientes=k = 1123.22, m = 0.19, b = 14.685, n = 0.743',
  '--dado=Tempo de retorno=25 anos', `--dado=Duração=${storm.duration} min`,
  `--dado=Intervalo=${storm.step} min`];

// The first page holds the storm, its data, a warning and the whole figure,
// whose last heading is its mass curve's; the table is on the second page.
for (const browser of browsers) {
  test(`${browser.name} prints the figure on the first page, with a warning and the page's facts`, async () => {
    const launched = await puppeteer.launch(Object.assign({ headless: true }, browser.options));
    try {
      for (const storm of [{ ...storms[1], duration: 60, step: 7 }, { ...oneInterval, duration: 60, step: 90 }]) {
        for (const facts of [[], pageFacts(storm)]) {
          const label = `${storm.name}, ${facts.length} facts`;
          const report = nativeReport(storm, facts);
          const page = await launched.newPage();
          await page.goto('file://' + report.file);
          const pdf = path.join(report.folder, 'relatorio.pdf');
          await page.pdf({ path: pdf, format: 'A4' });
          await page.close();
          const onPage = (number) => childProcess.execFileSync('pdftotext',
            ['-layout', '-f', String(number), '-l', String(number), pdf, '-'], { encoding: 'utf8' });
          const first = onPage(1);
          assert.ok(first.includes('Intensidade de projeto') && first.includes('Curva de massa adimensional'),
            `${label}: page 1 holds the headline and the whole figure\n${first}`);
          assert.ok(!first.includes('Intervalo (min)'), `${label}: the table not on page 1`);
          assert.match(onPage(2), /\n\s*Hietograma de projeto: \d+ intervalos?\n\s*Intervalo \(min\)/,
            `${label}: page 2 holds the table`);
          const info = childProcess.execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
          assert.equal(Number(/^Pages:\s+(\d+)$/m.exec(info)[1]), 2, label);
        }
      }
    } finally {
      await launched.close();
    }
  });
}

test('axe finds nothing in the report, with a warning or without', async () => {
  const launched = await puppeteer.launch(Object.assign({ headless: true }, browsers[0].options));
  try {
    const found = {};
    for (const storm of [...storms, oneInterval]) {
      const report = nativeReport(storm);
      const page = await launched.newPage();
      await page.goto('file://' + report.file);
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async () => {
        const outcome = await window.axe.run(document, { resultTypes: ['violations'] });
        return outcome.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      });
      await page.close();
      if (violations.length > 0) found[storm.name] = violations;
    }
    assert.deepEqual(found, {});
  } finally {
    await launched.close();
  }
});
