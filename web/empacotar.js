// Writes the page's worker script: the module's loader, the module in
// base64 and the worker's message handler, all inside one function,
// pluvoTrabalhador, whose text the page turns into a worker from a Blob.
//
//   node empacotar.js LOADER.js MODULE.wasm HANDLER.js OUTPUT.js
'use strict';
const fs = require('fs');

const [loader, wasm, handler, output] = process.argv.slice(2);
const text =
  '// Gerado na compilação por web/empacotar.js; não edite.\n' +
  'function pluvoTrabalhador() {\n' +
  fs.readFileSync(loader, 'utf8') + '\n' +
  'var pluvoModuloBase64 = "' + fs.readFileSync(wasm).toString('base64') + '";\n' +
  fs.readFileSync(handler, 'utf8') + '\n' +
  '}\n';
fs.writeFileSync(output, text);
