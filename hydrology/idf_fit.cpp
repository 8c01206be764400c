// The fit, in three stages, each from where the last left off:
//  1. for a fixed b, ln i = ln k + m ln T - n ln(t + b) is linear in
//     ln k, m, n: its least squares are exact (a 3 x 3 system). Their sum of
//     squares, nearly the sum of squared relative errors while those are
//     small, is a function of b alone;
//  2. b by a scan of that function over [fit_b_from, fit_b_to] in steps of
//     1 min, then a golden-section search in the two steps around the
//     scan's least value: a bounded one-dimensional search that does not
//     need a starting guess and is not misled by a second, shallower dip;
//  3. a Gauss-Newton polish of (ln k, m, b, n) on the relative errors
//     themselves, each step halved until the sum of squares falls, b kept
//     in its bounds; it stops when a step no longer lowers the sum by a
//     part in 1e12, or after 100 steps.
// Failures: a table too small to fix four coefficients, repeated durations
// or return periods, intensities that are not positive (no logarithm),
// a singular system (stage 1 or 3: no step taken), a sum that is not a
// number. A least value at the bound of b is a fit, with a note: the table
// does not fix b there.
#include "hydrology/idf_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "hydrology/portuguese_number.h"
#include "numeric/decimal_parse.h"

namespace hydrology {

namespace {

struct Point {
  double log_t_years;  // ln T
  double minutes;      // t
  double printed;      // i, mm/h
};

template <std::size_t N>
using Matrix = std::array<std::array<double, N>, N>;

// Gaussian elimination with partial pivoting; false for a singular system.
template <std::size_t N>
bool solve(Matrix<N> a, std::array<double, N> b, std::array<double, N>& x) {
  for (std::size_t col = 0; col < N; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < N; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    if (!(std::fabs(a[pivot][col]) > 1e-300)) return false;
    std::swap(a[pivot], a[col]);
    std::swap(b[pivot], b[col]);
    for (std::size_t row = col + 1; row < N; ++row) {
      const double factor = a[row][col] / a[col][col];
      for (std::size_t k = col; k < N; ++k) a[row][k] -= factor * a[col][k];
      b[row] -= factor * b[col];
    }
  }
  for (std::size_t col = N; col-- > 0;) {
    double sum = b[col];
    for (std::size_t k = col + 1; k < N; ++k) sum -= a[col][k] * x[k];
    x[col] = sum / a[col][col];
  }
  return std::isfinite(x[0]);
}

// ln k, m, n of the logarithms' least squares at a fixed b, and their sum of
// squares (infinity for a singular system).
struct LinearFit {
  double log_k = 0, m = 0, n = 0;
  double squares = std::numeric_limits<double>::infinity();
};

LinearFit linear_fit(const std::vector<Point>& points, double b) {
  Matrix<3> normal{};
  std::array<double, 3> right{};
  for (const Point& p : points) {
    const std::array<double, 3> row{1.0, p.log_t_years, -std::log(p.minutes + b)};
    const double y = std::log(p.printed);
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) normal[i][j] += row[i] * row[j];
      right[i] += row[i] * y;
    }
  }
  std::array<double, 3> x{};
  LinearFit fit;
  if (!solve(normal, right, x)) return fit;
  fit.log_k = x[0];
  fit.m = x[1];
  fit.n = x[2];
  double squares = 0;
  for (const Point& p : points) {
    const double residual =
        fit.log_k + fit.m * p.log_t_years - fit.n * std::log(p.minutes + b) - std::log(p.printed);
    squares += residual * residual;
  }
  fit.squares = squares;
  return fit;
}

// The b of the least sum of squares of stage 1.
double search_b(const std::vector<Point>& points) {
  double best = fit_b_from;
  double best_squares = linear_fit(points, best).squares;
  for (double b = fit_b_from + 1; b <= fit_b_to; b += 1) {
    const double squares = linear_fit(points, b).squares;
    if (squares < best_squares) {
      best = b;
      best_squares = squares;
    }
  }
  double low = std::max(fit_b_from, best - 1);
  double high = std::min(fit_b_to, best + 1);
  const double golden = (std::sqrt(5.0) - 1) / 2;
  double x1 = high - golden * (high - low);
  double x2 = low + golden * (high - low);
  double f1 = linear_fit(points, x1).squares;
  double f2 = linear_fit(points, x2).squares;
  while (high - low > 1e-9) {
    if (f1 < f2) {
      high = x2;
      x2 = x1;
      f2 = f1;
      x1 = high - golden * (high - low);
      f1 = linear_fit(points, x1).squares;
    } else {
      low = x1;
      x1 = x2;
      f1 = f2;
      x2 = low + golden * (high - low);
      f2 = linear_fit(points, x2).squares;
    }
  }
  const double inner = (low + high) / 2;
  return linear_fit(points, inner).squares <= best_squares ? inner : best;
}

// (ln k, m, b, n)
using Parameters = std::array<double, 4>;

double relative_squares(const std::vector<Point>& points, const Parameters& p) {
  double squares = 0;
  for (const Point& point : points) {
    const double model =
        std::exp(p[0] + p[1] * point.log_t_years - p[3] * std::log(point.minutes + p[2]));
    const double error = model / point.printed - 1;
    squares += error * error;
  }
  return std::isnan(squares) ? std::numeric_limits<double>::infinity() : squares;
}

// One Gauss-Newton step's direction on the relative errors.
bool gauss_newton_direction(const std::vector<Point>& points, const Parameters& p,
                            Parameters& step) {
  Matrix<4> normal{};
  std::array<double, 4> right{};
  for (const Point& point : points) {
    const double shifted = point.minutes + p[2];
    const double ratio =
        std::exp(p[0] + p[1] * point.log_t_years - p[3] * std::log(shifted)) / point.printed;
    const std::array<double, 4> row{ratio, ratio * point.log_t_years, -ratio * p[3] / shifted,
                                    -ratio * std::log(shifted)};
    const double error = ratio - 1;
    for (std::size_t i = 0; i < 4; ++i) {
      for (std::size_t j = 0; j < 4; ++j) normal[i][j] += row[i] * row[j];
      right[i] -= row[i] * error;
    }
  }
  return solve(normal, right, step);
}

Parameters polish(const std::vector<Point>& points, Parameters p) {
  double squares = relative_squares(points, p);
  for (int iteration = 0; iteration < 100; ++iteration) {
    Parameters step{};
    if (!gauss_newton_direction(points, p, step)) break;
    bool lowered = false;
    for (double scale = 1; scale > 1e-6; scale /= 2) {
      Parameters trial = p;
      for (std::size_t i = 0; i < 4; ++i) trial[i] += scale * step[i];
      trial[2] = std::clamp(trial[2], fit_b_from, fit_b_to);
      const double trial_squares = relative_squares(points, trial);
      if (trial_squares < squares) {
        const bool small = squares - trial_squares <= 1e-12 * squares;
        p = trial;
        squares = trial_squares;
        lowered = !small;
        break;
      }
    }
    if (!lowered) break;
  }
  return p;
}

// The first value of a row or column heading that is not a positive number
// or that repeats an earlier one; its index, or the size.
std::size_t first_bad_heading(const std::vector<double>& values, bool& repeated) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    repeated = false;
    if (!(values[i] > 0) || !std::isfinite(values[i])) return i;
    repeated = std::find(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i),
                         values[i]) != values.begin() + static_cast<std::ptrdiff_t>(i);
    if (repeated) return i;
  }
  return values.size();
}

// The table's own defects, before any arithmetic.
std::string table_problem(const IntensityTable& table) {
  if (table.tempos_retorno.size() < 2) {
    return "a tabela precisa de ao menos dois tempos de retorno (colunas) para fixar m";
  }
  bool repeated = false;
  const std::size_t column = first_bad_heading(table.tempos_retorno, repeated);
  if (column < table.tempos_retorno.size()) {
    const std::string years = portuguese_number(table.tempos_retorno[column]);
    return repeated ? "o tempo de retorno " + years + " aparece duas vezes"
                    : "tempo de retorno " + years + " não é positivo";
  }
  const std::size_t row = first_bad_heading(table.duracoes, repeated);
  if (row < table.duracoes.size()) {
    const std::string minutes = portuguese_number(table.duracoes[row]);
    return repeated ? "a duração " + minutes + " min aparece duas vezes"
                    : "duração " + minutes + " min não é positiva";
  }
  for (std::size_t i = 0; i < table.duracoes.size(); ++i) {
    const double minutes = table.duracoes[i];
    if (table.intensidades[i].size() != table.tempos_retorno.size()) {
      return "a linha de " + portuguese_number(minutes) +
             " min não tem um valor por tempo de retorno";
    }
    for (std::size_t j = 0; j < table.tempos_retorno.size(); ++j) {
      const double value = table.intensidades[i][j];
      if (!(value > 0) || !std::isfinite(value)) {
        return "a intensidade de " + portuguese_number(minutes) + " min e " +
               portuguese_number(table.tempos_retorno[j]) + " anos, " + portuguese_number(value) +
               ", não é positiva: o ajuste toma logaritmos";
      }
    }
  }
  return "";
}

struct RangeFit {
  bool fitted = false;
  std::string problem;
  IdfCoefficients set;
  bool b_at_bound = false;
};

RangeFit fit_range(const IntensityTable& table, const std::vector<std::size_t>& rows,
                   const std::string& range) {
  RangeFit result;
  if (rows.size() < 3) {
    result.problem = range + "tem " + std::to_string(rows.size()) +
                     (rows.size() == 1 ? " duração" : " durações") +
                     ": são precisas ao menos três para fixar b e n";
    return result;
  }
  std::vector<Point> points;
  for (std::size_t row : rows) {
    for (std::size_t j = 0; j < table.tempos_retorno.size(); ++j) {
      points.push_back(
          {std::log(table.tempos_retorno[j]), table.duracoes[row], table.intensidades[row][j]});
    }
  }
  const double b = search_b(points);
  const LinearFit start = linear_fit(points, b);
  if (!std::isfinite(start.squares)) {
    result.problem = range + "o sistema do ajuste é singular";
    return result;
  }
  const Parameters p = polish(points, {start.log_k, start.m, b, start.n});
  const double squares = relative_squares(points, p);
  if (!std::isfinite(squares)) {
    result.problem = range + "o ajuste não convergiu";
    return result;
  }
  result.set = {round_significant(std::exp(p[0]), fit_digits), round_significant(p[1], fit_digits),
                round_significant(p[2], fit_digits), round_significant(p[3], fit_digits)};
  result.b_at_bound = p[2] >= fit_b_to;  // b = 0 is a published value, not a defect
  result.fitted = true;
  return result;
}

}  // namespace

double round_significant(double value, int digits) {
  if (value == 0 || !std::isfinite(value)) return value;
  std::array<char, 48> buffer{};
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", digits - 1, value);
  double rounded = 0;
  return numeric::parse_decimal(buffer.data(), buffer.data() + length, rounded) ? rounded : value;
}

std::vector<std::vector<FitCell>> table_errors(const IdfRelation& relation,
                                               const IntensityTable& table) {
  std::vector<std::vector<FitCell>> cells(table.duracoes.size());
  for (std::size_t i = 0; i < table.duracoes.size(); ++i) {
    for (std::size_t j = 0; j < table.tempos_retorno.size(); ++j) {
      const double fitted = intensity(relation, table.tempos_retorno[j], table.duracoes[i]);
      const double printed = table.intensidades[i][j];
      cells[i].push_back({i, j, fitted, (fitted - printed) / printed});
    }
  }
  return cells;
}

IdfFit fit_idf(const IntensityTable& table, std::optional<double> a_partir_de) {
  IdfFit fit;
  fit.problem = table_problem(table);
  if (!fit.problem.empty()) return fit;
  std::vector<std::size_t> first_rows, second_rows;
  for (std::size_t i = 0; i < table.duracoes.size(); ++i) {
    (a_partir_de && table.duracoes[i] >= *a_partir_de ? second_rows : first_rows).push_back(i);
  }
  const std::string first_name =
      a_partir_de ? "a faixa até " + portuguese_number(*a_partir_de) + " min " : "a tabela ";
  const RangeFit first = fit_range(table, first_rows, first_name);
  if (!first.fitted) {
    fit.problem = first.problem;
    return fit;
  }
  fit.relation = first.set;
  if (first.b_at_bound) {
    fit.notes.push_back(first_name + "deixa b no limite da busca (" +
                        portuguese_number(first.set.b) + " min): a tabela não fixa b");
  }
  if (a_partir_de) {
    const std::string second_name =
        "a faixa a partir de " + portuguese_number(*a_partir_de) + " min ";
    const RangeFit second = fit_range(table, second_rows, second_name);
    if (!second.fitted) {
      fit.problem = second.problem;
      return fit;
    }
    fit.relation = IdfRelation{first.set, IdfSet{second.set}, *a_partir_de};
    if (second.b_at_bound) {
      fit.notes.push_back(second_name + "deixa b no limite da busca (" +
                          portuguese_number(second.set.b) + " min): a tabela não fixa b");
    }
  }
  fit.cells = table_errors(fit.relation, table);
  for (const auto& row : fit.cells) {
    for (const FitCell& cell : row) {
      if (!(std::fabs(cell.error) <= std::fabs(fit.worst.error))) fit.worst = cell;
    }
  }
  fit.fitted = true;
  return fit;
}

}  // namespace hydrology
