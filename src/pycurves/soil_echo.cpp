/*
 * Writes the soil section of the report through writeLayout and the layout strings below.
 * writeSoilEcho prints the banner, the depth of the excavation surface, one line per layer naming
 * its model, and then the unit-weight and strength profiles. writeCurveDataHeading is a separate
 * call that prints the p-y modification table, when there is one, and the heading for the curve
 * tables. Every depth printed here first has the soil input's H added and is then passed through
 * reportedDepth with the run's unit code. Both functions only read the run state and write to the
 * report file.
 */
#include "pycurves/soil_echo.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "output/layout.h"
#include "pycurves/curve_generation_constants.h"

namespace keldan {
namespace {

constexpr char kBanner[] =
    "(/, /, 6X, '**************************************************', /, "
    "6X, '*         SOIL LAYERS AND STRENGTH DATA          *', /, "
    "6X, '**************************************************', /)";
constexpr char kExcavationSurface[] = "(/, 6X, 'X AT THE SURFACE OF EXCAVATION SIDE     = ', F10.2, A3)";
// The count has a single column: ten layers print as an asterisk.
constexpr char kLayerCount[] = "(/, 6X, I1, ' LAYER(S) OF SOIL')";
constexpr char kLayerLine[] = "(/, 6X, 'LAYER', I3, 3X, A)";
constexpr char kCyclicLine[] = "(17X, 'CYCLIC MODEL')";
constexpr char kWeightTitle[] =
    "(/, /, 6X, 'DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH', /, 6X, I2, ' POINTS')";
constexpr char kWeightColumns[] = "(/, 15X, 'X,', A3, 8X, 'WEIGHT,', A4, A1, A2, A2, A1)";
constexpr char kWeightRow[] = "(5X, F15.4, 1P, E15.4)";
constexpr char kStrengthTitle[] =
    "(/, /, 6X, 'DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH', /, 6X, I2, ' POINTS')";
constexpr char kStrengthColumns[] =
    "(/, 10X, 'X,', A3, 6X, 'S,', A4, A1, A2, A2, A1, 2X, 'PHI,DEGREE ', 9X, 'E50', 4X, 'KPY,', A4, A1, "
    "A2, A2, A1)";
constexpr char kStrengthRow[] = "(F15.2, 1P, E13.4, 0P, F13.3, 1P, E15.4, 1P, E13.4)";
// An E50 that is not given shows dashes in its column.
constexpr char kStrengthRowNoE50[] = "(F15.2, 1P, E13.4, 0P, F13.3, A15, 1P, E13.4)";
constexpr char kReductionTitle[] =
    "(/, /, 6X, 'REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS', /, "
    "'      DEPTH     P-FACTOR     Y-FACTOR        ')";
constexpr char kReductionRow[] = "(12X, F7.2, 4X, F6.2, 6X, F6.2)";
constexpr char kCurveDataTitle[] = "(/, /, 6X, 'P-Y CURVES DATA')";

// Indexed by modelCode(type) - 1, so the order must follow type codes 1 to 7.
constexpr std::string_view kSoilNames[] = {
    "THE SOIL IS A SOFT CLAY",
    "THE SOIL IS A STIFF CLAY WITH FREE WATER",
    "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER",
    "THE SOIL IS A SAND",
    "THE SOIL IS A SILT",
    "THE LAYER IS ROCK",
    "THE LAYER IS WEAK ROCK",
};

// An unknown type code is made as soft clay, and the echo names that model
// for it. "CYCLIC MODEL" follows the type code itself: codes below 6 (0 and
// negative ones too) under cyclic loading, not codes above 7.
int modelCode(int type) { return type >= 1 && type <= 7 ? type : 1; }

// Prints the layer count, then one line per layer from 1 to K, each followed by the cyclic note
// when it applies.
void writeLayers(RunState& state) {
  const CurveGenerationState& gen = state.CurveGeneration;
  const bool cyclic = state.Input.Soil.LoadingCode == 0;
  writeLayout(state.Files.Report, kLayerCount, {gen.K});
  for (int k = 1; k <= gen.K; ++k) {
    const int type = gen.Layers[static_cast<std::size_t>(k - 1)].Type;
    // modelCode maps any code outside 1..7 to 1, so this index always stays within the seven
    // names.
    writeLayout(state.Files.Report, kLayerLine, {k, kSoilNames[static_cast<std::size_t>(modelCode(type) - 1)]});
    if (type < 6 && cyclic) writeLayout(state.Files.Report, kCyclicLine);
  }
}

void writeWeightProfile(RunState& state) {
  const CurveGenerationState& gen = state.CurveGeneration;
  const UnitLabels& labels = state.Labels;
  const int unitCode = state.Input.Control.UnitCode;
  const double H = state.Input.Soil.H;
  OutputUnit& report = state.Files.Report;
  writeLayout(report, kWeightTitle, {gen.WeightPointCount});
  writeLayout(report, kWeightColumns,
              {labels.LabelLongLen8, labels.LabelForce4, labels.LabelSlash, labels.LabelLen2, labels.LabelPower,
               labels.LabelCube});
  for (int i = 0; i < gen.WeightPointCount; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    // WeightX and WeightW are read in step, so both need WeightPointCount entries.
    writeLayout(report, kWeightRow, {reportedDepth(gen.WeightX[at] + H, unitCode), gen.WeightW[at]});
  }
}

void writeStrengthProfile(RunState& state) {
  const CurveGenerationState& gen = state.CurveGeneration;
  const UnitLabels& labels = state.Labels;
  const int unitCode = state.Input.Control.UnitCode;
  const double H = state.Input.Soil.H;
  OutputUnit& report = state.Files.Report;
  writeLayout(report, kStrengthTitle, {gen.StrengthPointCount});
  writeLayout(report, kStrengthColumns,
              {labels.LabelLongLen8, labels.LabelForce4, labels.LabelSlash, labels.LabelLen2, labels.LabelPower,
               labels.LabelSquare, labels.LabelForce4, labels.LabelSlash, labels.LabelLen2, labels.LabelPower,
               labels.LabelCube});
  for (int i = 0; i < gen.StrengthPointCount; ++i) {
    const StrengthPoint& point = gen.Strength[static_cast<std::size_t>(i)];
    const double depth = reportedDepth(point.X + H, unitCode);
    // PHI is held in radians and printed in degrees; for example, 0.5236 prints as about 30.000.
    const double degrees = point.PHI * 180.0 / kEnginePi;
    // An E50 at or below the length tolerance, including zero or negative values, counts as not
    // given and takes the dash layout. Both layouts keep the same column count.
    if (point.E50 <= kCurveLengthTolerance) {
      writeLayout(report, kStrengthRowNoE50, {depth, point.S, degrees, "-----", point.KPY});
    } else {
      writeLayout(report, kStrengthRow, {depth, point.S, degrees, point.E50, point.KPY});
    }
  }
}

}  // namespace

// The banner and excavation line come first, followed by the layers, then weights, then strengths.
// The two profile tables print even when their point counts are zero, with only the title and
// column line.
void writeSoilEcho(RunState& state) {
  const int unitCode = state.Input.Control.UnitCode;
  const CurveGenerationState& gen = state.CurveGeneration;
  // Without a layer below the excavation level the surface is the excavation
  // level itself.
  const double top = gen.KeptLayerCount > 0 ? gen.Layers[0].Top : 0.0;
  writeLayout(state.Files.Report, kBanner);
  writeLayout(state.Files.Report, kExcavationSurface,
              {reportedDepth(top + state.Input.Soil.H, unitCode), state.Labels.LabelLongLen8});
  writeLayers(state);
  writeWeightProfile(state);
  writeStrengthProfile(state);
}

void writeCurveDataHeading(RunState& state) {
  // Caps the rows at kMaxPyModificationRows, so a larger NPYMOD cannot read past the table. A
  // count of zero or below skips the table, but the curve heading below still prints.
  const int rows = std::min(state.Input.Control.NPYMOD, kMaxPyModificationRows);
  OutputUnit& report = state.Files.Report;
  if (rows > 0) {
    writeLayout(report, kReductionTitle);
    for (int i = 0; i < rows; ++i) {
      const PyModificationRow& row = state.Input.Soil.PyModification[static_cast<std::size_t>(i)];
      writeLayout(report, kReductionRow, {row.Depth, row.PFactor, row.YFactor});
    }
  }
  writeLayout(report, kCurveDataTitle);
}

}  // namespace keldan
