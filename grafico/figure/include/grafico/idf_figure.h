// The figure of a fit of the IDF relation: the intensities a source printed
// as points, and the fitted relation as one curve a return period, on
// logarithmic axes of duration and intensity.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grafico/drawn_figure.h"

namespace grafico {

struct IdfFigureSeries {
  std::string label;                               // "T = 10 anos"
  std::vector<std::pair<double, double>> printed;  // (min, mm/h), the source's points
  std::vector<std::pair<double, double>> curve;    // (min, mm/h), the fitted relation
};

struct IdfFigureContent {
  std::string title;
  std::string description;  // for <desc>: what the figure shows, in words
  std::vector<IdfFigureSeries> series;
  std::string note = "pontos: a tabela; linhas: o ajuste";  // under the plot; empty for none
};

/// The whole SVG document, 180 mm wide, with its size. Values that are not
/// positive or not finite are left out (a logarithmic axis has no place for
/// them).
DrawnFigure draw_idf_figure(const IdfFigureContent& content);
std::string idf_figure_svg(const IdfFigureContent& content);

}  // namespace grafico
