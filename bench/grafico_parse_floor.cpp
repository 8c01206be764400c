// The floor of pluvo-grafico's pass: both result tables read front to back in
// 1 MiB pieces by one thread, each of the four fields of a row converted by
// one std::from_chars after its leading blanks, nothing checked, nothing
// written. It prints the sums of the four columns, so that no conversion is
// left out.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t row_size = 54;
constexpr std::size_t rows_a_read = (1 << 20) / row_size;

double field(const char* at) {
  const char* end = at + 25;
  while (at < end && *at == ' ') ++at;
  double value = 0;
  std::from_chars(at, end, value);
  return value;
}

bool parse_table(const char* path, double sums[2]) {
  int descriptor = ::open(path, O_RDONLY);
  if (descriptor < 0) return false;
  std::vector<char> buffer(rows_a_read * row_size);
  for (ssize_t got; (got = ::read(descriptor, buffer.data(), buffer.size())) > 0;) {
    for (std::size_t row = 0; row + row_size <= static_cast<std::size_t>(got); row += row_size) {
      sums[0] += field(buffer.data() + row + 1);
      sums[1] += field(buffer.data() + row + 27);
    }
  }
  ::close(descriptor);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pluvo_grafico_parse_floor CURVE HYETOGRAPH\n");
    return 2;
  }
  double curve[2] = {0, 0};
  double hyetograph[2] = {0, 0};
  if (!parse_table(argv[1], curve) || !parse_table(argv[2], hyetograph)) return 1;
  std::printf("%.17g %.17g %.17g %.17g\n", curve[0], curve[1], hyetograph[0], hyetograph[1]);
  return 0;
}
