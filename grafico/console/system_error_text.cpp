/*
 * Turns error numbers into fixed Portuguese phrases through one switch. The overload for
 * std::error_code first reduces the error to its portable condition and then uses that same
 * switch, so both kinds of failure read alike. A number without a phrase is still shown, so no
 * error goes unreported.
 */
#include "grafico/system_error_text.h"

#include <cerrno>

namespace grafico {

std::string system_error_text(int error_number) {
  switch (error_number) {
    case ENOENT: return "arquivo ou pasta não encontrado";
    case EACCES: return "permissão negada";
    case EPERM: return "operação não permitida";
    case ENOSPC: return "não há espaço no disco";
#ifdef EDQUOT
    // Not every platform defines this number, hence the guard.
    case EDQUOT: return "a cota de disco foi excedida";
#endif
    case EFBIG: return "o arquivo passa do tamanho máximo permitido";
    case EROFS: return "o sistema de arquivos é somente leitura";
    case EISDIR: return "é uma pasta";
    case ENOTDIR: return "um componente do caminho não é uma pasta";
    case EIO: return "erro de entrada e saída";
    // The limit of the process and that of the whole system share one text.
    case EMFILE:
    case ENFILE: return "arquivos abertos demais";
    case EEXIST: return "o arquivo já existe";
    case ENOTEMPTY: return "a pasta não está vazia";
    case EBUSY: return "o recurso está ocupado";
    case ETXTBSY: return "o arquivo está em uso";
    case ENAMETOOLONG: return "o nome do arquivo é longo demais";
    case ELOOP: return "ligações simbólicas demais no caminho";
    case EXDEV: return "o destino está em outro dispositivo";
    case ENXIO: return "o dispositivo não existe ou não está pronto";
    case ENODEV: return "o dispositivo não aceita a operação";
    case ENOTSUP: return "operação não suportada";
#if defined(EOPNOTSUPP) && EOPNOTSUPP != ENOTSUP
    // Where both names have one value, as on Linux, a second case label would not compile.
    case EOPNOTSUPP: return "operação não suportada";
#endif
    case EINVAL: return "argumento inválido";
    case ESPIPE: return "o arquivo não permite posicionamento";
    case EPIPE: return "a outra ponta do canal foi fechada";
    case EAGAIN: return "recurso temporariamente indisponível";
    case EINTR: return "a operação foi interrompida";
    case ENOMEM: return "memória insuficiente";
    case EBADF: return "descritor de arquivo inválido";
    // Zero is no error number, so the text shows none.
    case 0: return "erro desconhecido";
    default: return "erro do sistema número " + std::to_string(error_number);
  }
}

std::string system_error_text(const std::error_code& error) {
  std::error_condition condition = error.default_error_condition();
  if (condition.category() == std::generic_category()) return system_error_text(condition.value());
  // No portable match: the number shown is the error's own, not the condition's.
  return "erro do sistema número " + std::to_string(error.value());
}

}  // namespace grafico
