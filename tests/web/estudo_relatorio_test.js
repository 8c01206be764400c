// The study's report, `pluvo-estudo --relatorio`, printed to A4 by Debian's
// chromium through puppeteer-core: on paper, in order, every storm's
// identity and every row of its table of intervals; and axe-core finds
// nothing on the document.
//
//   node estudo_relatorio_test.js NATIVE_PLUVO_ESTUDO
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
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pluvo-estudo-relatorio-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

const studies = [
  { name: 'Tubarão, first quartile', options: ['--municipio=tubarao', '--tr=2 25', '--duracao=60;120', '--intervalo=5', '--metodo=huff1'] },
  { name: 'typed coefficients, alternating blocks', options: ['--k=1000', '--m=0,2', '--b=10', '--n=0,8', '--fonte=Estudo local', '--tr=10', '--duracao=30', '--intervalo=2,5', '--metodo=blocos', '--pico=0,375'] },
];

// The text of an HTML fragment as a reader sees it.
function text(html) {
  return html.replace(/<[^>]*>/g, '').replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/\s+/g, ' ').trim();
}

// Each storm's heading and its rows as the four texts of their cells, read
// from the document itself.
function stormsOf(html) {
  return html.split('<section class="chuva">').slice(1).map((section) => ({
    heading: text(/<h2[^>]*>(.*?)<\/h2>/s.exec(section)[1]),
    rows: [...section.matchAll(/<tr><td>(.*?)<\/td><td[^>]*>(.*?)<\/td><td[^>]*>(.*?)<\/td><td[^>]*>(.*?)<\/td><\/tr>/g)]
      .map((m) => m.slice(1).map(text).join(' ')),
  }));
}

test('Chromium prints every storm of the study with its identity and every row of its table', async () => {
  const browser = await puppeteer.launch(chromiumLaunchOptions);
  try {
    for (const study of studies) {
      const folder = fs.mkdtempSync(path.join(scratch, 'estudo-'));
      const run = childProcess.spawnSync(estudo, [...study.options, '--relatorio'], { cwd: folder });
      assert.equal(run.status, 0, run.stderr.toString());
      const file = path.join(folder, 'estudo.html');
      const storms = stormsOf(fs.readFileSync(file, 'utf8'));
      const expected = study.options.find((o) => o.startsWith('--tr=')).slice(5).split(/[ ;]/).length *
        study.options.find((o) => o.startsWith('--duracao=')).slice(10).split(/[ ;]/).length;
      assert.equal(storms.length, expected, study.name);

      const page = await browser.newPage();
      await page.goto('file://' + file);
      const pdf = path.join(folder, 'estudo.pdf');
      await page.pdf({ path: pdf, format: 'A4' });
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async () => {
        const outcome = await window.axe.run(document, { resultTypes: ['violations'] });
        return outcome.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      });
      await page.close();
      assert.deepEqual(violations, [], `${study.name}: axe`);

      const printed = childProcess.execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' })
        .replace(/\s+/g, ' ');
      let at = 0;
      for (const storm of storms) {
        const heading = printed.indexOf(storm.heading, at);
        assert.ok(heading >= 0, `${study.name}: the print holds the storm ${storm.heading}`);
        at = heading + storm.heading.length;
        assert.ok(storm.rows.length > 0, storm.heading);
        for (const row of storm.rows) {
          const found = printed.indexOf(row, at);
          assert.ok(found >= 0, `${study.name}, ${storm.heading}: the print holds the row ${row}`);
          at = found + row.length;
        }
      }
    }
  } finally {
    await browser.close();
  }
});
