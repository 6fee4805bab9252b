#include "pycurves/granular_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace keldan {
namespace {

constexpr double kLastPointFactor = static_cast<double>(1.2f);
constexpr double kSegmentExtension = static_cast<double>(1.1f);
constexpr double kFineStepLimit = 0.75;
constexpr std::array<double, 4> kPlateauFactors = {static_cast<double>(1.05f), static_cast<double>(1.10f),
                                                   static_cast<double>(1.15f), static_cast<double>(1.20f)};

// Without an initial line (k*z not positive) every point is capped at 0 by
// the line itself, and the compression that divides by k*z has no value;
// without a positive intermediate value the parabola has no exponent. Either
// way the half carries no resistance: its deflections are those of the
// uncompressed curve, spaced from y_m/10, so that they stay finite and
// increasing.
bool withoutResistance(double pm, double kz) { return !(kz > 0.0) || !(pm > 0.0); }

GranularCurve startCurve(double pu, double pm, double yu, double ym, double kz) {
  GranularCurve curve;
  curve.pu = pu;
  curve.pm = pm;
  curve.yu = yu;
  curve.ym = ym;
  curve.initialSlope = kz;
  curve.noResistance = withoutResistance(pm, kz);
  if (curve.noResistance) {
    curve.yk = 0.0;
    curve.baseStep = ym / 10.0;
  }
  return curve;
}

// The parabola through (y_m, p_m) with the exponent 1/n = |m|*y_m/p_m, and
// the deflection y_k where the initial line meets it. The exponent is formed
// as 1/n directly: a straight segment without slope (p_u = p_m) then gives
// a flat parabola and y_k = p_m/(k*z), the limit of the general formula.
void setParabola(GranularCurve& c) {
  c.slope = (c.pu - c.pm) / (c.yu - c.ym);
  c.rootExponent = std::abs(c.slope) * c.ym / c.pm;
  c.parabolaFactor = c.pm / std::pow(c.ym, c.rootExponent);
  c.yk = std::pow(c.parabolaFactor / c.initialSlope, 1.0 / (1.0 - c.rootExponent));
}

// A line that would meet the parabola only beyond y_u compresses the curve:
// y_u moves to where the line reaches p_u and y_m moves with it. The base
// step is y_k, or y_m/10 when y_k lies beyond y_m/5 (or has no value).
void compressAndSetBaseStep(GranularCurve& c) {
  if (c.yu < c.yk) {
    c.ym = (c.ym / c.yu) * (c.pu / c.initialSlope);
    c.yk = c.ym / 10.0;
    c.yu = c.pu / c.initialSlope;
  }
  c.baseStep = c.yk <= c.ym / 5.0 ? c.yk : c.ym / 10.0;
}

void setTail(HalfCurvePoints& y, const GranularCurve& c) {
  y[12] = c.ym;
  y[13] = (c.yu + 2.0 * c.ym) / 3.0;
  y[14] = (2.0 * c.yu + c.ym) / 3.0;
  y[15] = c.yu;
  y[16] = kLastPointFactor * c.yu;
}

HalfCurvePoints fourSegmentDeflections(const GranularCurve& c) {
  HalfCurvePoints y{};
  const double d = c.baseStep;
  if (c.sixthSteps) {
    for (int i = 1; i <= 6; ++i) y[static_cast<std::size_t>(i)] = i * d / 6.0;
    for (int i = 1; i <= 5; ++i) y[static_cast<std::size_t>(6 + i)] = d + (c.ym - d) * i / 6.0;
  } else {
    y[1] = d / 2.0;
    y[2] = d;
    for (int i = 1; i <= 9; ++i) y[static_cast<std::size_t>(2 + i)] = d + (c.ym - d) * i / 10.0;
  }
  setTail(y, c);
  return y;
}

// Shape 2 has no point at 6/8 of y_i and two at y_i itself.
HalfCurvePoints lineToSegmentDeflections(const GranularCurve& c) {
  HalfCurvePoints y{};
  const double yi = c.yi;
  y[1] = yi / 8.0;
  y[2] = 2.0 * yi / 8.0;
  y[3] = 3.0 * yi / 8.0;
  y[4] = yi / 2.0;
  y[5] = 5.0 * yi / 8.0;
  y[6] = 7.0 * yi / 8.0;
  y[7] = yi;
  y[8] = yi;
  for (int i = 1; i <= 5; ++i) y[static_cast<std::size_t>(8 + i)] = yi + (c.yu - yi) * i / 6.0;
  y[14] = c.yu;
  y[15] = kSegmentExtension * c.yu;
  y[16] = kLastPointFactor * c.yu;
  return y;
}

HalfCurvePoints lineToPlateauDeflections(const GranularCurve& c) {
  HalfCurvePoints y{};
  for (int i = 1; i <= 11; ++i) y[static_cast<std::size_t>(i)] = c.ye * i / 12.0;
  y[12] = c.ye;
  for (std::size_t i = 0; i < kPlateauFactors.size(); ++i) y[13 + i] = kPlateauFactors[i] * c.ye;
  return y;
}

double fourSegmentResistance(const GranularCurve& c, double y) {
  if (y < c.ym) return y <= c.yk ? c.initialSlope * y : c.parabolaFactor * std::pow(y, c.rootExponent);
  if (y < c.yu) return c.pm + c.slope * (y - c.ym);
  return c.pu;
}

double lineToSegmentResistance(const GranularCurve& c, double y) {
  if (y <= c.yi) return c.initialSlope * y;
  if (y < c.yu) return c.initialSlope * c.yi + c.slope * (y - c.yi);
  return c.pu;
}

double lineToPlateauResistance(const GranularCurve& c, double y) {
  return y <= c.ye ? c.initialSlope * y : c.pu;
}

}  // namespace

GranularCurve sandCurve(double pu, double pm, double yu, double ym, double kz) {
  GranularCurve curve = startCurve(pu, pm, yu, ym, kz);
  if (curve.noResistance) {
    // Above the excavation level (z below 0, the last curve of a layer above
    // thinner than its offsets) y_k is 2b, beyond y_u, and the curve is
    // compressed to where the line reaches p_u: with no resistance there,
    // at no deflection at all.
    if (kz < 0.0 && pu == 0.0) curve.ym = curve.yu = curve.yk = curve.baseStep = 0.0;
    return curve;
  }
  setParabola(curve);
  compressAndSetBaseStep(curve);
  return curve;
}

// Shape 1 when the line meets the parabola before y_m; shape 2 when it meets
// the straight segment between y_m and y_u; shape 3 when it reaches p_u no
// earlier than y_u; otherwise shape 1 again. Shape 1 keeps the sand's base
// step and spaces its first points in sixths when that step exceeds 0.75*y_m.
GranularCurve siltCurve(double pu, double pm, double yu, double ym, double kz) {
  GranularCurve curve = startCurve(pu, pm, yu, ym, kz);
  if (curve.noResistance) return curve;
  setParabola(curve);
  if (!(curve.yk >= 0.0 && curve.yk < ym)) {
    curve.yi = (pm - ym * curve.slope) / (kz - curve.slope);
    if (curve.yi >= ym && curve.yi < yu) {
      curve.shape = GranularShape::LineToSegment;
      return curve;
    }
    curve.ye = pu / kz;
    if (yu <= curve.ye) {
      curve.shape = GranularShape::LineToPlateau;
      return curve;
    }
  }
  compressAndSetBaseStep(curve);
  curve.sixthSteps = curve.baseStep > kFineStepLimit * curve.ym;
  return curve;
}

HalfCurvePoints granularDeflections(const GranularCurve& curve) {
  switch (curve.shape) {
    case GranularShape::LineToSegment: return lineToSegmentDeflections(curve);
    case GranularShape::LineToPlateau: return lineToPlateauDeflections(curve);
    case GranularShape::FourSegment: break;
  }
  return fourSegmentDeflections(curve);
}

double granularResistance(const GranularCurve& curve, double y) {
  if (curve.noResistance) return 0.0;
  double p = 0.0;
  switch (curve.shape) {
    case GranularShape::FourSegment: p = fourSegmentResistance(curve, y); break;
    case GranularShape::LineToSegment: p = lineToSegmentResistance(curve, y); break;
    case GranularShape::LineToPlateau: p = lineToPlateauResistance(curve, y); break;
  }
  return std::min(p, curve.initialSlope * y);
}

}  // namespace keldan
