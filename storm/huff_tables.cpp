#include "storm/huff_tables.h"

#include <cmath>
#include <limits>

#include "textio/error_report.h"
#include "textio/rounded_product.h"
#include "textio/table_storage.h"

namespace storm {

namespace {

// The curve's bounds and coefficients are single-precision constants widened
// to double: the widened values, not the nearest doubles, give the published
// table its last digits. 0.75 and 0.5 are exact in either precision.
constexpr double widened(float value) { return static_cast<double>(value); }

// The pieces after the first, tested in order after it.
struct Piece {
  double upper_bound;
  double slope;
  double offset;  // added after the product
};

constexpr Piece pieces[] = {
    {widened(0.35f), widened(0.3f), widened(0.01f)},
    {widened(0.45f), widened(0.4f), -widened(0.025f)},
    {widened(0.6f), widened(0.6f), -widened(0.115f)},
    {widened(0.65f), widened(0.9f), -widened(0.295f)},
    {widened(0.7f), widened(1.2f), -widened(0.49f)},
    {0.75, widened(1.7f), -widened(0.84f)},
    {widened(0.8f), widened(2.2f), -widened(1.215f)},
    {widened(0.85f), widened(3.9f), -widened(2.575f)},
    {widened(0.9f), widened(3.6f), -widened(2.32f)},
    {widened(0.95f), widened(1.1f), -widened(0.07f)},
};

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

double fourth_quartile(double t) {
  // Written as "0.01 + 0.3 t" in the curve's table; the subtracting pieces are
  // "slope t - constant". Either way the product comes first, rounded on its
  // own before the sum, whatever the build contracts.
  if (t <= widened(0.1f)) return widened(0.4f) * t;  // no offset: -0 stays -0
  for (const Piece& piece : pieces) {
    if (t <= piece.upper_bound) return textio::product(piece.slope, t) + piece.offset;
  }
  return textio::product(t, 0.5) + 0.5;
}

HuffTables build_tables(double duracao, double intervalo, double precipitacao) {
  const StepPlan plan = plan_steps(duracao, intervalo);
  if (plan.overflow)
    textio::runtime_failure("Integer overflow when calculating the amount of memory to allocate");
  HuffTables tables;
  tables.npassos = plan.npassos;
  tables.rows = plan.rows;
  tables.hufa = zeroed_table(tables.rows, 0);
  tables.iet = zeroed_table(tables.rows, std::uint64_t{tables.rows} * row_bytes);

  for (std::size_t i = 0; i < tables.rows; ++i) {
    double time = time_fraction(duracao, intervalo, i + 1);
    tables.hufa[i] = {time, fourth_quartile(time)};
  }
  for (std::size_t i = 0; i < tables.rows; ++i) {
    double depth = i == 0 ? 0.0 : precipitacao * (tables.hufa[i].depth - tables.hufa[i - 1].depth);
    tables.iet[i] = {duracao * tables.hufa[i].time, depth};
  }
  return tables;
}

}  // namespace storm
