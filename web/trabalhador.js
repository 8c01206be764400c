// The page's worker: one message handler, a switch on the request's action.
// Every reply carries the request's id; a failure comes back as {id, error}.
// Each run gets fresh instances of the module (one for pluvo, one for
// pluvo-grafico), so nothing is left from one run to the next; the module is
// compiled once per worker.
//
//   {id, action: 'preparar'}                  -> {id, pronto: true}
//   {id, action: 'executar', entrada, bytesPorArquivo}
//                                             -> {id, progresso: {...}} ...,
//                                                then {id, resultado: {...}}
//   {id, action: 'planilha', curva, hietograma}
//                                             -> {id, planilha: {estado, erros, csv}}
//   {id, action: 'swmm', ...}                 -> trabalhador_swmm.js
//
// A run draws the figure only; the spreadsheet, which costs the single-threaded
// module more than the figure, is made from the run's two files when the
// user asks for it.
'use strict';

var compilacao = null;
var ENOSPC = 51;  // the module's number for "No space left on device"

function compilar() {
  if (compilacao === null) {
    var texto = atob(pluvoModuloBase64);
    var bytes = new Uint8Array(texto.length);
    for (var i = 0; i < texto.length; ++i) bytes[i] = texto.charCodeAt(i);
    compilacao = WebAssembly.compile(bytes);
  }
  return compilacao;
}

// A fresh instance; `preparar` gets its FS before the runtime starts.
function novaInstancia(preparar) {
  return compilar().then(function (compilado) {
    return criarPluvo({
      instantiateWasm: function (importacoes, receber) {
        WebAssembly.instantiate(compilado, importacoes).then(function (instancia) {
          receber(instancia, compilado);
        });
        return {};
      },
      print: function () {},
      printErr: function () {},
      preRun: [function (modulo) { preparar(modulo); }],
    });
  });
}

// Bytes that grow as a stream writes them.
function Bytes() {
  this.dados = new Uint8Array(256);
  this.tamanho = 0;
}
Bytes.prototype.por = function (byte) {
  if (this.tamanho === this.dados.length) {
    var maior = new Uint8Array(this.dados.length * 2);
    maior.set(this.dados);
    this.dados = maior;
  }
  this.dados[this.tamanho++] = byte & 255;
};
Bytes.prototype.tudo = function () { return this.dados.slice(0, this.tamanho); };

// Progress at most every tenth of a second.
function Andamento(id) {
  this.id = id;
  this.ultimo = 0;
}
Andamento.prototype.informar = function (fase, feito) {
  var agora = performance.now();
  if (agora - this.ultimo < 100) return;
  this.ultimo = agora;
  self.postMessage({ id: this.id, progresso: { fase: fase, feito: feito } });
};

function lerArquivo(FS, nome) {
  return FS.analyzePath(nome).exists ? FS.readFile(nome) : null;
}

// Counts the bytes written to (or read from) the result files. A file about
// to be written gets room for `reserva` bytes at once: the memory file system
// grows a file by an eighth at a time, copying it whole each time.
function contarBytes(FS, operacao, fase, andamento, reserva) {
  var original = FS[operacao];
  var feito = 0;
  FS[operacao] = function (stream, buffer, offset, length, position, canOwn) {
    var n;
    try {
      n = original.call(FS, stream, buffer, offset, length, position, canOwn);
    } catch (falha) {
      // The browser refused the memory for a file: to the program, a full device.
      if (falha instanceof RangeError) throw new FS.ErrnoError(ENOSPC);
      throw falha;
    }
    if (stream.path && /\.dat$/.test(stream.path)) {
      var no = stream.node;
      if (reserva && no && no.contents && no.contents.length < reserva) {
        try {
          var maior = new Uint8Array(reserva);
          maior.set(no.contents.subarray(0, no.usedBytes));
          no.contents = maior;
        } catch (semMemoria) {
          reserva = 0;  // the file grows as it is written
        }
      }
      feito += n;
      andamento.informar(fase, feito);
    }
    return n;
  };
}

// pluvo's dialogue with `entrada` on standard input. Standard input gives one
// line a read, as a console does, and each line is put in the transcript
// where the console would echo it.
function executarPluvo(entrada, bytesPorArquivo, andamento) {
  var bytes = new TextEncoder().encode(entrada);
  var saida = new Bytes();
  var erros = new Bytes();
  var transcricao = [];
  var trecho = new Bytes();
  var posicao = 0;
  var linhaLida = false;
  function fecharTrecho() {
    if (trecho.tamanho > 0) transcricao.push({ tipo: 'saida', bytes: trecho.tudo() });
    trecho = new Bytes();
  }
  function lerByte() {
    if (linhaLida) {
      linhaLida = false;
      return null;
    }
    if (posicao >= bytes.length) return null;
    if (posicao === 0 || bytes[posicao - 1] === 10) {
      var fim = bytes.indexOf(10, posicao);
      fim = fim < 0 ? bytes.length : fim + 1;
      fecharTrecho();
      transcricao.push({ tipo: 'resposta', bytes: bytes.slice(posicao, fim) });
    }
    var byte = bytes[posicao++];
    if (byte === 10) linhaLida = true;
    return byte;
  }
  function escrever(byte) {
    if (byte === null) return;
    saida.por(byte);
    trecho.por(byte);
  }
  function escreverErro(byte) {
    if (byte !== null) erros.por(byte);
  }
  var FS = null;
  return novaInstancia(function (modulo) {
    FS = modulo.FS;
    FS.init(lerByte, escrever, escreverErro);
    contarBytes(FS, 'write', 'tabelas', andamento, bytesPorArquivo);
  }).then(function (modulo) {
    var estado;
    var abortado = null;
    try {
      estado = modulo.callMain([]);
    } catch (falha) {
      // abort() or a trap: the program ended abnormally.
      abortado = String(falha && falha.message ? falha.message : falha);
    }
    fecharTrecho();
    return {
      estado: abortado === null ? estado : null,
      abortado: abortado,
      saida: saida.tudo(),
      erros: erros.tudo(),
      transcricao: transcricao,
      curva: lerArquivo(FS, 'pluvo.dat'),
      hietograma: lerArquivo(FS, 'hietograma_pluvo.dat'),
    };
  });
}

// pluvo-grafico on the two files: the figure, and with `planilha` the
// spreadsheet too.
function executarGrafico(curva, hietograma, planilha, andamento) {
  var erros = new Bytes();
  var FS = null;
  return novaInstancia(function (modulo) {
    FS = modulo.FS;
    FS.init(function () { return null; }, function () {}, function (byte) {
      if (byte !== null) erros.por(byte);
    });
  }).then(function (modulo) {
    FS.writeFile('pluvo.dat', curva);
    FS.writeFile('hietograma_pluvo.dat', hietograma);
    contarBytes(FS, 'read', 'figura', andamento);
    var estado = modulo._pluvo_grafico(planilha ? 1 : 0);
    return {
      estado: estado,
      erros: erros.tudo(),
      svg: lerArquivo(FS, 'hietograma_pluvo.svg'),
      csv: planilha ? lerArquivo(FS, 'hietograma_pluvo.csv') : null,
    };
  });
}

function executar(pedido) {
  var andamento = new Andamento(pedido.id);
  var inicio = performance.now();
  var reserva = Math.min(Number(pedido.bytesPorArquivo) || 0, 1 << 30);
  return executarPluvo(pedido.entrada, reserva, andamento).then(function (pluvo) {
    pluvo.milissegundos = performance.now() - inicio;
    if (pluvo.estado !== 0 || pluvo.curva === null || pluvo.hietograma === null) {
      return { pluvo: pluvo, grafico: null };
    }
    return executarGrafico(pluvo.curva, pluvo.hietograma, false, andamento).then(function (grafico) {
      grafico.milissegundos = performance.now() - inicio;
      return { pluvo: pluvo, grafico: grafico };
    });
  });
}

// The spreadsheet of a run, from the two files it wrote.
function fazerPlanilha(pedido) {
  var andamento = new Andamento(pedido.id);
  return executarGrafico(pedido.curva, pedido.hietograma, true, andamento).then(function (grafico) {
    return { estado: grafico.estado, erros: grafico.erros, csv: grafico.csv };
  });
}

// The buffers of a result, handed over rather than copied.
function buffersDe(resultado) {
  var lista = [];
  function juntar(bytes) {
    if (bytes && bytes.buffer && lista.indexOf(bytes.buffer) < 0) lista.push(bytes.buffer);
  }
  var p = resultado.pluvo;
  [p.saida, p.erros, p.curva, p.hietograma].forEach(juntar);
  p.transcricao.forEach(function (trecho) { juntar(trecho.bytes); });
  if (resultado.grafico) {
    var g = resultado.grafico;
    [g.erros, g.svg].forEach(juntar);
  }
  return lista;
}

self.onmessage = function (evento) {
  var pedido = evento.data;
  var resposta;
  switch (pedido && pedido.action) {
    case 'preparar':
      resposta = compilar().then(function () { return { id: pedido.id, pronto: true }; });
      break;
    case 'executar':
      resposta = executar(pedido).then(function (resultado) {
        return { id: pedido.id, resultado: resultado };
      });
      break;
    case 'planilha':
      resposta = fazerPlanilha(pedido).then(function (planilha) {
        return { id: pedido.id, planilha: planilha };
      });
      break;
    case 'swmm':
      resposta = fazerBlocoSwmm(pedido).then(function (swmm) { return { id: pedido.id, swmm: swmm }; });
      break;
    default:
      resposta = Promise.reject(new Error('pedido desconhecido: ' + (pedido && pedido.action)));
  }
  resposta.then(function (mensagem) {
    var buffers = mensagem.resultado ? buffersDe(mensagem.resultado)
      : mensagem.planilha ? [mensagem.planilha.erros, mensagem.planilha.csv]
        .filter(function (bytes) { return bytes; }).map(function (bytes) { return bytes.buffer; })
      : [];
    self.postMessage(mensagem, buffers);
  }, function (falha) {
    self.postMessage({ id: pedido && pedido.id, error: String(falha && falha.message ? falha.message : falha) });
  });
};
