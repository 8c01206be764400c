// The figure as a report takes it: the SVG document and the size its drawing
// gave it, so that the report never reads the document back.
#pragma once

#include <string>

namespace grafico {

struct ReportFigure {
  std::string svg;    // the whole SVG document
  double width = 0;   // mm, as the document states it
  double height = 0;  // mm
  /// The figure drawn in pixels, a PNG, carried in place of the SVG at the
  /// same size; empty: the SVG.
  std::string png = {};
};

}  // namespace grafico
