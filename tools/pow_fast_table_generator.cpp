// Prints numeric/power/pow_fast_tables.cpp: the fast power's tables and
// constants, each the binary64 nearest a value MPFR computes at 256 bits (and
// the low half the binary64 nearest what is left), and checks the facts about
// them that the error bounds of numeric/power/pow_fast.cpp rest on.
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr mpfr_prec_t working_bits = 256;

// A number of MPFR's, freed on leaving.
class Real {
 public:
  explicit Real(mpfr_prec_t bits = working_bits) { mpfr_init2(value_, bits); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  ~Real() { mpfr_clear(value_); }
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

[[noreturn]] void fail(const char* what, int index) {
  std::fprintf(stderr, "pow_fast_table_generator: %s (entry %d)\n", what, index);
  std::exit(1);
}

// The binary64 nearest value, and the binary64 nearest what it leaves.
struct Halves {
  double hi;
  double lo;
};

Halves halves_of(mpfr_ptr value) {
  Real rest;
  const double hi = mpfr_get_d(value, MPFR_RNDN);
  mpfr_sub_d(rest.get(), value, hi, MPFR_RNDN);
  return {hi, mpfr_get_d(rest.get(), MPFR_RNDN)};
}

// value rounded to `bits` significant bits, and the binary64 nearest the rest.
Halves short_halves_of(mpfr_ptr value, mpfr_prec_t bits) {
  Real rounded(bits);
  Real rest;
  mpfr_set(rounded.get(), value, MPFR_RNDN);
  const double hi = mpfr_get_d(rounded.get(), MPFR_RNDN);
  mpfr_sub_d(rest.get(), value, hi, MPFR_RNDN);
  return {hi, mpfr_get_d(rest.get(), MPFR_RNDN)};
}

// The logarithm's table, one entry for each value of the top 8 fraction bits
// of x's significand m in [1, 2): an interval [1 + i/256, 1 + (i+1)/256),
// taken halved from index 106 (m >= 1.4140625) so that the reduced m lies
// in [0.707, 1.415). Its c is a multiple of 2^-9 (unhalved) or 2^-8 (halved)
// near 1/m, 1 exactly at both ends so that x near 1 is not reduced at all,
// and |m c - 1| < 2^-8 on the whole interval.
constexpr int log_entries = 256;
constexpr int first_halved = 106;

double reciprocal_step(int i) {
  if (i == 0 || i == log_entries - 1) return 1;
  const double low = 1 + i / 256.0;
  const double middle = (low + 1 / 512.0) / (i >= first_halved ? 2 : 1);
  const double unit = i >= first_halved ? 256 : 512;
  return std::nearbyint(unit / middle) / unit;
}

void check_reduction(int i, double c, double& widest) {
  const double scale = i >= first_halved ? 0.5 : 1;
  // m c - 1 grows with m: its extremes are at the ends, the upper one left
  // out of the interval.
  const double ends[] = {(1 + i / 256.0) * scale, (1 + (i + 1) / 256.0) * scale};
  for (const double m : ends) {
    Real r;
    mpfr_set_d(r.get(), m, MPFR_RNDN);
    mpfr_mul_d(r.get(), r.get(), c, MPFR_RNDN);  // exact: few bits
    mpfr_sub_ui(r.get(), r.get(), 1, MPFR_RNDN);
    const double magnitude = std::fabs(mpfr_get_d(r.get(), MPFR_RNDN));
    const bool inside = m == ends[0] ? magnitude < 0x1p-8 : magnitude <= 0x1p-8;
    if (!inside) fail("|m c - 1| reaches 2^-8", i);
    if (magnitude > widest) widest = magnitude;
  }
}

// c has at most 9 significant bits, in units of 2^-9 (unhalved) or 2^-8
// (halved), and |log c| <= 0.347: what the bound of the reduction assumes.
void check_reciprocal_bits(int i, double c) {
  const double units = c * (i >= first_halved ? 256 : 512);
  if (units != std::floor(units) || units > 512) fail("c is not a short multiple", i);
  if (std::fabs(std::log(c)) > 0.347) fail("|log c| exceeds 0.347", i);
}

// Lines of code with a comment each, the comments aligned as clang-format
// aligns them, so that the printed file is as the tree's format writes it.
class CommentedLines {
 public:
  void add(const std::string& code, const std::string& comment) {
    lines_.push_back({code, comment});
  }
  void print() const {
    std::size_t width = 0;
    for (const Line& line : lines_) width = std::max(width, line.code.size());
    for (const Line& line : lines_) {
      std::printf("    %s%*s  // %s\n", line.code.c_str(),
                  static_cast<int>(width - line.code.size()), "", line.comment.c_str());
    }
  }

 private:
  struct Line {
    std::string code;
    std::string comment;
  };
  std::vector<Line> lines_;
};

// printf's text of up to three values (built by snprintf, not by adding
// strings, which GCC 12 at -O3 warns about wrongly).
template <typename... Values>
std::string text_of(const char* format, Values... values) {
  char text[128];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

void print_log_table(double& widest) {
  std::printf("const LogEntry log_table[log_table_size] = {\n");
  CommentedLines lines;
  for (int i = 0; i < log_entries; ++i) {
    const double c = reciprocal_step(i);
    check_reduction(i, c, widest);
    check_reciprocal_bits(i, c);
    Real t;
    mpfr_set_d(t.get(), c, MPFR_RNDN);
    mpfr_log(t.get(), t.get(), MPFR_RNDN);
    mpfr_neg(t.get(), t.get(), MPFR_RNDN);
    const Halves h = halves_of(t.get());
    // + 0.0 so that -log 1 prints as 0, not -0.
    lines.add(text_of("{%a, {%a, %a}},", c, h.hi + 0.0, h.lo), text_of("%d", i));
  }
  lines.print();
  std::printf("};\n\n");
}

void print_exp_table() {
  std::printf("const Pair exp_table[exp_table_size] = {\n");
  CommentedLines lines;
  for (int i = 0; i < 256; ++i) {
    Real t;
    mpfr_set_si(t.get(), i, MPFR_RNDN);
    mpfr_div_ui(t.get(), t.get(), 256, MPFR_RNDN);
    mpfr_exp2(t.get(), t.get(), MPFR_RNDN);
    const Halves h = halves_of(t.get());
    lines.add(text_of("{%a, %a},", h.hi, h.lo), text_of("%d", i));
  }
  lines.print();
  std::printf("};\n\n");
}

void print_constants() {
  Real ln2;
  mpfr_const_log2(ln2.get(), MPFR_RNDN);
  const Halves log2_halves = short_halves_of(ln2.get(), 42);

  Real step;
  mpfr_div_ui(step.get(), ln2.get(), 256, MPFR_RNDN);
  const Halves step_halves = short_halves_of(step.get(), 34);

  Real steps_per_unit;
  mpfr_ui_div(steps_per_unit.get(), 256, ln2.get(), MPFR_RNDN);

  Real third;
  mpfr_set_ui(third.get(), 1, MPFR_RNDN);
  mpfr_div_ui(third.get(), third.get(), 3, MPFR_RNDN);
  const Halves third_halves = halves_of(third.get());

  std::printf("const Constants constants = {\n");
  CommentedLines lines;
  lines.add(text_of("%a,", log2_halves.hi), "ln2, 42 bits");
  lines.add(text_of("%a,", log2_halves.lo), "ln2, the rest");
  lines.add(text_of("%a,", step_halves.hi), "ln2/256, 34 bits");
  lines.add(text_of("%a,", step_halves.lo), "ln2/256, the rest");
  lines.add(text_of("%a,", mpfr_get_d(steps_per_unit.get(), MPFR_RNDN)), "256/ln2");
  lines.add(text_of("%a,", third_halves.hi), "1/3");
  lines.add(text_of("%a,", third_halves.lo), "1/3, the rest");
  lines.print();
  std::printf("};\n\n");
}

// RN(sign / denominator) for each entry, printed as the named array.
void print_series(const char* declaration, const int* denominators, int count, bool alternating) {
  std::printf("%s = {\n", declaration);
  CommentedLines lines;
  for (int k = 0; k < count; ++k) {
    const bool negative = alternating && k % 2 == 1;
    Real coefficient;
    mpfr_set_si(coefficient.get(), negative ? -1 : 1, MPFR_RNDN);
    mpfr_div_ui(coefficient.get(), coefficient.get(), static_cast<unsigned>(denominators[k]),
                MPFR_RNDN);
    lines.add(text_of("%a,", mpfr_get_d(coefficient.get(), MPFR_RNDN)),
              text_of("%s1/%d", negative ? "-" : "", denominators[k]));
  }
  lines.print();
  std::printf("};\n\n");
}

void print_series() {
  const int log1p_denominators[] = {5, 6, 7, 8, 9, 10};
  print_series("const double log1p_series[log1p_series_size]", log1p_denominators, 6, true);
  const int exp_denominators[] = {6, 24, 120, 720, 5040};
  print_series("const double exp_series[exp_series_size]", exp_denominators, 5, false);
}

}  // namespace

int main() {
  std::printf(
      "// Generated by tools/pow_fast_table_generator; do not edit. Regenerate with\n"
      "// the build target regenerate_pow_fast_tables.\n"
      "#include \"numeric/detail/pow_fast_tables.h\"\n\n"
      "namespace numeric::power::pow_fast_tables {\n\n");
  print_constants();
  print_series();
  double widest = 0;
  print_log_table(widest);
  print_exp_table();
  std::printf("// The largest |m c - 1| on the logarithm's intervals: %a.\n\n", widest);
  std::printf("}  // namespace numeric::power::pow_fast_tables\n");
  return 0;
}
