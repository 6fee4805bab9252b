// Curve shapes of the sand and silt layers as pure functions of their working
// values: an initial straight line of slope k*z, and a resistance that builds
// up to an intermediate value p_m at y_m and an ultimate value p_u at y_u.
//
// Sand (and the first silt shape) has four segments: the initial line up to
// y_k, a parabola C*y^(1/n) up to (y_m, p_m), a straight segment to (y_u, p_u)
// and a plateau at p_u. When the initial line would cut the curve beyond y_u
// (a soft soil), the curve is compressed so that the line reaches p_u at
// y_u = p_u/(k*z). Silt has two more shapes: the initial line meets the
// straight segment between y_m and y_u (shape 2), or reaches p_u on its own
// (shape 3).
//
// Units: deflections in the small length unit, resistances in force/length,
// k*z in force/length^2.
#ifndef KELDAN_PYCURVES_GRANULAR_CURVES_H
#define KELDAN_PYCURVES_GRANULAR_CURVES_H

#include "pycurves/curve_construction.h"

namespace keldan {

enum class GranularShape {
  FourSegment,        // line, parabola, straight segment, plateau
  LineToSegment,      // line, then the straight segment from y_i, plateau (silt)
  LineToPlateau,      // line up to y_e, plateau (silt)
};

struct GranularCurve {
  GranularShape shape = GranularShape::FourSegment;
  bool noResistance = false;  // no initial line or no intermediate value: p = 0 throughout
  bool sixthSteps = false;    // first silt shape with a base step above 0.75*y_m
  double initialSlope = 0;    // k*z (force/length^2)
  double pu = 0;              // ultimate resistance (force/length)
  double pm = 0;              // resistance at y_m (force/length)
  double yu = 0;              // deflection at which p_u is reached (length)
  double ym = 0;              // deflection of p_m (length)
  double yk = 0;              // end of the initial line on the parabola (length)
  double slope = 0;           // m: slope of the straight segment (force/length^2)
  double rootExponent = 0;    // 1/n of the parabola C*y^(1/n)
  double parabolaFactor = 0;  // C
  double baseStep = 0;        // d: the first points are spaced by it (length)
  double yi = 0;              // where the initial line meets the straight segment (length)
  double ye = 0;              // where the initial line reaches p_u (length)
};

// The sand curve for ultimate and intermediate resistances pu and pm at yu
// and ym, with the initial slope kz = k*z.
GranularCurve sandCurve(double pu, double pm, double yu, double ym, double kz);

// The silt curve: the shape is chosen by where the initial line meets the
// rest of the curve.
GranularCurve siltCurve(double pu, double pm, double yu, double ym, double kz);

// The 17 model deflections of a half (y_1 = 0, increasing).
HalfCurvePoints granularDeflections(const GranularCurve& curve);

// p at the model's deflection y (before multipliers and offset).
double granularResistance(const GranularCurve& curve, double y);

}  // namespace keldan

#endif
