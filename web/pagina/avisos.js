// The warnings before a run, in words: the program's reading of each answer
// and what it will then do with the steps, from what the module told of them
// (the worker's 'conferir'). The page shows them before it runs.
//
// A classic script, before pagina.js: it defines window.pluvoAvisos.
(() => {
  'use strict';

  // The answers by the dialogue's names, as the warnings name them.
  const ROTULOS = { tempo_retorno: 'tempo de retorno', duracao: 'duração', intervalo: 'intervalo' };
  const SEPARADORES = ': a vírgula e o espaço separam valores, a barra termina a resposta (o separador decimal é o ponto).';

  // The warning for one answer's line read alone, or null when the program
  // reads it as it looks: its values, and nothing after them.
  function avisoDaLinha(linha, lida, leitura) {
    if (!lida.valores) return null;  // no number there: the program's report says so
    const valores = lida.valores;
    const inteira = valores.slice(0, linha.itens).every((v) => v !== null) &&
      valores[linha.itens] === null && lida.alemDaLinha;
    if (inteira) return null;
    const vazia = valores.every((v) => v === null);
    if (linha.id === 'coeficientes') {
      const nomes = ['k', 'm', 'b', 'n'];
      const leituraDe = leitura
        ? nomes.map((nome) => nome + ' = ' + String(leitura[nome])).join(', ')
        : nomes.map((nome, j) => nome + ' = ' + (valores[j] === null ? '(a linha seguinte)' : String(valores[j]))).join(', ');
      return 'Os coeficientes serão lidos como ' + leituraDe + SEPARADORES;
    }
    if (vazia && linha.texto.trim() === '') {
      return 'O ' + ROTULOS[linha.id] + ' está vazio: o programa pula a linha vazia e toma a resposta seguinte em seu lugar.';
    }
    const lido = leitura ? String(leitura[linha.id]) : '(nada: mantém o valor anterior)';
    return 'No ' + ROTULOS[linha.id] + ', «' + linha.texto.trim() + '» será lido como ' + lido + SEPARADORES;
  }

  // What the run will do with the steps, as the module tells its case, or
  // null when it makes the storm asked for.
  function avisoDosPassos({ passos, duracao, intervalo }) {
    if (passos.caso === 'estouro') {
      return 'Com a duração de ' + duracao + ' min e o intervalo de ' + intervalo +
        ' min, o número de intervalos é grande demais para o programa contar: ele para com um relatório de erro, sem gravar os arquivos.';
    }
    if (passos.caso === 'vazia') {
      return 'Com o intervalo ' + intervalo + ' a chuva não tem nenhum intervalo: os dois arquivos ficarão vazios.';
    }
    if (passos.caso === 'parcial') {
      const n = passos.npassos;
      return 'O intervalo de ' + intervalo + ' min não divide a duração de ' + duracao + ' min: a tabela terá ' +
        n + (n === 1 ? ' intervalo' : ' intervalos') + ', até ' + passos.tempo_final +
        ' min, e as alturas dos intervalos não somarão a precipitação de projeto (o programa não corrige).';
    }
    return null;
  }

  // The warnings for the request's answer lines, `linhas`, from the module's
  // `conferencia` of them: a list of texts, empty when there is none.
  function avisos(linhas, conferencia) {
    const { leitura, falha } = conferencia;
    const lista = [];
    linhas.forEach((linha, i) => {
      const aviso = avisoDaLinha(linha, conferencia.linhas[i], leitura);
      if (aviso !== null) lista.push(aviso);
    });
    const relatorio = falha ? falha.relatorio.split('\n').slice(0, 2).join(' ') : '';
    if (falha && !falha.naUltimaLeitura) {
      lista.push('Com estas respostas o programa para, com o relatório: ' + relatorio);
      return lista;
    }
    const passos = avisoDosPassos(leitura);
    if (passos !== null) lista.push(passos);
    if (falha && leitura.passos.caso !== 'estouro') {
      lista.push('As respostas acabam antes da leitura final: o programa grava os arquivos e então para, com o relatório: ' + relatorio);
    }
    return lista;
  }

  window.pluvoAvisos = { avisos };
})();
