// The page's run control: the form's answers (formulario.js) checked by the
// program before a run and its warnings shown (avisos.js), the run in a
// worker (a fresh one after a cancel) with its progress, and its result put
// into the page (resultado.js); runs take turns between two workers. Every fact of the program (its built-in sets,
// its reading of an answer, its steps, its file names, a run's numbers and
// rows) comes from the module in the worker.
//
// A classic script, not a module: a page opened from its folder may not load
// module scripts.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const { elemento } = PluvoElementos;
  const formulario = window.pluvoFormulario;

  // The runs take turns between two workers: the one that made the result on
  // show keeps its files while the other runs, so that a run cancelled (its
  // worker ended) leaves them. The check before a run asks the next run's.
  const execucoes = [new PluvoCliente(), new PluvoCliente()];
  let daVez = 0;
  const pedir = (action, dados, aoProgredir) => execucoes[daVez].pedir(action, dados, aoProgredir).resposta;

  // The names of the files a run writes, as the module gives them.
  let arquivos = {};

  // The warnings before a run: the program's reading of each answer, and what
  // it will then do with the steps, as the module tells them.
  async function avisos({ entrada, linhas }) {
    const { conferencia } = await pedir('conferir', {
      entrada,
      linhas: linhas.map(({ texto, itens }) => ({ texto, itens })),
    });
    return window.pluvoAvisos.avisos(linhas, conferencia);
  }

  let ocupado = false;

  // The page's live region: screen readers hear it.
  const estadoDaPagina = (mensagem) => { $('estado-pagina').textContent = mensagem; };

  // While a new run goes, and after it is cancelled, the result on show is
  // marked as the last one; `aviso` says why, null clears the mark.
  function marcarAnterior(aviso) {
    $('resultado').classList.toggle('anterior', aviso !== null);
    $('aviso-anterior').hidden = aviso === null;
    if (aviso !== null) $('aviso-anterior').textContent = aviso;
  }

  // Calcular stays focusable while the page is busy (a disabled button would
  // drop the focus to the page): it says it is busy, and a click waits.
  function ocupar(sim) {
    ocupado = sim;
    if (sim) $('calcular').setAttribute('aria-disabled', 'true');
    else $('calcular').removeAttribute('aria-disabled');
  }

  // The rows the program has written (the tables) or read (the figure's
  // pass over them) of all; the figure's pass before it tells any.
  function mostrarAndamento({ fase, feito, total }) {
    const barra = $('barra');
    const oQue = fase === 'tabelas' ? 'Gravando as tabelas' : 'Desenhando a figura';
    if (total > 0 && (fase === 'tabelas' || feito > 0)) {
      const parte = Math.min(1, feito / total);
      barra.max = 1;
      barra.value = parte;
      $('andamento-texto').textContent = oQue + ': ' + Math.round(parte * 100) + ' %';
    } else {
      barra.removeAttribute('value');
      $('andamento-texto').textContent = oQue + '…';
    }
  }

  async function calcular({ entrada, identidade, figura }) {
    if (ocupado) return;
    ocupar(true);
    // The focus stays on a control: the box of warnings is about to go.
    if ($('avisos').contains(document.activeElement)) $('calcular').focus();
    $('avisos').hidden = true;
    if (!$('resultado').hidden) marcarAnterior('Resultado anterior: um novo cálculo está em andamento.');
    estadoDaPagina('Calculando…');
    delete document.body.dataset.figura;
    delete document.body.dataset.planilha;
    delete document.body.dataset.pasta;
    delete document.body.dataset.png;
    delete document.body.dataset.swmm;
    document.body.dataset.estado = 'calculando';
    $('barra').removeAttribute('value');
    $('andamento-texto').textContent = 'Calculando…';
    // A run over a second shows its progress and may be cancelled.
    const relogio = setTimeout(() => { $('andamento').hidden = false; }, 1000);
    const inicio = performance.now();
    // A test may make a file's room small, to see a file the page could not
    // be handed.
    const capacidade = Number(document.body.dataset.capacidadeDeArquivo) || 0;
    // The report the page prints names the storm as the page does.
    const doGrafico = { ...figura, dados: identidade };
    const mostrar = window.pluvoResultado.MOSTRAR;
    const cliente = execucoes[daVez];
    const pedido = cliente.pedir('executar', { entrada, mostrar, capacidade, figura: doGrafico },
      mostrarAndamento);
    try {
      const { resultado } = await pedido.resposta;
      const ms = Math.round(performance.now() - inicio);
      marcarAnterior(null);
      // The run's files stay in its worker; the next run goes to the other.
      resultado.execucao = { cliente, execucao: resultado.pluvo.execucao };
      window.pluvoResultado.mostrar(resultado, identidade, figura, arquivos);
      daVez = 1 - daVez;
      // The next run's worker readies the module (compiled once a worker)
      // while the result is read, not while the page loads.
      execucoes[daVez].pedir('preparar').resposta.catch(() => {});
      const { pluvo, grafico } = resultado;
      estadoDaPagina(pluvo.estado !== 0
        ? 'O programa falhou em ' + ms + ' ms (' + (pluvo.abortado !== null ? 'término anormal'
          : 'estado de saída ' + pluvo.estado) + '): o relatório está no console.'
        : 'Calculado em ' + ms + ' ms.' + (grafico && grafico.estado !== 0 ? ' A figura não foi feita: ver o motivo abaixo.' : ''));
      document.body.dataset.estado = 'pronto';
      $('titulo-resultado').focus();
    } catch (falha) {
      const cancelado = falha && falha.cancelado;
      if (!$('resultado').hidden) {
        marcarAnterior('Resultado anterior: o cálculo novo ' + (cancelado ? 'foi cancelado.' : 'falhou.'));
      }
      estadoDaPagina(cancelado ? 'Cálculo cancelado.' : 'Falha: ' + falha.message);
      document.body.dataset.estado = cancelado ? 'cancelado' : 'falha';
      if ($('andamento').contains(document.activeElement) || document.activeElement === document.body) $('calcular').focus();
    } finally {
      clearTimeout(relogio);
      $('andamento').hidden = true;
      ocupar(false);
    }
  }

  // The request the warnings on show are about, for "Calcular assim mesmo".
  let pedidoAvisado = null;

  async function aoEnviar(evento) {
    evento.preventDefault();
    if (ocupado) return;
    if (formulario.mostrarRecusaDoNome()) {
      estadoDaPagina('Não calculado: o nome dos arquivos é longo demais.');
      $('nome').focus();
      return;
    }
    // The lines and their check are the program's: the page is busy meanwhile.
    ocupar(true);
    document.body.dataset.estado = 'calculando';
    let pedido;
    let lista;
    try {
      pedido = await formulario.pedido(pedir);
      lista = await avisos(pedido);
    } catch (falha) {
      estadoDaPagina(falha && falha.cancelado ? 'Cálculo cancelado.' : 'Falha: ' + falha.message);
      document.body.dataset.estado = falha && falha.cancelado ? 'cancelado' : 'falha';
      return;
    } finally {
      ocupar(false);
    }
    if (lista.length === 0) {
      calcular(pedido);
      return;
    }
    document.body.dataset.estado = 'pronto';
    pedidoAvisado = pedido;
    const ul = $('lista-avisos');
    ul.replaceChildren();
    lista.forEach((aviso) => ul.appendChild(elemento('li', aviso)));
    $('avisos').hidden = false;
    $('calcular-assim').focus();
  }

  $('formulario').addEventListener('submit', aoEnviar);
  $('calcular-assim').addEventListener('click', () => { if (pedidoAvisado) calcular(pedidoAvisado); });
  $('cancelar').addEventListener('click', () => {
    $('calcular').focus();
    execucoes[daVez].encerrar(PluvoCliente.cancelamento());
  });
  // Warnings are about the answers they were given for.
  document.querySelectorAll('[data-resposta]').forEach((campo) => {
    campo.addEventListener('input', () => {
      $('avisos').hidden = true;
      pedidoAvisado = null;
    });
  });

  (async () => {
    let programa;
    try {
      ({ preparado: programa } = await pedir('preparar'));
    } catch (falha) {
      estadoDaPagina('O programa não pôde ser carregado: ' + falha.message);
      document.body.dataset.estado = 'falha';
      return;
    }
    arquivos = programa.arquivos;
    formulario.conhecer(programa);
    window.pluvoResultado.conhecer(programa);
    $('calcular').disabled = false;
    estadoDaPagina('Pronto.');
    document.body.dataset.estado = 'pronto';
  })();
})();
