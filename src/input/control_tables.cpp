#include "input/control_tables.h"

#include <cmath>

#include "base/constants.h"
#include "keldan/capacities.h"
#include "output/layout.h"
#include "base/input_stops.h"
#include "base/run_events.h"

namespace keldan {
namespace {

constexpr int kEnglishUnits = 1;

void writeControlCounts(OutputUnit& report, const ControlParameters& control) {
  const int generatesPressure = control.EarthPressureCode >= 2 ? 1 : 0;
  const int generatesCurves = control.PyCurveCode == 2 ? 1 : 0;
  writeLayout(report, "(6X, 'NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = ', I2)",
              {control.SpecPointCount});
  writeLayout(report, "(6X, 'NO OF WALL SECTIONS                                = ', I2)",
              {control.WallSectionCount});
  writeLayout(report, "(6X, 'NO OF CROSS SECTIONS                               = ', I2)",
              {control.CrossSectionCount});
  writeLayout(report, "(6X, 'GENERATE EARTH PRESSURE INTERNALLY                 = ', I2)",
              {generatesPressure});
  writeLayout(report, "(6X, 'GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ', I2)",
              {generatesCurves});
  writeLayout(report, "(6X, 'NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES = ', I2)",
              {control.NPYMOD});
  writeLayout(report, "(6X, 'NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ', I2)",
              {control.UserPyCurveCount});
  writeLayout(report, "(6X, 'NO OF TIE BACKS                                    = ', I2)",
              {control.TieBackCount});
}

void writeHingeNote(OutputUnit& report, const ControlParameters& control) {
  if (control.TieBackCount < 1) {
    writeLayout(report, "()");
  } else if (control.HingeOption == 1) {
    writeLayout(report,
                "(6X, 'CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL', /, "
                "6X, 'AT TIE BACK LOCATIONS EXCEPT TOP ONE', /)");
  }
}

void readGeometryValues(FreeFormatReader& input, GeometryControls& geometry) {
  input.beginRecord();
  input.readInteger(geometry.IncrementCount, "IncrementCount");
  input.readReal(geometry.IncrementLength, "IncrementLength");
  input.readReal(geometry.MaxDeflection, "MaxDeflection");
  input.readReal(geometry.ClosureTolerance, "ClosureTolerance");
  input.readReal(geometry.ExcavationDepth, "ExcavationDepth");
  input.readReal(geometry.WallWidth, "WallWidth");
  input.readReal(geometry.WallHeight, "WallHeight");
  input.readInteger(geometry.MaxIterations, "MaxIterations");
  input.readInteger(geometry.Unused9, "geometry value 9");
  input.readInteger(geometry.Unused10, "geometry value 10");
  input.endRecord();
}

void formModelLength(GeometryControls& geometry) {
  geometry.ModelLength = geometry.IncrementCount * geometry.IncrementLength;
}

void writeGeometryEcho(RunState& state) {
  OutputUnit& report = state.Files.Report;
  const GeometryControls& geometry = state.Input.Geometry;
  const UnitLabels& labels = state.Labels;
  if (state.Input.Control.UnitCode == kEnglishUnits) {
    writeLayout(report, "(/, 6X, 'HEIGHT OF WALL                                     = ', F10.3, A3)",
                {geometry.WallHeight / kInchesPerFoot, labels.LabelLongLen8});
  } else {
    writeLayout(report, "(/, 6X, 'HEIGHT OF WALL                                     = ', F10.3, A3)",
                {geometry.WallHeight, labels.LabelLen3});
  }
  writeLayout(report, "(6X, 'NUMBER OF INCREMENTS                               = ', I10)",
              {geometry.IncrementCount});
  writeLayout(report, "(6X, 'INCREMENT LENGTH                                   = ', F10.3, A3)",
              {geometry.IncrementLength, labels.LabelLen3});
}

// Every depth becomes a station by dividing by the increment length, and
// every resistance per length is turned into a force per station with it: a
// length of zero or below (or one that is not a finite number, which the
// reader never gives but an echo must never show) leaves no wall model. So
// does a length whose cube, which multiplies every load and spring of the
// difference equations, is beyond the range of a double (about 5.6E102). It
// is refused right after its echo, with the value as read.
void requireUsableIncrementLength(RunState& state) {
  const double h = state.Input.Geometry.IncrementLength;
  if (std::isfinite(h) && h > 0.0 && std::isfinite(h * h * h)) return;
  if (std::isfinite(h) && !(h > 0.0)) {
    writeLayout(state.Files.Report,
                "(/, /, '     ERROR STOP -- INCREMENT LENGTH MUST BE GREATER THAN ZERO, NOT ', 1P, E10.3)", {h});
  } else if (std::isfinite(h)) {
    writeLayout(state.Files.Report,
                "(/, /, '     ERROR STOP -- INCREMENT LENGTH IS TOO LARGE FOR THE WALL MODEL, NOT ', 1P, E10.3)", {h});
  } else {
    writeLayout(state.Files.Report, "(/, /, '     ERROR STOP -- INCREMENT LENGTH IS NOT A FINITE NUMBER')");
  }
  throw RunEndsEarly{};
}

// The wall width b scales every tie-back between one anchor spacing and the
// modelled width (spring and load by b/s, the anchor force back by s/b). It
// matters only when the control line counts tie-backs, so other problems keep
// any width. With tie-backs a width of zero or below is refused once the
// geometry line has passed its own checks, also in a problem without wall
// tables: its tie-back results still divide by the width.
void requireUsableWallWidth(RunState& state) {
  const ControlParameters& control = state.Input.Control;
  const double b = state.Input.Geometry.WallWidth;
  if (control.TieBackCount < 1 || b > 0.0) return;
  stopWallWidthNotAboveZero(state.Files.Report, b);
}

void writeIterationControls(RunState& state) {
  OutputUnit& report = state.Files.Report;
  const GeometryControls& geometry = state.Input.Geometry;
  const std::string_view len3 = state.Labels.LabelLen3;
  writeLayout(report, "(6X, 'MAXIMUM ALLOWABLE DEFLECTION                       = ', F10.3, A3)",
              {geometry.MaxDeflection, len3});
  writeLayout(report, "(6X, 'DEFLECTION CLOSURE TOLERANCE                       = ', 1P, E10.3, A3)",
              {geometry.ClosureTolerance, len3});
  writeLayout(report, "(6X, 'MAXIMUM NUMBER OF ITERATIONS                       = ', I10)",
              {geometry.MaxIterations});
}

void writeSpecifiedPointHeading(RunState& state) {
  OutputUnit& report = state.Files.Report;
  writeLayout(report,
              "(/, /, 6X, '**************************************************', /, "
              "6X, '*        SPECIFIED DEFLECTIONS AND SLOPES        *', /, "
              "6X, '**************************************************', /)");
  writeLayout(report, "(5X, '     STA      CASE       DEFLECTION        SLOPE')");
  writeLayout(report, "(5X, 28X, A2, 14X, 'RAD')", {state.Labels.LabelLongLen8B});
}

void readSpecifiedPoint(FreeFormatReader& input, SpecifiedPoint& point) {
  input.beginRecord();
  input.readInteger(point.CaseCode, "CaseCode");
  input.readInteger(point.Station, "Station");
  input.readReal(point.Deflection, "Deflection");
  input.readReal(point.Slope, "Slope");
  input.endRecord();
}

void writeSpecifiedPointRow(OutputUnit& report, const SpecifiedPoint& point) {
  if (point.CaseCode < 2) {
    writeLayout(report, "(10X, I3, 7X, I2, 8X, E10.3, 9X, 'NONE')",
                {point.Station, point.CaseCode, point.Deflection});
  } else if (point.CaseCode == 2) {
    writeLayout(report, "(10X, I3, 7X, I2, 11X, 'NONE', 8X, E10.3)",
                {point.Station, point.CaseCode, point.Slope});
  } else {
    writeLayout(report, "(10X, I3, 7X, I2, 3X, 5X, E10.3, 5X, E10.3)",
                {point.Station, point.CaseCode, point.Deflection, point.Slope});
  }
}

// The first station may be the fictitious station -1; later ones may repeat
// the station before them but not go back up the wall.
void checkStationOrder(RunState& state, int index) {
  const auto& points = state.Input.SpecPoints.Points;
  const int lowest = index == 0 ? -1 : points[index - 1].Station;
  if (points[index].Station >= lowest) return;
  stopStationsNotInOrder(state.Files.Report);
}

}  // namespace

void readControlLine(RunState& state) {
  FreeFormatReader& input = state.Files.Input;
  ControlParameters& control = state.Input.Control;
  input.beginRecord();
  input.readInteger(control.UnitCode, "UnitCode");
  input.readInteger(control.SpecPointCount, "SpecPointCount");
  input.readInteger(control.WallSectionCount, "WallSectionCount");
  input.readInteger(control.CrossSectionCount, "CrossSectionCount");
  input.readInteger(control.NPYMOD, "NPYMOD");
  input.readInteger(control.EarthPressureCode, "EarthPressureCode");
  input.readInteger(control.PyCurveCode, "PyCurveCode");
  input.readInteger(control.UserPyCurveCount, "UserPyCurveCount");
  input.readInteger(control.StageCode, "StageCode");
  input.readInteger(control.NonlinearEiSetCount, "NonlinearEiSetCount");
  input.readInteger(control.TieBackCount, "TieBackCount");
  input.readInteger(control.HingeOption, "HingeOption");
  input.endRecord();
}

// The wall-section and cross-section tables hold 20 and 100 entries and the
// input has no check of its own for them: larger counts are refused with the
// storage message once the echo has shown the user the counts given, before
// any table is read.
void writeControlParameterEcho(RunState& state) {
  OutputUnit& report = state.Files.Report;
  const ControlParameters& control = state.Input.Control;
  writeLayout(report,
              "(/, /, 6X, '**************************************************', /, "
              "6X, '*        PROGRAM CONTROL PARAMETERS              *', /, "
              "6X, '**************************************************', /)");
  writeControlCounts(report, control);
  writeHingeNote(report, control);
  if (control.WallSectionCount > kMaxWallSections || control.CrossSectionCount > kMaxCrossSections) {
    stopTooMuchData(state.Files.Report);
  }
}

// The station tables hold 1 to kMaxIncrements increments. A count outside
// that range is refused with the storage message after the whole geometry
// echo (iteration controls included), so that the user sees what was read;
// no station array has been touched yet. A negative MaxIterations asks for
// the end of the run right after the height and increment lines and so
// comes first, before any value of the line is judged: nothing is computed
// from them. An unusable increment length is refused next, on its own echo
// line. A wall width that tie-backs cannot use is refused last, when
// everything else on the line has passed.
void readGeometryLine(RunState& state) {
  GeometryControls& geometry = state.Input.Geometry;
  readGeometryValues(state.Files.Input, geometry);
  formModelLength(geometry);
  writeGeometryEcho(state);
  if (geometry.MaxIterations < 0) throw RunEndsEarly{};
  requireUsableIncrementLength(state);
  if (geometry.MaxIterations > 0) writeIterationControls(state);
  if (geometry.IncrementCount < 1 || geometry.IncrementCount > kMaxIncrements) {
    stopTooMuchData(state.Files.Report);
  }
  requireUsableWallWidth(state);
}

// Also ends the run for a negative WallSectionCount: the wall tables follow
// table 4 in the file, so this is the last moment before the count decides
// what is read next, and nothing is written for it.
void readSpecifiedPoints(RunState& state) {
  const int count = state.Input.Control.SpecPointCount;
  if (count < 0) throw RunEndsEarly{};
  if (count == 0) {
    writeLayout(state.Files.Report, "(/, '                    ')");
  } else {
    writeSpecifiedPointHeading(state);
    if (count > kMaxSpecifiedPoints) stopTooMuchData(state.Files.Report);
    for (int i = 0; i < count; ++i) {
      SpecifiedPoint& point = state.Input.SpecPoints.Points[i];
      readSpecifiedPoint(state.Files.Input, point);
      checkStationOrder(state, i);
      writeSpecifiedPointRow(state.Files.Report, point);
    }
  }
  if (state.Input.Control.WallSectionCount < 0) throw RunEndsEarly{};
}

}  // namespace keldan
