/*
 * Looks up error numbers and std::error_code values and compares the Portuguese text that comes
 * back with a table. The same cases go through both overloads, the plain number and the code in
 * the generic category, so the two must agree. A second test reaches known texts from an errc
 * value and from the system category.
 */
#include "grafico/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace {

struct ErrorCase {
  int number;
  const char* text;
};

// The reasons file operations give in practice.
const ErrorCase error_cases[] = {
    {ENOENT, "arquivo ou pasta não encontrado"},
    {EACCES, "permissão negada"},
    {ENOSPC, "não há espaço no disco"},
    {EFBIG, "o arquivo passa do tamanho máximo permitido"},
    {EROFS, "o sistema de arquivos é somente leitura"},
    {EISDIR, "é uma pasta"},
    {ENOTDIR, "um componente do caminho não é uma pasta"},
    {ENOTSUP, "operação não suportada"},
    {EOPNOTSUPP, "operação não suportada"},
    {ENAMETOOLONG, "o nome do arquivo é longo demais"},
    {ELOOP, "ligações simbólicas demais no caminho"},
    {ETXTBSY, "o arquivo está em uso"},
    {EIO, "erro de entrada e saída"},
    {0, "erro desconhecido"},
    // a number the table does not know
    {99999, "erro do sistema número 99999"},
};

TEST(SystemErrorText, PortugueseForTheErrorsThatOccur) {
  for (const ErrorCase& c : error_cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(grafico::system_error_text(c.number), c.text);
    // In the generic category a code's value is the errno number itself, so the case's number
    // serves unchanged.
    EXPECT_EQ(grafico::system_error_text(std::error_code(c.number, std::generic_category())),
              c.text);
  }
}

TEST(SystemErrorText, ErrorCodesThroughTheirPortableCondition) {
  EXPECT_EQ(grafico::system_error_text(std::make_error_code(std::errc::no_space_on_device)),
            "não há espaço no disco");
  EXPECT_EQ(grafico::system_error_text(std::error_code(ENOENT, std::system_category())),
            "arquivo ou pasta não encontrado");
}

}  // namespace
