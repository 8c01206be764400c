// The bytes the program is expected to write, shared by the harness of each
// platform.
#include "end_to_end/harness.h"

namespace e2e {

// The blank in the first column and the CR LF are part of each record: "ab" gives " ab\r\n", five
// bytes, on POSIX systems too.
std::string text_record(std::string_view text) {
  std::string record = " ";
  record += text;
  record += "\r\n";
  return record;
}

std::string dialogue_until_interval(bool typed) {
  std::string out = text_record("Criador de Hietograma de Projeto baseado no quarto quartil de Huff") +
                    text_record("Desenvolvedor: Zalmorin") + empty_record +
                    text_record("IDF do municipio de: 0 - generico; 1 - Tubarao; 2 - Florianopolis (Vuxo, 2011)");
  if (typed) out += text_record("Digite os coeficientes: k, m, b, n");
  out += text_record("informe o tempo de retorno (anos)");
  out += text_record("Tempo de duracao da precipitacao em minutos");
  out += text_record("Intervalo de tempo em minutos");
  return out;
}

std::string report(std::string_view intensidade_field, std::string_view precipitacao_field) {
  // Both fields go in verbatim, so the caller brings their padding; only the single blank between
  // them is added here.
  std::string result = " a intensidade (mm/h) e a precipitacao (mm) sao:  ";
  result += intensidade_field;
  result += ' ';
  result += precipitacao_field;
  result += "\r\n";
  return text_record("RESULTADO!") + result + empty_record +
         text_record("os arquivos pluvo.dat e hietograma_pluvo.dat foram criados!") + empty_record +
         text_record("caso tenha alguma sugestao para aperfeicoar o aplicativo mande um e-mail para " PLUVO_CONTACT_EMAIL) +
         text_record("insira um valor qualquer para finalizar");
}

std::string io_report_head(int line, int unit, std::string_view file, std::string_view message) {
  std::string head = "At line " + std::to_string(line) + " of file pluvo (unit = " + std::to_string(unit);
  if (!file.empty()) {
    head += ", file = '";
    head += file;
    head += "'";
  }
  head += ")\nRuntime error: ";
  head += message;
  head += "\n";
  return head;
}

bool is_report(const std::string& err, const std::string& head) {
  // The head already ends in a line feed, so the one added here makes the blank line before the
  // trace heading.
  std::string block = head + "\nError termination. Backtrace:\n";
  // Only the start is compared, since the trace that follows varies; an err shorter than the block
  // compares unequal and does not throw.
  return err.compare(0, block.size(), block) == 0;
}

}  // namespace e2e
