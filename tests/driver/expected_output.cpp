// The bytes the program is expected to write, shared by the harness of each
// platform.
#include <initializer_list>

#include "end_to_end/harness.h"

namespace e2e {

namespace {

// Ends each row with CR LF, also the last. The rows below are 52 characters, so a record is 54
// bytes, a size the tests use to cut out single records.
std::string records(std::initializer_list<const char*> rows) {
  std::string bytes;
  for (const char* row : rows) bytes.append(row).append("\r\n");
  return bytes;
}

}  // namespace

// Times are fractions of a 60-minute storm in 10-minute steps: seven rows, since the zero row
// counts too.
const std::string worked_curve = records({
    "   0.0000000000000000        0.0000000000000000     ",
    "  0.16666666666666666        6.0000001763304070E-002",
    "  0.33333333333333331       0.11000000375012556     ",
    "  0.50000000000000000       0.18500000983476639     ",
    "  0.66666666666666663       0.31000002225240064     ",
    "  0.83333333333333337       0.67500003178914403     ",
    "   1.0000000000000000        1.0000000000000000     ",
});

// Each depth is the curve's rise over that step times the 120 mm total: (0.11 - 0.06) * 120 gives
// the 6.0 at 20 minutes.
const std::string worked_hyetograph = records({
    "   0.0000000000000000        0.0000000000000000     ",
    "   10.000000000000000        7.2000002115964881     ",
    "   20.000000000000000        6.0000002384185782     ",
    "   30.000000000000000        9.0000007301569003     ",
    "   40.000000000000000        15.000001490116111     ",
    "   50.000000000000000        43.800001144409208     ",
    "   60.000000000000000        38.999996185302720     ",
});

std::string text_record(std::string_view text) {
  std::string record = " ";
  record += text;
  record += "\r\n";
  return record;
}

// With `typed` false the coefficient prompt is left out, as when the choice is 1 or 2.
std::string dialogue_until_interval(bool typed) {
  std::string out =
      text_record("Criador de Hietograma de Projeto baseado no quarto quartil de Huff") +
      text_record("Desenvolvedor: Zalmorin") + empty_record +
      text_record("IDF do municipio de: 0 - generico; 1 - Tubarao; 2 - Florianopolis (Vuxo, 2011)");
  if (typed) out += text_record("Digite os coeficientes: k, m, b, n");
  out += text_record("informe o tempo de retorno (anos)");
  out += text_record("Tempo de duracao da precipitacao em minutos");
  out += text_record("Intervalo de tempo em minutos");
  return out;
}

std::string report(std::string_view intensidade_field, std::string_view precipitacao_field) {
  // Carries its own leading blank. Both fields must be 25 characters wide, because the dialogue
  // tests read the numbers back by offset from "sao:  ".
  std::string result = " a intensidade (mm/h) e a precipitacao (mm) sao:  ";
  result += intensidade_field;
  result += ' ';
  result += precipitacao_field;
  result += "\r\n";
  return text_record("RESULTADO!") + result + empty_record +
         text_record("os arquivos pluvo.dat e hietograma_pluvo.dat foram criados!") + empty_record +
         text_record(
             "caso tenha alguma sugestao para aperfeicoar o aplicativo mande um e-mail "
             "para " PLUVO_CONTACT_EMAIL) +
         text_record("insira um valor qualquer para finalizar");
}

std::string io_report_head(int line, int unit, std::string_view file, std::string_view message) {
  std::string head =
      "At line " + std::to_string(line) + " of file pluvo (unit = " + std::to_string(unit);
  // An empty name drops the whole clause, giving "(unit = 10)", the form expected when a file
  // cannot be opened.
  if (!file.empty()) {
    head += ", file = '";
    head += file;
    head += "'";
  }
  head += ")\nRuntime error: ";
  head += message;
  // Ending in a line feed lets two heads be joined when one run reports two failures.
  head += "\n";
  return head;
}

// Compares only the start, so whatever follows the backtrace heading is ignored; an `err` shorter
// than the block gives false.
bool is_report(const std::string& err, const std::string& head) {
  std::string block = head + "\nError termination. Backtrace:\n";
  return err.compare(0, block.size(), block) == 0;
}

}  // namespace e2e
