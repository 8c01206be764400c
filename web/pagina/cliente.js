// A client of the page's worker: one job at a time in its worker, every
// reply matched to its request by id, and cancelling ends the worker (the
// next request starts a new one). The page keeps one for runs and others for
// the work a user asks for beside them (the spreadsheet, the IDF table), so
// that one never waits behind another and cancelling one leaves the others.
//
// A classic script: it defines PluvoCliente for the page's other scripts.
var PluvoCliente = (function () {
  'use strict';

  var urlTrabalhador = null;  // one Blob of the worker's text for all clients

  function Cliente() {
    this.trabalhador = null;
    this.proximoId = 1;
    this.pendentes = new Map();
  }

  Cliente.prototype.iniciar = function () {
    if (urlTrabalhador === null) {
      var fonte = '(' + pluvoTrabalhador.toString() + ')();';
      urlTrabalhador = URL.createObjectURL(new Blob([fonte], { type: 'text/javascript' }));
    }
    var cliente = this;
    var trabalhador = new Worker(urlTrabalhador);
    trabalhador.onmessage = function (evento) {
      var mensagem = evento.data;
      var pedido = cliente.pendentes.get(mensagem.id);
      if (!pedido) return;
      if (mensagem.progresso) {
        if (pedido.aoProgredir) pedido.aoProgredir(mensagem.progresso);
        return;
      }
      cliente.pendentes.delete(mensagem.id);
      if ('error' in mensagem) pedido.rejeitar(new Error(mensagem.error));
      else pedido.resolver(mensagem);
    };
    trabalhador.onerror = function (evento) {
      evento.preventDefault();
      cliente.encerrar(new Error(evento.message || 'falha no trabalhador'));
    };
    this.trabalhador = trabalhador;
  };

  Cliente.prototype.pedir = function (action, dados, aoProgredir) {
    if (this.trabalhador === null) this.iniciar();
    var id = this.proximoId++;
    var cliente = this;
    return new Promise(function (resolver, rejeitar) {
      cliente.pendentes.set(id, { resolver: resolver, rejeitar: rejeitar, aoProgredir: aoProgredir });
      cliente.trabalhador.postMessage(Object.assign({ id: id, action: action }, dados));
    });
  };

  // Ends the worker; every pending request fails with `motivo`.
  Cliente.prototype.encerrar = function (motivo) {
    if (this.trabalhador !== null) this.trabalhador.terminate();
    this.trabalhador = null;
    this.pendentes.forEach(function (pedido) { pedido.rejeitar(motivo); });
    this.pendentes.clear();
  };

  Cliente.prototype.ocupado = function () { return this.pendentes.size > 0; };

  // The reason a cancelled request fails with.
  Cliente.cancelamento = function () {
    var motivo = new Error('cancelado');
    motivo.cancelado = true;
    return motivo;
  };

  return Cliente;
})();
