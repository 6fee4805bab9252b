// Soil-resistance (p-y) curves: the user's table 13 as read and the curve
// table of the wall model that the iteration linearises.
#ifndef KELDAN_STATE_CURVE_STATE_H
#define KELDAN_STATE_CURVE_STATE_H

#include <array>
#include <cstdint>

#include "keldan/capacities.h"

namespace keldan {

// One curve of the wall model.
struct PyCurve {
  int32_t PointCount = 0;                     // NP(k)
  std::array<double, kMaxCurvePoints> Y{};    // deflections, increasing (small length unit)
  std::array<double, kMaxCurvePoints> P{};    // resistance per station (force), p*h with multiplier
  int32_t StartStation = 0;                   // first station of the curve
  int32_t EndStation = 0;                     // last station of the curve
  int32_t Continued = 0;                      // continued flag (curve groups of the iteration)
};

struct CurveState {
  std::array<PyCurve, kMaxCurves> Curves{};  // curves 1..CurveCount held at 0..CurveCount-1
  int32_t CurveCount = 0;                    // NC: curves attached to the wall model
  double DefaultPMultiplier = 1.0;           // p-multiplier a curve header leaves empty
  double DefaultYMultiplier = 1.0;           // y-multiplier a curve header leaves empty
  // The user's curves as read (table 13), behind the preset curves of
  // earth-pressure option 4 when there are any; before the multiplication by h.
  std::array<int32_t, kMaxCurves> UserStation{};         // station of user curve k
  std::array<double, kMaxCurves> UserPMultiplier{};      // p-multiplier of user curve k
  std::array<double, kMaxCurves> UserYMultiplier{};      // y-multiplier of user curve k
  std::array<int32_t, kMaxCurves> UserSideFlag{};        // side (continued) flag of user curve k
  int32_t UserCurveCount = 0;                            // user curves held first: preset curves, then table 13
  int32_t PresetCurveCount = 0;                          // curves built for earth-pressure option 4 (stations 1..NE)
  double WidthRatio = 1.0;  // R: max(1, WA/WP), overwritten by the curve generation's lookups
};

}  // namespace keldan

#endif
