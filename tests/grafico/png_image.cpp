/*
 * Turns the bytes of a PNG file into rows of three-byte pixels. The chunk walk takes the size and
 * channel count from the header and gathers the compressed data; one zlib call then inflates the
 * lot, and the row loop undoes the filters, working from the row before. A failure returns false
 * with its reason in the problem text, and by then the image may already hold a size or some rows.
 */
#include "grafico_test/png_image.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace grafico_test {

namespace {

// The cast through unsigned char keeps a byte such as 0x89 from turning negative where char is
// signed. Bytes 00 00 01 2C give 300.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. With a=10, b=20, c=12 the
// estimate is 18, the distances 8, 2 and 6, so b is returned.
int paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a);
  int pb = std::abs(p - b);
  int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

Pixel Image::at(int x, int y) const {
  std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) *
                  3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool decode_png(const std::string& bytes, Image& image, std::string& problem) {
  static const char signature[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 8 || bytes.compare(0, 8, signature, 8) != 0) {
    problem = "not a PNG file";
    return false;
  }
  std::string compressed;
  int channels = 0;
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    std::uint32_t length = big_endian(bytes, at);
    std::string type = bytes.substr(at + 4, 4);
    // The length counts the data alone; the other 12 bytes are the length itself, the type and the
    // CRC.
    if (at + 12 + length > bytes.size()) {
      problem = "chunk " + type + " cut short";
      return false;
    }
    std::size_t data = at + 8;
    if (type == "IHDR") {
      image.width = static_cast<int>(big_endian(bytes, data));
      image.height = static_cast<int>(big_endian(bytes, data + 4));
      int depth = static_cast<unsigned char>(bytes[data + 8]);
      int colour = static_cast<unsigned char>(bytes[data + 9]);
      int interlace = static_cast<unsigned char>(bytes[data + 12]);
      channels = colour == 2 ? 3 : colour == 6 ? 4 : 0;
      if (depth != 8 || channels == 0 || interlace != 0) {
        problem = "unsupported PNG form (depth " + std::to_string(depth) + ", colour type " +
                  std::to_string(colour) + ")";
        return false;
      }
    } else if (type == "IDAT") {
      // One zlib stream may be split across several IDAT chunks at any byte, so the pieces are
      // joined before inflating.
      compressed += bytes.substr(data, length);
    } else if (type == "IEND") {
      break;
    }
    at = data + length + 4;
  }
  if (channels == 0) {
    problem = "no header chunk";
    return false;
  }
  // A row is stored as one filter byte and then its pixels: 4 RGB pixels take 12 + 1 bytes.
  std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(channels);
  std::size_t rows = static_cast<std::size_t>(image.height);
  std::vector<std::uint8_t> raw((stride + 1) * rows);
  uLongf raw_size = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(compressed.data()),
                 static_cast<uLong>(compressed.size())) != Z_OK ||
      raw_size != raw.size()) {
    problem = "the image data do not inflate to the image's size";
    return false;
  }
  std::vector<std::uint8_t> current(stride);
  std::vector<std::uint8_t> previous(stride, 0);
  image.rgb.assign(static_cast<std::size_t>(image.width) * rows * 3, 0);
  std::size_t bpp = static_cast<std::size_t>(channels);
  for (std::size_t y = 0; y < rows; ++y) {
    const std::uint8_t* line = raw.data() + y * (stride + 1);
    int filter = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      int x = line[1 + i];
      // The left neighbour is the same channel one pixel back, or zero at the row's start.
      int a = i >= bpp ? current[i - bpp] : 0;
      int b = previous[i];
      int c = i >= bpp ? previous[i - bpp] : 0;
      switch (filter) {
        case 0: break;
        case 1: x += a; break;
        case 2: x += b; break;
        case 3: x += (a + b) / 2; break;
        case 4: x += paeth(a, b, c); break;
        default: problem = "unknown filter " + std::to_string(filter); return false;
      }
      // Filter sums wrap modulo 256: 200 + 100 is stored as 44.
      current[i] = static_cast<std::uint8_t>(x & 0xFF);
    }
    for (std::size_t px = 0; px < static_cast<std::size_t>(image.width); ++px) {
      // Copies red, green and blue; a fourth channel, alpha, is dropped.
      std::memcpy(&image.rgb[(y * static_cast<std::size_t>(image.width) + px) * 3],
                  &current[px * bpp], 3);
    }
    std::swap(current, previous);
  }
  return true;
}

}  // namespace grafico_test
