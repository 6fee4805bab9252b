// Curve shapes of rock layers as pure functions of their working values.
// Neither rock model uses an equivalent depth or shifts its curves by the
// active pressure on the wall.
//
// Units: lengths and deflections in the small length unit, strengths and
// moduli in force/length^2, unit weights in force/length^3, resistances in
// force/length.
#ifndef KELDAN_PYCURVES_ROCK_CURVES_H
#define KELDAN_PYCURVES_ROCK_CURVES_H

#include "pycurves/curve_construction.h"

namespace keldan {

// Strong rock: the bilinear curve of strong rock. A stiff line of modulus
// 2000*s_u (s_u half the uniaxial strength q_u) up to y_1 = 0.0004*b, a
// softer line of slope 100*s_u up to the ultimate b*s_u at y_2, and beyond
// y_2 a brittle drop to the residual resistance of the overburden,
// 0.5*gamma*b*d. Defined for a positive strength only.
struct StrongRockCurve {
  double su = 0;       // half the uniaxial compressive strength (force/length^2)
  double modulus = 0;  // E_s = 2000*s_u (force/length^2)
  double y1 = 0;       // end of the stiff line (length)
  double p1 = 0;       // resistance at y1 (force/length)
  double y2 = 0;       // deflection at which the rock fails (length)
};

StrongRockCurve strongRockCurve(double uniaxialStrength, double b);

// (n - 1)/15 of y_2 for n = 1 ... 17: point 16 is the failure point itself.
HalfCurvePoints strongRockDeflections(double y2);

// p at y with the p-multiplier on the two rising lines; `residual` is
// 0.5*gamma*b*d, which the multiplier does not touch.
double strongRockResistance(const StrongRockCurve& curve, double y, double pMultiplier, double residual);

// Weak rock: the quarter-power curve of weak rock. An initial line of modulus
// K_ir up to y_a, then 0.5*p_ur*(y/y_rm)^0.25 up to the ultimate p_ur, with
// y_rm = k_rm*b. p_ur and K_ir grow over the top three widths of the rock and
// are constant below; the rock quality reduces the strength by
// alpha_r = 1 - RQD/150.
struct WeakRockCurve {
  double ultimate = 0;        // p_ur (force/length)
  double initialModulus = 0;  // K_ir (force/length^2)
  double yrm = 0;             // y_rm = k_rm*b (length)
  double ya = 0;              // end of the initial line (length)
  bool initialLineOnly = false;  // no quarter-power branch (no y_rm or no K_ir)
};

double weakRockStrengthReduction(double rqdPercent);

// qa: strength used for the ultimate value; alpha: weakRockStrengthReduction;
// Eir: initial rock-mass modulus; krm: strain factor; depthInRock: x_r below
// the top of the layer.
WeakRockCurve weakRockCurve(double qa, double alpha, double Eir, double krm, double b, double depthInRock);

// Seventeen multiples of y_rm from 0.0005 to 12 (the first is not 0).
HalfCurvePoints weakRockDeflections(double yrm);

double weakRockResistance(const WeakRockCurve& curve, double y);

}  // namespace keldan

#endif
