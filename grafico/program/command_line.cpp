/*
 * Turns the words after the program name into a CommandLine: an action, the run's options and, for
 * a usage error, a message in Portuguese. The parser walks the words once, resolves each option
 * through one table of spellings, and stores its effect straight into the result it will return.
 * The first help, version or error changes the action away from run, which stops the walk and
 * skips the checks that follow it. Those checks wait for the last word because they depend on
 * combinations of options that may come in any order. The same table serves the other way round,
 * to spell an option as one would type it.
 */
#include "grafico/command_line.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "grafico/console.h"
#include "grafico/result_names.h"
#include "numeric/decimal_parse.h"

namespace grafico {

namespace {

// Several entries may share one option. Their order counts: option_argument takes the first
// spelling, and long_option names the first one that fits an abbreviation.
struct LongOption {
  std::string_view name;
  Option option;
};

// "saída" is taken too, as a Portuguese speaker may type it.
constexpr LongOption long_options[] = {
    {"saida", Option::output},     {"saída", Option::output},
    {"csv", Option::spreadsheet},  {"xlsx", Option::workbook},
    {"titulo", Option::title},     {"título", Option::title},
    {"nome", Option::name},        {"largura", Option::width},
    {"help", Option::help},        {"ajuda", Option::help},
    {"version", Option::version},  {"versao", Option::version},
    {"versão", Option::version},   {"planilha", Option::spreadsheet_language},
    {"relatorio", Option::report}, {"relatório", Option::report},
    {"dado", Option::report_fact}, {"tabela", Option::table},
    {"swmm", Option::swmm},        {"figura-png", Option::report_picture},
};

// Has to agree with the table and with argument_name: an option that takes an argument but is left
// out here would refuse "--NAME=VALUE" and be applied with an empty string.
bool takes_argument(Option option) {
  return option == Option::output || option == Option::title || option == Option::name ||
         option == Option::spreadsheet_language || option == Option::report_fact ||
         option == Option::width || option == Option::table || option == Option::report_picture;
}

// What the argument is, for the message when it is missing.
const char* argument_name(Option option) {
  switch (option) {
    case Option::title: return "o texto";
    case Option::name: return "o nome";
    case Option::spreadsheet_language: return "pt ou en";
    case Option::report_fact: return "RÓTULO=TEXTO";
    case Option::table: return "completa ou resumida";
    case Option::width: return "os milímetros";
    case Option::report_picture: return "o arquivo";
    // Stands for the output folder, the one option with an argument that has no case above;
    // another such option needs its own case or its message would ask for a folder.
    default: return "a pasta";
  }
}

// A width in millimetres: digits, and a decimal part after a point or a
// comma, under 16 characters; false for anything else. The number is the
// converter's, the nearest to the text.
bool read_millimetres(const std::string& text, double& value) {
  // A copy, so that a comma can become the point handed to the converter: "160,5" is converted as
  // "160.5".
  std::string point = text;
  bool digits = false;
  bool mark = false;
  for (char& c : point) {
    if (c >= '0' && c <= '9') {
      // The mark is taken only after a digit and only once, so ",5" and "1.5,2" are refused, as
      // are signs, spaces and exponents. An empty text passes the loop and is refused by the
      // return, digits still being false.
      digits = true;
    } else if ((c == '.' || c == ',') && !mark && digits) {
      mark = true;
      c = '.';
    } else {
      return false;
    }
  }
  return digits && text.size() < 16 &&
         numeric::parse_decimal(point.data(), point.data() + point.size(), value);
}

// Serves one parse: the result and the language flag build up in the members and are not reset. It
// keeps a reference to the arguments, which must outlive it.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  CommandLine parse() {
    std::vector<std::string> operands;
    bool options_ended = false;
    // The index is a member because next_word also moves it on: in "-o PASTA -c" the option
    // consumes PASTA, and the loop goes on at "-c".
    for (index_ = 0; index_ < arguments_.size() && !done(); ++index_) {
      const std::string& word = arguments_[index_];
      // A lone "-" and an empty word are operands, having fewer than two characters; after "--" so
      // is everything, even a word such as "-c".
      if (options_ended || word.size() < 2 || word[0] != '-') {
        operands.push_back(word);
      } else if (word == "--") {
        options_ended = true;
      } else if (word[1] == '-') {
        long_option(std::string_view(word).substr(2));
      } else {
        short_options(std::string_view(word).substr(1));
      }
    }
    // Help and version win over any mistake further on: "--help --foo" shows the help, while
    // "--foo --help" reports the unknown option.
    if (done()) return result_;
    // Alone, the language asks for the CSV in it; beside --xlsx it is the
    // workbook's language, and the CSV comes with --csv.
    if (language_given_ && !result_.options.workbook) result_.options.spreadsheet = true;
    // The picture stands for the figure in the report, and in nothing else.
    if (!result_.options.report_picture.empty() && !result_.options.report) {
      return fail("--figura-png vale só com --relatorio");
    }
    if (operands.size() > 2) {
      return fail("operando a mais: " + in_quotes(operands[2]) + " (no máximo CURVA e HIETOGRAMA)");
    }
    // An operand not given leaves the default file name from Options in place.
    if (operands.size() > 0) result_.options.curve = operands[0];
    if (operands.size() > 1) result_.options.hyetograph = operands[1];
    return check_name_length();
  }

 private:
  // The action doubles as the stop flag, so a handler that fails need only return; the loops in
  // parse and short_options test this before going on.
  bool done() const { return result_.action != Action::run; }

  // Every result asked for under the name must still be a file name.
  CommandLine check_name_length() {
    const std::vector<Result> asked = results_asked(result_.options);
    // The limit depends on the longest ending asked for: "_swmm.txt" takes 9 of the 255 bytes and
    // leaves 246 for the name, whereas ".svg" alone leaves 251.
    const std::size_t longest = longest_output_name(asked);
    const std::size_t size = result_.options.output_name.size();
    if (size <= longest) return result_;
    return fail("o nome dos resultados tem " + std::to_string(size) + " bytes; cabem até " +
                std::to_string(longest) + " (um acento conta dois), para que BASE" +
                std::string(longest_ending(asked)) + " caiba nos " +
                std::to_string(longest_file_name) + " bytes de um nome de arquivo");
  }

  // Returns a copy of the result so that parse can report and return in one statement; the option
  // handlers ignore the copy and rely on the changed action.
  CommandLine fail(std::string error) {
    result_.action = Action::usage_error;
    result_.error = std::move(error);
    return result_;
  }

  // Stores the effect of one option whose spelling is already resolved; options without an
  // argument come with an empty one. When an option is repeated the later value replaces the
  // earlier, except for report facts, which accumulate.
  void apply(Option option, const std::string& argument) {
    switch (option) {
      case Option::output:
        // Refused because an empty output_folder already means the current folder in Options.
        if (argument.empty()) {
          fail("a pasta de saída não pode ser vazia");
        } else {
          result_.options.output_folder = argument;
        }
        break;
      case Option::spreadsheet:
        result_.options.spreadsheet = true;
        // Makes --csv the same as --planilha=pt, so of --csv and --planilha=en the later one sets
        // the language.
        result_.options.english_spreadsheet = false;
        break;
      case Option::spreadsheet_language:
        if (argument != "pt" && argument != "en") {
          fail("o idioma da planilha '" + argument + "' não é 'pt' nem 'en'");
        } else {
          // Only notes that a language was named; whether that also asks for the CSV is settled at
          // the end of parse.
          language_given_ = true;
          result_.options.english_spreadsheet = argument == "en";
        }
        break;
      case Option::workbook: result_.options.workbook = true; break;
      case Option::report: result_.options.report = true; break;
      case Option::table:
        if (argument != "completa" && argument != "resumida") {
          fail("a tabela '" + argument + "' não é 'completa' nem 'resumida'");
        } else {
          result_.options.full_table = argument == "completa";
        }
        break;
      case Option::report_fact: {
        // Splits at the first '=', so "A=B=C" gives label "A" and text "B=C". The text may be
        // empty, the label may not.
        std::size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0) {
          fail("o dado '" + argument + "' deve ser RÓTULO=TEXTO");
        } else {
          result_.options.report_facts.emplace_back(argument.substr(0, equals),
                                                    argument.substr(equals + 1));
        }
        break;
      }
      case Option::report_picture:
        // An empty report_picture means that no picture was given, and parse tests for just that.
        if (argument.empty()) {
          fail("o arquivo da figura em PNG não pode ser vazio");
        } else {
          result_.options.report_picture = argument;
        }
        break;
      case Option::swmm: result_.options.swmm = true; break;
      case Option::title:
        // An empty title leaves out the title block, for a report that
        // captions the figure itself.
        result_.options.title = argument;
        // Set both ways, so a later title with text brings back the block that an earlier empty
        // one removed.
        result_.options.title_block = !argument.empty();
        break;
      case Option::width: {
        double width = 0;
        // Both bounds are accepted. They come from constants here, but help_text writes the range
        // and the default width out as plain text, so a change to the constants must be made there
        // too.
        if (!read_millimetres(argument, width) || width < narrowest_page || width > widest_page) {
          fail("a largura da figura '" + argument + "' deve ser de " +
               std::to_string(static_cast<int>(narrowest_page)) + " a " +
               std::to_string(static_cast<int>(widest_page)) + " mm");
        } else {
          result_.options.width = width;
        }
        break;
      }
      case Option::name:
        if (argument.empty()) {
          fail("o nome dos resultados não pode ser vazio");
        } else if (!plain_file_name(argument)) {
          fail("o nome dos resultados " + in_quotes(argument) +
               " deve ser um nome de arquivo, sem '/', '\\' nem ':' (a pasta vai em --saida)");
        } else {
          result_.options.output_name = argument;
        }
        break;
      case Option::help: result_.action = Action::help; break;
      case Option::version: result_.action = Action::version; break;
    }
  }

  // The word after the current one, for an option's argument.
  bool next_word(std::string& argument) {
    if (index_ + 1 >= arguments_.size()) return false;
    argument = arguments_[++index_];
    return true;
  }

  // Resolves a name, whole or shortened, by comparing it with the start of each table entry, then
  // finds its argument after '=' or in the next word.
  void long_option(std::string_view text) {
    std::string_view name = text.substr(0, text.find('='));
    // Tells "--titulo=", a value that is empty, from "--titulo", whose value is the next word.
    // Only the first '=' separates, so in "dado=A=B" the value is "A=B".
    bool has_value = name.size() != text.size();
    const LongOption* found = nullptr;
    bool ambiguous = false;
    for (const LongOption& candidate : long_options) {
      if (candidate.name.substr(0, name.size()) != name) continue;
      // A whole name wins at once, even over longer names that begin with it.
      if (candidate.name == name) {
        found = &candidate;
        ambiguous = false;
        break;
      }
      // Two spellings of one option do not clash: "--sa" fits "saida" and "saída" and is the
      // output folder, but "--s" also fits "swmm" and is ambiguous.
      if (found != nullptr && found->option != candidate.option) ambiguous = true;
      if (found == nullptr) found = &candidate;
    }
    std::string shown = "--" + std::string(name);
    // An empty name, as in "--=x", is the start of every entry; testing it before the ambiguity
    // reports it as unknown.
    if (found == nullptr || name.empty()) {
      fail("opção desconhecida " + in_quotes(shown));
      return;
    }
    if (ambiguous) {
      fail("a opção " + in_quotes(shown) + " é ambígua");
      return;
    }
    // Messages from here on use the table's spelling, so a mistake with "--sa" is told of
    // "--saida".
    std::string full = "--" + std::string(found->name);
    if (!takes_argument(found->option)) {
      if (has_value) {
        fail("a opção '" + full + "' não aceita argumento");
      } else {
        apply(found->option, "");
      }
      return;
    }
    std::string argument;
    if (has_value) {
      argument = std::string(text.substr(name.size() + 1));
    } else if (!next_word(argument)) {
      fail("a opção '" + full + "' precisa de um argumento (" + argument_name(found->option) + ")");
      return;
    }
    apply(found->option, argument);
  }

  // Applies bundled letters from left to right until one takes an argument, which claims the rest
  // of the word: "-co PASTA" asks for the CSV and the folder PASTA, but "-oc" names a folder "c".
  void short_options(std::string_view letters) {
    for (std::size_t i = 0; i < letters.size() && !done(); ++i) {
      char letter = letters[i];
      // Left unset because each case assigns it and the default returns.
      Option option;
      switch (letter) {
        case 'o': option = Option::output; break;
        case 'c': option = Option::spreadsheet; break;
        case 'h': option = Option::help; break;
        case 'V': option = Option::version; break;
        default: {
          // A byte of a multi-byte character is shown with the rest of it.
          std::size_t length = 1;
          // Gathers UTF-8 continuation bytes, whose top two bits are 10: "é" is C3 A9, so both
          // bytes go into the message and it stays valid text.
          while (i + length < letters.size() &&
                 (static_cast<unsigned char>(letters[i + length]) & 0xC0u) == 0x80u) {
            ++length;
          }
          std::string shown = std::string(1, '-').append(letters.substr(i, length));
          fail("opção desconhecida " + in_quotes(shown));
          return;
        }
      }
      if (!takes_argument(option)) {
        apply(option, "");
        continue;
      }
      std::string argument;
      if (i + 1 < letters.size()) {
        argument = std::string(letters.substr(i + 1));
      } else if (!next_word(argument)) {
        // The hint is written for -o, the one letter here that takes an argument; another such
        // letter would need its own words.
        fail(std::string("a opção '-") + letter + "' precisa de um argumento (a pasta)");
        return;
      }
      apply(option, argument);
      return;
    }
  }

  const std::vector<std::string>& arguments_;
  std::size_t index_ = 0;
  bool language_given_ = false;
  CommandLine result_;
};

}  // namespace

std::string option_argument(Option option, std::string_view value) {
  // The result is used without a check for the end of the table, so every Option needs at least
  // one entry there.
  const auto* found = std::find_if(std::begin(long_options), std::end(long_options),
                                   [&](const LongOption& entry) { return entry.option == option; });
  std::string argument = "--";
  argument += found->name;
  if (takes_argument(option)) {
    argument += '=';
    argument += value;
  }
  return argument;
}

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
  return Parser(arguments).parse();
}

// The default input names are joined in from the textio constants; the other names, limits and
// defaults are literal text, to be kept in step with the code by hand.
std::string help_text() {
  return std::string(
             "Uso: pluvo-grafico [OPÇÕES] [CURVA [HIETOGRAMA]]\n"
             "Desenha o hietograma de projeto gravado pelo pluvo.\n"
             "\n"
             "Lê CURVA (padrão: ") +
         textio::curve_file_name + ") e HIETOGRAMA (padrão: " + textio::hyetograph_file_name +
         ")\n"
         "e grava a figura hietograma_pluvo.svg: as barras do hietograma com a\n"
         "altura acumulada e, abaixo, a curva de massa adimensional.\n"
         "\n"
         "Opções:\n"
         "  -o, --saida=PASTA   grava os resultados em PASTA (padrão: a pasta atual)\n"
         "  -c, --csv           grava também hietograma_pluvo.csv, para planilhas\n"
         "                      (campos entre aspas, separados por ';', vírgula\n"
         "                      decimal)\n"
         "      --planilha=pt   o mesmo que --csv\n"
         "      --planilha=en   grava a planilha para planilhas em inglês (campos\n"
         "                      separados por ',', ponto decimal, os mesmos algarismos)\n"
         "      --xlsx          grava também hietograma_pluvo.xlsx, a planilha do Excel\n"
         "                      e do Calc, que abre sem perguntas em qualquer idioma;\n"
         "                      com --planilha=en, os cabeçalhos em inglês (e o .csv\n"
         "                      só com --csv)\n"
         "      --relatorio     grava também hietograma_pluvo.html, o relatório para\n"
         "                      imprimir ou abrir no Writer ou no Word: a chuva, a\n"
         "                      figura e a tabela dos intervalos\n"
         "      --tabela=completa\n"
         "                      a tabela do relatório com todos os intervalos (padrão:\n"
         "                      resumida, os 200 primeiros e os 200 últimos de uma chuva\n"
         "                      de mais de 400)\n"
         "      --dado=RÓTULO=TEXTO\n"
         "                      uma linha da identificação da chuva no relatório, o\n"
         "                      que as tabelas não dizem (--dado='Tempo de retorno=25\n"
         "                      anos'); pode vir mais de uma vez\n"
         "      --figura-png=ARQUIVO\n"
         "                      no relatório, a figura como este PNG, feito da figura\n"
         "                      a 300 dpi ou mais (rsvg-convert -d 300 -p 300), para o\n"
         "                      Writer e o Word levarem a figura nítida ao .docx\n"
         "      --swmm          grava também hietograma_pluvo_swmm.txt, o bloco de chuva\n"
         "                      para colar no fim do .inp de um modelo do SWMM\n"
         "                      (pluviômetro e série com o nome de --nome, ou PLUVO)\n"
         "      --titulo=TEXTO  o título da figura (o local, o tempo de retorno, a obra);\n"
         "                      vazio (--titulo=), a figura sai sem título\n"
         "      --largura=MM    a largura da figura em milímetros, de 120 a 400\n"
         "                      (padrão: 180; 160 para o texto de um relatório)\n"
         "      --nome=BASE     grava BASE.svg, BASE.csv, BASE.xlsx, BASE.html e\n"
         "                      BASE_swmm.txt em vez de hietograma_pluvo.svg, .csv,\n"
         "                      .xlsx, .html e _swmm.txt (um nome de arquivo, sem pasta)\n"
         "  -h, --help          mostra esta ajuda e sai\n"
         "  -V, --version       mostra a versão e sai\n"
         "\n"
         "Status de saída: 0 se deu certo; 1 se um arquivo de entrada é inválido\n"
         "ou se não foi possível gravar um resultado; 2 se a linha de comando\n"
         "está errada.\n";
}

// PLUVO_VERSION must expand to a string literal, since it is joined to the one before it at
// compile time.
std::string program_and_version() { return "pluvo-grafico " PLUVO_VERSION; }

std::string version_text() { return program_and_version() + "\n"; }

}  // namespace grafico
