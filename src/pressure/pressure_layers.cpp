#include "pressure/pressure_layers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "pressure/generation_constants.h"

namespace keldan {
namespace {

constexpr double kUnsetDepth = -1000.0;                         // depth of a resultant not computed
constexpr double kUnsetTensionDepth = static_cast<double>(-1.0e-5f);  // Z3 of a layer without tension

// Sixth property of rock and weak rock is no earth-pressure coefficient.
bool sixthPropertyIsCoefficient(int32_t type) { return type != 6 && type != 7; }

// Sand, silt and rock (and any code above them) carry their own water.
bool isDrained(int32_t type) { return type >= 4; }

// The depths at which layers are split, ascending: the excavation level and
// the water table, or just one of them when they coincide.
struct SplitDepths {
  std::array<double, 3> depth{};  // split k at k-1
  int count = 0;                  // distinct split depths
  int next = 1;                   // split the walk looks at next
};

SplitDepths splitDepthsOf(double freeHeight, double waterDepth) {
  SplitDepths splits;
  splits.depth = {freeHeight, waterDepth, freeHeight};
  std::array<double, 3>& d = splits.depth;
  std::sort(d.begin(), d.end());
  if (std::abs(d[0] - d[1]) < kDepthTolerance) d[1] = d[2];
  splits.count = 3 - (std::abs(d[0] - d[1]) < kDepthTolerance ? 1 : 0) -
                 (std::abs(d[1] - d[2]) < kDepthTolerance ? 1 : 0);
  // A split at the surface would make a layer of no thickness. A water table
  // above the surface would make one of negative thickness, and an
  // excavation level above it has no layer either way; such depths are
  // passed over as well.
  while (splits.next <= splits.count && d[static_cast<std::size_t>(splits.next - 1)] < kDepthTolerance) {
    ++splits.next;
  }
  return splits;
}

void copyInputLayer(const SoilLayer& input, double modification, PressureLayer& layer) {
  const std::array<double, 6>& top = input.Properties[0];
  layer.GAM = top[0];
  layer.COH = top[1];
  layer.PHI = top[2];
  layer.KOPT = sixthPropertyIsCoefficient(input.Type) ? top[5] : 0.0;
  layer.DRAINED = isDrained(input.Type);
  layer.FM = modification;
}

// Walks the input layers top down, cutting each at the split depths inside
// it. The walk ends at the first input layer without thickness or after the
// last one (NL may be anything up to the capacity of the soil tables).
class LayerSplitter {
 public:
  LayerSplitter(const SoilTables& soil, PressureGenerationState& gen)
      : soil_(soil), gen_(gen), splits_(splitDepthsOf(gen.H, gen.DWB)),
        allPassed_(splits_.next > splits_.count) {}

  void run() {
    gen_.Overflow = false;
    pressureLayer(gen_, 1).ZTOP = 0.0;
    const int inputCount = std::clamp(soil_.NL, 0, kMaxSoilLayers);
    for (int i = 0; i < inputCount; ++i) {
      const SoilLayer& input = soil_.Layers[static_cast<std::size_t>(i)];
      if (input.Thickness <= 0.0) break;
      if (current_ > kMaxPressureLayers || !place(input)) {
        // More layers are needed than the table holds; the echo shows the
        // full table and then stops the run.
        gen_.Overflow = true;
        gen_.NLAYER = kMaxPressureLayers;
        return;
      }
    }
    gen_.NLAYER = current_ - 1;
  }

 private:
  // Places one input layer; false when it needs more layers than the table holds.
  bool place(const SoilLayer& input) {
    PressureLayer& first = pressureLayer(gen_, current_);
    copyInputLayer(input, soil_.FMOD, first);
    const double bottom = first.ZTOP + input.Thickness;
    double remaining = input.Thickness;
    bool firstPass = !allPassed_;
    for (;;) {
      if (!firstPass) {
        if (splits_.next >= splits_.count) {
          // A layer closed after the last split opens the next one in the
          // table: closing the 21st here is an overflow, as a split inside
          // it would be. Closing against a split below (further down) is not.
          allPassed_ = true;
          close(remaining, bottom);
          return current_ <= kMaxPressureLayers;
        }
        ++splits_.next;
      }
      firstPass = false;
      double& split = splits_.depth[static_cast<std::size_t>(splits_.next - 1)];
      if (std::abs(bottom - split) < kDepthTolerance) {
        split = bottom;  // the layer boundary is the split: no sliver layer
        continue;
      }
      if (bottom <= split) return close(remaining, bottom);
      PressureLayer& upper = pressureLayer(gen_, current_);
      upper.THK = split - upper.ZTOP;
      if (current_ == kMaxPressureLayers) return false;
      ++current_;
      PressureLayer& lower = pressureLayer(gen_, current_);
      lower = upper;
      lower.ZTOP = split;
      remaining = bottom - split;
    }
  }

  // Ends the current pressure layer at `bottom`; the next one starts there.
  bool close(double thickness, double bottom) {
    pressureLayer(gen_, current_).THK = thickness;
    ++current_;
    pressureLayer(gen_, current_).ZTOP = bottom;
    return true;
  }

  const SoilTables& soil_;
  PressureGenerationState& gen_;
  SplitDepths splits_;
  bool allPassed_;
  int current_ = 1;  // pressure layer being filled
};

}  // namespace

void copyWorkingValues(RunState& state) {
  const SoilTables& soil = state.Input.Soil;
  PressureGenerationState& gen = state.PressureGeneration;
  gen.H = soil.H;
  gen.DWB = soil.DWB;
  gen.DWE = soil.DWE;
  gen.QUNI = soil.QUNI;
  gen.PressureOption = soil.PressureOption;
  gen.Surcharge.X = soil.FirstSurcharge[0];
  gen.Surcharge.PointLoad = soil.FirstSurcharge[1];
  gen.Surcharge.LineLoad = soil.FirstSurcharge[2];
  gen.Surcharge.StripLoad = soil.FirstSurcharge[3];
  gen.Surcharge.StripWidth = soil.FirstSurcharge[4];
  gen.GAMW = state.Input.Control.UnitCode == 2 ? kWaterUnitWeightSi : kWaterUnitWeightEnglish;
}

void splitIntoPressureLayers(const SoilTables& soil, PressureGenerationState& gen) {
  LayerSplitter(soil, gen).run();
}

void findKeyLayers(PressureGenerationState& gen) {
  gen.LEXC = 0;
  gen.LWAT = 0;
  for (int layer = 1; layer <= gen.NLAYER; ++layer) {
    const double top = pressureLayer(gen, layer).ZTOP;
    if (std::abs(top - gen.H) <= kDepthTolerance) gen.LEXC = layer;
    if (std::abs(top - gen.DWB) <= kDepthTolerance) gen.LWAT = layer;
  }
}

void resetLayerResults(PressureGenerationState& gen) {
  for (int index = 1; index <= gen.NLAYER; ++index) {
    PressureLayer& layer = pressureLayer(gen, index);
    layer.PA1 = 0.0;
    layer.Z1 = kUnsetDepth;
    layer.PA2 = 0.0;
    layer.Z2 = kUnsetDepth;
    layer.PA3 = 0.0;
    layer.PA4 = 0.0;
    layer.Z3 = kUnsetTensionDepth;
    layer.ZH = 0.0;
    layer.PW1 = 0.0;
    layer.PW2 = 0.0;
    // The same tolerance as the key layers, so that the layer at the water
    // table always counts as below it.
    layer.BELOWWT = layer.ZTOP > gen.DWB || std::abs(layer.ZTOP - gen.DWB) <= kDepthTolerance;
  }
}

}  // namespace keldan
