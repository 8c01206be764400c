#include "storm/huff_tables.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "textio/error_report.h"
#include "textio/table_storage.h"

namespace storm {

namespace {

constexpr std::size_t row_bytes = sizeof(Row);
static_assert(row_bytes == 16, "a row is two doubles");

// The statement that obtains the tables, for the allocation failure report.
constexpr int allocation_line = 56;

// Both tables are filled before any row is written, so a request is judged
// together with the table already held.
RowTable zeroed_table(std::size_t rows, std::uint64_t bytes_held) {
  return RowTable(static_cast<Row*>(
      textio::zeroed_table_storage(rows, row_bytes, bytes_held, allocation_line)));
}

// Row r's dimensionless time, as the table holds it: the single-precision
// index times the interval, over the duration.
double time_fraction(double duracao, double intervalo, std::size_t r) {
  return (intervalo * static_cast<double>(step_index(r))) / duracao;
}

// Both tables, zeroed, of the rows the plan of the storm holds.
HuffTables planned_tables(double duracao, double intervalo) {
  const StepPlan plan = plan_steps(duracao, intervalo);
  if (plan.overflow)
    textio::runtime_failure("Integer overflow when calculating the amount of memory to allocate");
  HuffTables tables;
  tables.npassos = plan.npassos;
  tables.rows = plan.rows;
  tables.hufa = zeroed_table(tables.rows, 0);
  tables.iet = zeroed_table(tables.rows, std::uint64_t{tables.rows} * row_bytes);
  return tables;
}

}  // namespace

std::int32_t step_count(double q) {
  constexpr std::int32_t unrepresentable = std::numeric_limits<std::int32_t>::min();
  if (!std::isfinite(q)) return unrepresentable;
  double a = std::fabs(q);
  double c = std::ceil(a);
  if (c - a > 0.5) c -= 1;
  double rounded = std::copysign(c, q);
  // A count above the largest is held there: its row count overflows the
  // same way, so an impossible table is reported instead of written empty.
  if (rounded > 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (rounded < -2147483648.0) return unrepresentable;
  return static_cast<std::int32_t>(rounded);
}

std::int32_t step_count(double duracao, double intervalo) {
  const double q = duracao / intervalo;
  // Finite over finite and nonzero is a real quotient, however large: one
  // that overflows is a count past the largest, as a finite one above it is.
  const bool overflowed = std::isinf(q) && q > 0 && std::isfinite(duracao) &&
                          std::isfinite(intervalo) && intervalo != 0;
  return overflowed ? std::numeric_limits<std::int32_t>::max() : step_count(q);
}

StepPlan plan_steps(double duracao, double intervalo) {
  StepPlan plan;
  plan.npassos = step_count(duracao, intervalo);
  plan.overflow = plan.npassos == std::numeric_limits<std::int32_t>::max();
  if (plan.overflow) return plan;
  plan.rows = plan.npassos >= 0 ? static_cast<std::size_t>(plan.npassos) + 1 : 0;
  if (plan.rows > 0) {
    plan.last_fraction = time_fraction(duracao, intervalo, plan.rows);
    plan.last_time = duracao * plan.last_fraction;
  }
  return plan;
}

float step_index(std::size_t r) { return static_cast<float>(r) - 1.0f; }

HuffTables build_tables(double duracao, double intervalo, double precipitacao,
                        hydrology::MassCurve curve) {
  HuffTables tables = planned_tables(duracao, intervalo);
  for (std::size_t i = 0; i < tables.rows; ++i) {
    double time = time_fraction(duracao, intervalo, i + 1);
    tables.hufa[i] = {time, curve(time)};
  }
  for (std::size_t i = 0; i < tables.rows; ++i) {
    double depth = i == 0 ? 0.0 : precipitacao * (tables.hufa[i].depth - tables.hufa[i - 1].depth);
    tables.iet[i] = {duracao * tables.hufa[i].time, depth};
  }
  return tables;
}

HuffTables build_tables_from_steps(double duracao, double intervalo,
                                   const std::vector<double>& depths) {
  HuffTables tables = planned_tables(duracao, intervalo);
  if (tables.rows != depths.size() + 1) {
    throw std::invalid_argument("build_tables_from_steps: one depth a step of the plan");
  }
  // Summed in the same order as the cumulative depth, whose last is then
  // the total itself: the curve ends at 1 exactly.
  double total = 0;
  for (double depth : depths) total += depth;
  double cumulative = 0;
  for (std::size_t i = 0; i < tables.rows; ++i) {
    const double time = time_fraction(duracao, intervalo, i + 1);
    const double depth = i == 0 ? 0.0 : depths[i - 1];
    cumulative += depth;
    tables.hufa[i] = {time, total != 0 ? cumulative / total : 0.0};
    tables.iet[i] = {duracao * time, depth};
  }
  return tables;
}

}  // namespace storm
