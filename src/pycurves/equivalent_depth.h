// The equivalent depth of a lower layer: the depth in the layer's own soil at
// which the ultimate resistance, integrated from that soil's surface, equals
// the resistance integrated over every layer above it. A lower layer thus
// starts as deep as the soil above it is strong, not at its own surface.
#ifndef KELDAN_PYCURVES_EQUIVALENT_DEPTH_H
#define KELDAN_PYCURVES_EQUIVALENT_DEPTH_H

#include "keldan/run_state.h"

namespace keldan {

// F: the sum of the layer resistance sums of the layers above layer k
// (force; 0 for the first layer).
double resistanceAboveLayer(const RunState& state, int k);

// Closed form for soft clay with ultimate resistance (3c + gamma*t + 0.5*c*t/b)*b
// growing to 9*c*b at its transition depth (0.72 of both for cyclic loading
// beyond it). F in force, b in length, c in force/length^2, gamma (effective,
// averaged) in force/length^3; the result is a depth in length.
double softClayEquivalentDepth(double F, double b, double c, double gamma, bool cyclic);

// Stores XEQ of layer k from the working values of the curve being made
// (b, c, GAMMA AVG), in the soft-clay form. Static unless the loading code
// is 0. Also the form of the stiff clay without free water, which passes
// cyclic = false.
void storeSoftClayEquivalentDepth(RunState& state, int k, bool cyclic);

}  // namespace keldan

#endif
