/*
 * Writes the report's echo of the wall, water, surcharge and split soil data, then refuses a
 * profile the later steps cannot use. Each block is a layout string whose descriptors take the
 * listed values in order, so every value list must match its format one for one. The surcharge
 * echo also loads each listed point, line or strip load into the current surcharge of the
 * generation state and zeroes the other two magnitudes. The stops are checked only after all three
 * blocks are written.
 */
#include "pressure/information_echo.h"

#include <algorithm>
#include <vector>

#include "base/run_events.h"
#include "output/layout.h"
#include "pressure/generation_constants.h"
#include "pressure/pressure_layers.h"

namespace keldan {
namespace {

// Layouts use Fortran edit descriptors: nX skips columns, / starts a line, 1P scales the E output,
// and A, I, F, E and L each take the next value in turn.
constexpr char kWallHeading[] =
    "(/, /, /, 6X, '**************************************************', /, 6X, '*                WALL "
    "INFORMATION                *', /, 6X, '**************************************************', /)";
// Nine numbers: the free height, the two widths, the two water depths, the unit weight of water,
// the two slopes and the active-pressure modification; each number's unit label pieces follow it.
constexpr char kWallLines[] =
    "(/, 6X, 'FREE HEIGHT OF WALL                    = ', 1P, E10.3, A3, /, 6X, 'WIDTH FOR EARTH "
    "PRESSURE, WA           = ', 1P, E10.3, A3, /, 6X, 'WIDTH FOR SOIL RESISTANCE, WP          = ', 1P, "
    "E10.3, A3, /, 6X, 'DEPTH TO THE WATER TABLE AT BACKFILL   = ', 1P, E10.3, A3, /, 6X, 'DEPTH TO THE "
    "WATER TABLE AT EXCAVATION = ', 1P, E10.3, A3, /, 6X, 'UNIT WEIGHT OF WATER                   = ', "
    "1P, E10.3, A4, A1, A2, A2, A1, /, 6X, 'SLOPE OF THE BACKFILL (deg.)           = ', 1P, E10.3, /, 6X, "
    "'SLOPE OF THE EXCAVATION GROUND (deg.)  = ', 1P, E10.3, /, 6X, 'MODIFICATION FOR ACTIVE EARTH "
    "PRESSURE = ', 1P, E10.3, /)";
constexpr char kSurchargeHeading[] =
    "(/, /, 6X, '**************************************************', /, 6X, '*              SURCHARGE "
    "INFORMATION             *', /, 6X, '**************************************************', /)";
// The five label pieces after the value form the unit of the uniform pressure.
constexpr char kUniformPressure[] = "(/, 6X, 'UNIFORM SURFACE PRESSURE     =', 1P, E10.3, A4, A1, A2, A2, A1)";
// The three load blocks differ in the unit after the magnitude: the point load takes one label
// piece, the line load three and the strip load five. Only the strip block has a width line.
constexpr char kPointLoadBlock[] =
    "(/, 6X, 'SURCHARGE LOADING NO.        = ', I10, /, 6X, 'POINT LOAD                   = ', E10.3, "
    "A4, /, 6X, 'HORIZONTAL DISTANCE BETWEEN  = ', E10.3, A3, /, 6X, 'THE WALL AND SURCHARGE         ', /, "
    "6X, 'VERTICAL DISTANCE BETWEEN    = ', E10.3, A3, /, 6X, 'THE WALL AND SURCHARGE         ', /, 6X, "
    "'FACTOR FOR SURCHARGE LOAD    = ', E10.3, /)";
constexpr char kLineLoadBlock[] =
    "(/, 6X, 'SURCHARGE LOADING NO.        = ', I10, /, 6X, 'LINE LOAD                    = ', E10.3, "
    "A4, A1, A2, /, 6X, 'HORIZONTAL DISTANCE BETWEEN  = ', E10.3, A3, /, 6X, 'THE WALL AND SURCHARGE     "
    "    ', /, 6X, 'VERTICAL DISTANCE BETWEEN    = ', E10.3, A3, /, 6X, 'THE WALL AND SURCHARGE         ', "
    "/, 6X, 'FACTOR FOR SURCHARGE LOAD    = ', E10.3, /)";
constexpr char kStripLoadBlock[] =
    "(/, 6X, 'SURCHARGE LOADING NO.        = ', I10, /, 6X, 'STRIP LOAD                   = ', E10.3, "
    "A4, A1, A2, A2, A1, /, 6X, 'WIDTH OF THE STRIP LOAD      = ', E10.3, A3, /, 6X, 'HORIZONTAL DISTANCE "
    "BETWEEN  = ', E10.3, A3, /, 6X, 'WALL AND MIDDLE OF STRIP WIDTH          ', /, 6X, 'VERTICAL "
    "DISTANCE BETWEEN    = ', E10.3, A3, /, 6X, 'THE WALL AND SURCHARGE         ', /, 6X, 'FACTOR FOR "
    "SURCHARGE LOAD    = ', E10.3, /)";
constexpr char kSoilHeading[] =
    "(/, /, 6X, '**************************************************', /, 6X, '*                SOIL "
    "INFORMATION                *', /, 6X, '**************************************************', /)";
constexpr char kSoilColumnsEnglish[] =
    "(/, 7X, '         TOTAL   COHESION/       TOTAL UNIT', /, 7X, 'LAYER  THICKNESS STRENGTH    PHI   "
    "WEIGHT   DRAINED  ZTOP', /, 7X, 'NO.', 6X, 'FT', 8X, 'PSI', 7X, 'DEG', 5X, 'PCI', 5X, 'T OR F', 3X, "
    "'FT')";
constexpr char kSoilColumnsSi[] =
    "(/, 7X, '         TOTAL   COHESION/       TOTAL UNIT', /, 7X, 'LAYER  THICKNESS STRENGTH    PHI   "
    "WEIGHT   DRAINED  ZTOP', /, 7X, 'NO.', 6X, ' M', 8X, 'kPa', 7X, 'DEG', 3X, 'kN/M^3', 4X, 'T OR F', "
    "3X, ' M')";
// One row per layer: number, thickness, cohesion or strength, friction angle, unit weight, drained
// flag as T or F, and top depth.
constexpr char kSoilRows[] = "(7X, I3, F9.1, F10.1, F10.1, F9.3, 5X, L1, F10.2)";

// Type codes of a listed surcharge; the echo skips any other code.
enum SurchargeType { kPointLoad = 1, kLineLoad = 2, kStripLoad = 3 };

void writeWallInformation(RunState& state) {
  const SoilTables& soil = state.Input.Soil;
  const PressureGenerationState& gen = state.PressureGeneration;
  const UnitLabels& labels = state.Labels;
  const int32_t unitCode = state.Input.Control.UnitCode;
  // English depths are shown in feet; the widths stay in inches.
  const std::string_view depthLabel = unitCode == 1 ? labels.LabelLongLen8 : labels.LabelLen3;
  writeLayout(state.Files.Report, kWallHeading);
  // Depths pass through reportedDepth with the unit code, while WA and WP are written as stored
  // under the three-character length label.
  writeLayout(state.Files.Report, kWallLines,
              {reportedDepth(gen.H, unitCode), depthLabel, soil.WA, labels.LabelLen3, soil.WP,
               labels.LabelLen3, reportedDepth(gen.DWB, unitCode), depthLabel,
               reportedDepth(gen.DWE, unitCode), depthLabel, gen.GAMW, labels.LabelForce4,
               labels.LabelSlash, labels.LabelLen2, labels.LabelPower, labels.LabelCube, soil.BETA,
               soil.BETAE, soil.FMOD});
}

// Makes this load the current surcharge: its magnitude and horizontal distance replace the old
// ones and the line and strip magnitudes drop to 0, so the layer resultants see a point load only.
// StripWidth keeps any earlier value, which the resultants read only when StripLoad is above its
// threshold. The vertical distance and factor are only printed.
void echoPointLoad(RunState& state, int number, const Surcharge& load) {
  CurrentSurcharge& current = state.PressureGeneration.Surcharge;
  current.PointLoad = load.Magnitude;
  current.X = load.HorizontalDistance;
  current.LineLoad = 0.0;
  current.StripLoad = 0.0;
  const UnitLabels& labels = state.Labels;
  writeLayout(state.Files.Report, kPointLoadBlock,
              {number, load.Magnitude, labels.LabelForce4, load.HorizontalDistance, labels.LabelLen3,
               load.VerticalDistance, labels.LabelLen3, load.Factor});
}

// Works like the point echo for a line load; the point and strip magnitudes drop to 0.
void echoLineLoad(RunState& state, int number, const Surcharge& load) {
  CurrentSurcharge& current = state.PressureGeneration.Surcharge;
  current.LineLoad = load.Magnitude;
  current.X = load.HorizontalDistance;
  current.PointLoad = 0.0;
  current.StripLoad = 0.0;
  const UnitLabels& labels = state.Labels;
  writeLayout(state.Files.Report, kLineLoadBlock,
              {number, load.Magnitude, labels.LabelForce4, labels.LabelSlash, labels.LabelLen2,
               load.HorizontalDistance, labels.LabelLen3, load.VerticalDistance, labels.LabelLen3,
               load.Factor});
}

// A strip load also sets StripWidth, the one current-surcharge field besides magnitude and
// distance that any echo stores.
void echoStripLoad(RunState& state, int number, const Surcharge& load) {
  CurrentSurcharge& current = state.PressureGeneration.Surcharge;
  current.StripLoad = load.Magnitude;
  current.X = load.HorizontalDistance;
  current.StripWidth = load.StripWidth;
  current.PointLoad = 0.0;
  current.LineLoad = 0.0;
  const UnitLabels& labels = state.Labels;
  writeLayout(state.Files.Report, kStripLoadBlock,
              {number, load.Magnitude, labels.LabelForce4, labels.LabelSlash, labels.LabelLen2,
               labels.LabelPower, labels.LabelSquare, load.StripWidth, labels.LabelLen3,
               load.HorizontalDistance, labels.LabelLen3, load.VerticalDistance, labels.LabelLen3,
               load.Factor});
}

// A listed load of another type code prints nothing and leaves the current
// surcharge as it was.
void writeSurchargeInformation(RunState& state) {
  const SoilTables& soil = state.Input.Soil;
  const UnitLabels& labels = state.Labels;
  writeLayout(state.Files.Report, kSurchargeHeading);
  writeLayout(state.Files.Report, kUniformPressure,
              {state.PressureGeneration.QUNI, labels.LabelForce4, labels.LabelSlash, labels.LabelLen2,
               labels.LabelPower, labels.LabelSquare});
  // Clamping to kMaxSurcharges keeps the loop inside the surcharge table when NSUR is larger; an
  // NSUR of 0 or less writes only the uniform pressure.
  const int count = std::min(soil.NSUR, kMaxSurcharges);
  for (int i = 1; i <= count; ++i) {
    // The printed load number i is 1-based, while the table is 0-based.
    const Surcharge& load = soil.Surcharges[static_cast<std::size_t>(i - 1)];
    switch (load.Type) {
      case kPointLoad: echoPointLoad(state, i, load); break;
      case kLineLoad: echoLineLoad(state, i, load); break;
      case kStripLoad: echoStripLoad(state, i, load); break;
      default: break;
    }
  }
}

// All rows form one statement: a profile without layers still writes the
// row layout's leading blanks once.
void writeSoilRows(RunState& state) {
  const PressureGenerationState& gen = state.PressureGeneration;
  const int32_t unitCode = state.Input.Control.UnitCode;
  std::vector<LayoutValue> values;
  // Seven values per layer, one for each value descriptor of kSoilRows, so the layout reuses the
  // row format once per layer.
  values.reserve(static_cast<std::size_t>(7 * gen.NLAYER));
  for (int index = 1; index <= gen.NLAYER; ++index) {
    const PressureLayer& layer = pressureLayer(gen, index);
    // DRAINED is wrapped as a logical so that the L1 descriptor prints it as T or F.
    values.insert(values.end(), {index, reportedDepth(layer.THK, unitCode), layer.COH, layer.PHI,
                                 layer.GAM, LayoutValue::logical(layer.DRAINED),
                                 reportedDepth(layer.ZTOP, unitCode)});
  }
  writeLayout(state.Files.Report, kSoilRows, values);
}

void writeSoilInformation(RunState& state) {
  writeLayout(state.Files.Report, kSoilHeading);
  const int32_t unitCode = state.Input.Control.UnitCode;
  // A unit code other than 1 or 2 prints the heading with no columns or rows.
  if (unitCode != 1 && unitCode != 2) return;
  writeLayout(state.Files.Report, unitCode == 1 ? kSoilColumnsEnglish : kSoilColumnsSi);
  writeSoilRows(state);
}

}  // namespace

// All three echo blocks are written before either stop, so the report shows the data that caused
// it; when both conditions hold, GeneratorStop{1} is the one thrown.
void OUTPT(RunState& state) {
  writeWallInformation(state);
  writeSurchargeInformation(state);
  writeSoilInformation(state);
  const PressureGenerationState& gen = state.PressureGeneration;
  if (gen.LEXC < 1) throw GeneratorStop{1};
  if (gen.Overflow) throw GeneratorStop{2};
}

}  // namespace keldan
