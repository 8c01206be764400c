/*
 * Gives a Portuguese reason for common errno values, for use in messages, and falls back on the C
 * library's text for the rest.
 */
#include "grafico/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace grafico {

std::string system_error_text(int error_number) {
  switch (error_number) {
    case ENOENT: return "arquivo ou pasta não encontrado";
    case EACCES: return "permissão negada";
    case EPERM: return "operação não permitida";
    case ENOSPC: return "não há espaço no disco";
    case EROFS: return "o sistema de arquivos é somente leitura";
    case EISDIR: return "é uma pasta";
    case ENOTDIR: return "um componente do caminho não é uma pasta";
    case EIO: return "erro de entrada e saída";
    case EMFILE:
    case ENFILE: return "arquivos abertos demais";
    case EEXIST: return "o arquivo já existe";
    case 0: return "erro desconhecido";
    // The returned string copies the text at once, since a later strerror call may overwrite the
    // library's buffer.
    default: return std::strerror(error_number);
  }
}

}  // namespace grafico
