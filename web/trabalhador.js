// The page's worker: one message handler, a switch on the request's action.
// Every reply carries the request's id; a failure comes back as {id, error}.
// Each call of the program gets a fresh instance of the module, so nothing is
// left from one to the next; the module is compiled once per worker. What
// the page shows of the program comes from the module: its built-in sets and
// file names, its reading of the answers, its step plan, the run's numbers,
// progress and rows.
//
//   {id, action: 'preparar'}             -> {id, preparado: {predefinicoes, arquivos, resultados, idf,
//                                           limitesDoNome, estudo, grandezas}}
//                                           (limitesDoNome: the longest name in bytes, {programa, pagina};
//                                           grandezas: the quantities' names, {tempo, alturaDoIntervalo, ...})
//   {id, action: 'entrada', respostas: {NAME: text}}
//                                        -> {id, entrada: {entrada, linhas: [{resposta, texto, itens}]}}
//                                           (the answers by the dialogue's names; entrada, the run's
//                                           standard input; linhas, its lines in the dialogue's order)
//   {id, action: 'conferir', entrada, linhas: [{texto, itens}]}
//                                        -> {id, conferencia: {linhas, leitura, falha}}
//   {id, action: 'executar', entrada, mostrar: {inteiras, pontas}, capacidade, figura: {titulo, nome}}
//                                        -> {id, progresso: {fase, feito, total}} ...,
//                                           then {id, resultado: {pluvo, grafico}}
//                                           (pluvo.curva, pluvo.hietograma: {nome, tamanho}, the
//                                           files the worker keeps for the run pluvo.execucao)
//                                           (grafico.nomes: its results' names, {figura, planilha, swmm, relatorio, pasta, png};
//                                           grafico.titulo: the figure's, the module's for an empty one;
//                                           grafico.tamanho: the figure's {largura, altura} in mm)
//                                           (figura: null, no figure: grafico is null)
//   {id, action: 'arquivo', execucao, nome, tipo}
//                                        -> {id, arquivo: Blob}, a file of the run kept
//   {id, action: 'tabelas', execucao}    -> {id, tabelas: {curva, hietograma}}, the run's two
//                                           files as ArrayBuffers, handed over (transferred)
//   {id, action: 'planilha', curva, hietograma, figura: {titulo, nome}}
//                                        -> {id, progresso: {fase, feito, total}} ...,
//                                           then {id, planilha: {estado, erros, nome, csv}}
//   {id, action: 'pasta', curva, hietograma, figura: {titulo, nome}}
//                                        -> {id, progresso: {fase, feito, total}} ...,
//                                           then {id, pasta: {estado, erros, nome, xlsx}}
//   {id, action: 'swmm', curva, hietograma, figura: {titulo, nome}}
//                                        -> {id, swmm: {estado, erros, nome, bloco}}
//                                           (curva, hietograma: the run's two files, as
//                                           ArrayBuffers, best transferred)
//   {id, action: 'estudo', campos}       -> {id, estudo: {estado, abortado, erros, chuvas, saidas, relatorio}}
//                                           (campos: the study form's [id, value], which the module
//                                           writes as pluvo-estudo's options;
//                                           saidas: [{nome, tipo, descricao, chuva, blob}], chuva the
//                                           index in chuvas or null; relatorio: the report's bytes)
//   {id, action: 'ler-estudo', campos}
//                                        -> {id, leitura: {lida, limitesDoNome, prefixo, conferencia, tabela, curvas}}
//                                           (pluvo-estudo's reading of the options before the study;
//                                           limitesDoNome: the study's longest name, {programa, pagina})
//   {id, action: 'ajuste', tabela, nome, campos}
//                                        -> {id, ajuste: {estado, abortado, saida, erros}}
//                                           (pluvo-estudo --ajustar on the table's text, as a file
//                                           of the name the program is given; saida, erros: text)
//   {id, action: 'ler', texto, itens}     -> {id, lida: {valores} or {falha}}
//   {id, action: 'intensidades', municipio, coeficientes: [k, m, b, n], tempos, duracoes}
//                                        -> {id, intensidades: Float64Array, a row a T,
//                                            textos: [{arredondada, exata}] alike}
//   {id, action: 'marcas', menor, maior} -> {id, marcas: [[value, label]]}
//                                           (the IDF curves' marks of intensity)
//
// A run draws the figure only, pluvo and pluvo-grafico in one instance whose
// files keep their bytes in the module's memory: the tables are read where
// they were written, and the worker keeps that instance, its last run's,
// until its next run starts (the page's runs take turns between two
// workers), handing out its files when the page asks (a Blob, one copy). The spreadsheet, the workbook and the SWMM block, made when the user
// asks for them, are made from the run's two files alone, in a worker the
// page keeps for them, so that a run never waits behind them.
'use strict';

// ---- The module -----------------------------------------------------------------

let compilacao = null;

function compilar() {
  if (compilacao === null) {
    const texto = atob(pluvoModuloBase64);
    const bytes = new Uint8Array(texto.length);
    for (let i = 0; i < texto.length; ++i) bytes[i] = texto.charCodeAt(i);
    compilacao = WebAssembly.compile(bytes);
  }
  return compilacao;
}

// Bytes that grow as a stream writes them.
class Bytes {
  constructor() {
    this.dados = new Uint8Array(256);
    this.tamanho = 0;
  }
  por(byte) {
    if (this.tamanho === this.dados.length) {
      const maior = new Uint8Array(this.dados.length * 2);
      maior.set(this.dados);
      this.dados = maior;
    }
    this.dados[this.tamanho++] = byte & 255;
  }
  tudo() { return this.dados.slice(0, this.tamanho); }
}

// One instance of the module with `entrada` on its standard input, given one
// line a read as a console gives it, and its output kept: standard output in
// the pieces between the answers (the transcript), standard error whole.
// `opcoes` become the module's own properties (the run's observer).
class Instancia {
  static async criar(entrada, opcoes = {}) {
    const instancia = new Instancia(entrada);
    const compilado = await compilar();
    instancia.modulo = await criarPluvo({
      ...opcoes,
      instantiateWasm(importacoes, receber) {
        WebAssembly.instantiate(compilado, importacoes).then((feita) => receber(feita, compilado));
        return {};
      },
      print() {},
      printErr() {},
      preRun: [(modulo) => {
        modulo.FS.init(() => instancia.lerByte(), (byte) => instancia.escrever(byte),
          (byte) => { if (byte !== null) instancia.erros.por(byte); });
      }],
    });
    return instancia;
  }

  constructor(entrada) {
    this.darEntrada(entrada);
    this.saida = new Bytes();
    this.transcricao = [];
    this.trecho = new Bytes();
    this.encerrada = false;
  }

  // Standard input afresh, and standard error empty, for the next call.
  darEntrada(entrada) {
    this.bytes = new TextEncoder().encode(entrada);
    this.posicao = 0;
    this.linhaLida = false;
    this.erros = new Bytes();
  }

  fecharTrecho() {
    if (this.trecho.tamanho > 0) this.transcricao.push({ tipo: 'saida', bytes: this.trecho.tudo() });
    this.trecho = new Bytes();
  }

  lerByte() {
    if (this.linhaLida) {
      this.linhaLida = false;
      return null;
    }
    const { bytes } = this;
    if (this.posicao >= bytes.length) return null;
    if (this.posicao === 0 || bytes[this.posicao - 1] === 10) {
      let fim = bytes.indexOf(10, this.posicao);
      fim = fim < 0 ? bytes.length : fim + 1;
      this.fecharTrecho();
      this.transcricao.push({ tipo: 'resposta', bytes: bytes.slice(this.posicao, fim) });
    }
    const byte = bytes[this.posicao++];
    if (byte === 10) this.linhaLida = true;
    return byte;
  }

  escrever(byte) {
    if (byte === null) return;
    this.saida.por(byte);
    this.trecho.por(byte);
  }

  // Calls `chamar` on the module. The program's way out (exit, with its
  // report written) ends the call with its status; a trap or abort ends it
  // abnormally. Either way the instance is done with (`encerrada`).
  chamar(chamar) {
    try {
      return { estado: 0, valor: chamar(this.modulo) };
    } catch (falha) {
      this.encerrada = true;
      if (falha && falha.name === 'ExitStatus') return { estado: falha.status };
      return { estado: null, abortado: String(falha && falha.message ? falha.message : falha) };
    } finally {
      this.fecharTrecho();
    }
  }

  texto(exportada, ...argumentos) {
    const tipos = argumentos.map(() => 'number');
    return JSON.parse(this.modulo.ccall(exportada, 'string', tipos, argumentos));
  }

  // A file's bytes where the module holds them (a view, good until the
  // module's next call), or null when they are not held.
  bytesGuardados(nome) {
    const { modulo } = this;
    const tamanho = modulo.ccall('pluvo_tamanho_do_arquivo', 'number', ['string'], [nome]);
    if (tamanho < 0) return null;
    // A pointer past 2 GiB comes back negative.
    const inicio = modulo.ccall('pluvo_bytes_do_arquivo', 'number', ['string'], [nome]) >>> 0;
    return modulo.HEAPU8.subarray(inicio, inicio + tamanho);
  }

  // A copy of a file, held or in the module's file system; null when there
  // is none.
  lerArquivo(nome) {
    const guardados = this.bytesGuardados(nome);
    if (guardados) return guardados.slice();
    const { FS } = this.modulo;
    return FS.analyzePath(nome).exists ? FS.readFile(nome) : null;
  }

  // A file's bytes: where the module holds them, else a copy out of the
  // file system (a file the module's memory could not hold); null when
  // there is none.
  bytesDoArquivo(nome) {
    return this.bytesGuardados(nome) || this.lerArquivo(nome);
  }

  // A file's length in bytes, or null when there is none.
  tamanhoDoArquivo(nome) {
    const guardados = this.bytesGuardados(nome);
    if (guardados) return guardados.length;
    const { FS } = this.modulo;
    return FS.analyzePath(nome).exists ? FS.stat(nome).size : null;
  }

  // A file handed in, put where the module holds its files, in one copy.
  guardarArquivo(nome, bytes) {
    const { modulo } = this;
    const inicio = modulo.ccall('pluvo_criar_arquivo', 'number', ['string', 'number'],
      [nome, bytes.length]) >>> 0;
    if (inicio === 0 && bytes.length > 0) throw new Error('memória insuficiente para ' + nome);
    modulo.HEAPU8.set(bytes, inicio);
  }
}

const decodificador = new TextDecoder('utf-8');

// ---- Before a run ---------------------------------------------------------------

// What the module says of itself, asked once per worker (a worker started
// after a cancel asks again).
let sobreOPrograma = null;

async function preparar() {
  if (sobreOPrograma === null) {
    const instancia = await Instancia.criar('');
    sobreOPrograma = {
      ...instancia.chamar(() => instancia.texto('pluvo_programa')).valor,
      limitesDoNome: instancia.chamar(() => instancia.texto('pluvo_limites_do_nome')).valor,
      estudo: instancia.chamar(() => instancia.texto('pluvo_estudo_opcoes')).valor,
      grandezas: instancia.chamar(() => instancia.texto('pluvo_nomes_das_grandezas')).valor,
    };
  }
  return sobreOPrograma;
}

// JSON has no NaN or infinities: the module writes them as strings (its
// other strings are words, kept as they are).
const NAO_FINITOS = ['NaN', 'Infinity', '-Infinity'];
const numero = (valor) => (NAO_FINITOS.includes(valor) ? Number(valor) : valor);

// The program's reading of one answer's line alone: the values a read of
// `itens` takes from it, and whether the read went on past the line (a slash
// in it ends the read there); a read that fails gives the program's own
// report. In `instancia` when given (the call leaves nothing behind but its
// answer), else in a fresh one.
async function lerLinha({ texto, itens }, instancia = null) {
  const entrada = texto + '\n/\n';
  if (instancia) instancia.darEntrada(entrada);
  else instancia = await Instancia.criar(entrada);
  const lida = instancia.chamar(() => instancia.texto('pluvo_ler_linha', itens));
  // Standard input gives a read one line at most: the line after this one
  // was asked for only if the read went past this one.
  const alemDaLinha = instancia.posicao > new TextEncoder().encode(texto).length + 1;
  return lida.estado === 0
    ? { valores: lida.valor.valores.map((v) => (v === null ? null : numero(v))), alemDaLinha }
    : { falha: decodificador.decode(instancia.erros.tudo()) };
}

// The program's reading of each answer's line alone, then of all of them in
// order as the dialogue asks, with the plan of the steps. One instance
// serves the whole check; a read that fails ends it with the program's
// report, and the next read gets a fresh one.
async function conferir({ entrada, linhas }) {
  let instancia = await Instancia.criar('');
  const viva = async () => (instancia.encerrada ? (instancia = await Instancia.criar('')) : instancia);
  const leituras = [];
  for (const linha of linhas) leituras.push(await lerLinha(linha, await viva()));
  (await viva()).darEntrada(entrada);
  const conferida = instancia.chamar((modulo) => modulo._pluvo_conferir());
  const lidas = instancia.modulo.conferencia;
  let leitura = null;
  if (lidas) {
    leitura = {};
    for (const [nome, valor] of Object.entries(lidas)) leitura[nome] = numero(valor);
    leitura.passos = {};
    for (const [nome, valor] of Object.entries(lidas.passos)) leitura.passos[nome] = numero(valor);
  }
  // A failure after the answers were read is that of the final read.
  const falha = conferida.estado === 0 ? null : {
    estado: conferida.estado, relatorio: decodificador.decode(instancia.erros.tudo()), naUltimaLeitura: !!lidas,
  };
  return { linhas: leituras, leitura, falha };
}

// ---- A run ----------------------------------------------------------------------

// Progress at most every tenth of a second.
class Andamento {
  constructor(id) {
    this.id = id;
    this.ultimo = 0;
  }
  informar(fase, feito, total) {
    const agora = performance.now();
    if (agora - this.ultimo < 100 && feito < total) return;
    this.ultimo = agora;
    self.postMessage({ id: this.id, progresso: { fase, feito, total } });
  }
}

// The rows of a table the page shows: all of a short one, else the first
// and last `pontas`.
function linhasMostradas(total, { inteiras, pontas }) {
  if (total <= inteiras) return Array.from({ length: total }, (_, i) => i);
  const primeiras = Array.from({ length: pontas }, (_, i) => i);
  return primeiras.concat(primeiras.map((i) => total - pontas + i));
}

async function executarPluvo({ entrada, mostrar, capacidade }, andamento) {
  const { arquivos } = await preparar();
  const observado = { numeros: null, linhas: null };
  let instancia = null;
  const observador = {
    numeros(numeros) { observado.numeros = numeros; },
    progresso(feito, total) { andamento.informar('tabelas', feito, total); },
    tabelas(total) {
      const mostradas = linhasMostradas(total, mostrar).map((linha) =>
        ({ linha, campos: instancia.texto('pluvo_linha_da_tabela', linha) }));
      observado.linhas = { total, mostradas };
    },
  };
  instancia = await Instancia.criar(entrada, { observador });
  const inicio = performance.now();
  const fim = instancia.chamar((modulo) => {
    modulo._pluvo_guardar_arquivos();
    modulo._pluvo_observar(Number(capacidade) || 0);
    // main itself, not callMain: a main that returns leaves the module as it
    // is, for pluvo-grafico next; exit() ends the call, and the instance.
    return modulo._main(0, 0);
  });
  const estado = fim.estado === 0 ? fim.valor : fim.estado;
  // The capacity was pluvo's files': pluvo-grafico's are as elsewhere.
  if (!instancia.encerrada) instancia.modulo._pluvo_arquivos_sem_limite();
  const arquivo = (nome) => {
    const tamanho = estado === 0 ? instancia.tamanhoDoArquivo(nome) : null;
    return tamanho === null ? null : { nome, tamanho };
  };
  return {
    instancia,
    estado,
    abortado: fim.abortado === undefined ? null : fim.abortado,
    saida: instancia.saida.tudo(),
    erros: instancia.erros.tudo(),
    transcricao: instancia.transcricao,
    numeros: estado === 0 ? observado.numeros : null,
    linhas: estado === 0 ? observado.linhas : null,
    // A failed run's files are not shown.
    curva: arquivo(arquivos.curva),
    hietograma: arquivo(arquivos.hietograma),
    milissegundos: performance.now() - inicio,
  };
}

// pluvo-grafico's arguments, one a line, as the module writes them for the
// page's title and name (empty: the program's own), and the report that the
// page prints, with the page's lines of identity as its facts (a description
// in parts, its parts between ", ", which the report keeps each on one
// line): the module writes it with the result that carries it.
function argumentosDoGrafico(modulo, figura) {
  const { titulo = '', nome = '', dados = [] } = figura || {};
  const fatos = dados.map(([rotulo, texto]) => rotulo + '=' + (Array.isArray(texto) ? texto.join(', ') : texto));
  return modulo.ccall('pluvo_grafico_argumentos', 'string', ['string', 'string', 'string'],
    [titulo, nome, fatos.join('\n')]);
}

// pluvo-grafico on the run's two files in `instancia` (the run's own, or one
// they were handed to): one of its results alone (figura, with the report
// to print, planilha, pasta — the .xlsx — or swmm), under the name the program gives it; `nomes`
// are the names it gives each of them for these arguments. With
// `andamento`, the program tells the rows of its pass read so far.
async function executarGrafico(instancia, qual, figura, andamento = null) {
  const { resultados } = await preparar();
  const argumentos = argumentosDoGrafico(instancia.modulo, figura);
  // The instance's observer, the run's when it is the run's.
  if (!instancia.modulo.observador) instancia.modulo.observador = {};
  instancia.modulo.observador.linhasLidas = (feitas, total) => andamento.informar(qual, feitas, total);
  instancia.darEntrada('');
  const nomes = {};
  for (const [resultado, numero] of Object.entries(resultados)) {
    nomes[resultado] = instancia.modulo.ccall('pluvo_nome_do_resultado', 'string', ['number', 'string'],
      [numero, argumentos]);
  }
  const nome = nomes[qual];
  const fim = instancia.chamar((modulo) =>
    modulo.ccall('pluvo_grafico', 'number', ['number', 'string', 'number'],
      [resultados[qual], argumentos, andamento ? 1 : 0]));
  const estado = fim.estado === 0 ? fim.valor : fim.estado;
  const pronto = (arquivo) => (estado === 0 && arquivo !== '' ? instancia.bytesDoArquivo(arquivo) : null);
  return {
    estado,
    abortado: fim.abortado === undefined ? null : fim.abortado,
    erros: instancia.erros.tudo(),
    nome,
    nomes,
    // Views of the module's bytes: made into Blobs before its next call.
    resultado: pronto(nome),
    // Written only with the result that carries it.
    relatorio: pronto(nomes.relatorio),
    // The figure's size, as the program drew it: null without a figure.
    tamanho: JSON.parse(instancia.modulo.ccall('pluvo_tamanho_da_figura', 'string', [], [])),
  };
}

// The files go to the page as Blobs, which the page downloads as they are.
// A Blob is made of parts of at most 1 GiB: the browser takes no single part
// near 2 GiB. Made of a view of the module's bytes, it is their one copy.
const PARTE = 1 << 30;
function comoBlob(bytes, tipo) {
  if (!bytes) return null;
  const partes = [];
  for (let inicio = 0; inicio < bytes.length; inicio += PARTE) partes.push(bytes.subarray(inicio, inicio + PARTE));
  return new Blob(partes, { type: tipo });
}

// The last run whose files the worker keeps: {execucao, instancia}, until
// the worker's next run (the page runs the next in its other runs' worker,
// so that a run cancelled leaves the result on show its files).
let guardada = null;

function instanciaDaExecucao(execucao) {
  if (guardada === null || guardada.execucao !== execucao) {
    throw new Error('os arquivos deste resultado não estão mais na página: calcule de novo');
  }
  return guardada.instancia;
}

// The figure's title for a title left empty: the module's, from the
// storm's place, return period and duration as the run read them.
async function tituloDaChuva(entrada) {
  const instancia = await Instancia.criar(entrada);
  return instancia.chamar((modulo) => modulo.ccall('pluvo_titulo_da_chuva', 'string', [], [])).valor;
}

async function executar(pedido) {
  // The page's runs take turns between two workers: the run this one kept is
  // no longer on show once this one starts.
  guardada = null;
  const andamento = new Andamento(pedido.id);
  const inicio = performance.now();
  const { instancia, ...pluvo } = await executarPluvo(pedido, andamento);
  pluvo.execucao = pedido.id;
  const { curva, hietograma } = pluvo;
  if (curva === null || hietograma === null) return { pluvo, grafico: null };
  if (pedido.figura === null) {
    guardada = { execucao: pedido.id, instancia };
    return { pluvo, grafico: null };
  }
  andamento.informar('figura', 0, 1);
  const pedida = pedido.figura;
  const titulo = pedida.titulo ? pedida.titulo : await tituloDaChuva(pedido.entrada);
  const figura = await executarGrafico(instancia, 'figura', { ...pedida, titulo }, andamento);
  const grafico = {
    estado: figura.estado, abortado: figura.abortado, erros: figura.erros,
    titulo,
    nome: figura.nome,
    nomes: figura.nomes,
    svg: comoBlob(figura.resultado, 'image/svg+xml'),
    tamanho: figura.tamanho,
    relatorio: figura.relatorio ? figura.relatorio.slice() : null,
    milissegundos: performance.now() - inicio,
  };
  guardada = { execucao: pedido.id, instancia };
  return { pluvo, grafico };
}

// A file of the run kept, as a Blob.
function darArquivo({ execucao, nome, tipo }) {
  const bytes = instanciaDaExecucao(execucao).bytesDoArquivo(nome);
  if (!bytes) throw new Error('o arquivo ' + nome + ' não está mais na página');
  return comoBlob(bytes, tipo || 'application/octet-stream');
}

// The run's two tables, copied out of the module to be handed over.
async function darTabelas({ execucao }) {
  const instancia = instanciaDaExecucao(execucao);
  const { arquivos } = await preparar();
  const copia = (nome) => {
    const guardados = instancia.bytesGuardados(nome);
    const bytes = guardados ? guardados.slice() : instancia.lerArquivo(nome);
    if (!bytes) throw new Error('o arquivo ' + nome + ' não está mais na página');
    // A copy out of the file system may share a larger buffer.
    return bytes.byteLength === bytes.buffer.byteLength ? bytes.buffer : bytes.slice().buffer;
  };
  return { curva: copia(arquivos.curva), hietograma: copia(arquivos.hietograma) };
}

// pluvo-grafico on a run's two tables handed in, in a fresh instance that
// holds them as the run's did.
async function executarGraficoSobreTabelas(pedido, qual, andamento = null) {
  const { arquivos } = await preparar();
  const instancia = await Instancia.criar('');
  instancia.modulo._pluvo_guardar_arquivos();
  instancia.guardarArquivo(arquivos.curva, new Uint8Array(pedido.curva));
  instancia.guardarArquivo(arquivos.hietograma, new Uint8Array(pedido.hietograma));
  return executarGrafico(instancia, qual, pedido.figura, andamento);
}

// The two spreadsheets: the CSV (planilha) and the workbook (pasta), each
// under its field of the reply.
const PLANILHAS = {
  planilha: { campo: 'csv', tipo: 'text/csv' },
  pasta: { campo: 'xlsx', tipo: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' },
};

// pluvo-grafico --csv or --xlsx on a run's files: that spreadsheet alone,
// the rows read told as they go.
async function fazerPlanilha(pedido, qual) {
  const feita = await executarGraficoSobreTabelas(pedido, qual, new Andamento(pedido.id));
  const { campo, tipo } = PLANILHAS[qual];
  return { estado: feita.estado, abortado: feita.abortado, erros: feita.erros, nome: feita.nome,
    [campo]: comoBlob(feita.resultado, tipo) };
}

// pluvo-grafico --swmm on a run's files, with the run's name (--nome).
async function fazerBlocoSwmm(pedido) {
  const bloco = await executarGraficoSobreTabelas(pedido, 'swmm');
  return { estado: bloco.estado, abortado: bloco.abortado, erros: bloco.erros,
    nome: bloco.nome, bloco: comoBlob(bloco.resultado, 'text/plain') };
}

// ---- The study -----------------------------------------------------------------

// pluvo-estudo's command line, an argument a line, as the module writes it
// from the form's fields ([id, value], in the page's order); with
// `todos`, every result is asked for.
function argumentosDoEstudo(modulo, campos, todos) {
  return modulo.ccall('pluvo_estudo_argumentos', 'string', ['string', 'number'],
    [campos.map(([id, valor]) => id + '=' + valor).join('\n'), todos ? 1 : 0]);
}

// The study of pluvo-estudo's options, in a fresh instance: its outputs, as
// the module lists them, read from the module's files; a study refused
// gives its status and its message, on standard error as the program's.
async function fazerEstudo({ campos }) {
  const instancia = await Instancia.criar('');
  const fim = instancia.chamar((modulo) =>
    modulo.ccall('pluvo_estudo', 'number', ['string'], [argumentosDoEstudo(modulo, campos, true)]));
  const estado = fim.estado === 0 ? fim.valor : fim.estado;
  const feito = estado === 0 ? instancia.texto('pluvo_estudo_saidas') : { chuvas: [], saidas: [], relatorio: '' };
  const saidas = feito.saidas.map(({ nome, arquivo, tipo, descricao, chuva, midia }) =>
    ({ nome, tipo, descricao, chuva, blob: comoBlob(instancia.lerArquivo(arquivo), midia) }));
  const relatorio = feito.saidas.find((s) => s.nome === feito.relatorio);
  return {
    estado,
    abortado: fim.abortado === undefined ? null : fim.abortado,
    erros: instancia.erros.tudo(),
    chuvas: feito.chuvas,
    saidas,
    relatorio: relatorio ? instancia.lerArquivo(relatorio.arquivo) : null,
  };
}

// pluvo-estudo's reading of the options, in a fresh instance: the check's
// findings and the IDF table and curves of the study's relation.
async function lerEstudo({ campos }) {
  const instancia = await Instancia.criar('');
  const lida = instancia.chamar((modulo) =>
    JSON.parse(modulo.ccall('pluvo_estudo_leitura', 'string', ['string'], [argumentosDoEstudo(modulo, campos, true)])));
  if (lida.estado !== 0) throw new Error(lida.abortado || 'pluvo-estudo: estado ' + lida.estado);
  return lida.valor;
}

// pluvo-estudo --ajustar on a table pasted in the page: the text is put in
// the module's folder under the name the options give it, and the fit's
// standard output and error come back as the program wrote them.
async function fazerAjuste({ tabela, nome, campos }) {
  const instancia = await Instancia.criar('');
  instancia.modulo.FS.writeFile(nome, tabela);
  const fim = instancia.chamar((modulo) =>
    modulo.ccall('pluvo_estudo', 'number', ['string'], [argumentosDoEstudo(modulo, campos, false)]));
  return {
    estado: fim.estado === 0 ? fim.valor : fim.estado,
    abortado: fim.abortado === undefined ? null : fim.abortado,
    saida: decodificador.decode(instancia.saida.tudo()),
    erros: decodificador.decode(instancia.erros.tudo()),
  };
}

// The IDF relation's intensities through the module's own function, one
// row for each return period, and each one's texts as the module writes
// them.
async function calcularIntensidades({ municipio, coeficientes: [k, m, b, n], tempos, duracoes }) {
  const instancia = await Instancia.criar('');
  const valores = new Float64Array(tempos.length * duracoes.length);
  const textos = [];
  tempos.forEach((tempoRetorno, i) => {
    duracoes.forEach((duracao, j) => {
      const valor = instancia.modulo._pluvo_intensidade(municipio, k, m, b, n, tempoRetorno, duracao);
      valores[i * duracoes.length + j] = valor;
      textos[i * duracoes.length + j] = instancia.texto('pluvo_textos_da_intensidade', valor);
    });
  });
  return { intensidades: valores, textos };
}

// The page's answers, by the dialogue's names, as the lines the dialogue
// reads, in its order, and the run's standard input.
async function linhasDaEntrada({ respostas }) {
  const instancia = await Instancia.criar('');
  const linhas = Object.entries(respostas).map(([nome, texto]) => nome + '=' + texto).join('\n');
  return instancia.chamar((modulo) =>
    JSON.parse(modulo.ccall('pluvo_linhas_da_entrada', 'string', ['string'], [linhas]))).valor;
}

// The IDF curves' marks of intensity from `menor` to `maior`.
async function marcas({ menor, maior }) {
  const instancia = await Instancia.criar('');
  return instancia.chamar(() => instancia.texto('pluvo_marcas_da_intensidade', menor, maior)).valor;
}

// ---- Messages -------------------------------------------------------------------

async function responder(pedido) {
  switch (pedido && pedido.action) {
    case 'preparar': return { preparado: await preparar() };
    case 'entrada': return { entrada: await linhasDaEntrada(pedido) };
    case 'conferir': return { conferencia: await conferir(pedido) };
    case 'executar': return { resultado: await executar(pedido) };
    case 'arquivo': return { arquivo: darArquivo(pedido) };
    case 'tabelas': {
      const tabelas = await darTabelas(pedido);
      return { tabelas, transferir: [tabelas.curva, tabelas.hietograma] };
    }
    case 'planilha': return { planilha: await fazerPlanilha(pedido, 'planilha') };
    case 'pasta': return { pasta: await fazerPlanilha(pedido, 'pasta') };
    case 'swmm': return { swmm: await fazerBlocoSwmm(pedido) };
    case 'estudo': return { estudo: await fazerEstudo(pedido) };
    case 'ler-estudo': return { leitura: await lerEstudo(pedido) };
    case 'ajuste': return { ajuste: await fazerAjuste(pedido) };
    case 'ler': return { lida: await lerLinha(pedido) };
    case 'intensidades': return calcularIntensidades(pedido);
    case 'marcas': return { marcas: await marcas(pedido) };
    default: throw new Error('pedido desconhecido: ' + (pedido && pedido.action));
  }
}

// Whatever fails, the page hears of it as a failure of the request.
self.onmessage = async ({ data: pedido }) => {
  const id = pedido && pedido.id;
  try {
    // What an answer hands over (transfers) goes without a copy.
    const { transferir = [], ...resposta } = await responder(pedido);
    self.postMessage({ id, ...resposta }, transferir);
  } catch (falha) {
    self.postMessage({ id, error: String(falha && falha.message ? falha.message : falha) });
  }
};
