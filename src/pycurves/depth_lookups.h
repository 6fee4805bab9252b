// Soil properties at a depth, as the soil models ask for them: point values
// and averages from the profiles of the layers below the excavation level,
// the vertical stress and the active pressure from the top of the backfill,
// the coefficient tables against depth over width, the element width and the
// p- and y-multipliers. Depths are below the excavation level unless a
// function says "below the top of the backfill".
#ifndef KELDAN_PYCURVES_DEPTH_LOOKUPS_H
#define KELDAN_PYCURVES_DEPTH_LOOKUPS_H

#include <array>

#include "keldan/run_state.h"

namespace keldan {

// Abscissae x/b shared by every coefficient table.
inline constexpr std::array<double, 10> kCoefficientAbscissae = {0.0, 0.5, 1.0, 1.5, 2.0,
                                                                 2.5, 3.0, 4.0, 5.0, 6.0};

// Point values from the strength profile at depth x (strength: the lower
// layer's top value at an interface; friction angle, E50 and the sixth
// property: the mean of the two values at an interface). Below the profile the
// strength and friction-angle lookups warn on the console and stop the run.
double strengthAt(RunState& state, double x);
double frictionAngleAt(RunState& state, double x);  // radians
double e50At(RunState& state, double x);
double sixthPropertyAt(RunState& state, double x);

// "GAMMA AVG": mean effective unit weight between the excavation level and x.
double averageUnitWeight(RunState& state, double x);

// "CAVG": mean strength of layer k (1-based) between its top and x.
double averageStrength(RunState& state, int k, double x);

// Vertical stress at depth xa below the top of the backfill from the input
// layers (uniform surface pressure included, water deducted in sand only).
double overburdenStress(RunState& state, double xa);

// Active pressure at depth xa below the top of the backfill from the pressure
// table of the problem (0 when the problem has none).
double activePressureAt(const RunState& state, double xa);

// Value of a coefficient table at depth x (x/b with b the element width).
double coefficientFromTable(const RunState& state, double x, const std::array<double, 10>& ordinates);

// Element width: WP, or the continuous-wall width for closely spaced elements.
double elementWidth(const RunState& state);

// Whether the p-multiplier evaluates the reduction for closely spaced
// elements: without a modification table, or with one under group option 1.
bool closelySpacedReductionApplies(const RunState& state);

// p- and y-multipliers at depth xa below the top of the backfill. The
// p-multiplier stores WA/WP as the width ratio whenever it evaluates the
// reduction for closely spaced elements.
double PMultiplier(RunState& state, double xa);
double YMultiplier(const RunState& state, double xa);

}  // namespace keldan

#endif
