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

  // ---- The workers: the runs in one, the spreadsheets in another -------------

  const trabalhador = new PluvoCliente();
  const planilhas = new PluvoCliente();
  const pedir = (action, dados, aoProgredir) => trabalhador.pedir(action, dados, aoProgredir).resposta;

  // What the module says of itself: its built-in sets, its file names and
  // the longest name for its results, in bytes, the program's and the page's.
  let programa = { predefinicoes: { fonte: '', conjuntos: [] }, arquivos: {}, limitesDoNome: { programa: 0, pagina: 0 } };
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
  // and the result is labelled with it whatever the form holds by then. The
  // figure's title and name go to pluvo-grafico as typed (an empty title:
  // the module's for the storm, an empty name: the program's own).
  function pedidoDoFormulario() {
    return {
      entrada: linhasDaEntrada().join('\n') + '\n',
      linhas: linhasConferidas(),
      identidade: identidadeDoPedido(),
      figura: { titulo: campo('titulo'), nome: campo('nome') },
    };
  }

  // The name typed for the files, as pluvo-grafico counts it: in bytes of
  // UTF-8, at most the page's limit, which the module gives. Its refusal, or
  // '' for a name the page takes.
  const codificador = new TextEncoder();
  function recusaDoNome() {
    const bytes = codificador.encode(campo('nome')).length;
    const { pagina } = programa.limitesDoNome;
    // Not known before the module is ready, when nothing can run anyway.
    if (pagina === 0 || bytes <= pagina) return '';
    return 'O nome dos arquivos tem ' + bytes + ' bytes; cabem até ' + pagina +
      ' (um acento conta dois). Encurte o nome para calcular.';
  }

  // Shows the name's refusal beside its field; true when there is one.
  function mostrarRecusaDoNome() {
    const recusa = recusaDoNome();
    $('erro-nome').textContent = recusa;
    $('erro-nome').hidden = recusa === '';
    if (recusa === '') $('nome').removeAttribute('aria-invalid');
    else $('nome').setAttribute('aria-invalid', 'true');
    return recusa !== '';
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

  // "k = …, m = …, b = …, n = …", each pair a part of its own.
  const coeficientes = (valores) => ['k', 'm', 'b', 'n'].map((nome) => nome + ' = ' + valores[nome]);

  // The answers of a run, as the page names them; a description in parts
  // (a list) is shown with each part kept on one line.
  function identidadeDoPedido() {
    const escolha = campo('municipio');
    const conjunto = predefinicao(escolha);
    const itens = [];
    if (conjunto) {
      const p = conjunto.publicados;
      itens.push(['Município', nomeDaEscolha() + ' ' + programa.predefinicoes.fonte]);
      itens.push(['Coeficientes', coeficientes(p)]);
    } else {
      itens.push(['Município', 'genérico (' + escolha + ')']);
      itens.push(['Coeficientes', coeficientes({ k: campo('k'), m: campo('m'), b: campo('b'), n: campo('n') })]);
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
      ? 'Intensidade de projeto: ' + numeros.intensidadeArredondada + ' mm/h (' + numeros.intensidade + ').'
        + ' Precipitação de projeto: ' + numeros.precipitacaoArredondada + ' mm (' + numeros.precipitacao + ').'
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

  // A file made when its link is first clicked: `fazer(aoProgredir)` gives a
  // promise of its Blob. Meanwhile the item shows its progress and, with
  // `cancelar`, a button that stops it; then the link hands out the file and
  // the download starts. body's data-CHAVE follows it, for the tests.
  // `quando` says, in the description's gender, that it is made when asked for.
  function adicionarSobPedido(nome, descricao, chave, fazer, cancelar = null, quando = 'feita quando pedida') {
    const li = document.createElement('li');
    const a = elemento('a', nome);
    a.href = '#';
    a.download = nome;
    a.id = idDoLink(nome);
    // Its state is a live region: a screen reader hears when it is ready.
    const nota = elemento('span', ' — ' + descricao + ' (' + quando + ')');
    nota.setAttribute('role', 'status');
    const barra = document.createElement('progress');
    barra.id = a.id + '-andamento';
    barra.setAttribute('aria-label', 'Andamento de ' + nome);
    const botao = elemento('button', 'Cancelar');
    botao.type = 'button';
    botao.id = a.id + '-cancelar';
    botao.setAttribute('aria-label', 'Cancelar ' + nome);
    barra.hidden = botao.hidden = true;
    let pedida = false;
    const acabar = (estado, texto) => {
      barra.hidden = botao.hidden = true;
      pedida = false;
      nota.textContent = ' — ' + descricao + texto;
      document.body.dataset[chave] = estado;
    };
    if (cancelar) botao.addEventListener('click', () => { cancelar(); a.focus(); });
    a.addEventListener('click', async (evento) => {
      if (a.href.startsWith('blob:')) return;
      evento.preventDefault();
      if (pedida) return;
      pedida = true;
      document.body.dataset[chave] = 'fazendo';
      nota.textContent = ' — ' + descricao + ': fazendo…';
      barra.removeAttribute('value');
      barra.hidden = false;
      botao.hidden = !cancelar;
      let blob;
      try {
        blob = await fazer((parte) => {
          barra.max = 1;
          barra.value = Math.min(1, parte);
        });
      } catch (falha) {
        // A result replaced meanwhile: its files are gone with it.
        if (!li.isConnected) return;
        if (falha && falha.cancelado) acabar('cancelada', ': cancelada');
        else acabar('falha', ': ' + falha.message);
        return;
      }
      // Still the run on show: its link gets the file, and the download starts.
      if (!li.isConnected) return;
      const url = URL.createObjectURL(blob);
      urls.push(url);
      a.href = url;
      acabar('pronta', ' (' + blob.size.toLocaleString('pt-BR') + ' bytes)');
      a.click();
    });
    li.append(a, nota, barra, botao);
    $('arquivos').appendChild(li);
  }

  // The spreadsheet, by pluvo-grafico in a worker of its own, from the run's
  // two files: a run never waits behind it, and cancelling it leaves the runs
  // alone.
  function adicionarPlanilha(nome, curva, hietograma, figura) {
    adicionarSobPedido(nome, 'planilha', 'planilha', async (aoProgredir) => {
      const { planilha } = await planilhas.pedir('planilha', { curva, hietograma, figura },
        ({ feito, total }) => aoProgredir(total > 0 ? feito / total : 0)).resposta;
      if (planilha.estado !== 0 || !planilha.csv) {
        throw new Error(texto(planilha.erros) || planilha.abortado || 'pluvo-grafico terminou com o estado ' + planilha.estado);
      }
      return planilha.csv;
    }, () => planilhas.encerrar(PluvoCliente.cancelamento()));
  }

  // The workbook, by pluvo-grafico --xlsx in the spreadsheet's worker, as the
  // spreadsheet is made.
  function adicionarPasta(nome, curva, hietograma, figura) {
    adicionarSobPedido(nome, 'planilha .xlsx, que o Excel e o Calc abrem sem importação', 'pasta', async (aoProgredir) => {
      const { pasta } = await planilhas.pedir('pasta', { curva, hietograma, figura },
        ({ feito, total }) => aoProgredir(total > 0 ? feito / total : 0)).resposta;
      if (pasta.estado !== 0 || !pasta.xlsx) {
        throw new Error(texto(pasta.erros) || pasta.abortado || 'pluvo-grafico terminou com o estado ' + pasta.estado);
      }
      return pasta.xlsx;
    }, () => planilhas.encerrar(PluvoCliente.cancelamento()));
  }

  // The SWMM block, by pluvo-grafico --swmm with the run's name, in the
  // spreadsheet's worker, from the run's two files.
  function adicionarSwmm(nome, curva, hietograma, figura) {
    adicionarSobPedido(nome, 'bloco de chuva para o SWMM', 'swmm', async () => {
      const { swmm } = await planilhas.pedir('swmm', { curva, hietograma, figura }).resposta;
      if (swmm.estado !== 0 || !swmm.bloco) {
        throw new Error(texto(swmm.erros) || swmm.abortado || 'pluvo-grafico terminou com o estado ' + swmm.estado);
      }
      return swmm.bloco;
    }, null, 'feito quando pedido');
  }

  // The figure as a PNG at 300 dpi, drawn by the browser from its SVG.
  function adicionarPng(nome, svg) {
    adicionarSobPedido(nome, 'figura em PNG a 300 dpi', 'png', async () =>
      new Blob([await pluvoFiguraPng(new Uint8Array(await svg.arrayBuffer()))], { type: 'image/png' }));
  }

  function mostrarResultado(resultado, identidade, figuraPedida) {
    // A spreadsheet still being made belongs to the run before.
    if (planilhas.ocupado()) planilhas.encerrar(PluvoCliente.cancelamento());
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
    // The title the module gave an empty field, said beside the field.
    $('titulo-padrao').textContent = grafico && figuraPedida.titulo === '' ? ': neste cálculo, «' + grafico.titulo + '»' : '';
    if (grafico && grafico.estado === 0 && grafico.svg) {
      const url = URL.createObjectURL(grafico.svg);
      urls.push(url);
      figura.onload = () => { document.body.dataset.figura = 'desenhada'; };
      figura.src = url;
      $('abrir-figura').href = url;
      $('quadro-figura').hidden = false;
    } else if (grafico) {
      $('falha-figura').textContent = texto(grafico.erros) || grafico.abortado ||
        ('pluvo-grafico terminou com o estado ' + grafico.estado);
      $('falha-figura').hidden = false;
    }

    // The print is pluvo-grafico's report of this run (relatorio.js).
    window.pluvoRelatorio.mostrar(grafico && grafico.estado === 0 ? grafico.relatorio : null,
                                  figura.getAttribute('src'));

    if (pluvo.linhas) mostrarTabela(pluvo.linhas);
    else $('quadro-tabela').hidden = true;

    limpar($('arquivos'));
    if (pluvo.estado === 0) {
      const { curva, hietograma } = programa.arquivos;
      adicionarArquivo(curva, pluvo.curva, 'curva adimensional');
      adicionarArquivo(hietograma, pluvo.hietograma, 'hietograma de projeto');
      if (grafico && grafico.estado === 0) {
        // The results' names are pluvo-grafico's, for the name asked; the
        // PNG, the browser's, goes by the figure's.
        adicionarPlanilha(grafico.nomes.planilha, pluvo.curva, pluvo.hietograma, figuraPedida);
        adicionarPasta(grafico.nomes.pasta, pluvo.curva, pluvo.hietograma, figuraPedida);
        adicionarArquivo(grafico.nome, grafico.svg, 'figura');
        adicionarPng(grafico.nome.replace(/\.svg$/, '') + '.png', grafico.svg);
        adicionarSwmm(grafico.nomes.swmm, pluvo.curva, pluvo.hietograma, figuraPedida);
      }
    }
    $('quadro-arquivos').hidden = $('arquivos').childNodes.length === 0;
    $('resultado').hidden = false;
  }

  // ---- Running ------------------------------------------------------------------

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
    const pedido = trabalhador.pedir('executar', { entrada, mostrar: MOSTRAR, capacidade, figura: doGrafico },
      mostrarAndamento);
    try {
      const { resultado } = await pedido.resposta;
      const ms = Math.round(performance.now() - inicio);
      marcarAnterior(null);
      mostrarResultado(resultado, identidade, figura);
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
    if (mostrarRecusaDoNome()) {
      estadoDaPagina('Não calculado: o nome dos arquivos é longo demais.');
      $('nome').focus();
      return;
    }
    const pedido = pedidoDoFormulario();
    // The check asks the program too: the page is busy meanwhile.
    ocupar(true);
    document.body.dataset.estado = 'calculando';
    let lista;
    try {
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

  // For the study (estudo.js): the form's fields as typed, the menu's choice
  // among them.
  window.pluvoFormulario = { campo, municipio: () => campo('municipio') };

  $('formulario').addEventListener('submit', aoEnviar);
  $('calcular-assim').addEventListener('click', () => { if (pedidoAvisado) calcular(pedidoAvisado); });
  $('cancelar').addEventListener('click', () => {
    $('calcular').focus();
    trabalhador.encerrar(PluvoCliente.cancelamento());
  });
  $('municipio').addEventListener('change', mostrarMunicipio);
  // A name too long is said as it is typed, and goes once it fits.
  $('nome').addEventListener('input', mostrarRecusaDoNome);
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
    const { programa: doPrograma, pagina } = programa.limitesDoNome;
    $('limite-nome').textContent = 'Até ' + pagina + ' bytes (um acento conta dois): o pluvo-grafico aceita até ' +
      doPrograma + ', e o navegador precisa do resto para guardar o arquivo enquanto o baixa.';
    mostrarRecusaDoNome();
    $('calcular').disabled = false;
    estadoDaPagina('Pronto.');
    document.body.dataset.estado = 'pronto';
  })();
})();
