// The advance widths of DejaVu Sans and DejaVu Sans Bold, the first faces
// the figure names, read from the font files by tools/font_widths.py.
#pragma once

namespace grafico {

/// Consecutive code points of one advance width, in font units.
struct WidthRun {
  char32_t first;
  char32_t last;
  int width;
};

int font_units_per_em();

/// The advance of the code point in font units, or -1 where the table holds
/// none (the client then draws it from another face).
int advance_width(char32_t code, bool bold);

}  // namespace grafico
