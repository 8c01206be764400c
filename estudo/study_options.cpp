/*
 * Reads the command line into a ReadOptions: an action, a StudyRequest and a list of problems in
 * Portuguese. Reader goes over the arguments once, looks up each long option in a table and stores
 * its value; if they all read well, it then checks what must hold between them and fills in
 * defaults. Problems are gathered rather than thrown, so one run can report several, and they end
 * in a usage error unless help or version was asked for. The same tables also serve to write an
 * option or a municipality back as an argument.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "estudo/storm_names.h"
#include "estudo/study_request.h"
#include "estudo/typed_number.h"
#include "grafico/console.h"
#include "grafico/page_geometry.h"
#include "grafico/result_names.h"
#include "numeric/decimal_digits.h"

namespace estudo {

namespace {

// One accepted spelling of an option; several may share an Option. option_argument() writes the
// first spelling in the table, so the unaccented one has to stay ahead of its accented twin.
struct LongOption {
  std::string_view name;
  Option option;
};

// Whole names only: "--m" is m and nothing else. The accented spellings are
// taken too, as a Portuguese speaker may type them.
constexpr LongOption long_options[] = {
    {"municipio", Option::municipio},
    {"município", Option::municipio},
    {"k", Option::k},
    {"m", Option::m},
    {"b", Option::b},
    {"n", Option::n},
    {"k2", Option::k2},
    {"m2", Option::m2},
    {"b2", Option::b2},
    {"n2", Option::n2},
    {"a-partir-de", Option::a_partir_de},
    {"daee", Option::daee},
    {"daee2", Option::daee2},
    {"validade", Option::validade},
    {"validade-tr", Option::validade_tr},
    {"sem-conferencia", Option::sem_conferencia},
    {"sem-conferência", Option::sem_conferencia},
    {"ajustar", Option::ajustar},
    {"fonte", Option::fonte},
    {"tr", Option::tr},
    {"duracao", Option::duracao},
    {"duração", Option::duracao},
    {"intervalo", Option::intervalo},
    {"metodo", Option::metodo},
    {"método", Option::metodo},
    {"pico", Option::pico},
    {"saida", Option::saida},
    {"saída", Option::saida},
    {"nome", Option::nome},
    {"csv", Option::csv},
    {"planilha", Option::planilha},
    {"swmm", Option::swmm},
    {"relatorio", Option::relatorio},
    {"relatório", Option::relatorio},
    {"largura", Option::largura},
    {"help", Option::help},
    {"ajuda", Option::help},
    {"version", Option::version},
    {"versao", Option::version},
    {"versão", Option::version},
};

// An option not named here is given a value, from after '=' or from the next argument. A new flag
// has to be added, or it would swallow the word after it.
bool takes_value(Option option) {
  return option != Option::csv && option != Option::swmm && option != Option::relatorio &&
         option != Option::help && option != Option::version && option != Option::sem_conferencia;
}

// These two may be given more than once. --daee takes a list as well but is not named here, so a
// second one is refused.
bool is_list(Option option) { return option == Option::tr || option == Option::duracao; }

// The built-in sets by the option's words; the sets themselves are the
// IDF room's.
struct Municipality {
  std::string_view option;
  std::string_view name;
  // Index into hydrology::presets, so these numbers must follow the order of that array.
  std::size_t preset;
};
// The unaccented spelling comes first in each pair because municipality_option() returns the first
// match.
constexpr Municipality municipalities[] = {
    {"tubarao", "Tubarão", 0},
    {"tubarão", "Tubarão", 0},
    {"florianopolis", "Florianópolis", 1},
    {"florianópolis", "Florianópolis", 1},
};

// More intervals than this in one storm, or more storms, is not a drainage
// study: the outputs are made in memory before any is written.
constexpr std::int64_t most_intervals = 10000;
// Counts return periods times durations: 10 by 10 is still accepted, 11 by 10 is refused.
constexpr std::size_t most_storms = 100;

constexpr std::size_t daee_count = 8;  // A to H

// Serves one call of read(), as the request, the seen options and the given flags pile up in its
// members. The handler of an option records a problem and lets the pass go on; checks that need
// two or more options wait for check_whole().
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  ReadOptions read() {
    // index_ is a member so that long_option() can step over a value it takes from the next
    // argument: in "--tr 10" the "10" is consumed there and the loop goes on after it.
    for (index_ = 0; index_ < arguments_.size(); ++index_) {
      const std::string& word = arguments_[index_];
      if (word == "-h") {
        result_.action = Action::help;
      } else if (word == "-V") {
        result_.action = Action::version;
      } else if (word.size() > 2 && word.starts_with("--")) {
        long_option(std::string_view(word).substr(2));
      } else {
        problem("argumento inesperado " + grafico::in_quotes(word) +
                " (as opções começam por '--', e o programa não lê arquivos)");
      }
    }
    // Help and version win over problems, so "--help" beside a mistyped option still gives help.
    // If both are asked for, the one typed last stays.
    if (result_.action == Action::help || result_.action == Action::version) return result_;
    // The cross checks count on every option having read well. After "--intervalo=abc", for
    // example, intervalo_given_ is still false and they would call the interval missing.
    if (problems().empty()) check_whole();
    // check_whole() may have set Action::fit by now; a problem replaces it.
    if (!problems().empty()) result_.action = Action::usage_error;
    return result_;
  }

 private:
  StudyRequest& request() { return result_.request; }
  std::vector<std::string>& problems() { return result_.problems; }
  void problem(std::string text) { problems().push_back(std::move(text)); }

  // Splits at the first '=', so "--fonte=a=b" gives the name "fonte" and the value "a=b". Without
  // '=' the find returns npos and substr takes the whole text, so equal sizes mean that no value
  // was joined. "--nome=" does carry a value, the empty one.
  void long_option(std::string_view text) {
    const std::string_view name = text.substr(0, text.find('='));
    const bool has_value = name.size() != text.size();
    const std::string shown = "--" + std::string(name);
    auto found = std::find_if(std::begin(long_options), std::end(long_options),
                              [&](const LongOption& option) { return option.name == name; });
    if (found == std::end(long_options)) {
      return problem("opção desconhecida " + grafico::in_quotes(shown));
    }
    if (!takes_value(found->option)) {
      if (has_value) return problem("a opção " + grafico::in_quotes(shown) + " não aceita valor");
      return apply(found->option, shown, "");
    }
    std::string value;
    if (has_value) {
      value = std::string(text.substr(name.size() + 1));
    } else if (index_ + 1 < arguments_.size()) {
      // The next argument is taken whatever it looks like, even when it begins with "--".
      value = arguments_[++index_];
    } else {
      return problem("a opção " + grafico::in_quotes(shown) + " precisa de um valor");
    }
    // The Option is recorded, not its spelling, so --metodo and --método count as the same. Flags
    // have returned above and are not recorded; giving one twice changes nothing.
    if (!is_list(found->option) && !seen_.insert_once(found->option)) {
      return problem("a opção " + grafico::in_quotes(shown) + " foi dada mais de uma vez (" +
                     grafico::in_quotes(value) + " de novo)");
    }
    apply(found->option, shown, value);
  }

  // A single number into `target`; `given` records that it came.
  void number(const std::string& shown, const std::string& value, double& target,
              std::string* text = nullptr) {
    TypedNumber read;
    std::string why;
    // On failure target and text keep what they held, and the caller can tell only from the list
    // of problems.
    if (!read_typed_number(shown, value, read, why)) return problem(why);
    target = read.value;
    if (text != nullptr) *text = read.text;
  }

  // Judges one option by itself; whether it fits the others is left to check_whole(). For flags
  // the value is empty. A refused number may already sit in the request, but the recorded problem
  // keeps check_whole() from working with it.
  void apply(Option option, const std::string& shown, const std::string& value) {
    StudyRequest& r = request();
    switch (option) {
      case Option::municipio: return municipio(shown, value);
      // The flag, not the number, tells coefficients() what was typed: "--k=0" counts as given and
      // is refused for its value, not reported as missing.
      case Option::k: k_given_ = true; return number(shown, value, r.idf.k, &r.idf_texts.k);
      case Option::m: m_given_ = true; return number(shown, value, r.idf.m, &r.idf_texts.m);
      case Option::b: b_given_ = true; return number(shown, value, r.idf.b, &r.idf_texts.b);
      case Option::n: n_given_ = true; return number(shown, value, r.idf.n, &r.idf_texts.n);
      // The second range has no given flags; relation() asks seen_ instead.
      case Option::k2: return number(shown, value, second_.k, &second_texts_.k);
      case Option::m2: return number(shown, value, second_.m, &second_texts_.m);
      case Option::b2: return number(shown, value, second_.b, &second_texts_.b);
      case Option::n2: return number(shown, value, second_.n, &second_texts_.n);
      case Option::a_partir_de: {
        std::string why;
        if (!read_typed_number(shown, value, r.a_partir_de, why)) return problem(why);
        // Written as !(x > 0) so that NaN is refused too, since comparisons with NaN are false.
        // The range checks further down use the same form.
        if (!(r.a_partir_de.value > 0) || !std::isfinite(r.a_partir_de.value)) {
          problem("a duração " + grafico::in_quotes(value) + " de " + shown +
                  " deve ser maior que zero");
        }
        return;
      }
      case Option::daee: return daee(shown, value, daee_);
      case Option::daee2: return daee(shown, value, daee2_);
      case Option::validade: return validity(shown, value, r.validade.duracoes);
      case Option::validade_tr: return validity(shown, value, r.validade.tempos_retorno);
      case Option::sem_conferencia: r.conferencia = false; return;
      case Option::ajustar:
        if (value.empty()) return problem("o arquivo de " + shown + " não pode ser vazio");
        r.ajustar = value;
        return;
      case Option::fonte:
        r.fonte = value;
        // An empty "--fonte=" also counts as given, which keeps coefficients() from putting in the
        // source of the presets.
        fonte_given_ = true;
        return;
      case Option::tr: read_number_list(shown, value, r.tempos_retorno, problems()); return;
      case Option::duracao: read_number_list(shown, value, r.duracoes, problems()); return;
      case Option::intervalo: {
        std::string why;
        if (!read_typed_number(shown, value, r.intervalo, why)) return problem(why);
        intervalo_given_ = true;
        return;
      }
      case Option::metodo: return metodo(shown, value);
      // The typed text is kept beside the request, for the messages of check_whole().
      case Option::pico: pico_given_ = true; return number(shown, value, r.pico, &pico_text_);
      case Option::saida:
        if (value.empty()) return problem("a pasta de " + shown + " não pode ser vazia");
        r.saida = value;
        return;
      case Option::nome:
        if (value.empty()) return problem("o nome de " + shown + " não pode ser vazio");
        if (!grafico::plain_file_name(value)) {
          return problem("o nome " + grafico::in_quotes(value) + " de " + shown +
                         " deve ser um nome de arquivo, sem '/', '\\' nem ':' (a pasta vai em "
                         "--saida)");
        }
        r.nome = value;
        return;
      // Leaves planilha_inglesa alone, so --csv together with --planilha=en gives the same result
      // in either order.
      case Option::csv: r.planilha = true; return;
      case Option::planilha:
        if (value != "pt" && value != "en") {
          return problem("o idioma da planilha " + grafico::in_quotes(value) + " de " + shown +
                         " não é 'pt' nem 'en'");
        }
        r.planilha = true;
        r.planilha_inglesa = value == "en";
        return;
      case Option::swmm: r.swmm = true; return;
      case Option::relatorio: r.relatorio = true; return;
      case Option::largura: {
        double width = 0;
        number(shown, value, width);
        // A failed read leaves width at 0 with its problem already on the list; a range message
        // would be a second one for the same mistake.
        if (width == 0 && !problems().empty()) return;
        // The message spells the limits out, so it must change along with narrowest_page and
        // widest_page.
        if (!(width >= grafico::narrowest_page && width <= grafico::widest_page)) {
          return problem("a largura " + grafico::in_quotes(value) + " de " + shown +
                         " deve ser de 120 a 400 mm");
        }
        r.largura = width;
        return;
      }
      case Option::help: result_.action = Action::help; return;
      case Option::version: result_.action = Action::version; return;
    }
  }

  // Stores a preset where typed k, m, b and n would go, both the numbers and their published
  // texts, with the accented name for display. The given flags stay false, which is how
  // coefficients() tells a preset from typed values and refuses the two together.
  void municipio(const std::string& shown, const std::string& value) {
    for (const Municipality& place : municipalities) {
      if (place.option == value) {
        const hydrology::Preset& preset = hydrology::presets[place.preset];
        request().idf = preset.widened();
        request().idf_texts = {
            hydrology::published_text(preset.k), hydrology::published_text(preset.m),
            hydrology::published_text(preset.b), hydrology::published_text(preset.n)};
        request().municipio = std::string(place.name);
        return;
      }
    }
    problem("o município " + grafico::in_quotes(value) + " de " + shown +
            " não é um dos conjuntos do programa (tubarao, florianopolis); para outro lugar dê "
            "--k, --m, --b e --n");
  }

  // The São Paulo form's eight coefficients, in the order its tables print
  // them; a list as every list of the program.
  void daee(const std::string& shown, const std::string& value, std::vector<TypedNumber>& into) {
    // read_number_list() reports through the list of problems, so growth of that list is the sign
    // of failure. Counting the coefficients after a failure would add a second message for one
    // mistake.
    const std::size_t before = problems().size();
    read_number_list(shown, value, into, problems());
    if (problems().size() != before) return;
    // Once past this check, a filled daee_ or daee2_ that reaches relation() has exactly eight
    // values. daee_set() and daee_texts() index on the strength of that.
    if (into.size() != daee_count) {
      problem(shown + " precisa dos oito coeficientes A;B;C;D;E;F;G;H da forma paulista, e " +
              grafico::in_quotes(value) + " tem " + std::to_string(into.size()));
    }
  }

  // "5-1440": two positive numbers, the first not above the second.
  void validity(const std::string& shown, const std::string& value,
                std::optional<hydrology::Range>& into) {
    // The search starts at 1 so that a leading minus is not taken for the separator: "5-1440"
    // splits at 1 into "5" and "1440", while "-5-10" splits at 2 and its "-5" is refused below.
    const std::size_t dash = value.find('-', 1);
    TypedNumber from, to;
    std::string why;
    if (dash == std::string::npos) {
      return problem("a validade " + grafico::in_quotes(value) + " de " + shown +
                     " deve ser dois números com '-' entre eles, como 5-1440");
    }
    // The || stops at the first number that fails, so why speaks of that one.
    if (!read_typed_number(shown, value.substr(0, dash), from, why) ||
        !read_typed_number(shown, value.substr(dash + 1), to, why)) {
      return problem(why);
    }
    // Only the upper end is tested for infinity: when it is finite and not below the lower end,
    // the lower end is finite too.
    if (!(from.value > 0) || !(to.value >= from.value) || !std::isfinite(to.value)) {
      return problem("a validade " + grafico::in_quotes(value) + " de " + shown +
                     " deve ir de um número positivo a outro não menor");
    }
    into = hydrology::Range{from.value, to.value};
  }

  void metodo(const std::string& shown, const std::string& value) {
    if (std::optional<hydrology::Pattern> pattern = hydrology::pattern_from_option(value)) {
      request().metodo = *pattern;
      return;
    }
    // The names come from pattern_names(), so a new pattern appears in the message without a
    // change here.
    std::string known;
    for (const hydrology::PatternName& name : hydrology::pattern_names()) {
      known += (known.empty() ? "" : ", ") + std::string(name.option);
    }
    problem("o método " + grafico::in_quotes(value) + " de " + shown + " não é um de " + known);
  }

  // What holds between the options, once each reads.
  void check_whole() {
    StudyRequest& r = request();
    // A fit takes its own path, because the checks below would ask for the lists, interval and
    // coefficients that a fit refuses.
    if (!r.ajustar.empty()) {
      fit_alone();
      return name_length();
    }
    name_length();
    coefficients();
    // relation() builds on the set that coefficients() has just settled, so it runs only while
    // nothing is wrong. It also has to come before the loop over the return periods, whose test
    // for the São Paulo form reads r.relacao.
    if (problems().empty()) relation();
    if (r.tempos_retorno.empty()) problem("falta --tr, os tempos de retorno (anos)");
    if (r.duracoes.empty()) problem("falta --duracao, as durações (minutos)");
    if (!intervalo_given_) problem("falta --intervalo, o intervalo (minutos)");
    for (const TypedNumber& tr : r.tempos_retorno) {
      if (!(tr.value > 0) || !std::isfinite(tr.value)) {
        problem("o tempo de retorno " + grafico::in_quotes(tr.text) +
                " de --tr deve ser maior "
                "que zero");
      } else if (r.relacao && hydrology::refuses_return_period(*r.relacao, tr.value)) {
        problem("o tempo de retorno " + grafico::in_quotes(tr.text) +
                " de --tr deve passar de 1 ano na forma paulista (--daee): ln ln(T/(T − 1)) "
                "não existe para T até 1");
      }
    }
    repeated("--tr", r.tempos_retorno);
    repeated("--duracao", r.duracoes);
    if (intervalo_given_ && !(r.intervalo.value > 0)) {
      problem("o intervalo " + grafico::in_quotes(r.intervalo.text) +
              " de --intervalo deve ser maior que zero");
    }
    for (const TypedNumber& duracao : r.duracoes) duration(duracao);
    if (r.tempos_retorno.size() * r.duracoes.size() > most_storms) {
      problem("o estudo teria " + std::to_string(r.tempos_retorno.size() * r.duracoes.size()) +
              " chuvas (--tr vezes --duracao), mais que " + std::to_string(most_storms));
    }
    if (pico_given_) {
      if (!hydrology::uses_peak(r.metodo)) {
        problem("o pico " + grafico::in_quotes(pico_text_) +
                " de --pico vale só para os métodos blocos e chicago, e o método é " +
                std::string(option_of(r.metodo)));
      } else if (!(r.pico >= 0 && r.pico <= 1)) {
        problem("o pico " + grafico::in_quotes(pico_text_) +
                " de --pico deve ser uma fração da duração, de 0 a 1");
      }
    } else {
      // Without --pico the pattern's own default goes in. A pattern with no peak gets 0.5, which
      // pattern_text() does not print.
      r.pico = hydrology::uses_peak(r.metodo) ? hydrology::default_peak_fraction(r.metodo) : 0.5;
    }
  }

  // Every file written under --nome must still have a file name; without a
  // --nome the numbers as typed must leave one.
  void name_length() {
    const StudyRequest& r = request();
    // Measured first with an empty name: when the numbers alone are too long, no shorter --nome
    // can help, and the message asks for fewer digits instead.
    const std::string bare = longest_study_file_name("", r.tempos_retorno, r.duracoes);
    if (bare.size() > grafico::longest_file_name) {
      problem("o nome de arquivo " + grafico::in_quotes(bare) + " tem " +
              std::to_string(bare.size()) + " bytes, mais que os " +
              std::to_string(grafico::longest_file_name) +
              " de um nome de arquivo: escreva --tr e --duracao com menos algarismos");
      return;
    }
    // The room left is counted in bytes, not letters, hence the remark on accents: in UTF-8 an "ã"
    // takes two bytes.
    const std::size_t longest = longest_study_nome(r.tempos_retorno, r.duracoes);
    if (r.nome.size() <= longest) return;
    problem("o nome de --nome tem " + std::to_string(r.nome.size()) + " bytes; cabem até " +
            std::to_string(longest) + " (um acento conta dois), para que " +
            longest_study_file_name("NOME", r.tempos_retorno, r.duracoes) + " caiba nos " +
            std::to_string(grafico::longest_file_name) + " bytes de um nome de arquivo");
  }

  static std::string_view option_of(hydrology::Pattern pattern) {
    for (const hydrology::PatternName& name : hydrology::pattern_names()) {
      if (name.pattern == pattern) return name.option;
    }
    return "";
  }

  // Settles where the numbers of the first range come from: --daee, a preset or the four typed
  // values, with no two of them together. If it finds no problem, relation() can take daee_ when
  // that is filled and r.idf when it is not.
  void coefficients() {
    StudyRequest& r = request();
    const bool any = k_given_ || m_given_ || b_given_ || n_given_;
    const bool all = k_given_ && m_given_ && b_given_ && n_given_;
    if (!daee_.empty()) {
      if (!r.municipio.empty() || any) {
        problem("dê um só conjunto da primeira faixa: --municipio, --k --m --b --n, ou --daee");
      }
      return;
    }
    if (!r.municipio.empty() && any) {
      return problem("dê --municipio ou os coeficientes --k, --m, --b e --n, não os dois");
    }
    if (r.municipio.empty() && !all) {
      if (!any && !seen_.has(Option::municipio)) {
        return problem(
            "faltam os coeficientes: dê --municipio=tubarao ou florianopolis, ou "
            "--k, --m, --b e --n");
      }
      if (any) {
        // With only --k and --n given, this becomes "--m, --b".
        std::string missing;
        const bool given[] = {k_given_, m_given_, b_given_, n_given_};
        const char* names[] = {"--k", "--m", "--b", "--n"};
        for (int i = 0; i < 4; ++i) {
          if (!given[i]) missing += (missing.empty() ? "" : ", ") + std::string(names[i]);
        }
        return problem("falta " + missing +
                       ": os coeficientes vão os quatro juntos, --k, --m, "
                       "--b e --n");
      }
      return;
    }
    if (!r.municipio.empty() && !fonte_given_) {
      // The source without the parentheses it is printed in.
      std::string_view source = hydrology::presets_source;
      // place_text() puts parentheses around fonte, so a source stored with its own would be
      // printed with two pairs.
      if (source.starts_with("(") && source.ends_with(")"))
        source = source.substr(1, source.size() - 2);
      r.fonte = std::string(source);
    }
    // Only typed values are tested; those of a preset are taken as they are. m and n may be zero
    // or negative, but not infinite or NaN.
    if (r.municipio.empty()) {
      const IdfTexts& t = r.idf_texts;
      if (!(r.idf.k > 0) || !std::isfinite(r.idf.k)) {
        problem("o valor " + grafico::in_quotes(t.k) + " de --k deve ser maior que zero");
      }
      if (!(r.idf.b >= 0) || !std::isfinite(r.idf.b)) {
        problem("o valor " + grafico::in_quotes(t.b) + " de --b não pode ser negativo");
      }
      if (!std::isfinite(r.idf.m)) problem("o valor de --m é grande demais");
      if (!std::isfinite(r.idf.n)) problem("o valor de --n é grande demais");
    }
  }

  // With --ajustar the program fits a table and makes no storm: only the
  // split between two ranges and the fit's report go with it.
  static constexpr const char* fit_company =
      "--ajustar ajusta a tabela e não faz chuvas: dê com ele só --a-partir-de, e --relatorio "
      "(com --saida e --nome) para o relatório do ajuste";
  // Needs two tests, because seen_ holds only the single-valued options, while lists and flags
  // leave their mark in the request. The action is set first; if a test fails, read() turns it
  // into a usage error.
  void fit_alone() {
    result_.action = Action::fit;
    for (Option option : seen_.options) {
      if (option != Option::ajustar && option != Option::a_partir_de && option != Option::saida &&
          option != Option::nome) {
        // The message is the same for each stray option, so the first one found is enough.
        return problem(fit_company);
      }
    }
    const StudyRequest& r = request();
    if (!r.tempos_retorno.empty() || !r.duracoes.empty() || r.planilha || r.swmm) {
      problem(fit_company);
    }
  }

  static hydrology::DaeeCoefficients daee_set(const std::vector<TypedNumber>& values) {
    return {values[0].value, values[1].value, values[2].value, values[3].value,
            values[4].value, values[5].value, values[6].value, values[7].value};
  }

  static std::vector<NamedText> daee_texts(const std::vector<TypedNumber>& values) {
    static constexpr const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    std::vector<NamedText> texts;
    for (std::size_t i = 0; i < daee_count; ++i) texts.push_back({names[i], values[i].text});
    return texts;
  }

  // Gives the same shape as daee_texts(), so that faixas can hold either form.
  static std::vector<NamedText> kmbn_texts(const IdfTexts& t) {
    return {{"k", t.k}, {"m", t.m}, {"b", t.b}, {"n", t.n}};
  }

  // The relation the storms take, from the first range's set and the second.
  void relation() {
    StudyRequest& r = request();
    // A filled daee_ is what marks the São Paulo form; otherwise r.idf holds the values of the
    // preset or the typed ones.
    const hydrology::IdfSet first =
        daee_.empty() ? hydrology::IdfSet{r.idf} : hydrology::IdfSet{daee_set(daee_)};
    const bool any2 = seen_.has(Option::k2) || seen_.has(Option::m2) || seen_.has(Option::b2) ||
                      seen_.has(Option::n2);
    const bool all2 = seen_.has(Option::k2) && seen_.has(Option::m2) && seen_.has(Option::b2) &&
                      seen_.has(Option::n2);
    const bool split = seen_.has(Option::a_partir_de);
    if (any2 && !daee2_.empty()) {
      return problem("dê um só conjunto da segunda faixa: --k2 --m2 --b2 --n2, ou --daee2");
    }
    if (any2 && !all2)
      return problem("faltam coeficientes da segunda faixa: dê --k2, --m2, --b2 e --n2");
    const bool second = all2 || !daee2_.empty();
    // The second set and the duration where it begins come together or not at all. Past this point
    // second alone tells whether there are two ranges.
    if (second != split) {
      return problem(
          second ? "a segunda faixa precisa de --a-partir-de, a duração (min) em que começa"
                 : "--a-partir-de vale só com a segunda faixa, --k2 --m2 --b2 --n2 ou --daee2");
    }
    if (!second) {
      // relacao and faixas stay empty on this path. relation_text() and coefficients_text() take
      // that as the sign of the k, m, b, n form and read idf_texts.
      if (daee_.empty()) return;  // the k, m, b, n set alone: the console's path
      r.relacao = hydrology::IdfRelation{first, std::nullopt, 0};
      r.faixas = {daee_texts(daee_)};
      return;
    }
    if (all2 && (!(second_.k > 0) || !std::isfinite(second_.k))) {
      problem("o valor " + grafico::in_quotes(second_texts_.k) +
              " de --k2 deve ser maior que zero");
    }
    if (all2 && (!(second_.b >= 0) || !std::isfinite(second_.b))) {
      problem("o valor " + grafico::in_quotes(second_texts_.b) + " de --b2 não pode ser negativo");
    }
    const hydrology::IdfSet later =
        all2 ? hydrology::IdfSet{second_} : hydrology::IdfSet{daee_set(daee2_)};
    // faixas holds the texts and relacao the numbers of the same sets, so both must follow the
    // same two choices. With --k to --n, --daee2 and --a-partir-de=60, faixas is the k, m, b, n
    // texts then A to H, and relacao is the first set, the second and 60.
    r.faixas = {daee_.empty() ? kmbn_texts(r.idf_texts) : daee_texts(daee_),
                all2 ? kmbn_texts(second_texts_) : daee_texts(daee2_)};
    r.relacao = hydrology::IdfRelation{first, later, r.a_partir_de.value};
  }

  void repeated(const char* option, const std::vector<TypedNumber>& values) {
    // Compares the values, not the texts, so two spellings of one number are a repeat. Each entry
    // is held only against earlier ones, which reports a pair once and keeps an entry from
    // matching itself.
    for (std::size_t i = 0; i < values.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (values[i].value == values[j].value) {
          problem("o valor " + grafico::in_quotes(values[i].text) + " de " + option + " repete " +
                  grafico::in_quotes(values[j].text) + ": a mesma chuva duas vezes");
        }
      }
    }
  }

  void duration(const TypedNumber& duracao) {
    const StudyRequest& r = request();
    if (!(duracao.value > 0) || !std::isfinite(duracao.value)) {
      return problem("a duração " + grafico::in_quotes(duracao.text) +
                     " de --duracao deve ser maior que zero");
    }
    // An interval that is missing or not positive has had its own message from check_whole(), and
    // dividing by it below would mean nothing.
    if (!intervalo_given_ || !(r.intervalo.value > 0)) return;
    // Works from the typed texts, since a decimal such as 0.1 has no exact double and a remainder
    // of doubles could refuse numbers that do divide.
    if (!divides_exactly(r.intervalo.text, duracao.text)) {
      return problem("o intervalo de " + r.intervalo.text + " min (--intervalo) não divide a " +
                     "duração de " + duracao.text + " min (--duracao): a chuva de " + duracao.text +
                     " min não teria intervalos inteiros");
    }
    // 1440 min by 5 makes 288 intervals and passes; by 0.1 it makes 14400, over the 10000 allowed.
    if (duracao.value / r.intervalo.value > static_cast<double>(most_intervals)) {
      problem("a chuva de " + duracao.text + " min em intervalos de " + r.intervalo.text +
              " min teria mais de " + std::to_string(most_intervals) + " intervalos");
    }
  }

  // The single-valued options already given.
  struct Seen {
    // In the order typed and without duplicates, as long_option() adds only through insert_once().
    // The list cannot outgrow the number of single-valued options, so a linear search is enough.
    std::vector<Option> options;
    bool has(Option option) const {
      return std::find(options.begin(), options.end(), option) != options.end();
    }
    bool insert_once(Option option) {
      if (has(option)) return false;
      options.push_back(option);
      return true;
    }
  };

  // A reference, so the vector must outlive the Reader; read_options() creates and uses the Reader
  // within one call.
  const std::vector<std::string>& arguments_;
  std::size_t index_ = 0;
  ReadOptions result_;
  Seen seen_;
  hydrology::IdfCoefficients second_;
  IdfTexts second_texts_;
  std::vector<TypedNumber> daee_, daee2_;
  bool k_given_ = false;
  bool m_given_ = false;
  bool b_given_ = false;
  bool n_given_ = false;
  bool fonte_given_ = false;
  bool intervalo_given_ = false;
  bool pico_given_ = false;
  std::string pico_text_;
};

}  // namespace

ReadOptions read_options(const std::vector<std::string>& arguments) {
  return Reader(arguments).read();
}

// Writes the form long_option() reads back, as one argument: Option::tr with "10" gives "--tr=10".
// The value is ignored for a flag. An Option added to the enum needs a row in long_options, for
// found is read directly.
std::string option_argument(Option option, std::string_view value) {
  const auto* found = std::find_if(std::begin(long_options), std::end(long_options),
                                   [&](const LongOption& entry) { return entry.option == option; });
  std::string argument = "--";
  argument += found->name;
  if (takes_value(option)) {
    argument += '=';
    argument += value;
  }
  return argument;
}

// The view points into the constant table, so it stays valid for the whole run. Preset 1 gives
// "florianopolis"; an index the table does not have gives an empty view.
std::string_view municipality_option(std::size_t preset) {
  for (const Municipality& place : municipalities) {
    if (place.preset == preset) return place.option;
  }
  return {};
}

// Rows that share a preset carry the same name, so the first match will do.
std::string_view municipality_name(std::size_t preset) {
  for (const Municipality& place : municipalities) {
    if (place.preset == preset) return place.name;
  }
  return {};
}

}  // namespace estudo
