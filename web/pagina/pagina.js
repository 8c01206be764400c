// The page: the dialogue as a form, each answer handed to pluvo as the line
// the console would read, the run in a worker (a fresh one after a cancel),
// and the program's output put into the page as text only.
//
// A classic script, not a module: a page opened from its folder may not load
// module scripts.
(function () {
  'use strict';

  var $ = function (id) { return document.getElementById(id); };

  // The built-in sets, as the program's menu names them, and the values the
  // computation uses (single precision widened to double).
  var PRESETS = {
    '1': { nome: 'Tubarão', k: '1123.22', m: '0.194', b: '14.685', n: '0.792',
           exatos: 'k = 1123.219970703125, m = 0.1940000057220459, b = 14.6850004196167, n = 0.7919999957084656' },
    '2': { nome: 'Florianópolis', k: '222', m: '0.1648', b: '0', n: '0.3835',
           exatos: 'k = 222, m = 0.1648000031709671, b = 0, n = 0.38350000977516174' },
  };
  var FONTE = '(Vuxo, 2011)';
  var LINHAS_INTEIRAS = 200;   // a table this long is shown whole
  var LINHAS_PONTAS = 10;      // else its first and last rows
  var BYTES_REGISTRO = 54;

  // ---- The worker: one job at a time; cancelling ends the worker -------------

  var urlTrabalhador = null;
  var trabalhador = null;
  var proximoId = 1;
  var pendentes = new Map();

  function iniciarTrabalhador() {
    if (urlTrabalhador === null) {
      var fonte = '(' + pluvoTrabalhador.toString() + ')();';
      urlTrabalhador = URL.createObjectURL(new Blob([fonte], { type: 'text/javascript' }));
    }
    trabalhador = new Worker(urlTrabalhador);
    trabalhador.onmessage = function (evento) {
      var mensagem = evento.data;
      var pedido = pendentes.get(mensagem.id);
      if (!pedido) return;
      if (mensagem.progresso) {
        if (pedido.aoProgredir) pedido.aoProgredir(mensagem.progresso);
        return;
      }
      pendentes.delete(mensagem.id);
      if ('error' in mensagem) pedido.rejeitar(new Error(mensagem.error));
      else pedido.resolver(mensagem);
    };
    trabalhador.onerror = function (evento) {
      evento.preventDefault();
      var falha = new Error(evento.message || 'falha no trabalhador');
      encerrarTrabalhador(falha);
    };
  }

  function pedir(action, dados, aoProgredir) {
    if (trabalhador === null) iniciarTrabalhador();
    var id = proximoId++;
    return new Promise(function (resolver, rejeitar) {
      pendentes.set(id, { resolver: resolver, rejeitar: rejeitar, aoProgredir: aoProgredir });
      trabalhador.postMessage(Object.assign({ id: id, action: action }, dados));
    });
  }

  function encerrarTrabalhador(motivo) {
    if (trabalhador !== null) trabalhador.terminate();
    trabalhador = null;
    pendentes.forEach(function (pedido) { pedido.rejeitar(motivo); });
    pendentes.clear();
  }

  // ---- Reading the form as the console would ---------------------------------

  function campo(id) { return $(id).value; }

  // The values a list-directed read takes from a line: blanks and commas
  // separate them, a slash ends the line.
  function valoresDaLinha(linha) {
    var texto = linha.split('/')[0].trim();
    if (texto === '') return [];
    return texto.split(/\s*,\s*|\s+/);
  }

  // A number as the program reads it, near enough to warn (d and q
  // exponents as e); NaN where it is not one.
  function numero(texto) {
    if (texto === undefined) return NaN;
    var t = texto.trim().replace(/[dDqQ]/, 'e');
    if (/^[+-]?inf(inity)?$/i.test(t)) return t[0] === '-' ? -Infinity : Infinity;
    if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(t)) return NaN;
    return Number(t);
  }

  function generico() { return !(campo('municipio') in PRESETS); }

  // The lines typed at the prompts, in order, the final value included; with
  // `tempoRetorno`, that return period in place of the form's.
  function linhasDaEntrada(tempoRetorno) {
    var linhas = [campo('municipio')];
    if (generico()) linhas.push([campo('k'), campo('m'), campo('b'), campo('n')].join(' '));
    linhas.push(tempoRetorno === undefined ? campo('tempo-retorno') : tempoRetorno,
                campo('duracao'), campo('intervalo'), '0');
    return linhas;
  }

  // The program's own step count: the quotient rounded to nearest, halves
  // away from zero.
  function passos(duracao, intervalo) {
    var q = duracao / intervalo;
    if (!isFinite(q)) return null;
    var n = Math.sign(q) * Math.floor(Math.abs(q) + 0.5);
    return n > 2147483646 || n < -2147483648 ? null : n;
  }

  function avisos() {
    var lista = [];
    var rotulos = { 'tempo-retorno': 'tempo de retorno', duracao: 'duração', intervalo: 'intervalo' };
    Object.keys(rotulos).forEach(function (id) {
      var texto = campo(id);
      var valores = valoresDaLinha(texto);
      if (texto.trim() === '') {
        lista.push('O ' + rotulos[id] + ' está vazio: o programa pula a linha vazia e toma a resposta seguinte em seu lugar.');
      } else if (valores.length > 1 || /[,\/]/.test(texto)) {
        var lido = valores.length > 0 && valores[0] !== '' ? valores[0] : '(nada: mantém o valor anterior, 0)';
        lista.push('No ' + rotulos[id] + ', «' + texto.trim() + '» será lido como ' + lido +
                   ': a vírgula e o espaço separam valores (o separador decimal é o ponto).');
      }
    });
    if (generico()) {
      var nomes = ['k', 'm', 'b', 'n'];
      var partes = nomes.map(campo);
      var valores = valoresDaLinha(partes.join(' '));
      var dividido = partes.some(function (p) { return /[,\s\/]/.test(p.trim()) || p.trim() === ''; });
      if (dividido) {
        var leitura = nomes.map(function (nome, i) {
          return nome + ' = ' + (valores[i] === undefined ? '(a linha seguinte)' : valores[i]);
        });
        lista.push('Os coeficientes serão lidos como ' + leitura.join(', ') +
                   ': a vírgula separa valores (o separador decimal é o ponto).');
      }
    }
    var duracao = numero(valoresDaLinha(campo('duracao'))[0]);
    var intervalo = numero(valoresDaLinha(campo('intervalo'))[0]);
    if (isFinite(duracao) && isFinite(intervalo)) {
      var n = passos(duracao, intervalo);
      if (intervalo <= 0 || n === null || n < 0) {
        lista.push('Com o intervalo ' + intervalo + ' a chuva não tem nenhum intervalo: os dois arquivos ficarão vazios.');
      } else if (Math.abs(n * intervalo - duracao) > 1e-9 * Math.abs(duracao)) {
        lista.push('O intervalo de ' + intervalo + ' min não divide a duração de ' + duracao + ' min: a tabela terá ' +
                   n + (n === 1 ? ' intervalo' : ' intervalos') + ', até ' + n * intervalo +
                   ' min, e as precipitações dos intervalos não somarão a precipitação de projeto (o programa não corrige).');
      }
    }
    return lista;
  }

  function linhasEsperadas() {
    var n = passos(numero(valoresDaLinha(campo('duracao'))[0]), numero(valoresDaLinha(campo('intervalo'))[0]));
    return n === null || n < 0 ? 0 : n + 1;
  }

  // ---- Showing a run -----------------------------------------------------------

  var decodificador = new TextDecoder('utf-8');
  var texto = function (bytes) { return bytes ? decodificador.decode(bytes) : ''; };
  var urls = [];

  function limpar(elemento) {
    while (elemento.firstChild) elemento.removeChild(elemento.firstChild);
  }

  function elemento(tag, conteudo, classe) {
    var e = document.createElement(tag);
    if (conteudo !== undefined) e.textContent = conteudo;
    if (classe) e.className = classe;
    return e;
  }

  function mostrarIdentidade() {
    var dl = $('identidade');
    limpar(dl);
    var itens = [];
    var escolha = campo('municipio');
    if (escolha in PRESETS) {
      var p = PRESETS[escolha];
      itens.push(['Município', p.nome + ' ' + FONTE]);
      itens.push(['Coeficientes', 'k = ' + p.k + ', m = ' + p.m + ', b = ' + p.b + ', n = ' + p.n]);
    } else {
      itens.push(['Município', 'genérico (' + escolha + ')']);
      itens.push(['Coeficientes', 'k = ' + campo('k') + ', m = ' + campo('m') + ', b = ' + campo('b') + ', n = ' + campo('n')]);
    }
    itens.push(['Tempo de retorno', campo('tempo-retorno') + ' anos']);
    itens.push(['Duração', campo('duracao') + ' min']);
    itens.push(['Intervalo', campo('intervalo') + ' min']);
    itens.forEach(function (par) {
      dl.appendChild(elemento('dt', par[0]));
      dl.appendChild(elemento('dd', par[1]));
    });
  }

  function mostrarTranscricao(pluvo) {
    var pre = $('transcricao');
    limpar(pre);
    pluvo.transcricao.forEach(function (trecho) {
      pre.appendChild(elemento('span', texto(trecho.bytes), trecho.tipo));
    });
    if (pluvo.erros.length > 0) pre.appendChild(elemento('span', texto(pluvo.erros), 'erro'));
    var estado = pluvo.abortado !== null
      ? 'O programa terminou de modo anormal: ' + pluvo.abortado
      : 'Estado de saída: ' + pluvo.estado + (pluvo.estado === 0 ? ' (sucesso)' : ' (falha)');
    $('estado-saida').textContent = estado;
    $('estado-saida').className = pluvo.estado === 0 ? '' : 'falha';

    // The report record: its text, then the two numbers.
    var saida = texto(pluvo.saida);
    var casa = /sao: +(\S+) +(\S+)/.exec(saida);
    $('resumo').textContent = casa
      ? 'Intensidade de projeto: ' + casa[1] + ' mm/h. Precipitação de projeto: ' + casa[2] + ' mm.'
      : '';
  }

  function campoDoRegistro(bytes, linha, coluna) {
    var inicio = linha * BYTES_REGISTRO + 1 + coluna * 26;
    return texto(bytes.subarray(inicio, inicio + 25)).trim();
  }

  function mostrarTabela(curva, hietograma) {
    var corpo = $('linhas');
    limpar(corpo);
    var total = Math.floor(hietograma.length / BYTES_REGISTRO);
    var mostradas = [];
    if (total <= LINHAS_INTEIRAS) {
      for (var i = 0; i < total; ++i) mostradas.push(i);
    } else {
      for (var a = 0; a < LINHAS_PONTAS; ++a) mostradas.push(a);
      mostradas.push(-1);
      for (var z = total - LINHAS_PONTAS; z < total; ++z) mostradas.push(z);
    }
    mostradas.forEach(function (linha, posicao) {
      var tr = document.createElement('tr');
      if (linha < 0) {
        var td = elemento('td', '… ' + (total - 2 * LINHAS_PONTAS) + ' linhas omitidas …', 'omitidas');
        td.colSpan = 4;
        tr.appendChild(td);
      } else {
        [[curva, 0], [curva, 1], [hietograma, 0], [hietograma, 1]].forEach(function (par) {
          var origem = par[0];
          tr.appendChild(elemento('td', origem.length >= (linha + 1) * BYTES_REGISTRO
            ? campoDoRegistro(origem, linha, par[1]) : ''));
        });
      }
      // The print shows the head of the table only.
      if (posicao >= 10) tr.className = 'so-tela';
      corpo.appendChild(tr);
    });
    $('contagem').textContent = total === 1 ? '1 linha.' : total + ' linhas' +
      (total > LINHAS_INTEIRAS ? ' (as ' + LINHAS_PONTAS + ' primeiras e as ' + LINHAS_PONTAS + ' últimas aqui; todas nos arquivos).' : '.');
    $('quadro-tabela').hidden = total === 0;
  }

  function adicionarArquivo(nome, bytes, tipo, descricao) {
    if (!bytes) return;
    var li = document.createElement('li');
    var a = elemento('a', nome);
    a.href = '#';
    a.download = nome;
    // The file's Blob is made when it is first asked for: a large table's
    // copies would cost the page's thread for nothing.
    a.addEventListener('click', function () {
      if (a.href.indexOf('blob:') === 0) return;
      var url = URL.createObjectURL(new Blob([bytes], { type: tipo }));
      urls.push(url);
      a.href = url;
    });
    a.id = 'baixar-' + nome.replace(/\W/g, '-');
    li.appendChild(a);
    li.appendChild(document.createTextNode(' — ' + descricao + ' (' + bytes.length.toLocaleString('pt-BR') + ' bytes)'));
    $('arquivos').appendChild(li);
  }

  // The spreadsheet is made when it is first asked for: pluvo-grafico runs
  // again in the worker, with the spreadsheet, on copies of the run's two
  // files, and the link then hands out its bytes.
  function adicionarPlanilha(curva, hietograma) {
    var nome = 'hietograma_pluvo.csv';
    var li = document.createElement('li');
    var a = elemento('a', nome);
    a.href = '#';
    a.download = nome;
    a.id = 'baixar-' + nome.replace(/\W/g, '-');
    var descricao = document.createTextNode(' — planilha (feita quando pedida)');
    var pedida = false;
    a.addEventListener('click', function (evento) {
      if (a.href.indexOf('blob:') === 0) return;
      evento.preventDefault();
      if (pedida) return;
      pedida = true;
      delete document.body.dataset.planilha;
      descricao.textContent = ' — planilha: fazendo…';
      pedir('planilha', { curva: curva, hietograma: hietograma }).then(function (resposta) {
        var planilha = resposta.planilha;
        if (planilha.estado !== 0 || !planilha.csv) {
          descricao.textContent = ' — planilha: ' + (texto(planilha.erros) ||
            'pluvo-grafico terminou com o estado ' + planilha.estado);
          document.body.dataset.planilha = 'falha';
          pedida = false;
          return;
        }
        // Still the run on show: its link gets the file, and the download starts.
        if (!li.isConnected) return;
        var url = URL.createObjectURL(new Blob([planilha.csv], { type: 'text/csv' }));
        urls.push(url);
        a.href = url;
        descricao.textContent = ' — planilha (' + planilha.csv.length.toLocaleString('pt-BR') + ' bytes)';
        document.body.dataset.planilha = 'pronta';
        a.click();
      }, function (falha) {
        descricao.textContent = ' — planilha: ' + (falha && falha.cancelado ? 'cancelada' : 'falha: ' + falha.message);
        document.body.dataset.planilha = 'falha';
        pedida = false;
      });
    });
    li.appendChild(a);
    li.appendChild(descricao);
    $('arquivos').appendChild(li);
  }

  function mostrarResultado(resultado) {
    urls.forEach(URL.revokeObjectURL);
    urls = [];
    var pluvo = resultado.pluvo;
    var grafico = resultado.grafico;
    // The worker's own times, for the benchmarks.
    document.body.dataset.msPluvo = Math.round(pluvo.milissegundos);
    document.body.dataset.msGrafico = grafico ? Math.round(grafico.milissegundos) : '';
    mostrarIdentidade();
    mostrarTranscricao(pluvo);

    var figura = $('figura');
    $('quadro-figura').hidden = true;
    $('falha-figura').hidden = true;
    figura.removeAttribute('src');
    if (grafico && grafico.estado === 0 && grafico.svg) {
      var url = URL.createObjectURL(new Blob([grafico.svg], { type: 'image/svg+xml' }));
      urls.push(url);
      figura.onload = function () { document.body.dataset.figura = 'desenhada'; };
      figura.src = url;
      $('quadro-figura').hidden = false;
    } else if (grafico) {
      $('falha-figura').textContent = texto(grafico.erros) || ('pluvo-grafico terminou com o estado ' + grafico.estado);
      $('falha-figura').hidden = false;
    }

    if (pluvo.curva && pluvo.hietograma && pluvo.estado === 0) mostrarTabela(pluvo.curva, pluvo.hietograma);
    else $('quadro-tabela').hidden = true;

    limpar($('arquivos'));
    if (pluvo.estado === 0) {
      adicionarArquivo('pluvo.dat', pluvo.curva, 'application/octet-stream', 'curva adimensional');
      adicionarArquivo('hietograma_pluvo.dat', pluvo.hietograma, 'application/octet-stream', 'hietograma de projeto');
      if (grafico && grafico.estado === 0) {
        adicionarPlanilha(pluvo.curva, pluvo.hietograma);
        if (window.pluvoSwmm) window.pluvoSwmm.adicionarBloco($('arquivos'), pluvo.curva, pluvo.hietograma);
        adicionarArquivo('hietograma_pluvo.svg', grafico.svg, 'image/svg+xml', 'figura');
      }
    }
    $('quadro-arquivos').hidden = $('arquivos').childNodes.length === 0;
    $('resultado').hidden = false;
  }

  // ---- Running ------------------------------------------------------------------

  var ocupado = false;

  function estadoDaPagina(mensagem) { $('estado-pagina').textContent = mensagem; }

  function calcular() {
    if (ocupado) return;
    ocupado = true;
    $('avisos').hidden = true;
    $('calcular').disabled = true;
    delete document.body.dataset.figura;
    delete document.body.dataset.planilha;
    document.body.dataset.estado = 'calculando';
    var entrada = linhasDaEntrada().join('\n') + '\n';
    var bytesEsperados = 2 * BYTES_REGISTRO * linhasEsperadas();
    var barra = $('barra');
    barra.removeAttribute('value');
    $('andamento-texto').textContent = 'Calculando…';
    // A run over a second shows its progress and may be cancelled.
    var relogio = setTimeout(function () { $('andamento').hidden = false; }, 1000);
    var inicio = performance.now();
    pedir('executar', { entrada: entrada, bytesPorArquivo: bytesEsperados / 2 }, function (progresso) {
      if (bytesEsperados > 0) {
        var parte = Math.min(1, progresso.feito / bytesEsperados);
        barra.max = 1;
        barra.value = parte;
        $('andamento-texto').textContent = (progresso.fase === 'tabelas'
          ? 'Gravando as tabelas: ' : 'Desenhando a figura: ') + Math.round(parte * 100) + ' %';
      }
    }).then(function (resposta) {
      mostrarResultado(resposta.resultado);
      estadoDaPagina('Calculado em ' + Math.round(performance.now() - inicio) + ' ms.');
      document.body.dataset.estado = 'pronto';
    }, function (falha) {
      estadoDaPagina(falha && falha.cancelado ? 'Cálculo cancelado.' : 'Falha: ' + falha.message);
      document.body.dataset.estado = falha && falha.cancelado ? 'cancelado' : 'falha';
    }).then(function () {
      clearTimeout(relogio);
      $('andamento').hidden = true;
      $('calcular').disabled = false;
      ocupado = false;
    });
  }

  function aoEnviar(evento) {
    evento.preventDefault();
    var lista = avisos();
    if (lista.length === 0) {
      calcular();
      return;
    }
    var ul = $('lista-avisos');
    limpar(ul);
    lista.forEach(function (aviso) { ul.appendChild(elemento('li', aviso)); });
    $('avisos').hidden = false;
    $('calcular-assim').focus();
  }

  function mostrarMunicipio() {
    var escolha = campo('municipio');
    var p = PRESETS[escolha];
    $('coeficientes').hidden = !!p;
    $('fonte').textContent = p
      ? 'k = ' + p.k + ', m = ' + p.m + ', b = ' + p.b + ', n = ' + p.n + '. Fonte: ' + FONTE +
        '. O programa usa os valores em precisão simples: ' + p.exatos + '.'
      : 'Coeficientes digitados, usados como digitados (precisão dupla).';
  }

  // For the page's other scripts (swmm.js): the worker, and the form's lines.
  window.pluvoPagina = { pedir: pedir, linhasDaEntrada: linhasDaEntrada };

  $('formulario').addEventListener('submit', aoEnviar);
  $('calcular-assim').addEventListener('click', calcular);
  $('cancelar').addEventListener('click', function () {
    var motivo = new Error('cancelado');
    motivo.cancelado = true;
    encerrarTrabalhador(motivo);
  });
  $('municipio').addEventListener('change', mostrarMunicipio);
  ['municipio', 'k', 'm', 'b', 'n', 'tempo-retorno', 'duracao', 'intervalo'].forEach(function (id) {
    $(id).addEventListener('input', function () { $('avisos').hidden = true; });
  });
  mostrarMunicipio();

  pedir('preparar', {}).then(function () {
    $('calcular').disabled = false;
    estadoDaPagina('Pronto.');
    document.body.dataset.estado = 'pronto';
  }, function (falha) {
    estadoDaPagina('O programa não pôde ser carregado: ' + falha.message);
    document.body.dataset.estado = 'falha';
  });
})();
