// The study: the storms of several return periods and durations by the
// chosen pattern, made by the module's study (pluvo-estudo's own C++) from
// the option strings pluvo-estudo takes. The page only puts the form's fields
// into those options; the study reads and checks them, names and numbers its
// files, formats its summary and writes its report, and the page shows what
// it made: its summary, its report to print, and every file as a download.
// A refused option shows the study's own message, as the console's report is
// shown.
//
// A classic script, after pagina.js (whose form it reads); it asks a worker
// of its own, so that it never waits behind a run and cancelling it leaves
// the runs alone.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const formulario = window.pluvoFormulario;
  const cliente = new PluvoCliente();
  const pedir = (action, dados) => cliente.pedir(action, dados).resposta;
  const { elemento, texto, idDoLink, tamanho: emPalavras } = PluvoElementos;

  // What the module says of the study: its methods, the built-in sets'
  // option names, the name of a pasted table and its help.
  let opcoes = { metodos: [], municipios: [], tabelaDoAjuste: '', ajuda: '' };
  let urls = [];
  let urlCurvas = null;
  // The start of the check's lines on standard error, as the module says.
  let prefixo = '';
  // The options read and found flagged, waiting for "Calcular assim mesmo".
  let lidos = null;

  const metodo = () => opcoes.metodos.find((m) => m.opcao === $('metodo').value);

  // The form's fields as they are now, [id, value] in the form's order: the
  // module writes them as pluvo-estudo's options.
  function campos() {
    const lista = [];
    const conjunto = opcoes.municipios.find((m) => String(m.municipio) === formulario.municipio());
    if ($('forma-estudo').value === 'daee') lista.push(['daee', $('daee').value]);
    else if (conjunto) lista.push(['municipio', conjunto.opcao]);
    else ['k', 'm', 'b', 'n'].forEach((id) => lista.push([id, formulario.campo(id)]));
    document.querySelectorAll('#formas-estudo [data-opcao]').forEach((campo) => lista.push([campo.id, campo.value]));
    lista.push(['sem-conferencia', $('sem-conferencia').checked ? 'sim' : ''],
      ['tempos-retorno', $('tempos-retorno').value], ['duracoes', $('duracoes').value],
      ['intervalo', formulario.campo('intervalo')], ['metodo', $('metodo').value]);
    if (metodo() && metodo().usaPico) lista.push(['pico', $('pico').value]);
    lista.push(['fonte-estudo', $('fonte-estudo').value], ['nome', formulario.campo('nome')]);
    return lista;
  }

  // The pico field, for the methods that use it, starts at the method's own
  // default.
  function mostrarPico() {
    const escolhido = metodo();
    const usa = !!(escolhido && escolhido.usaPico);
    $('pico').hidden = $('rotulo-pico').hidden = $('nota-pico').hidden = !usa;
    if (usa) $('pico').value = escolhido.picoPadrao;
  }

  function mostrarForma() {
    const paulista = $('forma-estudo').value === 'daee';
    $('daee').hidden = $('rotulo-daee').hidden = !paulista;
  }

  function mostrarMetodos() {
    const select = $('metodo');
    select.replaceChildren();
    opcoes.metodos.forEach((m) => {
      const opcao = elemento('option', m.descricao);
      opcao.value = m.opcao;
      if (m.padrao) opcao.selected = true;
      select.appendChild(opcao);
    });
    mostrarPico();
  }

  function link(saida) {
    const a = elemento('a', saida.nome);
    const url = URL.createObjectURL(saida.blob);
    urls.push(url);
    a.href = url;
    a.download = saida.nome;
    a.id = idDoLink(saida.nome);
    return a;
  }

  const tamanho = (blob) => emPalavras(blob.size);

  // The study's own files: the report, the spreadsheet, the SWMM block.
  function mostrarArquivosDoEstudo(saidas) {
    const ul = $('arquivos-estudo');
    ul.replaceChildren();
    saidas.filter((s) => s.chuva === null).forEach((saida) => {
      const li = document.createElement('li');
      li.append(link(saida), ' — ' + saida.descricao + ' (' + tamanho(saida.blob) + ')');
      ul.appendChild(li);
    });
  }

  // A row a storm: its name and its three files.
  function mostrarArquivosDasChuvas(chuvas, saidas) {
    const corpo = $('linhas-chuvas-estudo');
    corpo.replaceChildren();
    chuvas.forEach((chuva, i) => {
      const tr = document.createElement('tr');
      const th = elemento('th', chuva.nome);
      th.scope = 'row';
      tr.appendChild(th);
      ['curva', 'hietograma', 'figura'].forEach((tipo) => {
        const td = document.createElement('td');
        const saida = saidas.find((s) => s.chuva === i && s.tipo === tipo);
        if (saida) td.appendChild(link(saida));
        tr.appendChild(td);
      });
      corpo.appendChild(tr);
    });
  }

  // The summary is the report's own table (table.resumo), as the study
  // wrote it.
  function mostrarResumo(relatorio) {
    const quadro = $('resumo-estudo');
    quadro.replaceChildren();
    const documento = new DOMParser().parseFromString(texto(relatorio), 'text/html');
    const tabela = documento.querySelector('table.resumo');
    if (tabela) {
      tabela.id = 'tabela-estudo';
      quadro.appendChild(document.importNode(tabela, true));
    }
  }

  function mostrarFalha(estudo) {
    $('mensagem-estudo').textContent = texto(estudo.erros);
    $('estado-saida-estudo').textContent = estudo.abortado !== null
      ? 'O estudo terminou de modo anormal: ' + estudo.abortado
      : 'O estudo parou com erro (estado de saída ' + estudo.estado + '): a mensagem está acima.';
    $('falha-estudo').hidden = false;
  }

  // The IDF table of the study's relation, as the module read and wrote it:
  // a row a duration, marked with the range it is in.
  function mostrarTabelaIdf({ tabela, curvas }) {
    const cabecalho = $('cabecalho-idf-estudo');
    while (cabecalho.cells.length > 1) cabecalho.deleteCell(1);
    tabela.tempos.forEach((tempo) => {
      const th = elemento('th', tempo);
      th.scope = 'col';
      cabecalho.appendChild(th);
    });
    const corpo = $('linhas-idf-estudo');
    corpo.replaceChildren();
    tabela.linhas.forEach((linha) => {
      const tr = document.createElement('tr');
      tr.dataset.faixa = linha.faixa;
      const th = elemento('th', linha.duracao);
      th.scope = 'row';
      tr.appendChild(th);
      linha.celulas.forEach((celula) => {
        const td = elemento('td', celula.texto);
        td.dataset.exato = celula.exato;
        tr.appendChild(td);
      });
      corpo.appendChild(tr);
    });
    $('legenda-idf-estudo').textContent = tabela.segunda === ''
      ? 'Intensidades da relação do estudo, calculadas pelo programa.'
      : 'Intensidades da relação do estudo, calculadas pelo programa: a primeira faixa antes de ' +
        tabela.segunda + ' min, a segunda de ' + tabela.segunda + ' min em diante.';
    const figura = $('curvas-idf-estudo');
    figura.replaceChildren();
    const img = elemento('img');
    if (urlCurvas) URL.revokeObjectURL(urlCurvas);
    urlCurvas = URL.createObjectURL(new Blob([curvas], { type: 'image/svg+xml' }));
    img.src = urlCurvas;
    img.alt = new DOMParser().parseFromString(curvas, 'image/svg+xml').querySelector('desc')?.textContent ||
      'Curvas IDF do estudo';
    figura.appendChild(img);
    $('idf-estudo').hidden = false;
  }

  // The check's findings before the study, as the program reads the options.
  function mostrarConferencia(conferencia) {
    const ul = $('lista-conferencia-estudo');
    ul.replaceChildren();
    conferencia.forEach((achado) => ul.appendChild(elemento('li', achado)));
    $('conferencia-estudo').hidden = conferencia.length === 0;
  }

  // The study's warnings, as it writes them on standard error, but for the
  // check's lines, shown above already.
  function mostrarAvisos(estudo) {
    const avisos = texto(estudo.erros).split('\n')
      .filter((linha) => !(prefixo !== '' && linha.startsWith(prefixo))).join('\n');
    $('avisos-estudo').textContent = avisos;
    $('quadro-avisos-estudo').hidden = avisos === '';
  }

  // A study refused or cancelled leaves nothing of the one before.
  function esquecer() {
    urls.forEach(URL.revokeObjectURL);
    urls = [];
    ['resumo-estudo', 'arquivos-estudo', 'linhas-chuvas-estudo'].forEach((id) => $(id).replaceChildren());
    window.pluvoRelatorio.guardarEstudo(null);
  }

  function mostrar(estudo) {
    if (estudo.estado !== 0) return mostrarFalha(estudo);
    mostrarAvisos(estudo);
    mostrarResumo(estudo.relatorio);
    mostrarArquivosDoEstudo(estudo.saidas);
    mostrarArquivosDasChuvas(estudo.chuvas, estudo.saidas);
    window.pluvoRelatorio.guardarEstudo(estudo.relatorio);
    $('quadro-estudo').hidden = false;
  }

  const dizer = (mensagem) => { $('estado-estudo').textContent = mensagem; };

  // The program's reading first: its findings and the relation's table are
  // shown, and a flagged set waits for "Calcular assim mesmo".
  async function calcular() {
    if (cliente.ocupado()) return;
    $('conferencia-estudo').hidden = $('idf-estudo').hidden = $('erro-nome-estudo').hidden = true;
    lidos = null;
    const lista = campos();
    const leitura = await acompanhar('Lendo as opções…', async () => {
      const { leitura: lida } = await pedir('ler-estudo', { campos: lista });
      prefixo = lida.prefixo;
      if (lida.tabela) mostrarTabelaIdf(lida);
      mostrarConferencia(lida.conferencia);
      return lida;
    });
    if (!leitura) return;
    if (mostrarRecusaDoNome(leitura.limitesDoNome)) return;
    if (leitura.conferencia.length === 0) return fazer(lista);
    lidos = lista;
    document.body.dataset.estudo = 'conferido';
    dizer('A conferência dos coeficientes tem avisos: veja-os abaixo.');
    $('calcular-estudo-assim').focus();
  }

  // The name typed, in bytes of UTF-8, against the limit the module gives
  // for this study's storms (its longest name with its longest ending) less
  // a browser's partial download; true when it is refused, said in the
  // section before any study is made.
  const codificador = new TextEncoder();
  function mostrarRecusaDoNome({ programa: doPrograma, pagina }) {
    const bytes = codificador.encode(formulario.campo('nome')).length;
    const recusa = bytes <= pagina ? '' : 'O nome dos arquivos tem ' + bytes + ' bytes; este estudo aceita até ' +
      pagina + ' (um acento conta dois): o pluvo-estudo aceita até ' + doPrograma + ' para as suas chuvas, e o ' +
      'navegador precisa do resto para guardar o arquivo enquanto o baixa. Encurte o nome para calcular.';
    $('erro-nome-estudo').textContent = recusa;
    $('erro-nome-estudo').hidden = recusa === '';
    if (recusa === '') return false;
    dizer('Não calculado: o nome dos arquivos é longo demais para este estudo.');
    document.body.dataset.estudo = 'recusado';
    return true;
  }

  // Runs `passo` with the section busy; its result, or null when it failed or
  // was cancelled (said in the section's state).
  async function acompanhar(mensagem, passo) {
    $('falha-estudo').hidden = true;
    $('quadro-estudo').hidden = true;
    esquecer();
    $('calcular-estudo').setAttribute('aria-disabled', 'true');
    $('cancelar-estudo').hidden = false;
    document.body.dataset.estudo = 'calculando';
    dizer(mensagem);
    try {
      return await passo();
    } catch (falha) {
      const cancelado = falha && falha.cancelado;
      dizer(cancelado ? 'Cálculo cancelado.' : 'Falha: ' + falha.message);
      document.body.dataset.estudo = cancelado ? 'cancelado' : 'falha';
      return null;
    } finally {
      $('calcular-estudo').removeAttribute('aria-disabled');
      if ($('cancelar-estudo').contains(document.activeElement)) $('calcular-estudo').focus();
      $('cancelar-estudo').hidden = true;
    }
  }

  async function fazer(lista) {
    if (cliente.ocupado()) return;
    lidos = null;
    await acompanhar('Calculando o estudo…', async () => {
      const { estudo } = await pedir('estudo', { campos: lista });
      mostrar(estudo);
      dizer(estudo.estado === 0
        ? 'Pronto: ' + estudo.chuvas.length + (estudo.chuvas.length === 1 ? ' chuva.' : ' chuvas.')
        : 'O estudo não foi feito: veja a mensagem abaixo.');
      document.body.dataset.estudo = estudo.estado === 0 ? 'pronto' : 'recusado';
    });
  }

  // The fit of a pasted table: pluvo-estudo --ajustar on it, its output and
  // its messages shown as it writes them.
  async function ajustar() {
    if (cliente.ocupado()) return;
    const nome = opcoes.tabelaDoAjuste;
    const lista = [['tabela-ajuste', nome], ['a-partir-de', $('a-partir-de').value]];
    $('ajustar-estudo').setAttribute('aria-disabled', 'true');
    $('estado-ajuste').textContent = 'Ajustando…';
    document.body.dataset.ajuste = 'ajustando';
    try {
      const { ajuste } = await pedir('ajuste', { tabela: $('tabela-ajuste').value, nome, campos: lista });
      $('resultado-ajuste').textContent = ajuste.saida;
      $('resultado-ajuste').hidden = ajuste.saida === '';
      $('mensagem-ajuste').textContent = ajuste.erros;
      $('mensagem-ajuste').hidden = ajuste.erros === '';
      $('estado-ajuste').textContent = ajuste.estado === 0 ? 'Ajustado.'
        : ajuste.estado === null ? 'O ajuste terminou de modo anormal: ' + ajuste.abortado
          : 'O ajuste parou com erro (estado de saída ' + ajuste.estado + '): a mensagem está abaixo.';
      document.body.dataset.ajuste = ajuste.estado === 0 ? 'pronto' : 'recusado';
    } catch (falha) {
      $('estado-ajuste').textContent = 'Falha: ' + falha.message;
      document.body.dataset.ajuste = 'falha';
    } finally {
      $('ajustar-estudo').removeAttribute('aria-disabled');
    }
  }

  $('ajustar-estudo').addEventListener('click', ajustar);
  $('metodo').addEventListener('change', mostrarPico);
  $('calcular-estudo').addEventListener('click', calcular);
  $('calcular-estudo-assim').addEventListener('click', () => { if (lidos) fazer(lidos); });
  $('forma-estudo').addEventListener('change', mostrarForma);
  // Options changed after their reading are read again.
  ['input', 'change'].forEach((evento) => document.addEventListener(evento, () => {
    if (!lidos) return;
    lidos = null;
    $('conferencia-estudo').hidden = true;
  }));
  $('cancelar-estudo').addEventListener('click', () => {
    $('calcular-estudo').focus();
    cliente.encerrar(PluvoCliente.cancelamento());
  });
  $('imprimir-estudo').addEventListener('click', () => window.pluvoRelatorio.imprimirEstudo());

  (async () => {
    try {
      ({ preparado: { estudo: opcoes } } = await pedir('preparar'));
    } catch (falha) {
      dizer('O estudo não pôde ser carregado: ' + falha.message);
      return;
    }
    mostrarMetodos();
    mostrarForma();
    $('texto-ajuda-estudo').textContent = opcoes.ajuda;
    $('calcular-estudo').disabled = $('ajustar-estudo').disabled = false;
  })();
})();
