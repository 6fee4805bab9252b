// The cube-root curve of soft clay under static and cyclic loading, as pure
// functions of its working values. The ultimate resistance grows with depth
// from three to nine times c*b; the deflection scale is y50 = 2.5*E50*b; the
// static curve reaches the ultimate value at 8*y50, the cyclic curve holds
// 0.72 of it beyond 3*y50 and, above its transition depth, falls further
// towards the surface value by 15*y50.
//
// Units: lengths and deflections in the small length unit, c in
// force/length^2, gamma (effective unit weight averaged from the excavation
// level) in force/length^3, resistances in force/length.
#ifndef KELDAN_PYCURVES_SOFT_CLAY_H
#define KELDAN_PYCURVES_SOFT_CLAY_H

#include "pycurves/curve_construction.h"

namespace keldan {

// N_p = 3 + gamma*z/c + 0.5*z/b at depth z; 0 without strength.
double softClayBearingFactor(double c, double gamma, double z, double b);

// N_p reduced for an excavation ground sloping away from the wall
// (slope in degrees; no reduction for a level or rising ground).
double reducedForExcavationSlope(double bearingFactor, double slopeDegrees);

// p_u of separated elements: N_p*c*b, N_p capped at 9 (after any reduction).
double separatedElementResistance(double bearingFactor, double c, double b);

// The values that fix the shape of one half.
struct SoftClayCurve {
  double pu = 0;              // ultimate resistance (force/length)
  double y50 = 0;             // deflection at half the ultimate resistance (length)
  double transitionDepth = 0; // x_r: below it cyclic loading keeps 0.72*p_u (length)
  double cyclicPeak = 0;      // p_cy = 0.72*p_u (force/length)
  double cyclicResidual = 0;  // p_cz = z*p_cy/x_r (force/length)
  double initialModulus = 0;  // k_i: secant of the static curve at the smallest deflection (force/length^2)
  double z = 0;               // depth of the resistance formulas (length)
  bool cyclic = false;
};

SoftClayCurve softClayCurve(double pu, double y50, double b, double c, double gamma, double z, bool cyclic);

// y_1 = 0 and sixteen fractions of 8*y50.
HalfCurvePoints softClayDeflections(double y50);

// p at the model's deflection y (before multipliers and offset).
double softClayResistance(const SoftClayCurve& curve, double y);

}  // namespace keldan

#endif
