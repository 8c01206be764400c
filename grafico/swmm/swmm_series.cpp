#include "grafico/swmm_series.h"

#include <cmath>
#include <limits>
#include <utility>

#include "grafico/console.h"
#include "grafico/swmm_text.h"

namespace grafico {

namespace {

std::string minutes(double value) { return swmm_value_text(value) + " min"; }

// The engine counts a gage's interval and a series' times in seconds in a
// 32-bit integer: past this it reads an interval as no time (ERROR 213) and
// the series' times as out of sequence (ERROR 173).
constexpr std::int64_t swmm_most_seconds = 2147483647;

std::string not_written() { return ": o bloco do SWMM não foi gravado"; }

}  // namespace

SwmmSeries::SwmmSeries(SwmmLabels labels, std::uint64_t rows)
    : labels_(std::move(labels)), rows_(rows) {}

void SwmmSeries::add(const Row& row, std::string& lines) {
  check(row);
  if (seen_ > 1 && telling()) append_line(seen_, row.second, lines);
}

void SwmmSeries::check(const Row& row) {
  if (!problem_.empty()) return;
  if (++seen_ == 1) {
    first_row_ = row;
    return;
  }
  // The interval is the second row's time less the first's, as the
  // summary's.
  if (seen_ == 2) {
    if (!start(row.first - first_row_.first)) return;
    tell(first_row_, 1);
    if (!problem_.empty()) return;
  }
  tell(row, seen_);
}

// What the whole series must be for SWMM, told by the interval and the
// number of rows alone.
bool SwmmSeries::start(double interval) {
  const std::string& hyetograph = labels_.hyetograph;
  interval_ = interval;
  if (std::isfinite(interval) && interval <= 0) {
    problem_ = "o intervalo entre as duas primeiras linhas de " + in_quotes(hyetograph) + " é de " +
               minutes(interval) + ", e os tempos do hietograma devem crescer" + not_written();
    return false;
  }
  if (!whole_seconds(interval, step_seconds_)) {
    problem_ = "o intervalo de " + minutes(interval) +
               " não é um número inteiro de segundos, e o SWMM só recebe intervalos em "
               "H:MM:SS: o bloco do SWMM não foi gravado (use um intervalo em segundos inteiros)";
    return false;
  }
  // Every row's time in seconds must be counted exactly.
  auto most_steps =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / step_seconds_);
  if (rows_ - 1 > most_steps) {
    problem_ = "a tabela de " + std::to_string(rows_ - 1) + " intervalos de " + minutes(interval) +
               " vai além do tempo que o bloco do SWMM conta";
    return false;
  }
  // The series' last time is the start of the last interval.
  auto last_start = static_cast<std::int64_t>(rows_ - 2) * step_seconds_;
  const std::string limit = elapsed_time_text(swmm_most_seconds, true) + " (" +
                            std::to_string(swmm_most_seconds) +
                            " segundos), o tempo mais longo que o SWMM conta";
  if (step_seconds_ > swmm_most_seconds) {
    problem_ = "o intervalo de " + minutes(interval) + " passa de " + limit + not_written();
    return false;
  }
  if (last_start > swmm_most_seconds) {
    problem_ = "a série do bloco iria até " + elapsed_time_text(last_start, last_start % 60 != 0) +
               " (o início do último intervalo), além de " + limit + not_written();
    return false;
  }
  with_seconds_ = step_seconds_ % 60 != 0;
  started_ = true;
  return true;
}

// Row `line` (from 1), once the series has started.
void SwmmSeries::tell(const Row& row, std::uint64_t line) {
  // Made only for a message: a long table's rows go by without it.
  auto where = [&] {
    return "a linha " + std::to_string(line) + " de " + in_quotes(labels_.hyetograph);
  };
  for (double value : {row.first, row.second}) {
    if (!std::isfinite(value)) {
      problem_ = where() + " tem um valor que não é um número finito (" + swmm_value_text(value) +
                 "): o SWMM não o lê, e o bloco do SWMM não foi gravado";
      return;
    }
  }
  if (line == 1) {
    if (row.first != 0 || row.second != 0) {
      problem_ = where() + " deve ser o início da chuva, tempo 0 e altura 0, e tem tempo " +
                 swmm_value_text(row.first) + " e altura " + swmm_value_text(row.second) +
                 ": o bloco do SWMM não foi gravado";
    }
    return;
  }
  // The row's end, in whole seconds counted from its index.
  std::int64_t end = static_cast<std::int64_t>(line - 1) * step_seconds_;
  double expected = static_cast<double>(end) / 60;
  if (std::fabs(row.first - expected) > 1e-9 * expected) {
    problem_ = where() + " tem o tempo " + minutes(row.first) + ", não " +
               std::to_string(line - 1) + (line == 2 ? " intervalo de " : " intervalos de ") +
               minutes(interval_) +
               ": os intervalos variam, e o bloco do SWMM, que conta os tempos pelo intervalo, "
               "não foi gravado";
  }
}

void SwmmSeries::append_lines(const Row* rows, std::uint64_t first, std::size_t count,
                              std::string& out) const {
  // The starting row has no line.
  for (std::size_t i = first == 0 ? 1 : 0; i < count; ++i) {
    append_line(first + i + 1, rows[i].second, out);
  }
}

// The line of row `line` (from 1; the first told is 2).
void SwmmSeries::append_line(std::uint64_t line, double depth, std::string& out) const {
  const std::string& name = labels_.series;
  std::int64_t end = static_cast<std::int64_t>(line - 1) * step_seconds_;
  out += name;
  out.append(swmm_name_width(name) - name.size(), ' ');
  std::size_t time_at = out.size();
  append_elapsed_time(out, end - step_seconds_, with_seconds_);
  std::size_t time_length = out.size() - time_at;
  out.append(time_length + 2 > 10 ? 2 : 10 - time_length, ' ');
  append_swmm_value(out, depth);
  out += swmm_line_end;
}

// Sums and quotients of finite depths may still overflow; the block would
// print them as "Infinity" or "NaN", which SWMM never reads. Told once every
// row was read, each of them finite.
bool SwmmSeries::totals_are_numbers(const SwmmTotals& totals, std::string& problem) const {
  if (!std::isfinite(totals.table_sum)) {
    problem = "as alturas de " + in_quotes(labels_.hyetograph) +
              " somam além do maior número representável (a soma dá " +
              swmm_value_text(totals.table_sum) + ")" + not_written();
    return false;
  }
  if (!std::isfinite(totals.design_depth)) {
    problem = "a precipitação de projeto que as tabelas dão não é um número finito (" +
              swmm_value_text(totals.design_depth) + ")" + not_written();
    return false;
  }
  return true;
}

bool SwmmSeries::head(const SwmmTotals& totals, SwmmStormHead& head, std::string& problem) const {
  if (!problem_.empty()) {
    problem = problem_;
    return false;
  }
  if (!started_) {
    problem = "o hietograma " + in_quotes(labels_.hyetograph) +
              " não tem nenhum intervalo, só a linha do início: não há chuva para o SWMM";
    return false;
  }
  if (!totals_are_numbers(totals, problem)) return false;
  head = swmm_storm_head(labels_, totals, {interval_, step_seconds_, rows_});
  return true;
}

}  // namespace grafico
