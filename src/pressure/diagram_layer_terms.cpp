#include "pressure/diagram_layer_terms.h"

#include <algorithm>
#include <cstddef>

namespace keldan {
namespace {

const PressureLayer& layerAt(const PressureGenerationState& generation, int layer) {
  return generation.Layers[static_cast<std::size_t>(layer - 1)];
}

// Share of the active pressure that comes from the uniform surface pressure.
// It is taken with this layer's coefficient and cohesion, and is never
// negative: a cohesive layer cannot turn the surcharge into a pull.
double uniformShare(const PressureGenerationState& generation, const PressureLayer& layer) {
  const double surfaceStress = layerAt(generation, 1).SIGVP;
  if (surfaceStress < kNoOverburden) return 0.0;
  const double cohesionTerm = 2.0 * layer.COH * layer.SQKA;
  return std::max(layer.FM * (layer.KA * surfaceStress - cohesionTerm), 0.0);
}

// Above the excavation the pressures grow with the layer's own weight.
void setTermsAboveExcavation(const PressureLayer& layer, double gammaEffective, double gD,
                             DiagramLayerTerms& terms) {
  const double f = layer.FM;
  const double sigma = layer.SIGVP;
  const double cs = 2.0 * layer.COH * layer.SQKA;
  const double c2 = 2.0 * layer.COH;
  terms.s0 = f * (layer.KA * sigma - cs);
  terms.ks = f * layer.KA * gammaEffective;
  terms.t0 = f * (layer.KA * sigma - cs + gD * terms.w0);
  terms.kt = f * (layer.KA * gammaEffective + gD);
  terms.p0 = f * (layer.KP * sigma + layer.SQKP * c2 + gD * terms.w0);
  terms.kp = f * (gammaEffective * layer.KP + gD);
  terms.r0 = f * ((c2 + sigma) * layer.K0 + gD * terms.w0);
  terms.kr = f * (gammaEffective * layer.K0 + gD);
}

// Below the excavation the active pressure stays at its value at the
// excavation level. The passive term there uses the active cohesion term and
// the slopes of the last layer above, as the diagram has always been drawn.
void setTermsBelowExcavation(const PressureGenerationState& generation, const PressureLayer& layer,
                             double gD, const DiagramLayerTerms& above, DiagramLayerTerms& terms) {
  const double f = layer.FM;
  const double sigmaE = layerAt(generation, generation.LEXC).SIGVP;
  const double cs = 2.0 * layer.COH * layer.SQKA;
  const double c2 = 2.0 * layer.COH;
  terms.s0 = f * (layer.KA * sigmaE - cs);
  terms.ks = 0.0;
  terms.t0 = generation.DWB > generation.H
                 ? terms.s0
                 : f * (layer.KA * sigmaE - cs + gD * (generation.H - generation.DWB));
  terms.kt = 0.0;
  terms.p0 = f * (layer.KP * sigmaE + cs + gD * terms.w0);
  terms.r0 = f * ((sigmaE + c2) * layer.K0 + gD * terms.w0);
  terms.kp = above.kp;
  terms.kr = above.kr;
}

}  // namespace

DiagramLayerTerms diagramLayerTerms(const PressureGenerationState& generation, int layer,
                                    const DiagramLayerTerms& above) {
  const PressureLayer& data = layerAt(generation, layer);
  const double gw = data.BELOWWT ? generation.GAMW : 0.0;
  // Drained layers carry free water only when water stands above the
  // excavation level (the option set by the layer resultants).
  const double gD = data.DRAINED && generation.PressureOption == 1 ? gw : 0.0;
  const double gammaEffective = data.DRAINED && data.BELOWWT ? data.GAM - generation.GAMW : data.GAM;

  DiagramLayerTerms terms;
  terms.f = data.FM;
  terms.q = uniformShare(generation, data);
  terms.w0 = data.ZTOP - generation.DWB;
  terms.gU = data.DRAINED ? 0.0 : gw;
  terms.gWater = gD + terms.gU;
  if (layer < generation.LEXC) {
    setTermsAboveExcavation(data, gammaEffective, gD, terms);
  } else {
    setTermsBelowExcavation(generation, data, gD, above, terms);
  }
  return terms;
}

}  // namespace keldan
