// The design intensity and depth that pluvo printed, found again from the
// tables it wrote. pluvo computed, in double precision,
//
//   depth of an interval  = P * (F_end - F_start)   F from pluvo.dat
//   time of a row         = D * τ                    τ from pluvo.dat
//   P                     = (D * i) / 60
//
// with D the duration and i the intensity. Each product was rounded once, so
// a value of P, D or i that the tables were made with gives back every
// interval's depth (every row's time, P itself) bit for bit. The quotients
// of the tables come within a few units in the last place of such a value,
// and the neighbours of each quotient are tried against every interval the
// summary holds for it. When
// exactly one value fits, it is the program's. The one owner of these
// values: the figure, the report, the SWMM block and the page all read them
// here. Otherwise (or with a
// non-finite or zero value in the way) the values are the tables' own
// reading, the depths added up over the last fraction of the depth and the
// quotients of that, and are said to be so. P does not always tell i: two
// neighbouring intensities may round to the same depth.
#pragma once

#include "grafico/storm_summary.h"

namespace grafico {

struct DesignValues {
  double duration = 0;   // min
  double depth = 0;      // mm
  double intensity = 0;  // mm/h
  /// The depth (and the duration) are the very ones pluvo computed.
  bool depth_exact = false;
  /// So is the intensity: an exact depth and a single intensity that gives it.
  bool intensity_exact = false;
};

DesignValues design_values(const StormSummary& summary);

}  // namespace grafico
