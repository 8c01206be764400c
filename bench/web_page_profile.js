// Where the page's run spends its time: a CPU profile of the page's own
// thread and of its workers in Debian's chromium while the page makes a
// storm's figure, summed by
// function (self time), and the run's own times. The module's function names
// show when it was linked with --profiling-funcs. Never a test.
//
//   node bench/web_page_profile.js PAGE_FOLDER [STEPS|tubarao] [RUNS]
//
// STEPS (default 1000000) one-minute steps of the generic relation k = 120,
// m = b = n = 0, or Tubarão 25 years, 120 minutes, 5-minute steps; RUNS
// (default 3) runs profiled after two that warm both runs' workers. puppeteer-core comes from tests/web (npm ci there first).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require(path.join(__dirname, '..', 'tests', 'web', 'node_modules', 'puppeteer-core'));

const pageFolder = path.resolve(process.argv[2]);
const steps = process.argv[3] || '1000000';
const runs = Number(process.argv[4]) || 3;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pluvo-profile-web-'));

async function fill(page) {
  const tubarao = steps === 'tubarao';
  await page.select('#municipio', tubarao ? '1' : '0');
  const fields = tubarao ? { 'tempo-retorno': '25', duracao: '120', intervalo: '5' }
    : { k: '120', m: '0', b: '0', n: '0', 'tempo-retorno': '10', duracao: steps, intervalo: '1' };
  for (const [id, value] of Object.entries(fields)) {
    await page.$eval('#' + id, (element, text) => { element.value = text; }, value);
  }
}

async function run(page) {
  await page.evaluate(() => { delete document.body.dataset.figura; });
  const start = Date.now();
  await page.click('#calcular');
  await page.waitForFunction(() => document.body.dataset.figura === 'desenhada', { timeout: 120000, polling: 'mutation' });
  return Date.now() - start;
}

(async () => {
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.PLUVO_CHROMIUM || '/usr/bin/chromium', headless: true,
    userDataDir: path.join(scratch, 'perfil'), args,
  });
  const page = await browser.newPage();
  await page.goto('file://' + path.join(pageFolder, 'index.html'));
  await page.waitForFunction(() => document.body.dataset.estado === 'pronto');
  await fill(page);
  await run(page);
  await run(page);
  const sessions = [];
  const pageSession = await page.createCDPSession();
  for (const session of [pageSession, ...page.workers().map((worker) => worker.client)]) {
    await session.send('Profiler.enable');
    await session.send('Profiler.setSamplingInterval', { interval: 100 });
    await session.send('Profiler.start');
    sessions.push(session);
  }
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const ms = await run(page);
    times.push([ms, await page.evaluate(() => [document.body.dataset.msPluvo, document.body.dataset.msGrafico])]);
  }
  const self = new Map();
  let total = 0;
  let onThePage = 0;
  for (const session of sessions) {
    const { profile } = await session.send('Profiler.stop');
    const where = session === pageSession ? 'page: ' : '';
    const byId = new Map(profile.nodes.map((node) => [node.id, node]));
    const interval = new Map();
    for (let i = 0; i < profile.samples.length; ++i) {
      const id = profile.samples[i];
      interval.set(id, (interval.get(id) || 0) + (profile.timeDeltas[i] || 0) / 1000);
    }
    for (const [id, ms] of interval) {
      const { functionName, url } = byId.get(id).callFrame;
      if (functionName === '(idle)') continue;
      const name = where + (functionName || '(anonymous)');
      self.set(name, (self.get(name) || 0) + ms);
      total += ms;
      if (where) onThePage += ms;
    }
  }
  console.log(`runs (click to figure ms, [pluvo in the worker, pluvo then pluvo-grafico]): ${JSON.stringify(times)}`);
  console.log(`busy: ${Math.round(total)} ms over ${runs} runs, ${Math.round(onThePage)} of them on the page's own thread ("page:"), the rest in its ${sessions.length - 1} workers`);
  const top = [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 40);
  for (const [name, ms] of top) console.log(`${(ms / runs).toFixed(1).padStart(8)} ms a run  ${(100 * ms / total).toFixed(1).padStart(5)} %  ${name}`);

  // The page's own thread, by the browser's trace: what its time goes to
  // beside the scripts (layout, style, paint, the figure's decoding).
  const traceFile = path.join(scratch, 'traco.json');
  await page.tracing.start({ path: traceFile, categories: ['devtools.timeline'] });
  for (let i = 0; i < runs; ++i) await run(page);
  await page.tracing.stop();
  const events = JSON.parse(fs.readFileSync(traceFile, 'utf8')).traceEvents;
  const main = events.find((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain');
  const byName = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || !main || e.pid !== main.pid || e.tid !== main.tid || !e.dur) continue;
    byName.set(e.name, (byName.get(e.name) || 0) + e.dur / 1000);
  }
  console.log("the page's own thread, trace events (nested ones count in their parents too):");
  for (const [name, ms] of [...byName.entries()].sort((x, y) => y[1] - x[1]).slice(0, 15)) {
    console.log(`${(ms / runs).toFixed(1).padStart(8)} ms a run  ${name}`);
  }
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
