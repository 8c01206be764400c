// What every script of the page makes its elements with: an element with its
// text (never markup) and its class, a download link's id, and a program's
// bytes as text.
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

  return { elemento, idDoLink, texto };
})();
