#include "pycurves/py_layers.h"

#include <algorithm>
#include <cstddef>

#include "pycurves/curve_generation_constants.h"

namespace keldan {
namespace {

enum Property { kUnitWeight = 0, kStrength, kFriction, kE50, kKpy, kSixth };
enum Face { kTop = 0, kBottom = 1 };

int inputLayerCount(const SoilTables& soil) { return std::clamp(soil.NL, 0, kMaxSoilLayers); }

double property(const SoilLayer& layer, Face face, Property which) {
  return layer.Properties[static_cast<std::size_t>(face)][static_cast<std::size_t>(which)];
}

// Two points per layer: its own unit weight, submerged where the water table
// lies above the point. The rule is kept exactly as the generation has always
// applied it, also where another reading looks more physical: when the water
// table lies inside a layer, that layer's second point moves up to the water
// table with the dry weight, and the next layer's first point starts there
// with the next layer's submerged weight, so that below the water table the
// profile carries the weight of the layer underneath.
void addWeightPoints(const SoilTables& soil, CurveGenerationState& gen, int k, double top,
                     double bottom, double gamma) {
  const std::size_t first = static_cast<std::size_t>(2 * k - 2);
  const double previous = k == 1 ? 0.0 : gen.WeightX[first - 1];
  const double waterDepth = soil.DWB - soil.H;  // below the excavation level
  const double x1 = k == 1 ? top : std::min(previous, top);
  double w1 = soil.DWB < top + soil.H ? gamma - gen.GAMW : gamma;
  if (waterDepth == top && waterDepth == previous) w1 = gamma - gen.GAMW;
  double x2 = bottom;
  double w2 = soil.DWB < bottom + soil.H ? gamma - gen.GAMW : gamma;
  if (x1 + soil.H < soil.DWB && soil.DWB < bottom + soil.H) {
    x2 = waterDepth;
    w2 = gamma;
  }
  gen.WeightX[first] = x1;
  gen.WeightW[first] = w1;
  gen.WeightX[first + 1] = x2;
  gen.WeightW[first + 1] = w2;
  gen.WeightPointCount = 2 * k;
}

StrengthPoint strengthPoint(const SoilLayer& layer, Face face, double x) {
  return StrengthPoint{x,
                       property(layer, face, kStrength),
                       property(layer, face, kFriction),
                       property(layer, face, kE50),
                       property(layer, kTop, kKpy),  // KPY does not vary within a layer
                       property(layer, face, kSixth)};
}

// The layer that reaches the generation limit ends there; its bottom values
// are interpolated at the limit. That layer always has a positive thickness
// (the layer above did not reach the limit), so the fraction is finite.
StrengthPoint cutAtLimit(const StrengthPoint& top, const StrengthPoint& bottom, double limit) {
  const double fraction = (limit - top.X) / (bottom.X - top.X);
  auto at = [fraction](double a, double b) { return a + fraction * (b - a); };
  return StrengthPoint{limit,           at(top.S, bottom.S),     at(top.PHI, bottom.PHI),
                       at(top.E50, bottom.E50), bottom.KPY, at(top.Sixth, bottom.Sixth)};
}

// Strength points of kept layer k; true when the layer reaches the limit.
bool addStrengthPoints(CurveGenerationState& gen, int k, const SoilLayer& layer) {
  PyLayer& kept = gen.Layers[static_cast<std::size_t>(k - 1)];
  const StrengthPoint top = strengthPoint(layer, kTop, kept.Top);
  StrengthPoint bottom = strengthPoint(layer, kBottom, kept.Bottom);
  const bool reaches = gen.GenerationLimit < kept.Bottom + kGenerationLimitTolerance;
  if (reaches) {
    bottom = cutAtLimit(top, bottom, gen.GenerationLimit);
    kept.Bottom = gen.GenerationLimit;
  }
  const std::size_t first = static_cast<std::size_t>(gen.StrengthPointCount);
  gen.Strength[first] = top;
  gen.Strength[first + 1] = bottom;
  gen.StrengthPointCount += 2;
  return reaches;
}

// The part of the last layer below a water table inside it gets its
// submerged weight down to the last strength point.
void appendSubmergedPair(CurveGenerationState& gen) {
  if (gen.KeptLayerCount < 1 || gen.StrengthPointCount < 1) return;
  const std::size_t last = static_cast<std::size_t>(gen.WeightPointCount - 1);
  const double deepestStrength = gen.Strength[static_cast<std::size_t>(gen.StrengthPointCount - 1)].X;
  if (!(gen.WeightX[last] < deepestStrength)) return;
  const double submerged = gen.WeightW[last] - gen.GAMW;
  gen.WeightX[last + 1] = gen.WeightX[last];
  gen.WeightW[last + 1] = submerged;
  gen.WeightX[last + 2] = deepestStrength;
  gen.WeightW[last + 2] = submerged;
  gen.WeightPointCount += 2;
}

void convertFrictionToRadians(CurveGenerationState& gen) {
  for (int i = 0; i < gen.StrengthPointCount; ++i) {
    StrengthPoint& point = gen.Strength[static_cast<std::size_t>(i)];
    point.PHI = point.PHI * kEnginePi / 180.0;
  }
}

}  // namespace

int countLayersBelowExcavation(const SoilTables& soil) {
  int count = 0;
  double depth = 0.0;
  for (int i = 0; i < inputLayerCount(soil); ++i) {
    depth += soil.Layers[static_cast<std::size_t>(i)].Thickness;
    if (count > 0 || depth > soil.H) ++count;
  }
  return count;
}

void setGenerationValues(const RunState& state, CurveGenerationState& gen) {
  const bool si = state.Input.Control.UnitCode == 2;
  const GeometryControls& geometry = state.Input.Geometry;
  const SoilTables& soil = state.Input.Soil;
  const double h = geometry.IncrementLength;
  gen.GAMW = si ? kWaterUnitWeightSi : kWaterUnitWeightEnglish;
  gen.DepthOffset = si ? kCurveDepthOffsetSi : kCurveDepthOffsetEnglish;
  // Two increments below the tip, measured from the excavation level.
  gen.GenerationLimit = geometry.IncrementCount * h - soil.H + 2.0 * h;
  const bool cyclic = soil.LoadingCode == 0;
  gen.Cycles = cyclic && soil.Cycles < kCurveLengthTolerance ? kDefaultCycles : soil.Cycles;
}

// Layers wholly above the excavation level are dropped; the first layer that
// reaches below it keeps its part below H, every later one its thickness.
// Layers below the one that reaches the generation limit keep their
// unit-weight points but get no strength points and no curves.
void buildLayerTables(const SoilTables& soil, CurveGenerationState& gen) {
  gen.KeptLayerCount = 0;
  gen.K = 0;
  gen.WeightPointCount = 0;
  gen.StrengthPointCount = 0;
  double depth = 0.0;
  double keptBottom = 0.0;
  for (int i = 0; i < inputLayerCount(soil); ++i) {
    const SoilLayer& layer = soil.Layers[static_cast<std::size_t>(i)];
    depth += layer.Thickness;
    if (gen.KeptLayerCount == 0 && depth <= soil.H) continue;
    const double thickness = gen.KeptLayerCount == 0 ? depth - soil.H : layer.Thickness;
    const int k = ++gen.KeptLayerCount;
    PyLayer& kept = gen.Layers[static_cast<std::size_t>(k - 1)];
    kept = PyLayer{};
    kept.Type = layer.Type;
    // The bottom is the running sum of the kept thicknesses and the top the
    // bottom less the layer's own thickness, which may differ from the
    // bottom above in the last bits.
    keptBottom += thickness;
    kept.Bottom = keptBottom;
    kept.Top = keptBottom - thickness;
    kept.KPY = property(layer, kTop, kKpy);
    addWeightPoints(soil, gen, k, kept.Top, kept.Bottom, property(layer, kTop, kUnitWeight));
    if (gen.K == 0 && addStrengthPoints(gen, k, layer)) gen.K = k;
  }
  if (gen.K == 0) gen.K = gen.KeptLayerCount;
  appendSubmergedPair(gen);
  convertFrictionToRadians(gen);
}

// A curve belongs to the first layer whose bottom lies at or below it; a
// layer thinner than the offsets may therefore hand its first curve to the
// layer beneath. The last layer's range runs to the last curve, so it also
// owns a curve that lies below every bottom (the first curve of a last layer
// thinner than the offset): every curve counted in the hand-off file is made.
void assignCurveDepths(CurveGenerationState& gen) {
  const double offset = gen.DepthOffset;
  int count = 0;
  for (int k = 0; k < gen.K; ++k) {
    const PyLayer& layer = gen.Layers[static_cast<std::size_t>(k)];
    const double t = layer.Top;
    const double span = layer.Bottom - t;
    for (double depth : {t + offset, t + 0.25 * span, t + 0.5 * span, t + 0.75 * span, layer.Bottom - offset}) {
      gen.CurveDepth[static_cast<std::size_t>(count++)] = depth;
    }
  }
  gen.GeneratedCurveCount = count;
  int j = 1;
  for (int k = 0; k < gen.KeptLayerCount; ++k) {
    PyLayer& layer = gen.Layers[static_cast<std::size_t>(k)];
    layer.LastCurveBefore = j - 1;
    layer.FirstCurve = 0;
    if (k >= gen.K) continue;
    const bool lastLayer = k == gen.K - 1;
    while (j <= count && (lastLayer || gen.CurveDepth[static_cast<std::size_t>(j - 1)] <= layer.Bottom)) {
      if (layer.FirstCurve == 0) layer.FirstCurve = j;
      ++j;
    }
  }
}

int lastCurveOfLayer(const CurveGenerationState& gen, int k) {
  if (k >= gen.K) return gen.GeneratedCurveCount;
  return gen.Layers[static_cast<std::size_t>(k)].LastCurveBefore;
}

}  // namespace keldan
