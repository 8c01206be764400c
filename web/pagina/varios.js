// "Vários tempos de retorno": the form's storm for several return periods,
// one run of pluvo for each in a fresh instance, a table of each period's
// design intensity and depth as the run tells them, and one SWMM block with a
// gage and a series for each period: pluvo-grafico --swmm's own blocks, each
// under a name of its period (--nome=T25), one after the other, as the
// console's loop appends them to a model.
//
// A classic script, after pagina.js (whose form lines it takes); it asks a
// worker of its own, so that it never waits behind a run and cancelling it
// leaves the runs alone.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const formulario = window.pluvoFormulario;
  const cliente = new PluvoCliente();
  const pedir = (action, dados) => cliente.pedir(action, dados).resposta;
  const decodificador = new TextDecoder('utf-8');
  const texto = (bytes) => (bytes ? decodificador.decode(bytes) : '');
  // The report's first two lines: where and what.
  const relatorio = (bytes) => primeiras(texto(bytes));
  const primeiras = (linhas) => linhas.split('\n').slice(0, 2).join(' ').trim();
  let url = null;

  function limpar(elemento) {
    while (elemento.firstChild) elemento.removeChild(elemento.firstChild);
  }

  // The periods typed, each once (the same name twice is an error in SWMM),
  // in their order; each is the line the return period's prompt reads.
  function temposDigitados() {
    const tempos = $('tempos-retorno').value.split(/\s+/).filter((t) => t !== '');
    return [...new Set(tempos)];
  }

  // The series' name of a period: the files' name typed, if any, then T and
  // the period as typed; pluvo-grafico makes it one SWMM takes.
  function nomeDoTempo(tempo) {
    const nome = formulario.nome();
    return (nome !== '' ? nome + '_' : '') + 'T' + tempo;
  }

  // One period: its line as the program reads it, the run, then the block.
  // Gives {numeros, bloco, arquivo} or {falha}.
  async function umTempo(tempo) {
    const { lida } = await pedir('ler', { texto: tempo, itens: 1 });
    if (lida.falha) return { falha: primeiras(lida.falha) };
    const [valor, depois] = lida.valores;
    if (valor === null || depois !== null || !lida.alemDaLinha) {
      return { falha: '«' + tempo + '» não é lido como um número só (o separador decimal é o ponto).' };
    }
    const entrada = formulario.linhasDaEntrada(tempo).join('\n') + '\n';
    const { resultado } = await pedir('executar',
      { entrada, mostrar: { inteiras: 0, pontas: 0 }, capacidade: 0, figura: null });
    const { pluvo } = resultado;
    if (pluvo.estado !== 0 || !pluvo.numeros) {
      return { falha: relatorio(pluvo.erros) || pluvo.abortado || 'pluvo terminou com o estado ' + pluvo.estado };
    }
    const { swmm } = await pedir('swmm',
      { curva: pluvo.curva, hietograma: pluvo.hietograma, figura: { titulo: '', nome: nomeDoTempo(tempo) } });
    if (swmm.estado !== 0 || !swmm.bloco) {
      return { numeros: pluvo.numeros, falha: relatorio(swmm.erros) || swmm.abortado ||
        'pluvo-grafico terminou com o estado ' + swmm.estado };
    }
    return { numeros: pluvo.numeros, bloco: swmm.bloco, arquivo: swmm.nome };
  }

  function linha(tempo, r) {
    const tr = document.createElement('tr');
    const celulas = [tempo, r.numeros ? r.numeros.intensidade : '—', r.numeros ? r.numeros.precipitacao : '—',
      r.falha !== undefined ? r.falha : r.arquivo];
    celulas.forEach((c) => {
      const td = document.createElement('td');
      td.textContent = c;
      tr.appendChild(td);
    });
    if (r.falha !== undefined) tr.className = 'falha';
    $('linhas-varios').appendChild(tr);
  }

  function oferecerBloco(blocos) {
    const bloco = new Blob(blocos, { type: 'text/plain' });
    url = URL.createObjectURL(bloco);
    const nome = (formulario.nome() !== '' ? formulario.nome() + '_' : '') + 'tempos_de_retorno_swmm.txt';
    const a = document.createElement('a');
    a.href = url;
    a.download = nome;
    a.id = 'baixar-' + nome.replace(/\W/g, '-');
    a.textContent = nome;
    const li = document.createElement('li');
    li.append(a, ' — um bloco para o SWMM com ' + blocos.length +
      (blocos.length === 1 ? ' pluviômetro e sua série' : ' pluviômetros e suas séries') +
      ' (' + bloco.size.toLocaleString('pt-BR') + ' bytes)');
    $('arquivos-varios').appendChild(li);
  }

  const dizer = (mensagem) => { $('estado-varios').textContent = mensagem; };

  async function calcular() {
    if (cliente.ocupado()) return;
    const tempos = temposDigitados();
    if (tempos.length === 0) {
      dizer('Digite ao menos um tempo de retorno.');
      return;
    }
    if (formulario.recusaDoNome() !== '') {
      dizer(formulario.recusaDoNome());
      return;
    }
    if (url !== null) URL.revokeObjectURL(url);
    url = null;
    limpar($('linhas-varios'));
    limpar($('arquivos-varios'));
    $('quadro-varios').hidden = true;
    $('calcular-varios').setAttribute('aria-disabled', 'true');
    $('cancelar-varios').hidden = false;
    document.body.dataset.varios = 'calculando';
    const blocos = [];
    try {
      for (const [i, tempo] of tempos.entries()) {
        dizer('Calculando T = ' + tempo + ' anos (' + (i + 1) + ' de ' + tempos.length + ')…');
        const r = await umTempo(tempo);
        linha(tempo, r);
        if (r.bloco) blocos.push(r.bloco);
      }
      if (blocos.length > 0) oferecerBloco(blocos);
      $('quadro-varios').hidden = false;
      dizer(blocos.length === tempos.length
        ? 'Pronto: ' + blocos.length + (blocos.length === 1 ? ' tempo de retorno.' : ' tempos de retorno.')
        : (tempos.length - blocos.length) + ' de ' + tempos.length + ' tempos de retorno não deram bloco: veja a tabela.');
      document.body.dataset.varios = 'pronto';
    } catch (falha) {
      const cancelado = falha && falha.cancelado;
      limpar($('linhas-varios'));
      dizer(cancelado ? 'Cálculo cancelado.' : 'Falha: ' + falha.message);
      document.body.dataset.varios = cancelado ? 'cancelado' : 'falha';
    } finally {
      $('calcular-varios').removeAttribute('aria-disabled');
      if ($('cancelar-varios').contains(document.activeElement)) $('calcular-varios').focus();
      $('cancelar-varios').hidden = true;
    }
  }

  $('calcular-varios').addEventListener('click', calcular);
  $('cancelar-varios').addEventListener('click', () => {
    $('calcular-varios').focus();
    cliente.encerrar(PluvoCliente.cancelamento());
  });
  $('calcular-varios').disabled = false;
})();
