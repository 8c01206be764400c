// The IDF relation of the chosen coefficients: the intensities (mm/h) for the
// return periods and durations the module gives, each computed by the
// module's own function (the console's formula, code and pow), shown as a
// table and as curves, whose marks the module writes. For a built-in set the
// module takes its own coefficients; typed ones are what the program reads
// from the line the dialogue reads them from, as a run would.
//
// A classic script, after formulario.js and pagina.js; it asks a worker of
// its own, so it never waits behind a run.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const { elemento } = PluvoElementos;
  const formulario = window.pluvoFormulario;
  // The return periods (years) and durations (minutes) of the table, and the
  // durations the curves' axis marks, as the module gives them.
  let TEMPOS = [];
  let DURACOES = [];
  let MARCAS_DA_DURACAO = [];
  // Apart in hue and in grey, and each with its own dash for a grey print.
  const CORES = ['#0072b2', '#d55e00', '#009e73', '#cc79a7', '#56297a', '#1a1a1a'];
  const TRACOS = ['', '6 3', '2 2', '8 3 2 3', '1 3', '12 4'];
  const SVG = 'http://www.w3.org/2000/svg';

  const cliente = new PluvoCliente();
  let pedidoAtual = 0;

  // The coefficients to ask with (none for a built-in set: the dialogue
  // reads no line of them), or a reason why there are none.
  async function escolha() {
    const municipio = Number($('municipio').value);
    const { linhas } = await formulario.linhasDaEntrada((action, dados) => cliente.pedir(action, dados).resposta);
    const linha = linhas.find(({ resposta }) => resposta === 'coeficientes');
    if (!linha) return { municipio, coeficientes: [0, 0, 0, 0], digitados: false };
    const nomes = ['k', 'm', 'b', 'n'];
    const { lida } = await cliente.pedir('ler', { texto: linha.texto, itens: linha.itens }).resposta;
    if (lida.falha) return { motivo: 'Os coeficientes não são lidos pelo programa: ' + lida.falha.split('\n').slice(0, 2).join(' ') };
    const valores = lida.valores.slice(0, linha.itens);
    const faltam = nomes.filter((nome, i) => valores[i] === null);
    if (faltam.length > 0) {
      return { motivo: 'Na linha «' + linha.texto.trim() + '» o programa não lê ' + faltam.join(', ') + ': a tabela IDF espera os quatro coeficientes.' };
    }
    return { municipio, coeficientes: valores, digitados: true };
  }

  // `textos`: each intensity's texts as the module writes them.
  function mostrarTabela(textos) {
    const cabecalho = $('idf-cabecalho');
    while (cabecalho.cells.length > 1) cabecalho.deleteCell(1);
    TEMPOS.forEach((tempo) => {
      const th = elemento('th', 'T = ' + tempo + ' anos');
      th.scope = 'col';
      cabecalho.appendChild(th);
    });
    const corpo = $('idf-linhas');
    corpo.replaceChildren();
    DURACOES.forEach((duracao, j) => {
      const tr = document.createElement('tr');
      const th = elemento('th', String(duracao));
      th.scope = 'row';
      tr.appendChild(th);
      TEMPOS.forEach((tempo, i) => {
        const { arredondada, exata } = textos[i * DURACOES.length + j];
        const td = elemento('td', arredondada);
        // The program's 17 digits, as its console writes a real.
        td.dataset.exato = exata;
        td.dataset.tempo = tempo;
        td.dataset.duracao = duracao;
        tr.appendChild(td);
      });
      corpo.appendChild(tr);
    });
  }

  function svg(tag, atributos, pai) {
    const e = document.createElementNS(SVG, tag);
    Object.keys(atributos).forEach((nome) => { e.setAttribute(nome, atributos[nome]); });
    if (pai) pai.appendChild(e);
    return e;
  }

  // The intensities' range on the curves' axis, with headroom, or null when
  // some are not positive numbers (a logarithmic axis has no place for them).
  function faixa(valores) {
    const positivos = Array.prototype.filter.call(valores, (v) => isFinite(v) && v > 0);
    if (positivos.length !== valores.length) return null;
    const iMin = Math.min(...positivos);
    const iMax = Math.max(...positivos);
    const [menor, maior] = iMin === iMax ? [iMin / 2, iMax * 2] : [iMin, iMax];
    // Headroom: the axis goes a twentieth of its span past the curves at
    // both ends, so that no curve runs along the frame.
    const folga = Math.pow(maior / menor, 1 / 20);
    return { iMin: menor / folga, iMax: maior * folga };
  }

  // `marcas`: [value, label] of the intensity axis, as the module writes them.
  function mostrarCurvas(valores, alcance, marcas) {
    const quadro = $('idf-curvas');
    quadro.replaceChildren();
    if (alcance === null) {
      quadro.appendChild(elemento('p', 'Sem curvas: há intensidades que não são números positivos.'));
      return;
    }
    const L = 660, A = 420, esq = 64, dir = 140, topo = 16, base = 48;
    const { iMin, iMax } = alcance;
    const x = (t) => {
      return esq + (Math.log(t) - Math.log(DURACOES[0])) /
        (Math.log(DURACOES[DURACOES.length - 1]) - Math.log(DURACOES[0])) * (L - esq - dir);
    };
    const y = (i) => topo + (Math.log(iMax) - Math.log(i)) / (Math.log(iMax) - Math.log(iMin)) * (A - topo - base);
    const raiz = svg('svg', { viewBox: '0 0 ' + L + ' ' + A, role: 'img', 'aria-labelledby': 'idf-curvas-titulo',
      'font-family': 'DejaVu Sans, sans-serif', 'font-size': '12', fill: '#1a1a1a' }, quadro);
    svg('title', { id: 'idf-curvas-titulo' }, raiz).textContent =
      'Curvas IDF: intensidade (mm/h) em função da duração (min) para T = ' + TEMPOS.join(', ') + ' anos';
    svg('rect', { width: L, height: A, fill: '#ffffff' }, raiz);
    const grade = svg('g', { stroke: '#d0d7dc', 'stroke-width': '1' }, raiz);
    const rotulos = svg('g', {}, raiz);
    MARCAS_DA_DURACAO.forEach((t) => {
      svg('line', { x1: x(t), x2: x(t), y1: topo, y2: A - base }, grade);
      svg('text', { x: x(t), y: A - base + 16, 'text-anchor': 'middle' }, rotulos).textContent = String(t);
    });
    marcas.forEach(([i, rotulo]) => {
      svg('line', { x1: esq, x2: L - dir, y1: y(i), y2: y(i) }, grade);
      svg('text', { x: esq - 6, y: y(i) + 4, 'text-anchor': 'end' }, rotulos).textContent = rotulo;
    });
    svg('rect', { x: esq, y: topo, width: L - esq - dir, height: A - topo - base, fill: 'none', stroke: '#5a6a74' }, raiz);
    svg('text', { x: (esq + L - dir) / 2, y: A - 10, 'text-anchor': 'middle' }, rotulos).textContent = 'duração t (min)';
    svg('text', { x: 14, y: (topo + A - base) / 2, 'text-anchor': 'middle',
      transform: 'rotate(-90 14 ' + (topo + A - base) / 2 + ')' }, rotulos).textContent = 'intensidade i (mm/h)';
    TEMPOS.forEach((tempo, k) => {
      const pontos = DURACOES.map((t, j) => {
        return x(t).toFixed(2) + ',' + y(valores[k * DURACOES.length + j]).toFixed(2);
      });
      const atributos = { points: pontos.join(' '), fill: 'none', stroke: CORES[k], 'stroke-width': '2' };
      if (TRACOS[k]) atributos['stroke-dasharray'] = TRACOS[k];
      svg('polyline', atributos, raiz);
      const ly = topo + 12 + k * 22;
      const legenda = { x1: L - dir + 12, x2: L - dir + 44, y1: ly, y2: ly, stroke: CORES[k], 'stroke-width': '2' };
      if (TRACOS[k]) legenda['stroke-dasharray'] = TRACOS[k];
      svg('line', legenda, raiz);
      svg('text', { x: L - dir + 50, y: ly + 4 }, rotulos).textContent = 'T = ' + tempo + ' anos';
    });
  }

  async function atualizar() {
    const pedido = ++pedidoAtual;
    delete document.body.dataset.idf;
    let qual;
    let valores;
    let textos;
    let alcance = null;
    let marcas = [];
    try {
      qual = await escolha();
      if (!qual.motivo) {
        ({ intensidades: valores, textos } = await cliente.pedir('intensidades', { municipio: qual.municipio,
          coeficientes: qual.coeficientes, tempos: TEMPOS, duracoes: DURACOES }).resposta);
        alcance = faixa(valores);
        if (alcance !== null) {
          ({ marcas } = await cliente.pedir('marcas', { menor: alcance.iMin, maior: alcance.iMax }).resposta);
        }
      }
    } catch (falha) {
      if (pedido !== pedidoAtual) return;
      $('idf-legenda').textContent = 'A tabela IDF não pôde ser calculada: ' + falha.message;
      document.body.dataset.idf = 'falha';
      return;
    }
    if (pedido !== pedidoAtual) return;
    $('idf').hidden = false;
    if (qual.motivo) {
      $('idf-legenda').textContent = qual.motivo;
      $('tabela-idf').hidden = $('idf-figura').hidden = $('copiar-idf').hidden = true;
      document.body.dataset.idf = 'sem-coeficientes';
      return;
    }
    const quais = qual.digitados
      ? ['k', 'm', 'b', 'n'].map((nome, i) => nome + ' = ' + qual.coeficientes[i]).join(', ') + ' (como o programa os lê)'
      : 'os coeficientes de ' + $('municipio').selectedOptions[0].textContent + ' no programa';
    // The formula is one thing to read: never broken across lines.
    const formula = elemento('span', 'i = k·T^m / (t + b)^n', 'junto');
    $('idf-legenda').replaceChildren('Intensidades de ', formula, ' com ' + quais +
      ', calculadas pelo programa e arredondadas a duas casas.');
    mostrarTabela(textos);
    mostrarCurvas(valores, alcance, marcas);
    $('tabela-idf').hidden = $('idf-figura').hidden = $('copiar-idf').hidden = false;
    document.body.dataset.idf = 'pronta';
  }

  let espera = null;
  // Typing waits a moment; an answer asked for before it is out of date.
  function depois() {
    ++pedidoAtual;
    delete document.body.dataset.idf;
    clearTimeout(espera);
    espera = setTimeout(atualizar, 250);
  }
  // Once the menu is in place, with the table's periods and durations.
  formulario.pronto.then(({ idf }) => {
    ({ tempos: TEMPOS, duracoes: DURACOES, marcasDaDuracao: MARCAS_DA_DURACAO } = idf);
    $('municipio').addEventListener('change', atualizar);
    ['k', 'm', 'b', 'n'].forEach((id) => { $(id).addEventListener('input', depois); });
    atualizar();
  });
})();
