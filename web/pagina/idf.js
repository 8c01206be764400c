// The IDF relation of the chosen coefficients: the intensities (mm/h) for the
// usual return periods and durations, each computed by the module's own
// function (the console's formula, code and pow), shown as a table and as
// curves. For a built-in set the module takes its own coefficients; typed
// ones go as the numbers they write.
//
// A classic script, after pagina.js; it asks a worker of its own, so it never
// waits behind a run.
(function () {
  'use strict';

  var $ = function (id) { return document.getElementById(id); };
  var TEMPOS = [2, 5, 10, 25, 50, 100];  // years
  var DURACOES = [5, 10, 15, 20, 30, 45, 60, 90, 120, 180, 240, 360, 480, 720, 1080, 1440];  // minutes
  // Apart in hue and in grey, and each with its own dash for a grey print.
  var CORES = ['#0072b2', '#d55e00', '#009e73', '#cc79a7', '#56297a', '#1a1a1a'];
  var TRACOS = ['', '6 3', '2 2', '8 3 2 3', '1 3', '12 4'];
  var SVG = 'http://www.w3.org/2000/svg';

  var cliente = new PluvoCliente();
  var pedidoAtual = 0;

  var virgula = function (texto) { return texto.replace('.', ','); };
  var comDuasCasas = function (valor) { return virgula(valor.toFixed(2)); };

  // The coefficients to ask with, or a reason why there are none.
  function escolha() {
    var municipio = Number($('municipio').value);
    if (municipio === 1 || municipio === 2) return { municipio: municipio, coeficientes: [0, 0, 0, 0] };
    var nomes = ['k', 'm', 'b', 'n'];
    var valores = nomes.map(function (nome) {
      var texto = $(nome).value.trim();
      return /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(texto) ? Number(texto) : NaN;
    });
    var faltam = nomes.filter(function (nome, i) { return !isFinite(valores[i]); });
    if (faltam.length > 0) {
      return { motivo: 'A tabela IDF espera ' + faltam.join(', ') + ' como números com ponto decimal.' };
    }
    return { municipio: 0, coeficientes: valores };
  }

  function limpar(elemento) {
    while (elemento.firstChild) elemento.removeChild(elemento.firstChild);
  }

  function celula(tag, texto) {
    var e = document.createElement(tag);
    e.textContent = texto;
    return e;
  }

  function mostrarTabela(valores) {
    var cabecalho = $('idf-cabecalho');
    while (cabecalho.cells.length > 1) cabecalho.deleteCell(1);
    TEMPOS.forEach(function (tempo) {
      var th = celula('th', 'T = ' + tempo + ' anos');
      th.scope = 'col';
      cabecalho.appendChild(th);
    });
    var corpo = $('idf-linhas');
    limpar(corpo);
    DURACOES.forEach(function (duracao, j) {
      var tr = document.createElement('tr');
      var th = celula('th', String(duracao));
      th.scope = 'row';
      tr.appendChild(th);
      TEMPOS.forEach(function (tempo, i) {
        var valor = valores[i * DURACOES.length + j];
        var td = celula('td', isFinite(valor) ? comDuasCasas(valor) : String(valor));
        // The program's 17 digits, as its console writes a real.
        td.dataset.exato = valor.toPrecision(17);
        td.dataset.tempo = tempo;
        td.dataset.duracao = duracao;
        tr.appendChild(td);
      });
      corpo.appendChild(tr);
    });
  }

  function svg(tag, atributos, pai) {
    var e = document.createElementNS(SVG, tag);
    Object.keys(atributos).forEach(function (nome) { e.setAttribute(nome, atributos[nome]); });
    if (pai) pai.appendChild(e);
    return e;
  }

  // Ticks at 1, 2 and 5 times a power of ten inside [menor, maior].
  function marcas(menor, maior) {
    var lista = [];
    for (var p = Math.floor(Math.log10(menor)); p <= Math.ceil(Math.log10(maior)); ++p) {
      [1, 2, 5].forEach(function (f) {
        var v = f * Math.pow(10, p);
        if (v >= menor * 0.999 && v <= maior * 1.001) lista.push(v);
      });
    }
    return lista;
  }

  function numeroCurto(v) { return virgula(String(Number(v.toPrecision(6)))); }

  function mostrarCurvas(valores) {
    var quadro = $('idf-curvas');
    limpar(quadro);
    var positivos = Array.prototype.filter.call(valores, function (v) { return isFinite(v) && v > 0; });
    if (positivos.length !== valores.length) {
      quadro.appendChild(celula('p', 'Sem curvas: há intensidades que não são números positivos.'));
      return;
    }
    var L = 660, A = 420, esq = 64, dir = 140, topo = 16, base = 48;
    var iMin = Math.min.apply(null, positivos), iMax = Math.max.apply(null, positivos);
    if (iMin === iMax) { iMin /= 2; iMax *= 2; }
    var x = function (t) {
      return esq + (Math.log(t) - Math.log(DURACOES[0])) /
        (Math.log(DURACOES[DURACOES.length - 1]) - Math.log(DURACOES[0])) * (L - esq - dir);
    };
    var y = function (i) { return topo + (Math.log(iMax) - Math.log(i)) / (Math.log(iMax) - Math.log(iMin)) * (A - topo - base); };
    var raiz = svg('svg', { viewBox: '0 0 ' + L + ' ' + A, role: 'img', 'aria-labelledby': 'idf-curvas-titulo',
      'font-family': 'DejaVu Sans, sans-serif', 'font-size': '12', fill: '#1a1a1a' }, quadro);
    svg('title', { id: 'idf-curvas-titulo' }, raiz).textContent =
      'Curvas IDF: intensidade (mm/h) em função da duração (min) para T = ' + TEMPOS.join(', ') + ' anos';
    svg('rect', { width: L, height: A, fill: '#ffffff' }, raiz);
    var grade = svg('g', { stroke: '#d0d7dc', 'stroke-width': '1' }, raiz);
    var rotulos = svg('g', {}, raiz);
    [5, 10, 20, 30, 60, 120, 240, 480, 720, 1440].forEach(function (t) {
      svg('line', { x1: x(t), x2: x(t), y1: topo, y2: A - base }, grade);
      svg('text', { x: x(t), y: A - base + 16, 'text-anchor': 'middle' }, rotulos).textContent = String(t);
    });
    marcas(iMin, iMax).forEach(function (i) {
      svg('line', { x1: esq, x2: L - dir, y1: y(i), y2: y(i) }, grade);
      svg('text', { x: esq - 6, y: y(i) + 4, 'text-anchor': 'end' }, rotulos).textContent = numeroCurto(i);
    });
    svg('rect', { x: esq, y: topo, width: L - esq - dir, height: A - topo - base, fill: 'none', stroke: '#5a6a74' }, raiz);
    svg('text', { x: (esq + L - dir) / 2, y: A - 10, 'text-anchor': 'middle' }, rotulos).textContent = 'duração t (min)';
    svg('text', { x: 14, y: (topo + A - base) / 2, 'text-anchor': 'middle',
      transform: 'rotate(-90 14 ' + (topo + A - base) / 2 + ')' }, rotulos).textContent = 'intensidade i (mm/h)';
    TEMPOS.forEach(function (tempo, k) {
      var pontos = DURACOES.map(function (t, j) {
        return x(t).toFixed(2) + ',' + y(valores[k * DURACOES.length + j]).toFixed(2);
      });
      var atributos = { points: pontos.join(' '), fill: 'none', stroke: CORES[k], 'stroke-width': '2' };
      if (TRACOS[k]) atributos['stroke-dasharray'] = TRACOS[k];
      svg('polyline', atributos, raiz);
      var ly = topo + 12 + k * 22;
      var legenda = { x1: L - dir + 12, x2: L - dir + 44, y1: ly, y2: ly, stroke: CORES[k], 'stroke-width': '2' };
      if (TRACOS[k]) legenda['stroke-dasharray'] = TRACOS[k];
      svg('line', legenda, raiz);
      svg('text', { x: L - dir + 50, y: ly + 4 }, rotulos).textContent = 'T = ' + tempo + ' anos';
    });
  }

  function atualizar() {
    var pedido = ++pedidoAtual;
    var qual = escolha();
    delete document.body.dataset.idf;
    if (qual.motivo) {
      $('idf-legenda').textContent = qual.motivo;
      $('tabela-idf').hidden = $('idf-figura').hidden = $('copiar-idf').hidden = true;
      $('idf').hidden = false;
      document.body.dataset.idf = 'sem-coeficientes';
      return;
    }
    cliente.pedir('intensidades', { municipio: qual.municipio, coeficientes: qual.coeficientes,
      tempos: TEMPOS, duracoes: DURACOES }).then(function (resposta) {
      if (pedido !== pedidoAtual) return;
      var valores = resposta.intensidades;
      var quais = qual.municipio === 0
        ? ['k', 'm', 'b', 'n'].map(function (nome, i) { return nome + ' = ' + qual.coeficientes[i]; }).join(', ')
        : 'os coeficientes de ' + $('municipio').selectedOptions[0].textContent + ' no programa';
      $('idf-legenda').textContent = 'Intensidades de i = k·T^m / (t + b)^n com ' + quais +
        ', calculadas pelo programa e arredondadas a duas casas.';
      mostrarTabela(valores);
      mostrarCurvas(valores);
      $('tabela-idf').hidden = $('idf-figura').hidden = $('copiar-idf').hidden = false;
      $('idf').hidden = false;
      document.body.dataset.idf = 'pronta';
    }, function (falha) {
      if (pedido !== pedidoAtual) return;
      $('idf-legenda').textContent = 'A tabela IDF não pôde ser calculada: ' + falha.message;
      document.body.dataset.idf = 'falha';
    });
  }

  var espera = null;
  // Typing waits a moment; an answer asked for before it is out of date.
  function depois() {
    ++pedidoAtual;
    delete document.body.dataset.idf;
    clearTimeout(espera);
    espera = setTimeout(atualizar, 250);
  }
  $('municipio').addEventListener('change', atualizar);
  ['k', 'm', 'b', 'n'].forEach(function (id) { $(id).addEventListener('input', depois); });
  atualizar();
})();
