// A figure as its drawing hands it over: the SVG document with the size it
// states, so that the report and the page take the size from here and never
// read the document back.
#pragma once

#include <string>
#include <vector>

namespace grafico {

/// The page's size in millimetres, as the root element states it: its width
/// and height in mm, and a viewBox of (0, 0, width, height), a user unit a
/// millimetre.
struct FigureSize {
  double width = 0;
  double height = 0;
};

struct DrawnFigure {
  std::string svg;  // the whole document, UTF-8
  FigureSize size;
  bool title_shortened = false;  // the page shows less of the title than <title> holds
  /// The other texts the page shows shortened, each in full.
  std::vector<std::string> shortened_texts;
};

}  // namespace grafico
