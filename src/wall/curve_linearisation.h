// Linearisation of the soil-resistance curves at the current deflections:
// the tangent of one curve, and the curve groups that spread the tangents over
// the stations as springs, loads and soil reactions.
#ifndef KELDAN_WALL_CURVE_LINEARISATION_H
#define KELDAN_WALL_CURVE_LINEARISATION_H

#include "keldan/run_state.h"

namespace keldan {

// The tangent line of a curve at one deflection: soil force = Intercept - Modulus*y.
struct CurveTangent {
  double Modulus = 0.0;     // Es: tangent spring per station (force/length)
  double Intercept = 0.0;   // p0: force of the tangent line at y = 0 (force)
  double Resistance = 0.0;  // py: curve force at the deflection (force)
};

// Zero-based index j of the segment (j, j+1) that serves deflection `y`.
// Only meaningful for curves of two or more points.
int findCurveSegment(const PyCurve& curve, double y);

// Tangent of `curve` at deflection `y`.
CurveTangent curveTangentAt(const PyCurve& curve, double y);

// One interval of a curve group: curve `from` at station `first`, curve `to`
// at station `last`; the curves are zero-based positions in the curve table.
struct CurveInterval {
  int from = 0;
  int to = 0;
  int first = 0;
  int last = 0;
};

// Adds the weighted tangent of one interval to QT, ST and SOILR at the
// deflections W. `tipStation` is N, `h` the increment length.
void applyCurveInterval(const CurveState& curves, const CurveInterval& interval, int tipStation,
                        double h, WallStation& stations);

// Linearises every curve group for the current pass. Writes the stop message
// and throws RunEndsEarly for an interval that ends above its start; throws
// RunEndsEarly without a message for a negative continued flag.
void lineariseCurves(RunState& state);

}  // namespace keldan

#endif
