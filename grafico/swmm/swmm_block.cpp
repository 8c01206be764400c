#include "grafico/swmm_block.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "grafico/console.h"
#include "grafico/quantity_names.h"
#include "grafico/swmm_name.h"
#include "grafico/swmm_text.h"

#ifndef PLUVO_VERSION
#define PLUVO_VERSION "0"
#endif

namespace grafico {

namespace {

constexpr const char* line_end = "\r\n";

std::string minutes(double value) { return swmm_value_text(value) + " min"; }

// Left-aligned in a column of `width`, with at least two blanks after.
std::string column(const std::string& text, std::size_t width) {
  return text + std::string(text.size() + 2 > width ? 2 : width - text.size(), ' ');
}

// The names' column: as wide as the name, and at least 16.
std::size_t name_width(const std::string& name) {
  return name.size() + 2 > 16 ? name.size() + 2 : 16;
}

// The engine counts a gage's interval and a series' times in seconds in a
// 32-bit integer: past this it reads an interval as no time (ERROR 213) and
// the series' times as out of sequence (ERROR 173).
constexpr std::int64_t swmm_most_seconds = 2147483647;

std::string not_written() { return ": o bloco do SWMM não foi gravado"; }

}  // namespace

// Sums and quotients of finite depths may still overflow; the block would
// print them as "Infinity" or "NaN", which SWMM never reads. Told once every
// row was read, each of them finite.
bool SwmmBlock::check_totals(const SwmmStorm& storm, std::string& problem) {
  if (!std::isfinite(storm.table_sum)) {
    problem = "as alturas de " + in_quotes(storm.hyetograph) +
              " somam além do maior número representável (a soma dá " +
              swmm_value_text(storm.table_sum) + ")" + not_written();
    return false;
  }
  if (!std::isfinite(storm.design_depth)) {
    problem = "a precipitação de projeto que as tabelas dão não é um número finito (" +
              swmm_value_text(storm.design_depth) + ")" + not_written();
    return false;
  }
  return true;
}

bool SwmmBlock::describe_whole_table(const SwmmStorm& storm, std::string& problem) {
  storm_ = storm;
  return check_totals(storm, problem);
}

bool SwmmBlock::start(const SwmmStorm& storm, const std::string& name, std::string& problem) {
  storm_ = storm;
  name_ = name;
  line_ = 0;
  sum_ = 0;
  if (storm.rows < 2) {
    problem = "o hietograma " + in_quotes(storm.hyetograph) +
              " não tem nenhum intervalo, só a linha do início: não há chuva para o SWMM";
    return false;
  }
  if (std::isfinite(storm.interval) && storm.interval <= 0) {
    problem = "o intervalo entre as duas primeiras linhas de " + in_quotes(storm.hyetograph) +
              " é de " + minutes(storm.interval) + ", e os tempos do hietograma devem crescer" +
              not_written();
    return false;
  }
  if (!whole_seconds(storm.interval, step_seconds_)) {
    problem = "o intervalo de " + minutes(storm.interval) +
              " não é um número inteiro de segundos, e o SWMM só recebe intervalos em "
              "H:MM:SS: o bloco do SWMM não foi gravado (use um intervalo em segundos inteiros)";
    return false;
  }
  // Every row's time in seconds must be counted exactly.
  auto most_steps =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / step_seconds_);
  if (storm.rows - 1 > most_steps) {
    problem = "a tabela de " + std::to_string(storm.rows - 1) + " intervalos de " +
              minutes(storm.interval) + " vai além do tempo que o bloco do SWMM conta";
    return false;
  }
  // The series' last time is the start of the last interval.
  auto last_start = static_cast<std::int64_t>(storm.rows - 2) * step_seconds_;
  const std::string limit = elapsed_time_text(swmm_most_seconds, true) + " (" +
                            std::to_string(swmm_most_seconds) +
                            " segundos), o tempo mais longo que o SWMM conta";
  if (step_seconds_ > swmm_most_seconds) {
    problem = "o intervalo de " + minutes(storm.interval) + " passa de " + limit + not_written();
    return false;
  }
  if (last_start > swmm_most_seconds) {
    problem = "a série do bloco iria até " + elapsed_time_text(last_start, last_start % 60 != 0) +
              " (o início do último intervalo), além de " + limit + not_written();
    return false;
  }
  with_seconds_ = step_seconds_ % 60 != 0;
  gage_ = gage_name(name_, step_seconds_);
  return true;
}

std::string SwmmBlock::comments() const {
  std::string interval = elapsed_time_text(step_seconds_, with_seconds_);
  auto end_seconds = static_cast<std::int64_t>(storm_.rows - 1) * step_seconds_;
  std::string text;
  auto comment = [&](const std::string& line) { text += ";; " + line + line_end; };
  comment("Chuva de projeto do pluvo para o SWMM (pluvo-grafico " PLUVO_VERSION ")");
  if (!storm_.identity.empty()) comment(storm_.identity);
  comment("Duração " + minutes(storm_.duration) + ", precipitação de projeto " +
          swmm_value_text(storm_.design_depth) + " mm, " + std::to_string(storm_.rows - 1) +
          (storm_.rows == 2 ? " intervalo de " : " intervalos de ") + minutes(storm_.interval) +
          " (" + interval + ")");
  comment("A tabela soma " + swmm_value_text(storm_.table_sum) + " mm e termina em " +
          minutes(storm_.table_end));
  if (!storm_.off_duration.empty()) comment("Aviso: " + storm_.off_duration);
  comment("Como usar: cole este bloco no fim do arquivo .inp do modelo e ponha " + gage_);
  comment("na coluna Rain Gage das sub-bacias ([SUBCATCHMENTS]). Os valores são a altura de");
  comment("cada intervalo em mm (VOLUME) com FLOW_UNITS CMS, LPS ou MLD; com CFS, GPM ou MGD");
  comment("o SWMM os lê como polegadas. Os tempos contam do início da simulação: a chuva vai");
  comment("até " + elapsed_time_text(end_seconds, with_seconds_) +
          " depois dele, e o END_TIME deve vir depois disso.");
  return text;
}

std::string SwmmBlock::gage_line(std::size_t width) const {
  std::string interval = elapsed_time_text(step_seconds_, with_seconds_);
  return column(gage_, width) + "VOLUME   " + column(interval, 11) + "1.0  TIMESERIES " + name_ +
         line_end;
}

std::string SwmmBlock::head() const {
  const SwmmBlock* self[] = {this};
  return comments() + line_end + sections_head(self);
}

std::string sections_head(std::span<const SwmmBlock* const> blocks) {
  std::size_t gage_width = 0;
  std::size_t series_width = 0;
  for (const SwmmBlock* block : blocks) {
    gage_width = std::max(gage_width, name_width(block->gage()));
    series_width = std::max(series_width, name_width(block->name()));
  }
  std::string text = std::string("[RAINGAGES]") + line_end;
  text += column(";;Nome", gage_width) + "Formato  Intervalo  SCF  Fonte" + line_end;
  for (const SwmmBlock* block : blocks) text += block->gage_line(gage_width);
  text += line_end;
  text += std::string("[TIMESERIES]") + line_end;
  text +=
      column(";;Nome", series_width) + "Tempo     " + quantity::interval_depth + " (mm)" + line_end;
  return text;
}

bool SwmmBlock::add(double time, double depth, std::string& out, std::string& problem) {
  if (!check(time, depth, problem)) return false;
  if (line_ > 1) append_line(line_, depth, out);
  return true;
}

bool SwmmBlock::check(double time, double depth, std::string& problem) {
  ++line_;
  // Made only for a message: a long table's rows go by without it.
  auto where = [&] {
    return "a linha " + std::to_string(line_) + " de " + in_quotes(storm_.hyetograph);
  };
  for (double value : {time, depth}) {
    if (!std::isfinite(value)) {
      problem = where() + " tem um valor que não é um número finito (" + swmm_value_text(value) +
                "): o SWMM não o lê, e o bloco do SWMM não foi gravado";
      return false;
    }
  }
  if (line_ == 1) {
    if (time != 0 || depth != 0) {
      problem = where() + " deve ser o início da chuva, tempo 0 e altura 0, e tem tempo " +
                swmm_value_text(time) + " e altura " + swmm_value_text(depth) +
                ": o bloco do SWMM não foi gravado";
      return false;
    }
    return true;
  }
  // The row's end, in whole seconds counted from its index.
  std::int64_t end = static_cast<std::int64_t>(line_ - 1) * step_seconds_;
  double expected = static_cast<double>(end) / 60;
  if (std::fabs(time - expected) > 1e-9 * expected) {
    problem = where() + " tem o tempo " + minutes(time) + ", não " + std::to_string(line_ - 1) +
              (line_ == 2 ? " intervalo de " : " intervalos de ") + minutes(storm_.interval) +
              ": os intervalos variam, e o bloco do SWMM, que conta os tempos pelo intervalo, "
              "não foi gravado";
    return false;
  }
  sum_ += depth;
  return true;
}

void SwmmBlock::append_line(std::uint64_t line, double depth, std::string& out) const {
  std::int64_t end = static_cast<std::int64_t>(line - 1) * step_seconds_;
  out += name_;
  out.append(name_width(name_) - name_.size(), ' ');
  std::size_t time_at = out.size();
  append_elapsed_time(out, end - step_seconds_, with_seconds_);
  std::size_t time_length = out.size() - time_at;
  out.append(time_length + 2 > 10 ? 2 : 10 - time_length, ' ');
  append_swmm_value(out, depth);
  out += line_end;
}

bool SwmmBlock::finish(std::string& problem) const {
  if (line_ == storm_.rows && sum_ == storm_.table_sum) return true;
  problem = "o arquivo " + in_quotes(storm_.hyetograph) +
            " mudou enquanto era lido: rode o pluvo-grafico de novo";
  return false;
}

}  // namespace grafico
