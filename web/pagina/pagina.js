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

  // ---- The workers: the runs in one, the spreadsheets in another -------------

  var execucoes = new PluvoCliente();
  var planilhas = new PluvoCliente();
  var pedir = function (action, dados, aoProgredir) { return execucoes.pedir(action, dados, aoProgredir); };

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

  // pluvo-grafico's title and name as typed; empty, the program's own.
  function opcoesDaFigura() { return { titulo: campo('titulo'), nome: campo('nome') }; }

  // The lines typed at the prompts, in order, the final value included.
  function linhasDaEntrada() {
    var linhas = [campo('municipio')];
    if (generico()) linhas.push([campo('k'), campo('m'), campo('b'), campo('n')].join(' '));
    linhas.push(campo('tempo-retorno'), campo('duracao'), campo('intervalo'), '0');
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
    a.id = idDoArquivo(nome);
    li.appendChild(a);
    li.appendChild(document.createTextNode(' — ' + descricao + ' (' + bytes.length.toLocaleString('pt-BR') + ' bytes)'));
    $('arquivos').appendChild(li);
  }

  function idDoArquivo(nome) { return 'baixar-' + nome.replace(/\W/g, '-'); }

  // A file made when its link is first clicked: `fazer(aoProgredir)` gives a
  // promise of its bytes. Meanwhile the item shows its progress and, with
  // `cancelar`, a button that stops it; then the link hands out the bytes
  // and the download starts. body's data-CHAVE follows it, for the tests.
  function adicionarSobPedido(nome, tipo, descricao, chave, fazer, cancelar) {
    var li = document.createElement('li');
    var a = elemento('a', nome);
    a.href = '#';
    a.download = nome;
    a.id = idDoArquivo(nome);
    // Its state is a live region: a screen reader hears when it is ready.
    var nota = elemento('span', ' — ' + descricao + ' (feita quando pedida)');
    nota.setAttribute('role', 'status');
    var barra = document.createElement('progress');
    barra.id = a.id + '-andamento';
    barra.setAttribute('aria-label', 'Andamento de ' + nome);
    var botao = elemento('button', 'Cancelar');
    botao.type = 'button';
    botao.id = a.id + '-cancelar';
    botao.setAttribute('aria-label', 'Cancelar ' + nome);
    barra.hidden = botao.hidden = true;
    var pedida = false;
    function acabar(estado, texto) {
      barra.hidden = botao.hidden = true;
      pedida = false;
      nota.textContent = ' — ' + descricao + texto;
      document.body.dataset[chave] = estado;
    }
    if (cancelar) botao.addEventListener('click', function () { cancelar(); a.focus(); });
    a.addEventListener('click', function (evento) {
      if (a.href.indexOf('blob:') === 0) return;
      evento.preventDefault();
      if (pedida) return;
      pedida = true;
      document.body.dataset[chave] = 'fazendo';
      nota.textContent = ' — ' + descricao + ': fazendo…';
      barra.removeAttribute('value');
      barra.hidden = false;
      botao.hidden = !cancelar;
      fazer(function (parte) {
        barra.max = 1;
        barra.value = Math.min(1, parte);
      }).then(function (bytes) {
        // Still the run on show: its link gets the file, and the download starts.
        if (!li.isConnected) return;
        var url = URL.createObjectURL(new Blob([bytes], { type: tipo }));
        urls.push(url);
        a.href = url;
        acabar('pronta', ' (' + bytes.length.toLocaleString('pt-BR') + ' bytes)');
        a.click();
      }, function (falha) {
        if (!li.isConnected) return;
        if (falha && falha.cancelado) acabar('cancelada', ': cancelada');
        else acabar('falha', ': ' + falha.message);
      });
    });
    li.appendChild(a);
    li.appendChild(nota);
    li.appendChild(barra);
    li.appendChild(botao);
    $('arquivos').appendChild(li);
  }

  // The spreadsheet, by pluvo-grafico --csv in a worker of its own on copies
  // of the run's two files: a run never waits behind it, and cancelling it
  // leaves the runs alone.
  function adicionarPlanilha(curva, hietograma, figura, nome) {
    var total = curva.length + hietograma.length;
    adicionarSobPedido(nome + '.csv', 'text/csv', 'planilha', 'planilha', function (aoProgredir) {
      return planilhas.pedir('planilha', { curva: curva, hietograma: hietograma, figura: figura }, function (progresso) {
        aoProgredir(progresso.feito / total);
      }).then(function (resposta) {
        var planilha = resposta.planilha;
        if (planilha.estado !== 0 || !planilha.csv) {
          throw new Error(texto(planilha.erros) || 'pluvo-grafico terminou com o estado ' + planilha.estado);
        }
        return planilha.csv;
      });
    }, function () { planilhas.encerrar(PluvoCliente.cancelamento()); });
  }

  function mostrarResultado(resultado, figuraPedida) {
    // A spreadsheet still being made belongs to the run before.
    if (planilhas.ocupado()) planilhas.encerrar(PluvoCliente.cancelamento());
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
      $('abrir-figura').href = url;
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
        adicionarPlanilha(pluvo.curva, pluvo.hietograma, figuraPedida, grafico.nome);
        adicionarArquivo(grafico.nome + '.svg', grafico.svg, 'image/svg+xml', 'figura');
        adicionarSobPedido(grafico.nome + '.png', 'image/png', 'figura em PNG a 300 dpi', 'png', function () {
          return pluvoFiguraPng(grafico.svg);
        });
      }
    }
    $('quadro-arquivos').hidden = $('arquivos').childNodes.length === 0;
    $('resultado').hidden = false;
  }

  // ---- Running ------------------------------------------------------------------

  var ocupado = false;

  // The page's live region: screen readers hear it.
  function estadoDaPagina(mensagem) { $('estado-pagina').textContent = mensagem; }

  // While a new run goes, and after it is cancelled, the result on show is
  // marked as the last one; `aviso` says why, null clears the mark.
  function marcarAnterior(aviso) {
    $('resultado').classList.toggle('anterior', aviso !== null);
    $('aviso-anterior').hidden = aviso === null;
    if (aviso !== null) $('aviso-anterior').textContent = aviso;
  }

  // Calcular stays focusable while a run goes (a disabled button would drop
  // the focus to the page): it says it is busy, and a click waits.
  function ocupar(sim) {
    ocupado = sim;
    if (sim) $('calcular').setAttribute('aria-disabled', 'true');
    else $('calcular').removeAttribute('aria-disabled');
  }

  function calcular() {
    if (ocupado) return;
    ocupar(true);
    // The focus stays on a control: the box of warnings is about to go.
    if ($('avisos').contains(document.activeElement)) $('calcular').focus();
    $('avisos').hidden = true;
    if (!$('resultado').hidden) marcarAnterior('Resultado anterior: um novo cálculo está em andamento.');
    estadoDaPagina('Calculando…');
    delete document.body.dataset.figura;
    delete document.body.dataset.planilha;
    delete document.body.dataset.png;
    document.body.dataset.estado = 'calculando';
    var entrada = linhasDaEntrada().join('\n') + '\n';
    var bytesEsperados = 2 * BYTES_REGISTRO * linhasEsperadas();
    var barra = $('barra');
    barra.removeAttribute('value');
    $('andamento-texto').textContent = 'Calculando…';
    // A run over a second shows its progress and may be cancelled.
    var relogio = setTimeout(function () { $('andamento').hidden = false; }, 1000);
    var inicio = performance.now();
    var figura = opcoesDaFigura();
    pedir('executar', { entrada: entrada, bytesPorArquivo: bytesEsperados / 2, figura: figura }, function (progresso) {
      if (bytesEsperados > 0) {
        var parte = Math.min(1, progresso.feito / bytesEsperados);
        barra.max = 1;
        barra.value = parte;
        $('andamento-texto').textContent = (progresso.fase === 'tabelas'
          ? 'Gravando as tabelas: ' : 'Desenhando a figura: ') + Math.round(parte * 100) + ' %';
      }
    }).then(function (resposta) {
      var ms = Math.round(performance.now() - inicio);
      marcarAnterior(null);
      mostrarResultado(resposta.resultado, figura);
      var pluvo = resposta.resultado.pluvo;
      var grafico = resposta.resultado.grafico;
      estadoDaPagina(pluvo.estado !== 0
        ? 'O programa falhou em ' + ms + ' ms (' + (pluvo.abortado !== null ? 'término anormal'
          : 'estado de saída ' + pluvo.estado) + '): o relatório está no console.'
        : 'Calculado em ' + ms + ' ms.' + (grafico && grafico.estado !== 0 ? ' A figura não foi feita: ver o motivo abaixo.' : ''));
      document.body.dataset.estado = 'pronto';
      $('titulo-resultado').focus();
    }, function (falha) {
      var cancelado = falha && falha.cancelado;
      if (!$('resultado').hidden) {
        marcarAnterior('Resultado anterior: o cálculo novo ' + (cancelado ? 'foi cancelado.' : 'falhou.'));
      }
      estadoDaPagina(cancelado ? 'Cálculo cancelado.' : 'Falha: ' + falha.message);
      document.body.dataset.estado = cancelado ? 'cancelado' : 'falha';
      if ($('andamento').contains(document.activeElement) || document.activeElement === document.body) $('calcular').focus();
    }).then(function () {
      clearTimeout(relogio);
      $('andamento').hidden = true;
      ocupar(false);
    });
  }

  function aoEnviar(evento) {
    evento.preventDefault();
    if (ocupado) return;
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

  $('formulario').addEventListener('submit', aoEnviar);
  $('calcular-assim').addEventListener('click', calcular);
  $('cancelar').addEventListener('click', function () {
    $('calcular').focus();
    execucoes.encerrar(PluvoCliente.cancelamento());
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
