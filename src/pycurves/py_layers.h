// The layers below the excavation level and what the soil models build on:
// the layer walk, the unit-weight and strength profiles, the curve depths and
// the curves each layer owns. Everything here reads the problem and fills a
// CurveGenerationState; nothing is written to any file.
#ifndef KELDAN_PYCURVES_PY_LAYERS_H
#define KELDAN_PYCURVES_PY_LAYERS_H

#include "keldan/run_state.h"

namespace keldan {

// Input layers that reach below the excavation level H (the first one only
// with its part below H).
int countLayersBelowExcavation(const SoilTables& soil);

// Unit weight of water, curve depth offset, generation limit and the number
// of cycles the models use.
void setGenerationValues(const RunState& state, CurveGenerationState& gen);

// The layer walk with both profiles; the caller has checked that at most
// kMaxPyLayers layers lie below the excavation level.
void buildLayerTables(const SoilTables& soil, CurveGenerationState& gen);

// Five curve depths per layer down to the generation limit and the curve
// range of every layer.
void assignCurveDepths(CurveGenerationState& gen);

// Number of the last curve of layer k (1-based): the last curve before the
// next layer, or the last generated curve for the deepest layer.
int lastCurveOfLayer(const CurveGenerationState& gen, int k);

}  // namespace keldan

#endif
