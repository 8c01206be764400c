/*
 * Loads the PNG given for the report and judges whether it suits the figure. read_report_picture
 * takes the whole file into memory and png_header finds the pixel size in its first bytes;
 * picture_fit_problem later sets that size against the drawn figure's millimetres, so the reading
 * must have succeeded before. The image data itself is not decoded.
 */
#include "grafico/report_picture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "grafico/console.h"
#include "grafico/report_number.h"
#include "platform/file_names.h"

namespace grafico {

namespace {

constexpr double millimetres_per_inch = 25.4;

// The PNG signature, then the IHDR chunk first: its length (13), its type,
// the width and height as big-endian 32-bit numbers.
constexpr unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t header_end = 8 + 8 + 8;

// Needs four bytes from `at` on. Without the cast, a byte of 0x80 or more would be sign-extended
// where char is signed and spoil the higher bits. The bytes 00 00 01 2C give 300.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

bool png_header(ReportPicture& picture) {
  const std::string& bytes = picture.bytes;
  // Comes first, since the fixed offsets up to 23 read below exist only in a file this long.
  if (bytes.size() < header_end) return false;
  for (std::size_t i = 0; i < sizeof png_signature; ++i) {
    if (static_cast<unsigned char>(bytes[i]) != png_signature[i]) return false;
  }
  if (big_endian(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0) return false;
  picture.width = big_endian(bytes, 16);
  picture.height = big_endian(bytes, 20);
  return picture.width > 0 && picture.height > 0;
}

}  // namespace

bool read_report_picture(const std::string& path, ReportPicture& picture, std::string& problem) {
  std::error_code error;
  const std::filesystem::path file = platform::file_path(path);
  auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) {
    problem = "a figura em PNG " + in_quotes(path) + " não existe";
    return false;
  }
  // Told before it is opened: a named pipe with no writer would block.
  if (!std::filesystem::is_regular_file(status)) {
    problem = in_quotes(path) + " não é um arquivo comum";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // Tested before the buffer is sized, so a file over the limit takes no memory.
  if (error || size > largest_picture_bytes) {
    problem = "a figura em PNG " + in_quotes(path) + " passa de " +
              std::to_string(largest_picture_bytes >> 20) + " MiB";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  picture.bytes.assign(static_cast<std::size_t>(size), '\0');
  in.read(picture.bytes.data(), static_cast<std::streamsize>(size));
  // A file that shrank after its size was taken gives fewer bytes and ends here.
  if (!in || in.gcount() != static_cast<std::streamsize>(size)) {
    problem = "não foi possível ler " + in_quotes(path);
    return false;
  }
  if (!png_header(picture)) {
    problem = in_quotes(path) + " não é um arquivo PNG";
    return false;
  }
  return true;
}

std::string picture_fit_problem(const ReportPicture& picture, const std::string& path,
                                const FigureSize& size) {
  // The height that keeps the figure's shape at this width, one pixel of rounding allowed: 2000
  // pixels across a 160 by 80 mm figure call for 1000, so 999 to 1001 pass.
  const double shape_height = picture.width * size.height / size.width;
  if (std::fabs(picture.height - shape_height) > 1) {
    return "a figura em PNG " + in_quotes(path) + " tem " + std::to_string(picture.width) + " × " +
           std::to_string(picture.height) + " pixels, outra proporção que a da figura (" +
           fixed_decimals(size.width, 1) + " × " + fixed_decimals(size.height, 1) +
           " mm): faça-a da figura desta execução, com as mesmas opções";
  }
  // Only for the message; the test below compares pixels. The same 2000 pixels over 160 mm are
  // 317.5 per inch.
  const double resolution = picture.width / (size.width / millimetres_per_inch);
  // A pixel short of the least is the rounding of its drawing.
  if (picture.width + 1 < least_picture_resolution * size.width / millimetres_per_inch) {
    return "a figura em PNG " + in_quotes(path) + " tem " + fixed_decimals(resolution, 1) +
           " pontos por polegada na largura da figura (" + fixed_decimals(size.width, 1) +
           " mm); o relatório pede " + fixed_decimals(least_picture_resolution, 0) +
           " ou mais (rsvg-convert -d 300 -p 300)";
  }
  return "";
}

}  // namespace grafico
