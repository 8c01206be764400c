// How wide the figure's texts are drawn and how they are broken into lines:
// advance widths of DejaVu Sans, the first face the figure names, with room
// to spare for the faces that stand in for it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace grafico {

/// No text of the figure is drawn smaller than this, in millimetres.
inline constexpr double smallest_text = 2.5;

/// The width of `text` at font size `size`, in the size's unit: the sum of
/// its characters' advances in DejaVu Sans (Bold), plus the margin below.
/// A character the font lacks counts a whole em.
double text_width(std::string_view text, double size, bool bold = false);

/// What is added to DejaVu's widths: Liberation Sans, Arial and Helvetica
/// are narrower, and clients round glyph positions each their own way.
inline constexpr double stand_in_margin = 0.06;

/// Text broken into lines no wider than a width.
struct WrappedText {
  std::vector<std::string> lines;
  bool shortened = false;  // something was cut, and an ellipsis put in its place
};

/// The text broken at blanks into lines no wider than `width`, never
/// between a number and its unit ("120 min") nor a name and its version
/// ("pluvo-estudo 1.0.0"), at most `most_lines` of them.
/// A word wider than a line is broken after a '/' or '\' where it has one
/// (a path), else cut; lines past the last are cut off, the last ending in
/// an ellipsis.
WrappedText wrap_text(std::string_view text, double width, double size, bool bold = false,
                      std::size_t most_lines = static_cast<std::size_t>(-1));

/// The size from `size` down to `smallest` at which the text fits `width`
/// (to the micrometre the document writes, rounded down), and the text
/// itself, cut with an ellipsis if it fits at none.
struct FittedText {
  std::string text;
  double size = 0;
  bool shortened = false;
};
FittedText fit_text(std::string_view text, double width, double size, double smallest,
                    bool bold = false);

/// The text cut to fit `width` at `size`, ending in an ellipsis; the text
/// itself when it fits.
std::string cut_to_width(std::string_view text, double width, double size, bool bold = false);

}  // namespace grafico
