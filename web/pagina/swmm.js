// The page's SWMM part: the run's block among its downloads, and "Vários
// tempos de retorno", the same storm for several return periods, one run of
// each program per period, and one block with a gage and a series for each.
// The blocks are pluvo-grafico's own (`--swmm`, and `--nome=T25` for the
// period of 25 years), made in the page's worker; this script only asks for
// them and puts them together.
//
// A classic script, run after pagina.js, whose worker and form lines it uses
// (window.pluvoPagina).
(function () {
  'use strict';

  var $ = function (id) { return document.getElementById(id); };
  var pagina = window.pluvoPagina;
  var decodificador = new TextDecoder('utf-8');
  var texto = function (bytes) { return bytes ? decodificador.decode(bytes) : ''; };
  // The downloads' URLs, of the run's block and of the periods' block.
  var urlsDoBloco = [];
  var urlsDosVarios = [];

  function elemento(tag, conteudo, classe) {
    var e = document.createElement(tag);
    if (conteudo !== undefined) e.textContent = conteudo;
    if (classe) e.className = classe;
    return e;
  }

  function limpar(e) {
    while (e.firstChild) e.removeChild(e.firstChild);
  }

  function descartar(urls) {
    urls.forEach(URL.revokeObjectURL);
    urls.length = 0;
  }

  // A download link whose bytes `fazer` makes when it is first clicked (a
  // promise of {bytes} or {falha}); `estado` names the body's data attribute
  // that tells where it stands, and the link's URL goes in `urls`.
  function linkFeitoQuandoPedido(lista, nome, descricaoInicial, estado, urls, fazer) {
    var li = document.createElement('li');
    var a = elemento('a', nome);
    a.href = '#';
    a.download = nome;
    a.id = 'baixar-' + nome.replace(/\W/g, '-');
    var descricao = document.createTextNode(' — ' + descricaoInicial);
    var pedido = false;
    a.addEventListener('click', function (evento) {
      if (a.href.indexOf('blob:') === 0) return;
      evento.preventDefault();
      if (pedido) return;
      pedido = true;
      delete document.body.dataset[estado];
      descricao.textContent = ' — fazendo…';
      fazer().then(function (feito) {
        if (feito.falha !== undefined) {
          descricao.textContent = ' — ' + feito.falha;
          document.body.dataset[estado] = 'falha';
          pedido = false;
          return;
        }
        if (!li.isConnected) return;
        var url = URL.createObjectURL(new Blob([feito.bytes], { type: 'text/plain' }));
        urls.push(url);
        a.href = url;
        descricao.textContent = ' — ' + descricaoInicial.replace(/ \(.*\)$/, '') + ' (' +
          feito.bytes.length.toLocaleString('pt-BR') + ' bytes)';
        document.body.dataset[estado] = 'pronto';
        a.click();
      }, function (falha) {
        descricao.textContent = ' — ' + (falha && falha.cancelado ? 'cancelado' : 'falha: ' + falha.message);
        document.body.dataset[estado] = 'falha';
        pedido = false;
      });
    });
    li.appendChild(a);
    li.appendChild(descricao);
    lista.appendChild(li);
  }

  // pluvo-grafico --swmm (with --nome when `nome` is given) on a run's files.
  function blocoSwmm(curva, hietograma, nome) {
    return pagina.pedir('swmm', { curva: curva, hietograma: hietograma, nome: nome || '' })
      .then(function (resposta) {
        var swmm = resposta.swmm;
        if (swmm.estado !== 0 || !swmm.bloco) {
          return { falha: texto(swmm.erros).trim() || 'pluvo-grafico terminou com o estado ' + swmm.estado };
        }
        return { bytes: swmm.bloco };
      });
  }

  // The run's block, beside its other files.
  function adicionarBloco(lista, curva, hietograma) {
    descartar(urlsDoBloco);
    linkFeitoQuandoPedido(lista, 'hietograma_pluvo_swmm.txt',
      'bloco de chuva para o SWMM (feito quando pedido)', 'swmm', urlsDoBloco, function () {
        return blocoSwmm(curva, hietograma);
      });
  }

  // ---- Several return periods ---------------------------------------------------

  var CRLF = new Uint8Array([13, 10]);

  // The periods typed, each once, in their order; each is the line the
  // return period's prompt reads.
  function temposDigitados() {
    var vistos = {};
    return $('tempos-retorno').value.split(/[\s;]+/).filter(function (t) {
      if (t === '' || vistos[t]) return false;
      vistos[t] = true;
      return true;
    });
  }

  // The period as a name: T and the number, anything else as '_'.
  function nomeDoTempo(tempo) { return 'T' + tempo.replace(/[^0-9A-Za-z.]/g, '_'); }

  // The design intensity and depth, as the program's result line prints them.
  function numerosDoResultado(saida) {
    var casa = /sao: +(\S+) +(\S+)/.exec(texto(saida));
    return casa ? { intensidade: casa[1], precipitacao: casa[2] } : null;
  }

  function juntarBlocos(blocos) {
    var tamanho = 0;
    blocos.forEach(function (b, i) { tamanho += b.length + (i > 0 ? CRLF.length : 0); });
    var todos = new Uint8Array(tamanho);
    var em = 0;
    blocos.forEach(function (b, i) {
      if (i > 0) {
        todos.set(CRLF, em);
        em += CRLF.length;
      }
      todos.set(b, em);
      em += b.length;
    });
    return todos;
  }

  function linhaDaTabela(celulas, classe) {
    var tr = document.createElement('tr');
    celulas.forEach(function (c) { tr.appendChild(elemento('td', c)); });
    if (classe) tr.className = classe;
    $('linhas-varios').appendChild(tr);
  }

  // One period: pluvo on the form's lines with that period, then the block
  // under its name.
  function umTempo(tempo) {
    var entrada = pagina.linhasDaEntrada(tempo).join('\n') + '\n';
    return pagina.pedir('executar', { entrada: entrada, bytesPorArquivo: 0 }).then(function (resposta) {
      var pluvo = resposta.resultado.pluvo;
      var numeros = numerosDoResultado(pluvo.saida);
      if (pluvo.estado !== 0 || !pluvo.curva || !pluvo.hietograma || numeros === null) {
        return { tempo: tempo, falha: texto(pluvo.erros).split('\n')[1] || 'pluvo terminou com o estado ' + pluvo.estado };
      }
      return blocoSwmm(pluvo.curva, pluvo.hietograma, nomeDoTempo(tempo)).then(function (bloco) {
        return { tempo: tempo, numeros: numeros, bloco: bloco };
      });
    });
  }

  function calcularVarios() {
    var tempos = temposDigitados();
    var estado = $('estado-varios');
    if (tempos.length === 0) {
      estado.textContent = 'Digite ao menos um tempo de retorno.';
      return;
    }
    descartar(urlsDosVarios);
    limpar($('linhas-varios'));
    limpar($('arquivos-varios'));
    $('quadro-varios').hidden = true;
    $('calcular-varios').disabled = true;
    document.body.dataset.varios = 'calculando';
    var resultados = [];
    var cadeia = Promise.resolve();
    tempos.forEach(function (tempo, i) {
      cadeia = cadeia.then(function () {
        estado.textContent = 'Calculando T = ' + tempo + ' anos (' + (i + 1) + ' de ' + tempos.length + ')…';
        return umTempo(tempo).then(function (r) { resultados.push(r); });
      });
    });
    cadeia.then(function () {
      var blocos = [];
      resultados.forEach(function (r) {
        if (r.falha !== undefined) {
          linhaDaTabela([r.tempo, '—', '—', r.falha], 'falha');
        } else if (r.bloco.falha !== undefined) {
          linhaDaTabela([r.tempo, r.numeros.intensidade, r.numeros.precipitacao, r.bloco.falha], 'falha');
        } else {
          linhaDaTabela([r.tempo, r.numeros.intensidade, r.numeros.precipitacao,
            /\r\n(\S+) +VOLUME /.exec(texto(r.bloco.bytes))[1]]);
          blocos.push(r.bloco.bytes);
        }
      });
      if (blocos.length > 0) {
        var bytes = juntarBlocos(blocos);
        linkFeitoQuandoPedido($('arquivos-varios'), 'tempos_de_retorno_swmm.txt',
          'um bloco do SWMM com ' + blocos.length + (blocos.length === 1 ? ' pluviômetro' : ' pluviômetros') +
          ' (' + bytes.length.toLocaleString('pt-BR') + ' bytes)', 'blocoVarios', urlsDosVarios,
          function () { return Promise.resolve({ bytes: bytes }); });
      }
      $('quadro-varios').hidden = false;
      estado.textContent = blocos.length === resultados.length
        ? 'Pronto: ' + blocos.length + (blocos.length === 1 ? ' tempo de retorno.' : ' tempos de retorno.')
        : (resultados.length - blocos.length) + ' de ' + resultados.length + ' não deram bloco (veja a tabela).';
      document.body.dataset.varios = 'pronto';
    }, function (falha) {
      estado.textContent = falha && falha.cancelado ? 'Cálculo cancelado.' : 'Falha: ' + falha.message;
      document.body.dataset.varios = falha && falha.cancelado ? 'cancelado' : 'falha';
    }).then(function () {
      $('calcular-varios').disabled = false;
    });
  }

  $('calcular-varios').addEventListener('click', calcularVarios);
  pagina.pedir('preparar', {}).then(function () { $('calcular-varios').disabled = false; });

  window.pluvoSwmm = { adicionarBloco: adicionarBloco };
})();
