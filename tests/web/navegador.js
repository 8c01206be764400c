// What the report tests share: Debian's chromium as puppeteer-core launches
// it (without its sandbox only as root, where it will not start with one), and
// axe-core's source, to evaluate in a page.
'use strict';
const fs = require('fs');

const chromiumLaunchOptions = {
  headless: true,
  executablePath: process.env.PLUVO_CHROMIUM || '/usr/bin/chromium',
  args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
};

const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

module.exports = { chromiumLaunchOptions, axeSource };
