// "Copiar tabela": a table onto the clipboard as HTML and as tab-separated
// text, so that it pastes into Writer or Word as a table and into Calc as
// cells. A button with data-copiar="ID" copies the table of that id, as the
// page shows it; with data-copiar-tabela="SELECTOR" as well, ID is the host
// of a shadow tree (the printed report) and the table is the one the
// selector finds in it. The element just after the button, when it is a
// live region, says what was copied.
//
// A classic script: it defines pluvoCopiarTabela for the page's other scripts.
const pluvoCopiarTabela = (() => {
  'use strict';

  function escapar(texto) {
    return texto.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }

  // The rows of the table's head and body, each a list of cell texts and tags.
  function linhasDe(tabela) {
    return Array.prototype.map.call(tabela.querySelectorAll('thead tr, tbody tr'), (tr) => {
      return Array.prototype.map.call(tr.cells, (celula) => {
        return { tag: celula.tagName.toLowerCase(), texto: celula.textContent.trim() };
      });
    });
  }

  function comoHtml(tabela, linhas) {
    const legenda = tabela.caption ? '<caption>' + escapar(tabela.caption.textContent.trim()) + '</caption>' : '';
    return '<table border="1">' + legenda + linhas.map((celulas) => {
      return '<tr>' + celulas.map((c) => {
        return '<' + c.tag + '>' + escapar(c.texto) + '</' + c.tag + '>';
      }).join('') + '</tr>';
    }).join('') + '</table>';
  }

  function comoTexto(linhas) {
    return linhas.map((celulas) => {
      return celulas.map((c) => c.texto.replace(/[\t\r\n]+/g, ' ')).join('\t');
    }).join('\r\n') + '\r\n';
  }

  // Both forms at once, through the copy event, inside the click that asked.
  function copiar(html, texto) {
    let feito = false;
    function aoCopiar(evento) {
      evento.clipboardData.setData('text/html', html);
      evento.clipboardData.setData('text/plain', texto);
      evento.preventDefault();
      feito = true;
    }
    document.addEventListener('copy', aoCopiar);
    try {
      document.execCommand('copy');
    } finally {
      document.removeEventListener('copy', aoCopiar);
    }
    if (feito) return Promise.resolve();
    if (!navigator.clipboard || typeof ClipboardItem === 'undefined') {
      return Promise.reject(new Error('este navegador não deixa a página escrever na área de transferência'));
    }
    return navigator.clipboard.write([new ClipboardItem({
      'text/html': new Blob([html], { type: 'text/html' }),
      'text/plain': new Blob([texto], { type: 'text/plain' }),
    })]);
  }

  function copiarTabela(tabela) {
    const linhas = linhasDe(tabela);
    return copiar(comoHtml(tabela, linhas), comoTexto(linhas)).then(() => {
      return linhas.length;
    });
  }

  function tabelaDo(botao) {
    const elemento = document.getElementById(botao.dataset.copiar);
    const seletor = botao.dataset.copiarTabela;
    if (!elemento || !seletor) return elemento;
    return elemento.shadowRoot ? elemento.shadowRoot.querySelector(seletor) : null;
  }

  document.addEventListener('click', (evento) => {
    const botao = evento.target.closest ? evento.target.closest('button[data-copiar]') : null;
    if (!botao) return;
    const tabela = tabelaDo(botao);
    if (!tabela) return;
    const estado = botao.nextElementSibling && botao.nextElementSibling.getAttribute('role') === 'status'
      ? botao.nextElementSibling : null;
    copiarTabela(tabela).then((linhas) => {
      if (estado) estado.textContent = 'Tabela copiada (' + linhas + ' linhas, como tabela e como texto).';
    }, (falha) => {
      if (estado) estado.textContent = 'Não foi possível copiar: ' + falha.message + '.';
    });
  });

  return copiarTabela;
})();
