// The figure as a PNG at 300 dpi, for word processors that take pictures
// only: the browser draws the figure's own SVG on a canvas at the figure's
// size in millimetres, as the program drew it, and the PNG states that
// resolution (its pHYs chunk), so that it comes in at the figure's size.
//
// A classic script: it defines pluvoFiguraPng(svgBytes, {largura, altura})
// -> Promise of the PNG's bytes.
const pluvoFiguraPng = (() => {
  'use strict';

  const PONTOS_POR_POLEGADA = 300;
  const MM_POR_POLEGADA = 25.4;

  const TABELA_CRC = (() => {
    const tabela = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      tabela[n] = c >>> 0;
    }
    return tabela;
  })();

  function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) c = TABELA_CRC[(c ^ bytes[i]) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  // The PNG with a pHYs chunk (pixels per metre) right after its IHDR, in
  // place of any the encoder wrote.
  function comResolucao(png, pontosPorPolegada) {
    const porMetro = Math.round(pontosPorPolegada / MM_POR_POLEGADA * 1000);
    const pedaco = new Uint8Array(21);
    const vista = new DataView(pedaco.buffer);
    vista.setUint32(0, 9);
    pedaco.set([112, 72, 89, 115], 4);  // "pHYs"
    vista.setUint32(8, porMetro);
    vista.setUint32(12, porMetro);
    pedaco[16] = 1;  // the unit is the metre
    vista.setUint32(17, crc32(pedaco.subarray(4, 17)));

    const entrada = new DataView(png.buffer, png.byteOffset, png.byteLength);
    const partes = [png.subarray(0, 8)];
    for (let posicao = 8; posicao < png.length;) {
      const tamanho = entrada.getUint32(posicao);
      const tipo = String.fromCharCode.apply(null, png.subarray(posicao + 4, posicao + 8));
      const fim = posicao + 12 + tamanho;
      if (tipo !== 'pHYs') partes.push(png.subarray(posicao, fim));
      if (tipo === 'IHDR') partes.push(pedaco);
      posicao = fim;
    }
    const saida = new Uint8Array(partes.reduce((soma, p) => { return soma + p.length; }, 0));
    partes.reduce((em, p) => { saida.set(p, em); return em + p.length; }, 0);
    return saida;
  }

  function carregar(url) {
    return new Promise((resolver, rejeitar) => {
      const imagem = new Image();
      imagem.onload = () => { resolver(imagem); };
      imagem.onerror = () => { rejeitar(new Error('o navegador não abriu a figura')); };
      imagem.src = url;
    });
  }

  return function figuraPng(svgBytes, tamanho) {
    const escala = PONTOS_POR_POLEGADA / MM_POR_POLEGADA;
    const url = URL.createObjectURL(new Blob([svgBytes], { type: 'image/svg+xml' }));
    return carregar(url).then((imagem) => {
      const tela = document.createElement('canvas');
      tela.width = Math.round(tamanho.largura * escala);
      tela.height = Math.round(tamanho.altura * escala);
      const contexto = tela.getContext('2d');
      contexto.fillStyle = '#ffffff';
      contexto.fillRect(0, 0, tela.width, tela.height);
      contexto.drawImage(imagem, 0, 0, tela.width, tela.height);
      return new Promise((resolver, rejeitar) => {
        tela.toBlob((blob) => {
          if (blob) resolver(blob);
          else rejeitar(new Error('o navegador não fez o PNG'));
        }, 'image/png');
      });
    }).then((blob) => {
      return blob.arrayBuffer();
    }).then((buffer) => {
      return comResolucao(new Uint8Array(buffer), PONTOS_POR_POLEGADA);
    }).finally(() => {
      URL.revokeObjectURL(url);
    });
  };
})();
