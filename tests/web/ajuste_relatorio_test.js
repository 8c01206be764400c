// The fit's report, `pluvo-estudo --ajustar=TABELA --relatorio`, printed to
// A4 by Debian's chromium through puppeteer-core: on paper, every row of the
// printed table and of the fitted one, in order; and axe-core finds nothing
// on the document.
//
//   node ajuste_relatorio_test.js NATIVE_PLUVO_ESTUDO
'use strict';
const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { chromiumLaunchOptions, axeSource } = require('./navegador');

const [estudo] = process.argv.slice(2).map((p) => path.resolve(p));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pluvo-ajuste-relatorio-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

// Tubarão's set to two decimals (Python 3:
// '%.2f' % (1123.22 * T**0.194 / (t + 14.685)**0.792)).
const table = 'min;2;10;100\n5;121,31;165,77;259,13\n10;101,40;138,57;216,60\n30;63,38;86,60;135,37\n' +
  '60;42,20;57,66;90,13\n240;15,97;21,82;34,11\n1440;4,02;5,49;8,58\n';

function text(html) {
  return html.replace(/<[^>]*>/g, '').replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>')
    .replace(/\s+/g, ' ').trim();
}

// Each table's rows as the texts of their cells, read from the document.
function tablesOf(html) {
  return [...html.matchAll(/<table class="ajuste">(.*?)<\/table>/gs)].map((m) => ({
    caption: text(/<caption>(.*?)<\/caption>/s.exec(m[1])[1]),
    rows: [...m[1].matchAll(/<tr><th scope="row">.*?<\/tr>/gs)]
      .map((row) => [...row[0].matchAll(/<t[hd][^>]*>(.*?)<\/t[hd]>/gs)].map((cell) => text(cell[1])).join(' ')),
  }));
}

test('Chromium prints the fit with every row of its tables, and axe finds nothing', async () => {
  const folder = fs.mkdtempSync(path.join(scratch, 'ajuste-'));
  fs.writeFileSync(path.join(folder, 'tubarao.txt'), table);
  for (const split of [[], ['--a-partir-de=60']]) {
    const run = childProcess.spawnSync(estudo, ['--ajustar=tubarao.txt', '--relatorio', ...split],
      { cwd: folder });
    assert.equal(run.status, 0, run.stderr.toString());
    const file = path.join(folder, 'ajuste.html');
    const tables = tablesOf(fs.readFileSync(file, 'utf8'));
    assert.equal(tables.length, 3);
    assert.deepEqual(tables[0].rows, table.trim().split('\n').slice(1).map((line) => line.split(';').join(' ')));

    const browser = await puppeteer.launch(chromiumLaunchOptions);
    try {
      const page = await browser.newPage();
      await page.goto('file://' + file);
      const pdf = path.join(folder, 'ajuste.pdf');
      await page.pdf({ path: pdf, format: 'A4' });
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async () => {
        const outcome = await window.axe.run(document, { resultTypes: ['violations'] });
        return outcome.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      });
      assert.deepEqual(violations, [], 'axe');
      const printed = childProcess.execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' })
        .replace(/\s+/g, ' ');
      let at = 0;
      for (const { caption, rows } of tables) {
        const found = printed.indexOf(caption, at);
        assert.ok(found >= 0, `the print holds the table ${caption}`);
        at = found + caption.length;
        for (const row of rows) {
          const cell = printed.indexOf(row, at);
          assert.ok(cell >= 0, `${caption}: the print holds the row ${row}`);
          at = cell + row.length;
        }
      }
    } finally {
      await browser.close();
    }
  }
});
