// The worker's part for SWMM, packed into the same function as trabalhador.js
// and using its helpers: pluvo-grafico --swmm in a fresh instance on a run's
// two files.
//
//   {id, action: 'swmm', curva, hietograma, nome}
//                          -> {id, swmm: {estado, erros, bloco}}
//
// Without a name the block is the native `pluvo-grafico --swmm`'s; with one,
// that of `--nome=NOME`.

function fazerBlocoSwmm(pedido) {
  var erros = new Bytes();
  var FS = null;
  var nome = pedido.nome || '';
  return novaInstancia(function (modulo) {
    FS = modulo.FS;
    FS.init(function () { return null; }, function () {}, function (byte) {
      if (byte !== null) erros.por(byte);
    });
  }).then(function (modulo) {
    FS.writeFile('pluvo.dat', pedido.curva);
    FS.writeFile('hietograma_pluvo.dat', pedido.hietograma);
    var estado = modulo.ccall('pluvo_grafico_swmm', 'number', ['string'], [nome]);
    return {
      estado: estado,
      erros: erros.tudo(),
      bloco: estado === 0 ? lerArquivo(FS, (nome || 'hietograma_pluvo') + '_swmm.txt') : null,
    };
  });
}
