// The straight-line pressure terms of one pressure layer: every column of the
// diagram varies linearly with the depth below the layer top, so a layer is
// fully described by its values at the top and their slopes.
#ifndef KELDAN_PRESSURE_DIAGRAM_LAYER_TERMS_H
#define KELDAN_PRESSURE_DIAGRAM_LAYER_TERMS_H

#include "keldan/state/pressure_state.h"

namespace keldan {

// Single-precision literals of the diagram, widened to double.
inline constexpr double kDiagramDepthTolerance = static_cast<double>(1.0e-5f);  // depths (small length unit)
inline constexpr double kDiagramPressureFloor = static_cast<double>(1.0e-5f);   // smallest pressure kept as such
inline constexpr double kNoOverburden = static_cast<double>(1.0e-6f);           // surface stress taken as none

// Values at the layer top (pressure) and slopes (pressure per length) of one
// layer; dz below is the depth below the layer top.
struct DiagramLayerTerms {
  double f = 0.0;        // active-pressure modification factor
  double q = 0.0;        // uniform-surcharge share of the active pressure
  double s0 = 0.0;       // net soil pressure at the top
  double ks = 0.0;       // its slope
  double t0 = 0.0;       // soil and water pressure at the top
  double kt = 0.0;       // its slope
  double p0 = 0.0;       // passive pressure at the top
  double kp = 0.0;       // its slope
  double r0 = 0.0;       // at-rest pressure at the top
  double kr = 0.0;       // its slope
  double w0 = 0.0;       // depth of the layer top below the backfill water table (negative above it)
  double gU = 0.0;       // water weight carried by an undrained layer below the water table
  double gWater = 0.0;   // water weight of the water column (drained share plus undrained share)
};

// Terms of layer `layer` (from 1). Layers at and below the excavation level
// keep the passive and at-rest slopes of `above`, the terms of the layer
// handled before (all zero before the first layer).
DiagramLayerTerms diagramLayerTerms(const PressureGenerationState& generation, int layer,
                                    const DiagramLayerTerms& above);

}  // namespace keldan

#endif
