// A box that scrolls sideways says so below it while it does: on a phone a
// wide table or figure goes on past the edge of the screen, and nothing else
// shows that it does. The boxes' contents come and go (a run's rows, the IDF
// curves drawn again), so each box is measured whenever it or its content
// changes size.
//
// A classic script, like the page's others.
(() => {
  'use strict';

  const DICA = 'Deslize para o lado para ver o resto →';

  class Transbordo {
    constructor(caixa, numero) {
      this.caixa = caixa;
      this.dica = document.createElement('p');
      this.dica.className = 'nota dica-rolagem';
      this.dica.id = 'dica-rolagem-' + numero;
      this.dica.textContent = DICA;
      this.dica.hidden = true;
      caixa.after(this.dica);
      this.tamanhos = new ResizeObserver(() => this.medir());
      this.tamanhos.observe(caixa);
      this.observarConteudo();
      new MutationObserver(() => this.observarConteudo()).observe(caixa, { childList: true });
      // A box in a closed <details> is not measured while closed: it is
      // measured again as it opens or closes.
      const detalhes = caixa.closest('details');
      if (detalhes) detalhes.addEventListener('toggle', () => this.medir());
    }

    observarConteudo() {
      for (const filho of this.caixa.children) this.tamanhos.observe(filho);
      this.medir();
    }

    // A pixel of rounding is not a scroll; a box not shown says nothing.
    medir() {
      const { caixa } = this;
      const mostrada = caixa.checkVisibility ? caixa.checkVisibility() : caixa.clientWidth > 0;
      this.dica.hidden = !mostrada || caixa.scrollWidth <= caixa.clientWidth + 1;
    }
  }

  document.querySelectorAll('.rolagem').forEach((caixa, i) => new Transbordo(caixa, i + 1));
})();
