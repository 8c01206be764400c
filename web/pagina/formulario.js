// The dialogue as a form: each answer as the line the console would read,
// the request a run is made from, the run's answers as the page names them,
// the built-in set on show and the name's limit. What it knows of the
// program (its built-in sets, the name's limit) the module told the page.
//
// A classic script, before pagina.js and estudo.js, which ask it as
// window.pluvoFormulario.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);

  // What the module says of itself (pagina.js asks it): its built-in sets and
  // the longest name for its results, in bytes, the program's and the page's.
  let programa = { predefinicoes: { fonte: '', conjuntos: [] }, limitesDoNome: { programa: 0, pagina: 0 } };
  const predefinicao = (escolha) =>
    programa.predefinicoes.conjuntos.find((conjunto) => String(conjunto.municipio) === String(escolha));

  const campo = (id) => $(id).value;

  // The menu's choice as the page names it.
  const nomeDaEscolha = () => $('municipio').selectedOptions[0].textContent;

  function generico() { return !predefinicao(campo('municipio')); }

  // The lines typed at the prompts, in order, the final value included.
  function linhasDaEntrada() {
    const linhas = [campo('municipio')];
    if (generico()) linhas.push([campo('k'), campo('m'), campo('b'), campo('n')].join(' '));
    linhas.push(campo('tempo-retorno'), campo('duracao'), campo('intervalo'), '0');
    return linhas;
  }

  // The answers' lines the program reads, with the number of values a read
  // takes from each.
  function linhasConferidas() {
    const linhas = [];
    if (generico()) linhas.push({ id: 'coeficientes', texto: linhasDaEntrada()[1], itens: 4 });
    ['tempo-retorno', 'duracao', 'intervalo'].forEach((id) => linhas.push({ id, texto: campo(id), itens: 1 }));
    return linhas;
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
  // the module's for the storm, an empty name: the program's own).
  function pedido() {
    return {
      entrada: linhasDaEntrada().join('\n') + '\n',
      linhas: linhasConferidas(),
      identidade: identidadeDoPedido(),
      figura: { titulo: campo('titulo'), nome: campo('nome') },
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

  // Once the module has told the page what it is: the set on show, the
  // name's limit and its refusal.
  function conhecer(doModulo) {
    programa = doModulo;
    mostrarMunicipio();
    const { programa: doPrograma, pagina } = programa.limitesDoNome;
    $('limite-nome').textContent = 'Até ' + pagina + ' bytes (um acento conta dois): o pluvo-grafico aceita até ' +
      doPrograma + ', e o navegador precisa do resto para guardar o arquivo enquanto o baixa.';
    mostrarRecusaDoNome();
  }

  $('municipio').addEventListener('change', mostrarMunicipio);
  // A name too long is said as it is typed, and goes once it fits.
  $('nome').addEventListener('input', mostrarRecusaDoNome);

  // For the run (pagina.js) and the study (estudo.js): the form's fields as
  // typed, the menu's choice among them.
  window.pluvoFormulario = {
    campo, municipio: () => campo('municipio'), pedido, mostrarRecusaDoNome, conhecer,
  };
})();
