// The page's print: the report that `pluvo-grafico --relatorio` writes, made
// in the worker by the same C++ code compiled into the module, so that the
// printed page and the report file cannot differ. Only the print shows it.
//
// The report's markup is the module's, where every text from outside is
// escaped; it is parsed as an inert document (no script of it could run,
// and it has none) and its nodes are taken into a shadow tree of their own,
// so that the page's styles do not reach them, nor theirs the page. The
// page's policy allows no inline style and no data: image, so the report's
// stylesheet becomes a constructed one (in the tree, and for the print in
// the page, for its @page rule), and its figure is the page's own image of
// the same SVG. The page's lines of the storm's identity (place,
// coefficients, return period) reach the report as the command line's
// `--dado=RÓTULO=TEXTO` do (the worker hands them to the module), so the
// report decides which of them it shows, and the print is the report file.
(() => {
  'use strict';

  let folhaDaPagina = null;
  let folhaDoRelatorio = null;

  // The shadow tree that holds the report.
  function quadro() {
    const hospede = document.getElementById('relatorio-impresso');
    if (!hospede || !hospede.attachShadow) return null;
    return hospede.shadowRoot || hospede.attachShadow({ mode: 'open' });
  }

  function aplicarEstilo(arvore, texto) {
    if (!('adoptedStyleSheets' in document)) return;
    if (folhaDaPagina === null) {
      folhaDaPagina = new CSSStyleSheet();
      folhaDoRelatorio = new CSSStyleSheet();
      document.adoptedStyleSheets = [...document.adoptedStyleSheets, folhaDaPagina];
      arvore.adoptedStyleSheets = [folhaDoRelatorio];
    }
    folhaDaPagina.replaceSync('@media print {\n' + texto + '\n}');
    folhaDoRelatorio.replaceSync(texto);
  }

  // "Copiar tabela" by the result's table copies the report's table of
  // intervals (copiar_tabela.js, the table its button names): it is offered
  // only while the result on show has a report with that table.
  function oferecerCopia(arvore) {
    const botao = document.getElementById('copiar-relatorio');
    if (!botao) return;
    botao.disabled = !arvore || !arvore.querySelector(botao.dataset.copiarTabela);
    const estado = document.getElementById('copiar-relatorio-estado');
    if (estado) estado.textContent = '';
  }

  // The report's markup in the shadow tree, with `figura(img)` giving each
  // image its page's URL (null: no image).
  function desenhar(bytes, figura) {
    const destino = quadro();
    oferecerCopia(null);
    if (!destino) return;
    destino.replaceChildren();
    delete document.body.dataset.relatorio;
    if (!bytes) return;
    // The stylesheet is taken out before the parse: a parsed <style> would
    // meet the page's policy even in an inert document.
    let html = new TextDecoder('utf-8').decode(bytes);
    const estilo = /<style>([\s\S]*?)<\/style>/.exec(html);
    aplicarEstilo(destino, estilo ? estilo[1] : '');
    if (estilo) html = html.slice(0, estilo.index) + html.slice(estilo.index + estilo[0].length);
    const documento = new DOMParser().parseFromString(html, 'text/html');
    for (const imagem of documento.querySelectorAll('figure img')) {
      const url = figura(imagem);
      if (url) imagem.setAttribute('src', url);
      else imagem.remove();
    }
    for (const no of documento.body.childNodes) destino.appendChild(document.importNode(no, true));
    document.body.dataset.relatorio = 'pronto';
    oferecerCopia(destino);
  }

  // What the print shows: the run's report, or the study's while it is
  // printed.
  let doCalculo = { bytes: null, urlFigura: null };
  let doEstudo = null;
  let urlsDoEstudo = [];

  // `bytes`: the report's UTF-8, or null when the run has none (a failure);
  // `urlFigura`: the page's image of the figure.
  function mostrar(bytes, urlFigura) {
    doCalculo = { bytes, urlFigura };
    desenhar(bytes, () => urlFigura);
  }

  // The study's report (null: none), kept for its print.
  function guardarEstudo(bytes) {
    doEstudo = bytes;
  }

  // A figure the report holds as a data: URL, which the page's policy
  // refuses, as a Blob of the same bytes.
  function urlDaFigura(imagem) {
    const dados = /^data:([^;,]+);base64,(.*)$/.exec(imagem.getAttribute('src') || '');
    if (!dados) return null;
    const binario = atob(dados[2]);
    const bytes = new Uint8Array(binario.length);
    for (let i = 0; i < binario.length; ++i) bytes[i] = binario.charCodeAt(i);
    const url = URL.createObjectURL(new Blob([bytes], { type: dados[1] }));
    urlsDoEstudo.push(url);
    return url;
  }

  // The study's report on paper, then the run's back in its place.
  function imprimirEstudo() {
    if (!doEstudo) return;
    urlsDoEstudo.forEach(URL.revokeObjectURL);
    urlsDoEstudo = [];
    desenhar(doEstudo, urlDaFigura);
    document.body.dataset.relatorio = 'estudo';
    window.addEventListener('afterprint', () => {
      desenhar(doCalculo.bytes, () => doCalculo.urlFigura);
    }, { once: true });
    window.print();
  }

  // The run's report's table of intervals, for the page to show as it is
  // (a copy of its nodes), or null when the run has none.
  function tabela() {
    const arvore = quadro();
    const encontrada = arvore && doCalculo.bytes ? arvore.querySelector('table.hietograma') : null;
    return encontrada ? encontrada.cloneNode(true) : null;
  }

  window.pluvoRelatorio = { mostrar, guardarEstudo, imprimirEstudo, tabela };
})();
