// The PNG a report may carry in place of its figure, for Writer and Word:
// they take the SVG only as a coarse picture of their own (a .docx made from
// the report gets half a megapixel), a PNG as it is. The program draws no
// pixels itself (its Windows and WebAssembly builds have no rasteriser), so
// the PNG is the user's, drawn from the figure; it is read whole and its
// pixels held against the figure's size, so that the report never carries a
// picture of another shape, or one too coarse to print.
#pragma once

#include <cstdint>
#include <string>

#include "grafico/drawn_figure.h"

namespace grafico {

/// The least resolution, in dots an inch over the figure's own width.
inline constexpr double least_picture_resolution = 300;
/// A larger file is refused: at 300 dpi the widest figure takes a few MiB.
inline constexpr std::uintmax_t largest_picture_bytes = 64u << 20;

struct ReportPicture {
  std::string bytes;
  std::uint32_t width = 0;  // pixels
  std::uint32_t height = 0;
};

/// Reads the PNG at `path`; false with a one-line Portuguese reason in
/// `problem` when it cannot be read or is no PNG.
bool read_report_picture(const std::string& path, ReportPicture& picture, std::string& problem);

/// Why `picture` cannot stand for a figure of `size`: another shape (more
/// than a pixel off), or fewer than `least_picture_resolution` dots an inch;
/// empty when it can.
std::string picture_fit_problem(const ReportPicture& picture, const std::string& path,
                                const FigureSize& size);

}  // namespace grafico
