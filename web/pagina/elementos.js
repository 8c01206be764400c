// What every script of the page makes its elements with: an element with its
// text (never markup) and its class, a download link's id, a program's
// bytes as text, and a file's size in words.
//
// A classic script: it defines PluvoElementos for the page's other scripts.
const PluvoElementos = (() => {
  'use strict';

  function elemento(tag, conteudo, classe) {
    const e = document.createElement(tag);
    if (conteudo !== undefined) e.textContent = conteudo;
    if (classe) e.className = classe;
    return e;
  }

  // The id of the link that downloads the file `nome`.
  const idDoLink = (nome) => 'baixar-' + nome.replace(/\W/g, '-');

  const decodificador = new TextDecoder('utf-8');
  const texto = (bytes) => (bytes ? decodificador.decode(bytes) : '');

  // A file's size as the page says it: in bytes up to 999, then in kB, MB
  // or GB (powers of 1000) to one decimal, with the decimal comma of the
  // page's other numbers.
  function tamanho(bytes) {
    if (bytes < 1000) return bytes + ' bytes';
    const unidades = ['kB', 'MB', 'GB'];
    let valor = bytes / 1000;
    let unidade = 0;
    while (valor >= 999.95 && unidade < unidades.length - 1) {
      valor /= 1000;
      ++unidade;
    }
    return valor.toFixed(1).replace('.', ',') + ' ' + unidades[unidade];
  }

  return { elemento, idDoLink, texto, tamanho };
})();
