// The page: the dialogue as a form, each answer handed to pluvo as the line
// the console would read, the run in a worker (a fresh one after a cancel),
// and the program's output put into the page as text only. Every fact of the
// program (its built-in sets, its reading of an answer, its steps, its file
// names, a run's numbers and rows) comes from the module in the worker.
//
// A classic script, not a module: a page opened from its folder may not load
// module scripts.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);

  // What the page shows of a table: all of a short one, else its first and
  // last rows.
  const MOSTRAR = { inteiras: 200, pontas: 10 };

  // ---- The worker: one job at a time; cancelling ends the worker -------------

  class Trabalhador {
    constructor() {
      this.url = null;
      this.trabalhador = null;
      this.proximoId = 1;
      this.pendentes = new Map();
    }

    iniciar() {
      if (this.url === null) {
        const fonte = '(' + pluvoTrabalhador.toString() + ')();';
        this.url = URL.createObjectURL(new Blob([fonte], { type: 'text/javascript' }));
      }
      this.trabalhador = new Worker(this.url);
      this.trabalhador.onmessage = ({ data: mensagem }) => {
        const pedido = this.pendentes.get(mensagem.id);
        if (!pedido) return;
        if (mensagem.progresso) {
          if (pedido.aoProgredir) pedido.aoProgredir(mensagem.progresso);
          return;
        }
        this.pendentes.delete(mensagem.id);
        if ('error' in mensagem) pedido.rejeitar(new Error(mensagem.error));
        else pedido.resolver(mensagem);
      };
      // A failure the worker could not answer for (an error outside a request,
      // a message that cannot be read) fails every request it holds.
      const falhar = (descricao) => (evento) => {
        if (evento.preventDefault) evento.preventDefault();
        this.encerrar(new Error(evento.message || descricao));
      };
      this.trabalhador.onerror = falhar('falha no trabalhador');
      this.trabalhador.onmessageerror = falhar('a resposta do trabalhador não pôde ser lida');
    }

    // The request's id is returned with the promise of its answer.
    pedir(action, dados = {}, aoProgredir = null) {
      if (this.trabalhador === null) this.iniciar();
      const id = this.proximoId++;
      const resposta = new Promise((resolver, rejeitar) => {
        this.pendentes.set(id, { resolver, rejeitar, aoProgredir });
        this.trabalhador.postMessage({ id, action, ...dados });
      });
      return { id, resposta };
    }

    encerrar(motivo) {
      if (this.trabalhador !== null) this.trabalhador.terminate();
      this.trabalhador = null;
      this.pendentes.forEach((pedido) => pedido.rejeitar(motivo));
      this.pendentes.clear();
    }
  }

  const trabalhador = new Trabalhador();
  const pedir = (action, dados, aoProgredir) => trabalhador.pedir(action, dados, aoProgredir).resposta;

  // What the module says of itself: its built-in sets and its file names.
  let programa = { predefinicoes: { fonte: '', conjuntos: [] }, arquivos: {} };
  const predefinicao = (escolha) =>
    programa.predefinicoes.conjuntos.find((conjunto) => String(conjunto.municipio) === String(escolha));

  // ---- The answers, as the program reads them ---------------------------------

  const campo = (id) => $(id).value;

  // The menu's choice as the page names it.
  const nomeDaEscolha = () => $('municipio').selectedOptions[0].textContent;

  function generico() { return !predefinicao(campo('municipio')); }

  // The lines typed at the prompts, in order, the final value included.
  function linhasDaEntrada() {
    const linhas = [campo('municipio')];
    if (generico()) linhas.push([campo('k'), campo('m'), campo('b'), campo('n')].join(' '));
    linhas.push(campo('tempo-retorno'), campo('duracao'), campo('intervalo'), '0');
    return linhas;
  }

  const ROTULOS = { 'tempo-retorno': 'tempo de retorno', duracao: 'duração', intervalo: 'intervalo' };
  const LIDOS = { 'tempo-retorno': 'tempo_retorno', duracao: 'duracao', intervalo: 'intervalo' };

  // The answers' lines the program reads, with the number of values a read
  // takes from each.
  function linhasConferidas() {
    const linhas = [];
    if (generico()) linhas.push({ id: 'coeficientes', texto: linhasDaEntrada()[1], itens: 4 });
    Object.keys(ROTULOS).forEach((id) => linhas.push({ id, texto: campo(id), itens: 1 }));
    return linhas;
  }

  // A request made from the form as it is now: what is checked is what runs,
  // and the result is labelled with it whatever the form holds by then.
  function pedidoDoFormulario() {
    return {
      entrada: linhasDaEntrada().join('\n') + '\n',
      linhas: linhasConferidas(),
      identidade: identidadeDoPedido(),
    };
  }

  // The warnings before a run: the program's reading of each answer, and what
  // it will then do with the steps, as the module tells them.
  async function avisos({ entrada, linhas }) {
    const { conferencia } = await pedir('conferir', {
      entrada,
      linhas: linhas.map(({ texto, itens }) => ({ texto, itens })),
    });
    const { leitura, falha } = conferencia;
    const lista = [];
    linhas.forEach((linha, i) => {
      const lida = conferencia.linhas[i];
      if (!lida.valores) return;  // no number there: the program's report below says so
      const valores = lida.valores;
      // Its values, and nothing after them: the read went on to the next line.
      const inteira = valores.slice(0, linha.itens).every((v) => v !== null) &&
        valores[linha.itens] === null && lida.alemDaLinha;
      if (inteira) return;
      const vazia = valores.every((v) => v === null);
      if (linha.id === 'coeficientes') {
        const nomes = ['k', 'm', 'b', 'n'];
        const leituraDe = leitura
          ? nomes.map((nome) => nome + ' = ' + String(leitura[nome])).join(', ')
          : nomes.map((nome, j) => nome + ' = ' + (valores[j] === null ? '(a linha seguinte)' : String(valores[j]))).join(', ');
        lista.push('Os coeficientes serão lidos como ' + leituraDe +
                   ': a vírgula e o espaço separam valores, a barra termina a resposta (o separador decimal é o ponto).');
      } else if (vazia && linha.texto.trim() === '') {
        lista.push('O ' + ROTULOS[linha.id] + ' está vazio: o programa pula a linha vazia e toma a resposta seguinte em seu lugar.');
      } else {
        const lido = leitura ? String(leitura[LIDOS[linha.id]]) : '(nada: mantém o valor anterior)';
        lista.push('No ' + ROTULOS[linha.id] + ', «' + linha.texto.trim() + '» será lido como ' + lido +
                   ': a vírgula e o espaço separam valores, a barra termina a resposta (o separador decimal é o ponto).');
      }
    });
    const relatorio = falha ? falha.relatorio.split('\n').slice(0, 2).join(' ') : '';
    if (falha && !falha.naUltimaLeitura) {
      lista.push('Com estas respostas o programa para, com o relatório: ' + relatorio);
      return lista;
    }
    const { passos, duracao, intervalo } = leitura;
    if (passos.estouro) {
      lista.push('Com a duração de ' + duracao + ' min e o intervalo de ' + intervalo +
                 ' min, o número de intervalos é grande demais para o programa contar: ele para com um relatório de erro, sem gravar os arquivos.');
    } else if (passos.linhas === 0) {
      lista.push('Com o intervalo ' + intervalo + ' a chuva não tem nenhum intervalo: os dois arquivos ficarão vazios.');
    } else if (passos.fracao_final !== 1) {
      const n = passos.npassos;
      lista.push('O intervalo de ' + intervalo + ' min não divide a duração de ' + duracao + ' min: a tabela terá ' +
                 n + (n === 1 ? ' intervalo' : ' intervalos') + ', até ' + passos.tempo_final +
                 ' min, e as precipitações dos intervalos não somarão a precipitação de projeto (o programa não corrige).');
    }
    if (falha && !passos.estouro) {
      lista.push('As respostas acabam antes da leitura final: o programa grava os arquivos e então para, com o relatório: ' + relatorio);
    }
    return lista;
  }

  // The answers of a run, as the page names them.
  function identidadeDoPedido() {
    const escolha = campo('municipio');
    const conjunto = predefinicao(escolha);
    const itens = [];
    if (conjunto) {
      const p = conjunto.publicados;
      itens.push(['Município', nomeDaEscolha() + ' ' + programa.predefinicoes.fonte]);
      itens.push(['Coeficientes', 'k = ' + p.k + ', m = ' + p.m + ', b = ' + p.b + ', n = ' + p.n]);
    } else {
      itens.push(['Município', 'genérico (' + escolha + ')']);
      itens.push(['Coeficientes', 'k = ' + campo('k') + ', m = ' + campo('m') + ', b = ' + campo('b') + ', n = ' + campo('n')]);
    }
    itens.push(['Tempo de retorno', campo('tempo-retorno') + ' anos']);
    itens.push(['Duração', campo('duracao') + ' min']);
    itens.push(['Intervalo', campo('intervalo') + ' min']);
    return itens;
  }

  // ---- Showing a run -----------------------------------------------------------

  const decodificador = new TextDecoder('utf-8');
  const texto = (bytes) => (bytes ? decodificador.decode(bytes) : '');
  let urls = [];

  function limpar(elemento) {
    while (elemento.firstChild) elemento.removeChild(elemento.firstChild);
  }

  function elemento(tag, conteudo, classe) {
    const e = document.createElement(tag);
    if (conteudo !== undefined) e.textContent = conteudo;
    if (classe) e.className = classe;
    return e;
  }

  function mostrarIdentidade(itens) {
    const dl = $('identidade');
    limpar(dl);
    itens.forEach(([termo, descricao]) => {
      dl.appendChild(elemento('dt', termo));
      dl.appendChild(elemento('dd', descricao));
    });
  }

  function mostrarTranscricao(pluvo) {
    const pre = $('transcricao');
    limpar(pre);
    pluvo.transcricao.forEach((trecho) => pre.appendChild(elemento('span', texto(trecho.bytes), trecho.tipo)));
    if (pluvo.erros.length > 0) pre.appendChild(elemento('span', texto(pluvo.erros), 'erro'));
    const estado = pluvo.abortado !== null
      ? 'O programa terminou de modo anormal: ' + pluvo.abortado
      : 'Estado de saída: ' + pluvo.estado + (pluvo.estado === 0 ? ' (sucesso)' : ' (falha)');
    $('estado-saida').textContent = estado;
    $('estado-saida').className = pluvo.estado === 0 ? '' : 'falha';
    const numeros = pluvo.numeros;
    $('resumo').textContent = numeros
      ? 'Intensidade de projeto: ' + numeros.intensidade + ' mm/h. Precipitação de projeto: ' + numeros.precipitacao + ' mm.'
      : '';
  }

  // The rows the module gave, as the files hold them.
  function mostrarTabela({ total, mostradas }) {
    const corpo = $('linhas');
    limpar(corpo);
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

  const idDoLink = (nome) => 'baixar-' + nome.replace(/\W/g, '-');

  function adicionarArquivo(nome, blob, descricao) {
    if (!blob) return;
    const li = document.createElement('li');
    const a = elemento('a', nome);
    const url = URL.createObjectURL(blob);
    urls.push(url);
    a.href = url;
    a.download = nome;
    a.id = idDoLink(nome);
    li.appendChild(a);
    li.appendChild(document.createTextNode(' — ' + descricao + ' (' + blob.size.toLocaleString('pt-BR') + ' bytes)'));
    $('arquivos').appendChild(li);
  }

  // The spreadsheet is made when it is first asked for: pluvo-grafico runs
  // again in the worker, on the files of the run `execucao` that the worker
  // keeps, and the link then hands out its bytes.
  function adicionarPlanilha(execucao) {
    const nome = programa.arquivos.planilha;
    const li = document.createElement('li');
    const a = elemento('a', nome);
    a.href = '#';
    a.download = nome;
    a.id = idDoLink(nome);
    const descricao = document.createTextNode(' — planilha (feita quando pedida)');
    let pedida = false;
    const falhou = (motivo) => {
      descricao.textContent = ' — planilha: ' + motivo;
      document.body.dataset.planilha = 'falha';
      pedida = false;
    };
    a.addEventListener('click', async (evento) => {
      if (a.href.startsWith('blob:')) return;
      evento.preventDefault();
      if (pedida) return;
      pedida = true;
      delete document.body.dataset.planilha;
      descricao.textContent = ' — planilha: fazendo…';
      let planilha;
      try {
        ({ planilha } = await pedir('planilha', { execucao }));
      } catch (falha) {
        falhou(falha && falha.cancelado ? 'cancelada' : 'falha: ' + falha.message);
        return;
      }
      if (planilha.estado !== 0 || !planilha.csv) {
        falhou(texto(planilha.erros) || planilha.abortado || 'pluvo-grafico terminou com o estado ' + planilha.estado);
        return;
      }
      // Still the run on show: its link gets the file, and the download starts.
      if (!li.isConnected) return;
      const url = URL.createObjectURL(planilha.csv);
      urls.push(url);
      a.href = url;
      descricao.textContent = ' — planilha (' + planilha.csv.size.toLocaleString('pt-BR') + ' bytes)';
      document.body.dataset.planilha = 'pronta';
      a.click();
    });
    li.appendChild(a);
    li.appendChild(descricao);
    $('arquivos').appendChild(li);
  }

  function mostrarResultado(resultado, identidade, execucao) {
    urls.forEach(URL.revokeObjectURL);
    urls = [];
    const { pluvo, grafico } = resultado;
    // The worker's own times, for the benchmarks.
    document.body.dataset.msPluvo = Math.round(pluvo.milissegundos);
    document.body.dataset.msGrafico = grafico ? Math.round(grafico.milissegundos) : '';
    mostrarIdentidade(identidade);
    mostrarTranscricao(pluvo);

    const figura = $('figura');
    $('quadro-figura').hidden = true;
    $('falha-figura').hidden = true;
    figura.removeAttribute('src');
    if (grafico && grafico.estado === 0 && grafico.svg) {
      const url = URL.createObjectURL(grafico.svg);
      urls.push(url);
      figura.onload = () => { document.body.dataset.figura = 'desenhada'; };
      figura.src = url;
      $('quadro-figura').hidden = false;
    } else if (grafico) {
      $('falha-figura').textContent = texto(grafico.erros) || grafico.abortado ||
        ('pluvo-grafico terminou com o estado ' + grafico.estado);
      $('falha-figura').hidden = false;
    }

    if (pluvo.linhas) mostrarTabela(pluvo.linhas);
    else $('quadro-tabela').hidden = true;

    limpar($('arquivos'));
    if (pluvo.estado === 0) {
      const { curva, hietograma, figura: nomeDaFigura } = programa.arquivos;
      adicionarArquivo(curva, pluvo.curva, 'curva adimensional');
      adicionarArquivo(hietograma, pluvo.hietograma, 'hietograma de projeto');
      if (grafico && grafico.estado === 0) {
        adicionarPlanilha(execucao);
        adicionarArquivo(nomeDaFigura, grafico.svg, 'figura');
      }
    }
    $('quadro-arquivos').hidden = $('arquivos').childNodes.length === 0;
    $('resultado').hidden = false;
  }

  // ---- Running ------------------------------------------------------------------

  let ocupado = false;

  const estadoDaPagina = (mensagem) => { $('estado-pagina').textContent = mensagem; };

  function mostrarAndamento({ fase, feito, total }) {
    const barra = $('barra');
    if (fase === 'tabelas' && total > 0) {
      const parte = Math.min(1, feito / total);
      barra.max = 1;
      barra.value = parte;
      $('andamento-texto').textContent = 'Gravando as tabelas: ' + Math.round(parte * 100) + ' %';
    } else {
      barra.removeAttribute('value');
      $('andamento-texto').textContent = 'Desenhando a figura…';
    }
  }

  async function calcular({ entrada, identidade }) {
    if (ocupado) return;
    ocupado = true;
    $('avisos').hidden = true;
    $('calcular').disabled = true;
    delete document.body.dataset.figura;
    delete document.body.dataset.planilha;
    document.body.dataset.estado = 'calculando';
    $('barra').removeAttribute('value');
    $('andamento-texto').textContent = 'Calculando…';
    // A run over a second shows its progress and may be cancelled.
    const relogio = setTimeout(() => { $('andamento').hidden = false; }, 1000);
    const inicio = performance.now();
    // A test may make a file's room small, to see a file the page could not
    // be handed.
    const capacidade = Number(document.body.dataset.capacidadeDeArquivo) || 0;
    const pedido = trabalhador.pedir('executar', { entrada, mostrar: MOSTRAR, capacidade }, mostrarAndamento);
    try {
      const { resultado } = await pedido.resposta;
      mostrarResultado(resultado, identidade, pedido.id);
      estadoDaPagina('Calculado em ' + Math.round(performance.now() - inicio) + ' ms.');
      document.body.dataset.estado = 'pronto';
    } catch (falha) {
      estadoDaPagina(falha && falha.cancelado ? 'Cálculo cancelado.' : 'Falha: ' + falha.message);
      document.body.dataset.estado = falha && falha.cancelado ? 'cancelado' : 'falha';
    } finally {
      clearTimeout(relogio);
      $('andamento').hidden = true;
      $('calcular').disabled = false;
      ocupado = false;
    }
  }

  // The request the warnings on show are about, for "Calcular assim mesmo".
  let pedidoAvisado = null;

  async function aoEnviar(evento) {
    evento.preventDefault();
    if (ocupado) return;
    const pedido = pedidoDoFormulario();
    // The check asks the program too: the page is busy meanwhile.
    $('calcular').disabled = true;
    document.body.dataset.estado = 'calculando';
    let lista;
    try {
      lista = await avisos(pedido);
    } catch (falha) {
      $('calcular').disabled = false;
      estadoDaPagina(falha && falha.cancelado ? 'Cálculo cancelado.' : 'Falha: ' + falha.message);
      document.body.dataset.estado = falha && falha.cancelado ? 'cancelado' : 'falha';
      return;
    }
    $('calcular').disabled = false;
    if (lista.length === 0) {
      calcular(pedido);
      return;
    }
    document.body.dataset.estado = 'pronto';
    pedidoAvisado = pedido;
    const ul = $('lista-avisos');
    limpar(ul);
    lista.forEach((aviso) => ul.appendChild(elemento('li', aviso)));
    $('avisos').hidden = false;
    $('calcular-assim').focus();
  }

  function mostrarMunicipio() {
    const conjunto = predefinicao(campo('municipio'));
    $('coeficientes').hidden = !!conjunto;
    if (!conjunto) {
      $('fonte').textContent = 'Coeficientes digitados, usados como digitados (precisão dupla).';
      return;
    }
    const { publicados: p, usados: u } = conjunto;
    $('fonte').textContent = 'k = ' + p.k + ', m = ' + p.m + ', b = ' + p.b + ', n = ' + p.n +
      '. Fonte: ' + programa.predefinicoes.fonte + '. O programa usa os valores em precisão simples: ' +
      'k = ' + u.k + ', m = ' + u.m + ', b = ' + u.b + ', n = ' + u.n + '.';
  }

  $('formulario').addEventListener('submit', aoEnviar);
  $('calcular-assim').addEventListener('click', () => { if (pedidoAvisado) calcular(pedidoAvisado); });
  $('cancelar').addEventListener('click', () => {
    const motivo = new Error('cancelado');
    motivo.cancelado = true;
    trabalhador.encerrar(motivo);
  });
  $('municipio').addEventListener('change', mostrarMunicipio);
  ['municipio', 'k', 'm', 'b', 'n', 'tempo-retorno', 'duracao', 'intervalo'].forEach((id) => {
    $(id).addEventListener('input', () => {
      $('avisos').hidden = true;
      pedidoAvisado = null;
    });
  });

  (async () => {
    try {
      ({ preparado: programa } = await pedir('preparar'));
    } catch (falha) {
      estadoDaPagina('O programa não pôde ser carregado: ' + falha.message);
      document.body.dataset.estado = 'falha';
      return;
    }
    mostrarMunicipio();
    $('calcular').disabled = false;
    estadoDaPagina('Pronto.');
    document.body.dataset.estado = 'pronto';
  })();
})();
