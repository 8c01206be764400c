// The dialogue as a form: the menu's choices, the answers typed (each field
// marked with the dialogue's name of its answer, data-resposta), the request
// a run is made from, the run's answers as the page names them, the built-in
// set on show and the name's limit. What it knows of the program (its menu,
// the lines the dialogue reads, the name's limit) the module told the page.
//
// A classic script, before pagina.js and estudo.js, which ask it as
// window.pluvoFormulario.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const { elemento } = PluvoElementos;

  // What the module says of itself (pagina.js asks it): its built-in sets and
  // the longest name for its results, in bytes, the program's and the page's.
  let programa = { predefinicoes: { fonte: '', conjuntos: [] }, limitesDoNome: { programa: 0, pagina: 0 } };
  let conhecido;
  // Resolves with what the module says once the menu is in place.
  const pronto = new Promise((resolver) => { conhecido = resolver; });
  const predefinicao = (escolha) =>
    programa.predefinicoes.conjuntos.find((conjunto) => String(conjunto.municipio) === String(escolha));

  const campo = (id) => $(id).value;

  // The menu's choice as the page names it.
  const nomeDaEscolha = () => $('municipio').selectedOptions[0].textContent;

  // The answers typed, by the dialogue's names of them.
  function respostas() {
    const dadas = {};
    document.querySelectorAll('[data-resposta]').forEach((e) => { dadas[e.dataset.resposta] = e.value; });
    return dadas;
  }

  // The lines the dialogue reads for the answers typed, as the module puts
  // them in its order: {entrada, linhas: [{resposta, texto, itens}]}.
  async function linhasDaEntrada(pedir) {
    const { entrada } = await pedir('entrada', { respostas: respostas() });
    return entrada;
  }

  // "k = …, m = …, b = …, n = …", each pair a part of its own.
  const coeficientes = (valores) => ['k', 'm', 'b', 'n'].map((nome) => nome + ' = ' + valores[nome]);
  // A built-in set's published values, with the decimal comma of the page's
  // own numbers (typed ones keep the console's point, as typed).
  const publicados = (valores) => coeficientes(valores).map((parte) => parte.replace('.', ','));

  // The answers of a run, as the page names them; a description in parts
  // (a list) is shown with each part kept on one line.
  function identidadeDoPedido() {
    const escolha = campo('municipio');
    const conjunto = predefinicao(escolha);
    const itens = [];
    if (conjunto) {
      const p = conjunto.publicados;
      itens.push(['Município', nomeDaEscolha() + ' ' + programa.predefinicoes.fonte]);
      itens.push(['Coeficientes', publicados(p)]);
    } else {
      itens.push(['Município', 'genérico (' + escolha + ')']);
      itens.push(['Coeficientes', coeficientes({ k: campo('k'), m: campo('m'), b: campo('b'), n: campo('n') })]);
    }
    itens.push(['Tempo de retorno', campo('tempo-retorno') + ' anos']);
    itens.push(['Duração', campo('duracao') + ' min']);
    itens.push(['Intervalo', campo('intervalo') + ' min']);
    return itens;
  }

  // A request made from the form as it is now: what is checked is what runs,
  // and the result is labelled with it whatever the form holds by then. The
  // figure's title and name go to pluvo-grafico as typed (an empty title:
  // the module's for the storm, an empty name: the program's own). The lines
  // checked are those the dialogue reads reals from. `pedir` asks the module.
  async function pedido(pedir) {
    const identidade = identidadeDoPedido();
    const figura = { titulo: campo('titulo'), nome: campo('nome') };
    const { entrada, linhas } = await linhasDaEntrada(pedir);
    return {
      entrada,
      linhas: linhas.filter(({ itens }) => itens > 0).map(({ resposta, texto, itens }) => ({ id: resposta, texto, itens })),
      identidade,
      figura,
    };
  }

  // The name typed for the files, as pluvo-grafico counts it: in bytes of
  // UTF-8, at most the page's limit, which the module gives. Its refusal, or
  // '' for a name the page takes.
  const codificador = new TextEncoder();
  function recusaDoNome() {
    const bytes = codificador.encode(campo('nome')).length;
    const { pagina } = programa.limitesDoNome;
    // Not known before the module is ready, when nothing can run anyway.
    if (pagina === 0 || bytes <= pagina) return '';
    return 'O nome dos arquivos tem ' + bytes + ' bytes; cabem até ' + pagina +
      ' (um acento conta dois). Encurte o nome para calcular.';
  }

  // Shows the name's refusal beside its field; true when there is one.
  function mostrarRecusaDoNome() {
    const recusa = recusaDoNome();
    $('erro-nome').textContent = recusa;
    $('erro-nome').hidden = recusa === '';
    if (recusa === '') $('nome').removeAttribute('aria-invalid');
    else $('nome').setAttribute('aria-invalid', 'true');
    return recusa !== '';
  }

  function mostrarMunicipio() {
    const conjunto = predefinicao(campo('municipio'));
    $('coeficientes').hidden = !!conjunto;
    if (!conjunto) {
      $('fonte').textContent = 'Coeficientes digitados: o programa usa os valores como os lê da linha.';
      return;
    }
    $('fonte').textContent = 'Coeficientes publicados ' + programa.predefinicoes.fonte + ': ' +
      publicados(conjunto.publicados).join(', ') + '.';
  }

  // The menu's choices, as the module gives them: the typed coefficients,
  // then the built-in sets by their places' names, the first one chosen.
  function mostrarMenu() {
    const menu = $('municipio');
    const { generico, conjuntos } = programa.predefinicoes;
    const opcao = (valor, nome) => {
      const e = elemento('option', nome);
      e.value = String(valor);
      return e;
    };
    menu.replaceChildren(opcao(generico, 'genérico: digite k, m, b e n'),
      ...conjuntos.map(({ municipio, lugar }) => opcao(municipio, lugar)));
    if (conjuntos.length > 0) menu.value = String(conjuntos[0].municipio);
  }

  // Once the module has told the page what it is: the menu, the set on show,
  // the name's limit and its refusal.
  function conhecer(doModulo) {
    programa = doModulo;
    mostrarMenu();
    mostrarMunicipio();
    const { programa: doPrograma, pagina } = programa.limitesDoNome;
    $('limite-nome').textContent = 'Até ' + pagina + ' bytes (um acento conta dois): o pluvo-grafico aceita até ' +
      doPrograma + ', e o navegador precisa do resto para guardar o arquivo enquanto o baixa.';
    mostrarRecusaDoNome();
    conhecido(programa);
  }

  $('municipio').addEventListener('change', mostrarMunicipio);
  // A name too long is said as it is typed, and goes once it fits.
  $('nome').addEventListener('input', mostrarRecusaDoNome);

  // For the run (pagina.js) and the study (estudo.js): the form's fields as
  // typed, the menu's choice among them.
  window.pluvoFormulario = {
    campo, municipio: () => campo('municipio'), respostas, linhasDaEntrada, pedido, mostrarRecusaDoNome,
    conhecer, pronto,
  };
})();
