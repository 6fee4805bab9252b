#include "input/pressure_curve_tables.h"

#include <algorithm>

#include "input/row_forms.h"
#include "output/layout.h"
#include "output/plot_soil_blocks.h"
#include "base/input_stops.h"
#include "base/stations.h"
#include "wall/range_rule.h"

namespace keldan {
namespace {

constexpr const char* kSpecifiedPressureHeading =
    "(/, /, 6X, '**************************************************', /, "
    "6X, '*        SPECIFIED ACTIVE EARTH PRESSURE         *', /, "
    "6X, '**************************************************', /, /, /, /, "
    "8X, ' DEPTH         ACTIVE EARTH PRESSURE', /, "
    "8X, 1X, A3, 17X, A4, A1, A2, /, "
    "8X, '--------       ------------------------')";
constexpr const char* kPressurePointRow = "(6X, 1P, E10.3, 10X, 1P, E10.3)";

constexpr const char* kUserCurvesTitle =
    "(/, /, 6X, '**************************************************', /, "
    "6X, '*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *', /, "
    "6X, '**************************************************', /)";
constexpr const char* kCurveRowHeading =
    "(/, /, '     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER', '      POINTS     ')";
// Row forms of a curve: a lone curve (full), one that follows a curve below
// the excavation (end), and the first curve below the excavation (start).
constexpr const char* kCurveRowFull = "(5X, I4, I4, I3, 5X, E14.3, E14.3, 8X, I4)";
constexpr const char* kCurveRowEnd = "(9X, I4, I3, 5X, 1P, E14.3, E14.3, 10X, I3)";
constexpr const char* kCurveRowStart = "(5X, I4, 4X, I3, 5X, 1P, E14.3, E14.3, 10X, I3)";
constexpr const char* kCurvePointHeading =
    "(/, 18X, '    Y    ', 12X, '   P    ', /, "
    "18X, 2X, A3, 16X, A4, A1, A2, /, "
    "18X, '---------', 12X, '--------')";
constexpr const char* kCurvePointRow = "(17X, 1P, E10.3, 10X, 1P, E10.3)";

// Every column but depth and pressure belongs to a generated diagram; a
// specified diagram starts them from zero so that nothing of an earlier
// problem reaches its plot rows.
void clearGeneratedColumns(PressureRecord& record) {
  for (int column = kPAT; column < kPressureColumns; ++column) {
    if (column != kPAW) record[static_cast<std::size_t>(column)] = 0.0;
  }
}

// How a user curve is read and shown.
enum class CurvePath {
  Alone,            // the curves are the whole curve table; side flag from the station
  BeforeGenerated,  // generated curves follow; the flag is set on read-back
};

struct CurveHeader {
  int32_t station = 0;
  int32_t points = 0;  // as read (the echo shows it)
  double pMultiplier = 1.0;
  double yMultiplier = 1.0;
};

CurveHeader readCurveHeader(RunState& state, std::size_t k) {
  FreeFormatReader& in = state.Files.Input;
  CurveState& curves = state.Curves;
  CurveHeader header{curves.UserStation[k], curves.Curves[k].PointCount, 1.0, 1.0};
  in.beginRecord();
  in.readInteger(header.station, "curve station");
  in.readInteger(header.points, "number of curve points");
  // Empty multipliers keep those of the curve before (1.0 for the first).
  in.readReal(curves.DefaultPMultiplier, "p-multiplier");
  in.readReal(curves.DefaultYMultiplier, "y-multiplier");
  in.endRecord();
  header.pMultiplier = curves.DefaultPMultiplier;
  header.yMultiplier = curves.DefaultYMultiplier;
  return header;
}

int sideFlagOf(const RunState& state, int station) {
  const GeometryControls& geometry = state.Input.Geometry;
  return station * geometry.IncrementLength >= geometry.ExcavationDepth ? 1 : 0;
}

void writeCurveRow(RunState& state, const CurveHeader& header, int flag, int previousFlag,
                   CurvePath path) {
  OutputUnit& report = state.Files.Report;
  writeLayout(report, kCurveRowHeading);
  // The side flag plays the part of a continuation code shown as code - 1.
  const RowForm form = path == CurvePath::BeforeGenerated
                           ? RowForm::Continuation
                           : rowFormOf(flag + 1, previousFlag + 1);
  if (form == RowForm::Start) {
    writeLayout(report, kCurveRowStart,
                {header.station, flag, header.pMultiplier, header.yMultiplier, header.points});
  } else if (form == RowForm::Continuation) {
    writeLayout(report, kCurveRowEnd,
                {header.station, flag, header.pMultiplier, header.yMultiplier, header.points});
  } else {
    writeLayout(report, kCurveRowFull,
                {header.station, header.station, flag, header.pMultiplier, header.yMultiplier,
                 header.points});
  }
  const UnitLabels& labels = state.Labels;
  writeLayout(report, kCurvePointHeading,
              {labels.LabelLen3, labels.LabelForce4, labels.LabelSlash, labels.LabelLen2});
}

// Points are kept with their multipliers applied, per unit length; the curves
// are turned into resistance per station when they join the wall model. A
// negative point count reads no points (the echo still shows it as read).
void readCurvePoints(RunState& state, std::size_t k, const CurveHeader& header, bool toPlot) {
  FreeFormatReader& in = state.Files.Input;
  PyCurve& curve = state.Curves.Curves[k];
  curve.PointCount = std::max(header.points, 0);
  for (std::size_t j = 0; j < static_cast<std::size_t>(curve.PointCount); ++j) {
    double y = curve.Y[j];
    double p = curve.P[j];
    in.beginRecord();
    in.readReal(y, "curve deflection");
    in.readReal(p, "curve resistance");
    in.endRecord();
    curve.Y[j] = y * header.yMultiplier;
    curve.P[j] = p * header.pMultiplier;
    writeLayout(state.Files.Report, kCurvePointRow, {curve.Y[j], curve.P[j]});
    if (toPlot) writeCurveBlockPoint(state.Files.Plot, curve.Y[j], curve.P[j]);
  }
}

// The curve table holds kMaxCurves curves of kMaxCurvePoints points; larger
// counts are refused with the storage message rather than clipped. The
// curves follow the preset curves of earth-pressure option 4, if any.
void readUserCurves(RunState& state, CurvePath path) {
  const int count = state.Input.Control.UserPyCurveCount;
  const int first = state.Curves.PresetCurveCount;
  writeLayout(state.Files.Report, kUserCurvesTitle);
  if (count > kMaxCurves - first) stopTooMuchData(state.Files.Report);
  const bool toPlot = path == CurvePath::Alone;
  if (toPlot) writeCurveBlockHeader(state.Files.Plot, state.Input.Control.UnitCode, count);
  CurveState& curves = state.Curves;
  int previousFlag = 0;
  for (auto k = static_cast<std::size_t>(first); k < static_cast<std::size_t>(first + count); ++k) {
    const CurveHeader header = readCurveHeader(state, k);
    if (!isStationOfAnyModel(header.station)) stopStationOutsideModel(state.Files.Report);
    if (header.points > kMaxCurvePoints) stopTooMuchData(state.Files.Report);
    const int flag =
        path == CurvePath::Alone ? sideFlagOf(state, header.station) : curves.Curves[k].Continued;
    curves.UserStation[k] = header.station;
    curves.UserPMultiplier[k] = header.pMultiplier;
    curves.UserYMultiplier[k] = header.yMultiplier;
    curves.UserSideFlag[k] = flag;
    writeCurveRow(state, header, flag, previousFlag, path);
    if (toPlot) writeCurveBlockCurve(state.Files.Plot, header.station, header.points);  // as read, negative too
    readCurvePoints(state, k, header, toPlot);
    previousFlag = flag;
  }
  curves.UserCurveCount = first + count;
}

}  // namespace

void readSpecifiedPressure(RunState& state) {
  const UnitLabels& labels = state.Labels;
  writeLayout(state.Files.Report, kSpecifiedPressureHeading,
              {labels.LabelLen3, labels.LabelForce4, labels.LabelSlash, labels.LabelLen2});
  FreeFormatReader& in = state.Files.Input;
  PressureProfile& pressure = state.Pressure;
  int32_t count = pressure.RowCount;
  in.beginRecord();
  in.readInteger(count, "number of pressure points");
  in.endRecord();
  if (count > kMaxPressurePoints) stopTooMuchData(state.Files.Report);
  // A count of zero or below gives an empty diagram: no point is read and
  // no station is loaded.
  pressure.RowCount = std::max(count, 0);
  pressure.RowsWritten = std::max(pressure.RowsWritten, pressure.RowCount);
  for (std::size_t i = 0; i < static_cast<std::size_t>(pressure.RowCount); ++i) {
    PressureRecord& record = pressure.Rows[i];
    in.beginRecord();
    in.readReal(record[kZ], "depth");
    in.readReal(record[kPAW], "active earth pressure");
    in.endRecord();
    clearGeneratedColumns(record);
    writeLayout(state.Files.Report, kPressurePointRow, {record[kZ], record[kPAW]});
  }
}

void readUserPyCurves(RunState& state) {
  const ControlParameters& control = state.Input.Control;
  const bool generated = control.PyCurveCode == 2;
  if (generated && control.EarthPressureCode == 4) return;  // the preset curves stand in
  state.Curves.UserCurveCount = state.Curves.PresetCurveCount;
  if (control.UserPyCurveCount <= 0) return;
  if (control.PyCurveCode < 2) readUserCurves(state, CurvePath::Alone);
  if (generated) readUserCurves(state, CurvePath::BeforeGenerated);
}

}  // namespace keldan
