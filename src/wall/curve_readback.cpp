#include "wall/curve_readback.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "base/input_stops.h"
#include "base/run_events.h"
#include "base/stations.h"
#include "output/free_form.h"
#include "output/layout.h"
#include "output/plot_soil_blocks.h"

namespace keldan {
namespace {

// A generated curve travels as two halves of 17 points, the excavation side
// first; joined, the two points at zero deflection become one.
constexpr int kFilePoints = 2 * kHalfCurvePoints;
constexpr int kJoinedPoints = 2 * kHalfCurvePoints - 1;

// How the plot curve block shows the curves that come back.
enum class PlotForm {
  GeneratedOnly,   // no curves of the user: per-curve record in fixed columns
  WithUserCurves,  // the user's curves, then the generated ones, all free form
  WithoutPreset,   // earth-pressure option 4: the preset curves are not drawn
};

PlotForm plotFormOf(const RunState& state) {
  if (state.Input.Control.EarthPressureCode == 4) return PlotForm::WithoutPreset;
  const CurveState& curves = state.Curves;
  if (curves.UserCurveCount - curves.PresetCurveCount > 0) return PlotForm::WithUserCurves;
  return PlotForm::GeneratedOnly;
}

void openHandoffFile(FreeFormatReader& in, const std::string& name) {
  errno = 0;
  if (in.open(name, name)) return;
  const std::string reason = errno != 0 ? std::strerror(errno) : "the file cannot be opened";
  throw FatalRunError{"cannot open the p-y hand-off file \"" + name + "\": " + reason};
}

// The generator writes the count and then exactly that many curves before it
// closes the file; nothing in the input can make the file end early or hold
// a record of another shape. Such a file is unreadable, like a bad record of
// the input: a fatal error naming the file and the line (the reader's own
// messages do the same for values that cannot be read and for an early end).
[[noreturn]] void failMalformed(const FreeFormatReader& in, const std::string& what) {
  throw FatalRunError{in.displayName() + ":" + std::to_string(in.lineNumber()) + ": " + what};
}

// The count shows on the console while the run goes on. The table holds
// kMaxCurves curves: a larger count is refused with the storage message
// before any curve is touched. A negative count ends the run as it stands,
// without a report line.
int readCurveCount(RunState& state, FreeFormatReader& in) {
  int32_t count = 0;
  in.beginRecord();
  in.readInteger(count, "number of curves");
  in.endRecord();
  writeFreeFormRecord(state.Files.Console, {count});
  if (count > kMaxCurves) stopTooMuchData(state.Files.Report);
  if (count < 0) throw RunEndsEarly{};
  return count;
}

struct FilePoint {
  double p = 0.0;
  double y = 0.0;
};

FilePoint readPointRecord(FreeFormatReader& in) {
  int32_t number = 0;
  FilePoint point;
  in.beginRecord();
  in.readInteger(number, "point number");
  in.readReal(point.p, "curve resistance");
  in.readReal(point.y, "curve deflection");
  in.endRecord();
  return point;
}

// A curve of the table travels through the file only to keep the file whole:
// its records are read (so that a damaged file is noticed) and dropped, and
// the curve keeps the points it has in the table.
void skipTableCurve(FreeFormatReader& in) {
  int32_t station = 0;
  int32_t points = 0;
  in.beginRecord();
  in.readInteger(station, "curve station");
  in.readInteger(points, "number of curve points");
  in.endRecord();
  for (int j = 0; j < points; ++j) readPointRecord(in);
}

void writeCurvePoints(OutputUnit& plot, const PyCurve& curve) {
  for (std::size_t j = 0; j < static_cast<std::size_t>(curve.PointCount); ++j) {
    writeCurveBlockPoint(plot, curve.Y[j], curve.P[j]);
  }
}

// Every curve that comes back is continued and stands on its own station;
// its resistance becomes a force per station.
void placeCurve(PyCurve& curve, int32_t station, double h) {
  for (std::size_t j = 0; j < static_cast<std::size_t>(curve.PointCount); ++j) curve.P[j] *= h;
  curve.StartStation = station;
  curve.EndStation = station;
  curve.Continued = 1;
}

// Curve k of the table (a user curve, or a preset curve of option 4). For a
// user curve the first value of its plot record, where a generated curve
// has its depth, is its station.
void attachTableCurve(RunState& state, std::size_t k, PlotForm form) {
  CurveState& curves = state.Curves;
  PyCurve& curve = curves.Curves[k];
  if (form == PlotForm::WithUserCurves) {
    writeCurveBlockCurve(state.Files.Plot, curves.UserStation[k], curve.PointCount);
    writeCurvePoints(state.Files.Plot, curve);
  }
  placeCurve(curve, curves.UserStation[k], state.Input.Geometry.IncrementLength);
}

// The backfill half (file points 18 .. 34) is mirrored to negative
// deflections and laid down from its far end, so that its y = 0 point is the
// curve's; the excavation half follows from its second point, its p turned
// to the resistance against a deflection towards the excavation. The
// mirrored zero is written as 0 - y, which gives +0 rather than -0.
void joinHalves(const std::array<FilePoint, kFilePoints>& file, PyCurve& curve) {
  for (std::size_t j = 0; j < static_cast<std::size_t>(kHalfCurvePoints); ++j) {
    const FilePoint& backfill = file[static_cast<std::size_t>(kFilePoints) - 1 - j];
    curve.Y[j] = 0.0 - backfill.y;
    curve.P[j] = backfill.p;
  }
  for (std::size_t j = static_cast<std::size_t>(kHalfCurvePoints);
       j < static_cast<std::size_t>(kJoinedPoints); ++j) {
    const FilePoint& excavation = file[j - static_cast<std::size_t>(kHalfCurvePoints) + 1];
    curve.Y[j] = excavation.y;
    curve.P[j] = 0.0 - excavation.p;
  }
  curve.PointCount = kJoinedPoints;
}

// Reads the curve's heading: its depth below the top of the wall. Every
// generated curve announces its 34 point records; another count means the
// file is not the generator's.
double readGeneratedHeading(FreeFormatReader& in) {
  double depth = 0.0;
  int32_t points = 0;
  in.beginRecord();
  in.readReal(depth, "curve depth");
  in.readInteger(points, "number of curve points");
  if (points != kFilePoints) {
    failMalformed(in, "expected " + std::to_string(kFilePoints) +
                          " points of a generated curve, found " + std::to_string(points));
  }
  in.endRecord();
  return depth;
}

void writeGeneratedHeading(OutputUnit& plot, double depth, PlotForm form) {
  if (form == PlotForm::GeneratedOnly) {
    writeGeneratedCurveHeading(plot, depth, kJoinedPoints);
  } else {
    writeCurveBlockDepth(plot, depth, kJoinedPoints);
  }
}

// A station beyond every wall model is refused as the stations of the input
// are; one below this wall's tip (the generator goes two increments deeper)
// still shapes the curves above it.
void readGeneratedCurve(RunState& state, FreeFormatReader& in, std::size_t k, PlotForm form) {
  const double h = state.Input.Geometry.IncrementLength;
  const double depth = readGeneratedHeading(in);
  const int32_t station = stationOfDepth(depth, h);
  if (!isStationOfAnyModel(station)) stopStationOutsideModel(state.Files.Report);
  std::array<FilePoint, kFilePoints> file{};
  for (FilePoint& point : file) point = readPointRecord(in);
  PyCurve& curve = state.Curves.Curves[k];
  joinHalves(file, curve);
  writeGeneratedHeading(state.Files.Plot, depth, form);
  writeCurvePoints(state.Files.Plot, curve);
  placeCurve(curve, station, h);
}

// Under option 4 the block counts the generated curves alone; a file that
// holds fewer curves than the table (no generator writes one) shows none.
int plottedCurveCount(const RunState& state, int count, PlotForm form) {
  if (form != PlotForm::WithoutPreset) return count;
  return std::max(count - state.Curves.PresetCurveCount, 0);
}

void readCurves(RunState& state, FreeFormatReader& in) {
  const int count = readCurveCount(state, in);
  state.Curves.CurveCount = 0;
  if (count == 0) {
    writeLayout(state.Files.Report, "(/, '                    ')");
    writeCurveBlockHeader(state.Files.Plot, state.Input.Control.UnitCode, 0);
    return;
  }
  const PlotForm form = plotFormOf(state);
  writeCurveBlockHeader(state.Files.Plot, state.Input.Control.UnitCode,
                        plottedCurveCount(state, count, form));
  const auto tableCurves = static_cast<std::size_t>(state.Curves.UserCurveCount);
  for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
    if (k < tableCurves) {
      skipTableCurve(in);
      attachTableCurve(state, k, form);
    } else {
      readGeneratedCurve(state, in, k, form);
    }
  }
  state.Curves.CurveCount = count;
}

}  // namespace

void readGeneratedCurves(RunState& state) {
  FreeFormatReader in;
  openHandoffFile(in, state.Run.Names.PyHandoffName);
  readCurves(state, in);
  in.close();
}

void attachCurvesWithoutGeneration(RunState& state) {
  const int count = state.Curves.UserCurveCount;
  writeCurveBlockHeader(state.Files.Plot, state.Input.Control.UnitCode, count);
  for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
    attachTableCurve(state, k, PlotForm::WithUserCurves);
  }
  state.Curves.CurveCount = count;
}

}  // namespace keldan
