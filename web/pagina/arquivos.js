// The downloads of a run's result: its two files, which the run's worker
// keeps and hands out when their link is first clicked, the figure, and the
// files made when their link is first clicked (the spreadsheet and the SWMM
// block, by pluvo-grafico in a worker of their own from the run's two files;
// the PNG, by the browser). Every object URL of the result on show is kept
// here and revoked with it.
//
// A classic script, before pagina.js: it defines window.pluvoArquivos.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const { elemento, idDoLink, texto, tamanho } = PluvoElementos;

  // The spreadsheet and the SWMM block are made in a worker of their own: a
  // run never waits behind them, and cancelling one leaves the runs alone.
  const planilhas = new PluvoCliente();
  let urls = [];

  // An object URL for `blob`, revoked with the result on show.
  function url(blob) {
    const feito = URL.createObjectURL(blob);
    urls.push(feito);
    return feito;
  }

  function adicionarArquivo(nome, blob, descricao) {
    if (!blob) return;
    const li = document.createElement('li');
    const a = elemento('a', nome);
    a.href = url(blob);
    a.download = nome;
    a.id = idDoLink(nome);
    li.appendChild(a);
    li.appendChild(document.createTextNode(' — ' + descricao + ' (' + tamanho(blob.size) + ')'));
    $('arquivos').appendChild(li);
  }

  // A file of the run that the run's worker keeps (`execucao`: {cliente,
  // execucao}): its Blob is made when its link is first clicked, from the
  // module's bytes in one copy, and the download starts then.
  function adicionarDoTrabalhador(nome, arquivo, descricao, { cliente, execucao }) {
    if (!arquivo) return;
    const li = document.createElement('li');
    const a = elemento('a', nome);
    a.href = '#';
    a.download = nome;
    a.id = idDoLink(nome);
    const nota = document.createTextNode(' — ' + descricao + ' (' + tamanho(arquivo.tamanho) + ')');
    let pedido = false;
    a.addEventListener('click', async (evento) => {
      if (a.href.startsWith('blob:')) return;
      evento.preventDefault();
      if (pedido) return;
      pedido = true;
      try {
        const { arquivo: blob } = await cliente.pedir('arquivo', { execucao, nome: arquivo.nome }).resposta;
        if (!li.isConnected) return;
        a.href = url(blob);
        a.click();
      } catch (falha) {
        if (li.isConnected) nota.textContent = ' — ' + descricao + ': ' + falha.message;
      } finally {
        pedido = false;
      }
    });
    li.append(a, nota);
    $('arquivos').appendChild(li);
  }

  // The run's two tables, out of the run's worker, to be handed to the
  // spreadsheets' worker without a second copy.
  async function tabelasDaExecucao({ cliente, execucao }) {
    const { tabelas } = await cliente.pedir('tabelas', { execucao }).resposta;
    return { dados: tabelas, transferir: [tabelas.curva, tabelas.hietograma] };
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
      a.href = url(blob);
      acabar('pronta', ' (' + tamanho(blob.size) + ')');
      a.click();
    });
    li.append(a, nota, barra, botao);
    $('arquivos').appendChild(li);
  }

  // A spreadsheet, the CSV (`planilha`) or the workbook (`pasta`), by
  // pluvo-grafico in the spreadsheets' worker, from the run's two files: the
  // worker's request and its reply are named by `chave`, the file in the
  // reply by `campo`.
  function adicionarPlanilha(nome, descricao, chave, campo, execucao, figura) {
    // A cancel while the tables come ends that request too.
    let pedidos = 0;
    let cancelado = -1;
    adicionarSobPedido(nome, descricao, chave, async (aoProgredir) => {
      const este = ++pedidos;
      const { dados, transferir } = await tabelasDaExecucao(execucao);
      if (cancelado === este) throw PluvoCliente.cancelamento();
      const resposta = (await planilhas.pedir(chave, { ...dados, figura },
        ({ feito, total }) => aoProgredir(total > 0 ? feito / total : 0), transferir).resposta)[chave];
      if (resposta.estado !== 0 || !resposta[campo]) {
        throw new Error(texto(resposta.erros) || resposta.abortado || 'pluvo-grafico terminou com o estado ' + resposta.estado);
      }
      return resposta[campo];
    }, () => {
      cancelado = pedidos;
      planilhas.encerrar(PluvoCliente.cancelamento());
    });
  }

  // The SWMM block, by pluvo-grafico --swmm with the run's name, in the
  // spreadsheet's worker, from the run's two files.
  function adicionarSwmm(nome, execucao, figura) {
    adicionarSobPedido(nome, 'bloco de chuva para o SWMM', 'swmm', async () => {
      const { dados, transferir } = await tabelasDaExecucao(execucao);
      const { swmm } = await planilhas.pedir('swmm', { ...dados, figura }, null, transferir).resposta;
      if (swmm.estado !== 0 || !swmm.bloco) {
        throw new Error(texto(swmm.erros) || swmm.abortado || 'pluvo-grafico terminou com o estado ' + swmm.estado);
      }
      return swmm.bloco;
    }, null, 'feito quando pedido');
  }

  // The figure as a PNG at 300 dpi, drawn by the browser from its SVG at
  // the size the program drew it (`tamanho`, in mm).
  function adicionarPng(nome, svg, tamanho) {
    adicionarSobPedido(nome, 'figura em PNG a 300 dpi', 'png', async () =>
      new Blob([await pluvoFiguraPng(new Uint8Array(await svg.arrayBuffer()), tamanho)], { type: 'image/png' }));
  }

  // A new result: the one before's files, and the spreadsheet still being
  // made for it, are gone.
  function esquecer() {
    if (planilhas.ocupado()) planilhas.encerrar(PluvoCliente.cancelamento());
    urls.forEach(URL.revokeObjectURL);
    urls = [];
    $('arquivos').replaceChildren();
  }

  // The result's downloads: a run that succeeded gives its two files (named
  // `arquivos`, as the module names them), kept by the worker of
  // `execucao` ({cliente, execucao}), and, with its figure, the files of
  // pluvo-grafico for the figure asked.
  function mostrar({ pluvo, grafico, execucao }, arquivos, figuraPedida) {
    if (pluvo.estado === 0) {
      adicionarDoTrabalhador(arquivos.curva, pluvo.curva, 'curva adimensional', execucao);
      adicionarDoTrabalhador(arquivos.hietograma, pluvo.hietograma, 'hietograma de projeto', execucao);
      if (grafico && grafico.estado === 0) {
        // The results' names are the module's, for the name asked; the PNG
        // too, though the browser draws it.
        adicionarPlanilha(grafico.nomes.planilha, 'planilha', 'planilha', 'csv', execucao, figuraPedida);
        adicionarPlanilha(grafico.nomes.pasta, 'planilha .xlsx, que o Excel e o Calc abrem sem importação', 'pasta', 'xlsx',
          execucao, figuraPedida);
        adicionarArquivo(grafico.nome, grafico.svg, 'figura');
        adicionarPng(grafico.nomes.png, grafico.svg, grafico.tamanho);
        adicionarSwmm(grafico.nomes.swmm, execucao, figuraPedida);
      }
    }
    $('quadro-arquivos').hidden = $('arquivos').childNodes.length === 0;
  }

  window.pluvoArquivos = { url, esquecer, mostrar };
})();
