// A PNG screenshot decoded to RGB pixels (8-bit RGB or RGBA, not interlaced:
// what the browser writes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grafico_test {

struct Pixel {
  int r = 0;
  int g = 0;
  int b = 0;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top first, three bytes a pixel
  Pixel at(int x, int y) const;
};

/// Decodes the file's bytes; returns false with `problem` set on anything it
/// cannot read.
bool decode_png(const std::string& bytes, Image& image, std::string& problem);

}  // namespace grafico_test
