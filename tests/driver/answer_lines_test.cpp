// The lines a host hands to the dialogue for answers typed elsewhere: the
// README's two sessions line for line, and the dialogue itself reading them
// back to the answers typed.
#include "driver/answer_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/dialogue.h"
#include "support/string_source.h"
#include "textio/console_input.h"
#include "textio/list_reader.h"
#include "textio/units.h"

namespace {

using driver::AnswerLine;
using driver::TypedAnswers;

std::vector<std::string> answers_of(const std::vector<AnswerLine>& lines) {
  std::vector<std::string> names;
  for (const AnswerLine& line : lines) names.emplace_back(line.answer);
  return names;
}

struct Session {
  const char* what;
  TypedAnswers typed;
  const char* input;  // as the README types it
  std::vector<std::string> answers;
  std::vector<int> reals;
  driver::Answers read;  // as the dialogue reads them (the compiler's reading of the same texts)
};

// The README's generic session ("> 0", "> 120 0 0 0", "> 10", "> 60",
// "> 10", "> 0") and its Tubarão pipe, printf '1\n25\n120\n5\n0\n'; a
// choice outside the menu types its coefficients as the generic one does.
const Session sessions[] = {
    {"generic",
     {"0", "120", "0", "0", "0", "10", "60", "10"},
     "0\n120 0 0 0\n10\n60\n10\n0\n",
     {"municipio", "coeficientes", "tempo_retorno", "duracao", "intervalo", "final"},
     {0, 4, 1, 1, 1, 0},
     {0, true, {120, 0, 0, 0}, 10, 60, 10}},
    {"Tubarão",
     {"1", "", "", "", "", "25", "120", "5"},
     "1\n25\n120\n5\n0\n",
     {"municipio", "tempo_retorno", "duracao", "intervalo", "final"},
     {0, 1, 1, 1, 0},
     {1, false, {}, 25, 120, 5}},
    {"a choice outside the menu",
     {"7", "1123.22", "0.194", "14.685", "0.792", "2", "30", "5"},
     "7\n1123.22 0.194 14.685 0.792\n2\n30\n5\n0\n",
     {"municipio", "coeficientes", "tempo_retorno", "duracao", "intervalo", "final"},
     {0, 4, 1, 1, 1, 0},
     {7, true, {1123.22, 0.194, 14.685, 0.792}, 2, 30, 5}},
};

TEST(AnswerLines, AreTheLinesTheConsoleSessionsType) {
  for (const Session& session : sessions) {
    const std::vector<AnswerLine> lines = driver::answer_lines(session.typed);
    EXPECT_EQ(driver::standard_input_text(lines), session.input) << session.what;
    EXPECT_EQ(answers_of(lines), session.answers) << session.what;
    std::vector<int> reals;
    for (const AnswerLine& line : lines) reals.push_back(line.reals);
    EXPECT_EQ(reals, session.reals) << session.what;
  }
}

// The dialogue's own questions on the lines give back every answer typed,
// and leave the final answer alone for the final read.
TEST(AnswerLines, AreReadByTheDialogueAsTyped) {
  textio::connect_console_output();
  for (const Session& session : sessions) {
    support::StringSource source({driver::standard_input_text(driver::answer_lines(session.typed))},
                                 80);
    textio::ListReader reader(source, textio::console_input_unit, textio::console_input_name);
    const driver::Answers read = driver::ask_questions(reader);
    const driver::Answers& typed = session.read;
    EXPECT_EQ(read.municipio, typed.municipio) << session.what;
    EXPECT_EQ(read.typed_coefficients, typed.typed_coefficients) << session.what;
    if (typed.typed_coefficients) {
      EXPECT_EQ(read.idf.k, typed.idf.k) << session.what;
      EXPECT_EQ(read.idf.m, typed.idf.m) << session.what;
      EXPECT_EQ(read.idf.b, typed.idf.b) << session.what;
      EXPECT_EQ(read.idf.n, typed.idf.n) << session.what;
    }
    EXPECT_EQ(read.tempo_retorno, typed.tempo_retorno) << session.what;
    EXPECT_EQ(read.duracao, typed.duracao) << session.what;
    EXPECT_EQ(read.intervalo, typed.intervalo) << session.what;
    driver::read_final_answer(reader);
  }
  textio::disconnect_all_units();
}

}  // namespace
