// A run's result on the page: its answers as the page names them, the
// console's transcript and exit status, the design numbers, the figure, the
// report's table and the rows of the files as they hold them, and its
// downloads (arquivos.js), all put in as text only.
//
// A classic script, before pagina.js: it defines window.pluvoResultado.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const { elemento, texto } = PluvoElementos;

  // What the page shows of a table: all of a short one, else its first and
  // last rows (the worker picks them).
  const MOSTRAR = { inteiras: 200, pontas: 10 };

  function mostrarIdentidade(itens) {
    const dl = $('identidade');
    dl.replaceChildren();
    itens.forEach(([termo, descricao]) => {
      dl.appendChild(elemento('dt', termo));
      if (!Array.isArray(descricao)) return void dl.appendChild(elemento('dd', descricao));
      const dd = document.createElement('dd');
      descricao.forEach((parte, i) => {
        if (i > 0) dd.append(', ');
        dd.appendChild(elemento('span', parte, 'junto'));
      });
      dl.appendChild(dd);
    });
  }

  function mostrarTranscricao(pluvo) {
    const pre = $('transcricao');
    pre.replaceChildren();
    pluvo.transcricao.forEach((trecho) => pre.appendChild(elemento('span', texto(trecho.bytes), trecho.tipo)));
    if (pluvo.erros.length > 0) pre.appendChild(elemento('span', texto(pluvo.erros), 'erro'));
    const estado = pluvo.abortado !== null
      ? 'O programa terminou de modo anormal: ' + pluvo.abortado
      : pluvo.estado === 0 ? 'O programa terminou sem erro.'
        : 'O programa parou com erro (estado de saída ' + pluvo.estado + '): o relatório está acima.';
    $('estado-saida').textContent = estado;
    $('estado-saida').className = pluvo.estado === 0 ? '' : 'falha';
    const numeros = pluvo.numeros;
    $('resumo').textContent = numeros
      ? 'Intensidade de projeto: ' + numeros.intensidadeArredondada + ' mm/h (no console, ' + numeros.intensidade + ').'
        + ' Precipitação de projeto: ' + numeros.precipitacaoArredondada + ' mm (no console, ' + numeros.precipitacao + ').'
      : '';
  }

  // The files' columns by the module's names for their quantities, and the
  // files by the names it gives them.
  function conhecer({ grandezas, arquivos }) {
    $('coluna-tempo').textContent = grandezas.tempo + ' (min)';
    $('coluna-altura').textContent = grandezas.alturaDoIntervalo + ' (mm)';
    $('titulo-texto-exato').textContent = 'O texto exato de ' + arquivos.curva + ' e ' + arquivos.hietograma +
      ', com 17 algarismos';
  }

  // The report's table, rounded as the report rounds it, where the page
  // shows the result; without a report, a word of where the rows are.
  function mostrarTabelaDoRelatorio() {
    const tabela = window.pluvoRelatorio.tabela();
    $('quadro-relatorio').replaceChildren(...(tabela ? [tabela] : []));
    $('quadro-relatorio').hidden = !tabela;
    $('sem-tabela').hidden = !!tabela;
    $('texto-exato').open = !tabela;
  }

  // The rows the module gave, as the files hold them.
  function mostrarTabela({ total, mostradas }) {
    const corpo = $('linhas');
    corpo.replaceChildren();
    let anterior = -1;
    mostradas.forEach(({ linha, campos }) => {
      if (linha !== anterior + 1) {
        const tr = document.createElement('tr');
        const td = elemento('td', '… ' + (linha - anterior - 1) + ' linhas omitidas …', 'omitidas');
        td.colSpan = 4;
        tr.appendChild(td);
        tr.className = 'so-tela';
        corpo.appendChild(tr);
      }
      anterior = linha;
      const tr = document.createElement('tr');
      campos.forEach((valor) => tr.appendChild(elemento('td', valor)));
      // The print shows the head of the table only.
      if (corpo.childNodes.length >= 10) tr.className = 'so-tela';
      corpo.appendChild(tr);
    });
    $('contagem').textContent = total === 1 ? '1 linha.' : total + ' linhas' +
      (mostradas.length < total ? ' (as ' + MOSTRAR.pontas + ' primeiras e as ' + MOSTRAR.pontas + ' últimas aqui; todas nos arquivos).' : '.');
    $('quadro-tabela').hidden = total === 0;
  }

  // The figure pluvo-grafico drew, or why it did not; the title the module
  // gave an empty field is said beside the field.
  function mostrarFigura(grafico, figuraPedida) {
    $('titulo-padrao').textContent = grafico && figuraPedida.titulo === '' ? ': neste cálculo, «' + grafico.titulo + '»' : '';
    const figura = $('figura');
    $('quadro-figura').hidden = true;
    $('falha-figura').hidden = true;
    figura.removeAttribute('src');
    if (grafico && grafico.estado === 0 && grafico.svg) {
      const url = window.pluvoArquivos.url(grafico.svg);
      figura.onload = () => { document.body.dataset.figura = 'desenhada'; };
      figura.src = url;
      $('abrir-figura').href = url;
      $('quadro-figura').hidden = false;
    } else if (grafico) {
      $('falha-figura').textContent = texto(grafico.erros) || grafico.abortado ||
        ('pluvo-grafico terminou com o estado ' + grafico.estado);
      $('falha-figura').hidden = false;
    }
  }

  // The result of a run of the answers `identidade`, with the figure asked;
  // `arquivos`: the names of the files a run writes, as the module gives them.
  function mostrar(resultado, identidade, figuraPedida, arquivos) {
    window.pluvoArquivos.esquecer();
    const { pluvo, grafico } = resultado;
    // The worker's own times, for the benchmarks.
    document.body.dataset.msPluvo = Math.round(pluvo.milissegundos);
    document.body.dataset.msGrafico = grafico ? Math.round(grafico.milissegundos) : '';
    mostrarIdentidade(identidade);
    mostrarTranscricao(pluvo);
    mostrarFigura(grafico, figuraPedida);

    // The print is pluvo-grafico's report of this run (relatorio.js).
    window.pluvoRelatorio.mostrar(grafico && grafico.estado === 0 ? grafico.relatorio : null,
                                  $('figura').getAttribute('src'));

    if (pluvo.linhas) {
      mostrarTabela(pluvo.linhas);
      mostrarTabelaDoRelatorio();
    } else {
      $('quadro-tabela').hidden = true;
    }

    window.pluvoArquivos.mostrar(resultado, arquivos, figuraPedida);
    $('resultado').hidden = false;
  }

  window.pluvoResultado = { MOSTRAR, conhecer, mostrar };
})();
