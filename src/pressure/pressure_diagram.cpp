#include "pressure/pressure_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/finite_values.h"
#include "base/input_stops.h"
#include "base/run_events.h"
#include "pressure/apparent_pressure.h"
#include "pressure/diagram_extent.h"
#include "pressure/diagram_layer_terms.h"
#include "pressure/diagram_point.h"
#include "pressure/diagram_refusals.h"
#include "pressure/pressure_handoff.h"

namespace keldan {
namespace {

bool usesEnvelope(int option) { return option == 3 || option == 5; }

const PressureLayer& layerAt(const PressureGenerationState& generation, int layer) {
  return generation.Layers[static_cast<std::size_t>(layer - 1)];
}

// Every use of a point goes through here, so the mark of what the run may
// have written is kept here too.
PressureRecord& pointAt(PressureGenerationState& generation, int index) {
  generation.PointsWritten = std::max(generation.PointsWritten, index);
  return generation.Points[static_cast<std::size_t>(index - 1)];
}

// Option 5 repeats the last point above the excavation level right after it,
// so that the envelope above and the full diagram below meet in a step at
// the excavation level. The repeat is a whole copy of that point as
// generated (before the envelope replaces it), so every column of the step
// belongs to the diagram below.
bool repeatsExcavationPoint(int option, const PressureGenerationState& generation) {
  return option == 5 && generation.LEXC >= 2;
}

// Refuses, before any array or file is touched, a diagram that the working
// arrays or the read-back cannot hold, one that stops short of the wall tip,
// and an envelope whose peak has no value.
void checkDiagramCanBeDrawn(RunState& state, int perUnit) {
  const PressureGenerationState& generation = state.PressureGeneration;
  const int option = state.Input.Control.EarthPressureCode;
  const int32_t unitCode = state.Input.Control.UnitCode;
  const SupportValues& support = state.Wall.Support;
  // The echo of the layers already stops a profile without an excavation
  // layer or with too many layers; the diagram indexes by both, so it does
  // not rely on having been called after it.
  if (generation.NLAYER > kMaxPressureLayers) stopTooMuchData(state.Files.Report);
  if (generation.LEXC < 1 || generation.LEXC > generation.NLAYER) throw GeneratorStop{1};
  const int64_t generated = generatedPointCount(generation, perUnit);
  const int64_t stored = generated + (repeatsExcavationPoint(option, generation) ? 1 : 0);
  const int64_t readBack = handoffRowCount(generation, support.WL, perUnit);
  if (stored > kMaxGeneratedPressurePoints || readBack > kMaxPressurePoints) {
    stopTooMuchData(state.Files.Report);
  }
  // A profile that ends less than half a point above the tip still gives
  // the read-back its rows and is accepted.
  if (generated < readBack) {
    stopProfileAboveTip(state.Files.Report, state.Labels, unitCode,
                        generation.Layers[static_cast<std::size_t>(generation.NLAYER)].ZTOP, support.WL);
  }
  if (usesEnvelope(option) && support.na >= 1 &&
      std::fabs(apparentPeakDivisor(generation.H, support)) < kDiagramDepthTolerance) {
    stopApparentPeakUndefined(state.Files.Report, state.Labels, unitCode, generation.H, support);
  }
}

// The wall top: only the uniform surface pressure acts there.
PressureRecord topRow(const PressureGenerationState& generation, int option) {
  const PressureLayer& first = layerAt(generation, 1);
  const double active = first.KA * first.FM * first.SIGVP;
  PressureRecord row{};
  row[kZ] = 0.0;
  row[kPAT] = active;
  row[kPAW] = 0.0;
  row[kPSUR] = first.SIGVP > 0.0 ? active : 0.0;
  row[kPPAS] = first.KP * first.FM * first.SIGVP;
  row[kPREST] = 0.0;
  row[kPUNI] = option == 5 ? 0.0 : row[kPSUR];
  row[kPNET] = option == 5 ? 0.0 : row[kPSUR];
  return row;
}

DiagramSetting diagramSetting(const RunState& state) {
  const PressureGenerationState& generation = state.PressureGeneration;
  DiagramSetting setting;
  setting.H = generation.H;
  setting.DWE = generation.DWE;
  setting.GAMW = generation.GAMW;
  setting.WL = state.Wall.Support.WL;
  setting.EarthPressureCode = state.Input.Control.EarthPressureCode;
  setting.Soil = &state.Input.Soil;
  return setting;
}

// Resultants above the excavation level by the trapezoid rule, the step taken
// as the point spacing of the unit system (both start from 0 above the first point).
struct Resultants {
  double previousTotal = 0.0;
  double previousSoil = 0.0;

  void add(PressureGenerationState& generation, const DiagramPoint& point, int perUnit) {
    generation.FA += 0.5 * (point.Row[kPAT] + previousTotal) / perUnit;
    generation.FS += 0.5 * (point.Soil + previousSoil) / perUnit;
    previousTotal = point.Row[kPAT];
    previousSoil = point.Soil;
  }
};

void generatePoints(RunState& state, int perUnit) {
  PressureGenerationState& generation = state.PressureGeneration;
  const int option = state.Input.Control.EarthPressureCode;
  const DiagramSetting setting = diagramSetting(state);
  generation.FA = 0.0;
  generation.FS = 0.0;
  generation.LastPointAboveExcavation = 1;
  int count = 1;
  pointAt(generation, count) = topRow(generation, option);
  Resultants resultants;
  DiagramLayerTerms terms;
  for (int layer = 1; layer <= generation.NLAYER; ++layer) {
    const PressureLayer& data = layerAt(generation, layer);
    terms = diagramLayerTerms(generation, layer, terms);
    const int64_t points = layerPointCount(data.THK, perUnit);
    for (int64_t j = 1; j <= points; ++j) {
      const double dz = static_cast<double>(j) * data.THK / static_cast<double>(points);
      const DiagramPoint point = diagramPoint(setting, terms, data.BELOWWT, data.ZTOP, dz, count + 1);
      pointAt(generation, ++count) = point.Row;
      if (layer < generation.LEXC) {
        resultants.add(generation, point, perUnit);
        generation.LastPointAboveExcavation = count;
      }
    }
    if (layer == generation.LEXC - 1 && repeatsExcavationPoint(option, generation)) {
      const PressureRecord repeated = pointAt(generation, generation.LastPointAboveExcavation);
      pointAt(generation, ++count) = repeated;
    }
  }
  generation.PointCount = count;
}

// Soil, water or surcharge values far beyond any site (a point load 1E300
// away, a soil factor of 1E300 under an envelope) overflow the diagram: the
// first point that is not a finite number is refused, by its number, before
// its row reaches the hand-off file.
void writeCheckedRow(RunState& state, OutputUnit& file, int k, const PressureRecord& row) {
  if (!allFinite(row)) stopPressurePointNotFinite(state.Files.Report, k);
  writeHandoffRow(file, row);
}

void writePlainDiagram(OutputUnit& file, RunState& state) {
  PressureGenerationState& generation = state.PressureGeneration;
  for (int k = 1; k <= generation.PointCount; ++k) writeCheckedRow(state, file, k, pointAt(generation, k));
}

// The envelope replaces the diagram down to the excavation level; the point
// at the excavation level is written once as part of the envelope and once
// more as the first row of the diagram below it.
void writeEnvelopeDiagram(OutputUnit& file, RunState& state) {
  PressureGenerationState& generation = state.PressureGeneration;
  const SupportValues& support = state.Wall.Support;
  const int option = state.Input.Control.EarthPressureCode;
  const bool softClayFirst = option == 5 && state.Input.Soil.Layers[0].Type == 1;
  const TrapezoidShape shape = trapezoidShape(generation.H, support, softClayFirst);
  ApparentPeaks peaks;
  peaks.total = apparentPeak(generation.FA, generation.H, support);
  peaks.soil = option == 3 ? apparentPeak(generation.FS, generation.H, support)
                           : activePressureAtExcavation(generation);
  const PressureLayer& first = layerAt(generation, 1);
  const double surfaceShare = first.SIGVP * first.KA * first.FM;
  const int kx = generation.LastPointAboveExcavation;

  writeCheckedRow(state, file, 1, pointAt(generation, 1));
  for (int k = 2; k <= kx; ++k) {
    PressureRecord& row = pointAt(generation, k);
    if (option == 3) {
      applyAnchoredEnvelope(row, shape, peaks);
    } else {
      applySoilPeakEnvelope(row, shape, peaks, surfaceShare);
    }
    writeCheckedRow(state, file, k, row);
  }
  for (int k = kx; k <= generation.PointCount; ++k) {
    PressureRecord& row = pointAt(generation, k);
    if (option == 5) foldWaterIntoSoil(row);
    writeCheckedRow(state, file, k, row);
  }
}

}  // namespace

void BULK(RunState& state) {
  PressureGenerationState& generation = state.PressureGeneration;
  const int perUnit = pointsPerLengthUnit(state.Input.Control.UnitCode);
  checkDiagramCanBeDrawn(state, perUnit);
  generation.HandoffCount =
      static_cast<int32_t>(handoffRowCount(generation, state.Wall.Support.WL, perUnit));
  generatePoints(state, perUnit);

  OutputUnit file;
  openPressureHandoff(file, state.Run.Names.PressureHandoffName);
  writeHandoffCount(file, generation.HandoffCount);
  if (usesEnvelope(state.Input.Control.EarthPressureCode)) {
    writeEnvelopeDiagram(file, state);
  } else {
    writePlainDiagram(file, state);
  }
  closePressureHandoff(file, state.Run.Names.PressureHandoffName);
}

}  // namespace keldan
