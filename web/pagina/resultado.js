// A run's result on the page: its answers as the page names them, the
// console's transcript and exit status, the design numbers, the figure, the
// rows of its table and its downloads (arquivos.js), all put in as text only.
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
      : 'Estado de saída: ' + pluvo.estado + (pluvo.estado === 0 ? ' (sucesso)' : ' (falha)');
    $('estado-saida').textContent = estado;
    $('estado-saida').className = pluvo.estado === 0 ? '' : 'falha';
    const numeros = pluvo.numeros;
    $('resumo').textContent = numeros
      ? 'Intensidade de projeto: ' + numeros.intensidadeArredondada + ' mm/h (' + numeros.intensidade + ').'
        + ' Precipitação de projeto: ' + numeros.precipitacaoArredondada + ' mm (' + numeros.precipitacao + ').'
      : '';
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

    if (pluvo.linhas) mostrarTabela(pluvo.linhas);
    else $('quadro-tabela').hidden = true;

    window.pluvoArquivos.mostrar(resultado, arquivos, figuraPedida);
    $('resultado').hidden = false;
  }

  window.pluvoResultado = { MOSTRAR, mostrar };
})();
