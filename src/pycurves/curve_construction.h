// What every soil model shares when it makes the curves of a layer: the two
// halves of a curve (excavation side, then backfill side), the depths each
// half works with, the shift of the curve by the active pressure already on
// the wall, the p- and y-multipliers, and the report lines and hand-off
// records of the points.
#ifndef KELDAN_PYCURVES_CURVE_CONSTRUCTION_H
#define KELDAN_PYCURVES_CURVE_CONSTRUCTION_H

#include <array>
#include <string_view>

#include "keldan/run_state.h"

namespace keldan {

// Smallest deflection a curve point may carry without being treated as zero
// (small length unit).
inline constexpr double kSmallestDeflection = static_cast<double>(1.0e-14f);

// Below these the active-pressure offset of a curve counts as no offset.
inline constexpr double kClayOffsetThreshold = static_cast<double>(1.0e-10f);
inline constexpr double kGranularOffsetThreshold = static_cast<double>(1.0e-5f);

// Points of one half of a generated curve.
using HalfCurvePoints = std::array<double, kHalfCurvePoints>;

// The excavation side resists deflections towards the excavation; its depths
// are measured from the excavation level. The backfill side works at the same
// wall depth, measured from the top of the backfill.
enum class CurveSide { Excavation, Backfill };

// One half of curve j: the side, the depth below that side's ground surface
// (the working depth of the resistance formulas) and the depth below the top
// of the backfill at which the wall sees the curve.
struct CurvePass {
  CurveSide side = CurveSide::Excavation;
  int curve = 0;             // curve number j (1-based)
  double workingDepth = 0;   // x (small length unit)
  double wallDepth = 0;      // xa = curve depth + H (small length unit)
};

CurvePass curvePass(const RunState& state, int curve, CurveSide side);

// Depth below the excavation level of curve j (1-based).
double curveDepth(const RunState& state, int curve);

// Curves j = first ... last of layer k; empty (first = 0) when it owns none.
struct CurveRange {
  int first = 0;
  int last = -1;
};
CurveRange layerCurveRange(const RunState& state, int k);

PyLayer& pyLayer(RunState& state, int k);

// Depth z of the resistance formulas: the working depth in the first layer;
// in a deeper layer the depth into the layer added to its equivalent depth,
// so that the layer responds as if the soil above it were its own.
double resistanceDepth(const RunState& state, int k, double workingDepth);

// The active pressure already carried by the wall at the curve's depth,
// per unit width of the element, less the cohesion term of the soil:
// the excavation half is lowered by it and the backfill half raised.
// Offsets not above `threshold` are no offset.
double offsetAboveThreshold(double pressure, double incrementLength, double widthRatio,
                            double cohesionTerm, double threshold);
double activePressureOffset(const RunState& state, double wallDepth, double cohesionTerm,
                            double threshold);

struct CurveMultipliers {
  double p = 1.0;
  double y = 1.0;
};
CurveMultipliers curveMultipliers(RunState& state, double wallDepth);

// A point of the model's curve as the wall sees it: multiplied, and shifted by
// the active-pressure offset (down on the excavation side, up on the backfill
// side).
double shiftedResistance(double modelResistance, double pMultiplier, double offset, CurveSide side);

// The number forms of a model's point lines (report) and point records (file).
struct PointForms {
  std::string_view reportLine;
  std::string_view fileRecord;
};
extern const PointForms kSoftClayPointForms;      // also stiff clay with free water, sand
extern const PointForms kStiffClayDryPointForms;  // stiff clay without free water
extern const PointForms kSiltPointForms;
extern const PointForms kRockPointForms;
extern const PointForms kWeakRockPointForms;

// "AT THE EXCAVATION SIDE" / "AT THE BACKFILL SIDE" after two empty lines.
void writeSideLine(OutputUnit& report, CurveSide side);

// The hand-off record that opens a curve: its wall depth and 34 points.
void writeCurveHeaderRecord(OutputUnit& file, double wallDepth);

// Point n (1..17) of a half: its report line and its hand-off record.
void writeCurvePoint(RunState& state, const PointForms& forms, int n, double y, double p);

// The multipliers that the half's points carry, after an empty line.
void writeMultiplierLine(OutputUnit& report, const CurveMultipliers& multipliers);

// Depths in the report: feet for English units (the model works in inches).
double reportedCurveDepth(const RunState& state, double depth);
// The unit text of such a depth (shown through an A3 field).
std::string_view reportedDepthLabel(const RunState& state);

// The 17 points of one half whose shape gives the resistance at each of its
// own deflections: the deflections scaled by the y-multiplier, the resistances
// by the p-multiplier and shifted by the active-pressure offset, written to
// the report and the hand-off file, then the multiplier line.
template <typename Resistance>
void writeShiftedHalf(RunState& state, const PointForms& forms, const HalfCurvePoints& deflections,
                      const CurveMultipliers& multipliers, double offset, CurveSide side, Resistance resistanceAt) {
  for (int n = 1; n <= kHalfCurvePoints; ++n) {
    const double modelY = deflections[static_cast<std::size_t>(n - 1)];
    const double p = shiftedResistance(resistanceAt(modelY), multipliers.p, offset, side);
    writeCurvePoint(state, forms, n, modelY * multipliers.y, p);
  }
  writeMultiplierLine(state.Files.Report, multipliers);
}

}  // namespace keldan

#endif
