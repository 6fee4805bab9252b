// Curve shapes of stiff clay as pure functions of their working values.
//
// Stiff clay with free water: the p-y curve of stiff clay below free water
// under static and cyclic loading. The ultimate resistance is the smaller of
// a wedge near the surface and flow around the element at depth; the static
// curve rises with the square root of y, softens beyond its peak and ends on
// a residual value; the cyclic curve is a separate rounded peak followed by
// a linear decline to its own residual. Empirical coefficients A_s (static)
// and A_c (cyclic) that grow with depth over width fix the extent of both.
//
// Stiff clay without free water: the quarter-power curve of stiff clay above
// the water table. The ultimate resistance grows with depth from three to
// nine times c*b; the static curve reaches it at 16*y50, and repeated loading
// stretches the curve by a factor that grows with the logarithm of the
// number of load cycles.
//
// Units: lengths and deflections in the small length unit, strengths in
// force/length^2, unit weights (effective, averaged from the excavation
// level) and KPY in force/length^3, resistances in force/length.
#ifndef KELDAN_PYCURVES_STIFF_CLAY_H
#define KELDAN_PYCURVES_STIFF_CLAY_H

#include "pycurves/curve_construction.h"

namespace keldan {

// --- Stiff clay with free water --------------------------------------------

// A_s and A_c at depth over width, linear between the tabulated points and
// constant beyond the last.
double staticSofteningCoefficient(double depthOverWidth);  // A_s
double cyclicPeakCoefficient(double depthOverWidth);       // A_c

// The share of the ultimate resistance that the curve keeps at large
// deflection: 1.225*sqrt(A_s) - 0.411 - 0.75*A_s (static) or
// 0.936*A_c - 0.418*A_s (cyclic). Layer sums and the equivalent depth
// integrate the ultimate resistance times this share.
double residualShare(double As, double Ac, bool cyclic);

// Wedge resistance near the surface, p_ct = 2*CAVG*b + gamma*b*x +
// 2.83*CAVG*x, before any reduction for a sloping excavation ground.
double freeWaterClayWedgeResistance(double cavg, double gamma, double b, double x);

// Flow resistance at depth, p_cd = 11*c*b.
double freeWaterClayFlowResistance(double c, double b);

// The values that fix the shape of one half.
struct FreeWaterClayCurve {
  double pc = 0;            // ultimate resistance (force/length)
  double y50 = 0;           // E50 times the width (length); 0 when it cannot be a deflection
  double As = 0;            // static coefficient at the working depth
  double Ac = 0;            // cyclic coefficient at the working depth
  double initialSlope = 0;  // k*x: the curve never rises above k*x*y (force/length^2)
  bool cyclic = false;
};

FreeWaterClayCurve freeWaterClayCurve(double pc, double y50, double As, double Ac, double initialSlope,
                                      bool cyclic);

// Static: steps of 0.5*A_s*y50 up to 6*A_s*y50, then 10, 14, 18 and 200 times
// A_s*y50. Cyclic: steps of 0.05*y_p up to 0.6*y_p, then 1.0, 1.4, 1.8 and 20
// times y_p, with y_p = 4.1*A_s*y50.
HalfCurvePoints freeWaterClayDeflections(const FreeWaterClayCurve& curve);

// p at the model's deflection y (before multipliers and offset).
double freeWaterClayResistance(const FreeWaterClayCurve& curve, double y);

// Working values of the first curve of a layer, from which its equivalent
// depth is found.
struct FreeWaterClaySoil {
  double b = 0;      // element width (length)
  double c = 0;      // strength (force/length^2)
  double cavg = 0;   // average strength of the layer (force/length^2)
  double gamma = 0;  // GAMMA AVG (force/length^3)
};

// The depth at which the resistance of this soil, integrated in 40 equal
// steps from its surface down to the depth where the flow resistance takes
// over and at the flow resistance beyond, reaches F (force). `tableWidth`
// is the width against which the coefficient tables are read.
double freeWaterClayEquivalentDepth(double F, const FreeWaterClaySoil& soil, double tableWidth, bool cyclic);

// --- Stiff clay without free water -----------------------------------------

// p_u = (3 + gamma*z/CAVG + 0.5*z/b)*CAVG*b at depth z, written without the
// division so that a layer without strength has no resistance from its
// strength; before any slope reduction and the cap of 9*c*b.
double dryClayBearingResistance(double cavg, double gamma, double b, double z);

// The values that fix the shape of one half.
struct DryClayCurve {
  double pu = 0;      // ultimate resistance (force/length)
  double y50 = 0;     // 2.5*E50*b (length); 0 when it cannot be a deflection
  double cycles = 1;  // N: 1 for static loading
  bool cyclic = false;
};

DryClayCurve dryClayCurve(double pu, double y50, double cycles, bool cyclic);

// 1.25*y50*(16 + 9.6*log10 N): where the curve ends.
double dryClayLastDeflection(const DryClayCurve& curve);

// Fourteen fractions of 16*y50 from 1.0E-5 to 1, then midway to the last
// deflection, then the last deflection.
HalfCurvePoints dryClayDeflections(const DryClayCurve& curve);

double dryClayResistance(const DryClayCurve& curve, double y);

}  // namespace keldan

#endif
