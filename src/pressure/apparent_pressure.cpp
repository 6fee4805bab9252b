#include "pressure/apparent_pressure.h"

#include <cstddef>

namespace keldan {
namespace {

// Peak factors of the envelopes (single-precision literals): one support
// gives 3.9F/(2H), more supports 1.3F over the trapezoid's equivalent height.
constexpr double kOneSupportFactor = static_cast<double>(3.9f);
constexpr double kSeveralSupportsFactor = static_cast<double>(1.3f);
constexpr double kSoftClayRise = 0.25;

}  // namespace

TrapezoidShape trapezoidShape(double H, const SupportValues& support, bool softClayFirst) {
  TrapezoidShape shape;
  if (softClayFirst) {
    shape.a = kSoftClayRise * H;
    shape.c = 0.0;
    shape.b = H - shape.a;
    return shape;
  }
  shape.a = 2.0 * support.d1 / 3.0;
  if (support.na >= 2) {
    shape.c = 2.0 * (H - support.dn) / 3.0;
    shape.b = H - shape.a - shape.c;
  } else {
    shape.b = H / 3.0;
    shape.c = 2.0 * (H - support.d1) / 3.0;
  }
  return shape;
}

double apparentPeakDivisor(double H, const SupportValues& support) {
  if (support.na == 1) return 2.0 * H;
  if (support.na >= 2) return H - ((H - support.dn) + support.d1) / 3.0;
  return 1.0;
}

double apparentPeak(double force, double H, const SupportValues& support) {
  if (support.na == 1) return kOneSupportFactor * force / apparentPeakDivisor(H, support);
  if (support.na >= 2) return kSeveralSupportsFactor * force / apparentPeakDivisor(H, support);
  return 0.0;
}

// Without a falling branch (c = 0: the lowest support at the excavation
// level, or a soft-clay first layer) the plateau reaches the excavation level;
// a point there that rounding puts just past a+b keeps the peak.
double trapezoidOrdinate(const TrapezoidShape& shape, double peak, double z) {
  if (z < shape.a) return peak * z / shape.a;
  if (z <= shape.a + shape.b || shape.c == 0.0) return peak;
  return peak - (z - (shape.a + shape.b)) * peak / shape.c;
}

double activePressureAtExcavation(const PressureGenerationState& generation) {
  const double H = generation.H;
  for (int layer = 1; layer <= generation.NLAYER; ++layer) {
    const PressureLayer& data = generation.Layers[static_cast<std::size_t>(layer - 1)];
    if (data.ZTOP == H) return data.SIGVP * data.KA * data.FM;
    if (data.ZTOP < H) continue;
    if (layer == 1) return data.SIGVP * data.KA * data.FM;
    const PressureLayer& upper = generation.Layers[static_cast<std::size_t>(layer - 2)];
    const double span = data.ZTOP - upper.ZTOP;
    // Layer tops strictly increase, so the span is a layer thickness; the
    // guard only keeps a degenerate table from dividing by zero.
    if (span <= 0.0) return data.SIGVP * data.KA * data.FM;
    const double stress = upper.SIGVP + (data.SIGVP - upper.SIGVP) * (H - upper.ZTOP) / span;
    return stress * data.KA * data.FM;
  }
  return 0.0;
}

void applyAnchoredEnvelope(PressureRecord& row, const TrapezoidShape& shape, const ApparentPeaks& peaks) {
  row[kPAT] = trapezoidOrdinate(shape, peaks.total, row[kZ]);
  row[kPAPP] = trapezoidOrdinate(shape, peaks.soil, row[kZ]);
  row[kPNET] = row[kPAPP] + row[kPLOAD] + row[kPWAT];
}

// The uniform share follows the envelope's shape: its active value at the
// top, scaled by the ordinate over the peak P of the total envelope (PAT),
// not over the soil envelope's own peak, so the share is in proportion to the
// total pressure above the excavation level. A zero P (no support) leaves
// no share.
void applySoilPeakEnvelope(PressureRecord& row, const TrapezoidShape& shape, const ApparentPeaks& peaks,
                           double surfaceShare) {
  row[kPAT] = trapezoidOrdinate(shape, peaks.total, row[kZ]);
  row[kPAPP] = trapezoidOrdinate(shape, peaks.soil, row[kZ]);
  row[kPNET] = row[kPAPP] + row[kPLOAD];
  row[kPUNI] = peaks.total == 0.0 ? 0.0 : surfaceShare * row[kPAPP] / peaks.total;
  row[kPSOIL] = row[kPAPP] - row[kPUNI];
  row[kPWAT] = 0.0;
}

void foldWaterIntoSoil(PressureRecord& row) {
  row[kPAPP] = 0.0;
  row[kPSOIL] += row[kPWAT];
  row[kPWAT] = 0.0;
}

}  // namespace keldan
