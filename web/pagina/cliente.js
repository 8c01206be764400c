// A client of the page's worker: one job at a time in its worker, every
// reply matched to its request by id, and cancelling ends the worker (the
// next request starts a new one). The page keeps one for runs and others for
// the work a user asks for beside them (the spreadsheet, the IDF table), so
// that one never waits behind another and cancelling one leaves the others.
//
// A classic script: it defines PluvoCliente for the page's other scripts.
const PluvoCliente = (() => {
  'use strict';

  let url = null;  // one Blob of the worker's text for every client

  return class Cliente {
    constructor() {
      this.trabalhador = null;
      this.proximoId = 1;
      this.pendentes = new Map();
    }

    iniciar() {
      if (url === null) {
        const fonte = '(' + pluvoTrabalhador.toString() + ')();';
        url = URL.createObjectURL(new Blob([fonte], { type: 'text/javascript' }));
      }
      this.trabalhador = new Worker(url);
      this.trabalhador.onmessage = ({ data: mensagem }) => {
        const pedido = this.pendentes.get(mensagem.id);
        if (!pedido) return;
        if (mensagem.progresso) {
          if (pedido.aoProgredir) pedido.aoProgredir(mensagem.progresso);
          return;
        }
        this.pendentes.delete(mensagem.id);
        if ('error' in mensagem) pedido.rejeitar(new Error(mensagem.error));
        else pedido.resolver(mensagem);
      };
      // A failure the worker could not answer for (an error outside a request,
      // a message that cannot be read) fails every request it holds.
      const falhar = (descricao) => (evento) => {
        if (evento.preventDefault) evento.preventDefault();
        this.encerrar(new Error(evento.message || descricao));
      };
      this.trabalhador.onerror = falhar('falha no trabalhador');
      this.trabalhador.onmessageerror = falhar('a resposta do trabalhador não pôde ser lida');
    }

    // The request's id is returned with the promise of its answer. What
    // `transferir` lists (ArrayBuffers of `dados`) is handed over, not copied.
    pedir(action, dados = {}, aoProgredir = null, transferir = []) {
      if (this.trabalhador === null) this.iniciar();
      const id = this.proximoId++;
      const resposta = new Promise((resolver, rejeitar) => {
        this.pendentes.set(id, { resolver, rejeitar, aoProgredir });
        this.trabalhador.postMessage({ id, action, ...dados }, transferir);
      });
      return { id, resposta };
    }

    // Ends the worker; every pending request fails with `motivo`.
    encerrar(motivo) {
      if (this.trabalhador !== null) this.trabalhador.terminate();
      this.trabalhador = null;
      this.pendentes.forEach((pedido) => pedido.rejeitar(motivo));
      this.pendentes.clear();
    }

    ocupado() { return this.pendentes.size > 0; }

    // The reason a cancelled request fails with.
    static cancelamento() {
      const motivo = new Error('cancelado');
      motivo.cancelado = true;
      return motivo;
    }
  };
})();
