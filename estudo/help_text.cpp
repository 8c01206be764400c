/*
 * Builds the texts that the study program shows about itself: the help, and its name and version.
 * The help is one long text with the list of rainfall patterns spliced into the middle, taken from
 * the hydrology tables so that names, descriptions and default peaks follow them. The rest, such
 * as ranges, file names and exit statuses, is fixed wording that nothing here compares with the
 * code it describes, so a change to an option has to be made in both places.
 */
#include <string>

#include "estudo/study_identity.h"
#include "estudo/study_request.h"

#ifndef PLUVO_VERSION
// Used when the build defines no version. A build's own definition must be a string literal too,
// quotes included, because program_and_version joins it to another literal.
#define PLUVO_VERSION "0"
#endif

namespace estudo {

namespace {

// The patterns' words and the peaks' defaults are the IDF room's own.
std::string patterns_help() {
  // Gives one line per pattern, in the order of pattern_names, each ended by a line feed so that
  // the text placed after it in help_text starts on a new line.
  std::string text;
  for (const hydrology::PatternName& name : hydrology::pattern_names()) {
    std::string line = "                        " + std::string(name.option);
    // Pads to column 34, or by one space when the option is too long for that: a five-letter
    // option after the 24 blanks makes 29 characters and gets five more, while one of twelve makes
    // 36 and grows to 37, so name and description never touch.
    line.resize(std::max<std::size_t>(line.size() + 1, 34), ' ');
    text += line + std::string(name.description);
    // The default is marked by hand here and named again in the --metodo line of the help, so both
    // must change with it.
    if (name.pattern == hydrology::Pattern::huff4) text += " (padrão; o do pluvo)";
    // The default peak is asked for only where the pattern uses one; the others get no --pico
    // text.
    if (hydrology::uses_peak(name.pattern)) {
      text += "; --pico padrão " + peak_text(hydrology::default_peak_fraction(name.pattern));
    }
    text += "\n";
  }
  return text;
}

}  // namespace

std::string help_text() {
  // Adjacent literals are joined by the compiler with nothing between them, so a piece that ends a
  // line needs its own line feed. Descriptions start after 24 blanks, the same indent that
  // patterns_help uses. The plus signs are needed only around patterns_help, whose string is built
  // at run time.
  return "Uso: pluvo-estudo [OPÇÕES]\n"
         "Faz as chuvas de projeto de um estudo de drenagem: uma chuva para cada\n"
         "tempo de retorno e cada duração, com as tabelas no formato do pluvo, a\n"
         "figura de cada chuva e, se pedidos, a planilha, o bloco do SWMM e o\n"
         "relatório do estudo inteiro.\n"
         "\n"
         "Números: a vírgula é sempre a marca decimal (--tr=2,5 é 2,5 anos); o ponto\n"
         "também serve. Numa lista os valores vão separados por espaços ou ';'\n"
         "(--tr=\"2 5 10\", --tr=\"2;5;10\"), e a opção pode vir mais de uma vez\n"
         "(--tr=2 --tr=5). As opções valem só pelo nome inteiro.\n"
         "\n"
         "Coeficientes da relação IDF i = k T^m / (t + b)^n (i em mm/h, t em min):\n"
         "  --municipio=NOME      tubarao ou florianopolis, os conjuntos do pluvo\n"
         "  --k=K --m=M --b=B --n=N\n"
         "                        os quatro coeficientes de outro lugar (em vez de\n"
         "                        --municipio)\n"
         "  --daee=A;B;C;D;E;F;G;H\n"
         "                        a forma paulista, i = A(t + B)^C + D(t + E)^F ·\n"
         "                        [G + H ln ln(T/(T - 1))] em mm/min, como as tabelas\n"
         "                        a imprimem (em vez de --k...; T deve passar de 1 ano);\n"
         "                        o programa a passa a mm/h multiplicando por 60\n"
         "  --k2= --m2= --b2= --n2=, ou --daee2=\n"
         "                        o conjunto da segunda faixa de durações, que vale\n"
         "                        a partir de --a-partir-de=MIN (essa duração incluída)\n"
         "  --validade=MIN-MIN    as durações para que o conjunto foi ajustado\n"
         "  --validade-tr=ANOS-ANOS\n"
         "                        os tempos de retorno para que foi ajustado\n"
         "  --sem-conferencia     não confere os coeficientes (a conferência escreve\n"
         "                        cada achado numa linha que começa 'conferência:' e\n"
         "                        nunca para o estudo)\n"
         "  --fonte=TEXTO         a fonte dos coeficientes, para o relatório (padrão:\n"
         "                        a do conjunto do pluvo; nenhuma com --k...)\n"
         "Ajuste (em vez das chuvas):\n"
         "  --ajustar=TABELA      ajusta k, m, b, n à tabela de intensidades (mm/h) que a\n"
         "                        fonte imprime, com --a-partir-de para duas faixas, e\n"
         "                        escreve os coeficientes como --k=... --m=... --b=...\n"
         "                        --n=..., o erro de cada célula e o maior. A tabela: a\n"
         "                        primeira linha um rótulo e os tempos de retorno, depois\n"
         "                        uma linha por duração, a duração primeiro; colunas\n"
         "                        separadas por ';', tabulação ou espaços, vírgula\n"
         "                        decimal:\n"
         "                          min;2;10;100\n"
         "                          5;121,31;165,77;259,13\n"
         "                          60;42,20;57,66;90,13\n"
         "                        Com --relatorio grava também ajuste.html, o relatório\n"
         "                        do ajuste, com a figura dos pontos sobre as curvas\n"
         "Chuvas (obrigatórias):\n"
         "  --tr=ANOS...          os tempos de retorno\n"
         "  --duracao=MIN...      as durações\n"
         "  --intervalo=MIN       o intervalo, que deve dividir cada duração\n"
         "  --metodo=MÉTODO       o padrão de distribuição da chuva (padrão: huff4):\n" +
         patterns_help() +
         "  --pico=R              a fração da duração antes do pico, de 0 a 1 (só\n"
         "                        para blocos e chicago)\n"
         "Resultados:\n"
         "  --saida=PASTA         grava em PASTA (padrão: a pasta atual)\n"
         "  --nome=PREFIXO        PREFIXO_ antes do nome de cada arquivo (padrão:\n"
         "                        nenhum)\n"
         "                        Cada chuva: T<anos>_D<min>_curva.dat e\n"
         "                        T<anos>_D<min>_hietograma.dat, no formato do pluvo,\n"
         "                        e a figura T<anos>_D<min>.svg (T25_D120.svg)\n"
         "  --csv                 grava também estudo.csv, a planilha do estudo (uma\n"
         "                        linha por intervalo, com o tempo de retorno e a\n"
         "                        duração), em português\n"
         "  --planilha=pt|en      a planilha em português (o mesmo que --csv) ou em\n"
         "                        inglês (',' entre campos, ponto decimal)\n"
         "  --swmm                grava também estudo_swmm.txt, o bloco de chuva do\n"
         "                        SWMM: um pluviômetro e uma série por chuva\n"
         "  --relatorio           grava também estudo.html, o relatório do estudo\n"
         "  --largura=MM          a largura das figuras em milímetros, de 120 a 400\n"
         "                        (padrão: 180)\n"
         "  -h, --help            mostra esta ajuda e sai\n"
         "  -V, --version         mostra a versão e sai\n"
         "\n"
         "Os resultados são gravados todos juntos, ou nenhum. Status de saída: 0 se\n"
         "deu certo; 1 se uma chuva não pode ser feita ou um resultado não pôde ser\n"
         "gravado, ou se a tabela de --ajustar não pode ser lida ou ajustada; 2 se a\n"
         "linha de comando está errada.\n";
}

// Has no line feed, since fit_report also puts this text into its page as the generator. The two
// literals become one before the conversion to a string.
std::string program_and_version() { return "pluvo-estudo " PLUVO_VERSION; }

// Meant to stand as a whole line of output, so the line is ended here.
std::string version_text() { return program_and_version() + "\n"; }

}  // namespace estudo
