// What every script of the page makes its elements with: an element with its
// text (never markup) and its class, and a program's bytes as text.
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

  const decodificador = new TextDecoder('utf-8');
  const texto = (bytes) => (bytes ? decodificador.decode(bytes) : '');

  return { elemento, texto };
})();
