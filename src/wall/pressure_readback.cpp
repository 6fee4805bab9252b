#include "wall/pressure_readback.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "base/constants.h"
#include "base/input_stops.h"
#include "base/run_events.h"
#include "output/layout.h"
#include "output/plot_soil_blocks.h"

namespace keldan {
namespace {

constexpr const char* kEchoHeading =
    "(/, /, 8X, ' DEPTH         ACTIVE EARTH PRESSURE', /, 8X, 1X, A3, 17X, A4, A1, A2, /, "
    "8X, '--------       ------------------------')";
constexpr const char* kEchoRow = "(6X, 1P, E10.3, 10X, 1P, E10.3)";
constexpr const char* kShortTable =
    "(/, /, '     ERROR STOP -- GENERATED EARTH PRESSURE ENDS ABOVE THE TIP OF THE WALL', /, "
    "'     ', I5, ' OF ', I5, ' DEPTH POINTS FOUND')";

// Long tables are thinned on the report and in the plot file: about one
// record per half foot (English) or per 0.2 m (SI).
constexpr int kFullEchoLimit = 50;
constexpr int kEnglishEchoStep = 6;
constexpr int kMetricEchoStep = 4;

void openHandoffFile(FreeFormatReader& in, const std::string& name) {
  errno = 0;
  if (in.open(name, name)) return;
  const std::string reason = errno != 0 ? std::strerror(errno) : "the file cannot be opened";
  throw FatalRunError{"cannot open the pressure hand-off file \"" + name + "\": " + reason};
}

// A count beyond the table is refused before any row is touched; a count
// below 1 is an empty table.
int readRecordCount(FreeFormatReader& in, OutputUnit& report) {
  int32_t count = 0;
  in.beginRecord();
  in.readInteger(count, "number of pressure points");
  in.endRecord();
  if (count > kMaxPressurePoints) stopTooMuchData(report);
  return std::max(count, 0);
}

// The generator writes its rows from the whole soil profile, so a profile
// that ends above the tip leaves the file short of the rows the wall needs.
// That is a problem of the soil data, not an unreadable file: the report
// says so and the run closes normally.
[[noreturn]] void stopShortTable(OutputUnit& report, int found, int expected) {
  writeLayout(report, kShortTable, {found, expected});
  throw RunEndsEarly{};
}

void readRecord(FreeFormatReader& in, PressureRecord& record) {
  static constexpr const char* kNames[kPressureColumns] = {
      "Z", "PAT", "PAW", "PSUR", "PPAS", "PREST", "PSOIL", "PWAT", "PUNI", "PLOAD", "PAPP", "PNET"};
  record.fill(0.0);  // nothing of an earlier problem survives an empty value
  in.beginRecord();
  for (std::size_t c = 0; c < record.size(); ++c) in.readReal(record[c], kNames[c]);
  in.endRecord();
}

// The table is per unit area of wall: above the excavation it acts on the
// width that carries earth pressure, below it on the width that the soil
// resistance works on. Once a record lies below the excavation the second
// width stays. The total (PNET) becomes the pressure used for the wall.
void scaleToWidth(RunState& state, PressureRecord& record) {
  PressureProfile& pressure = state.Pressure;
  if (record[kZ] > state.Input.Geometry.ExcavationDepth) pressure.CurrentWidth = state.Input.Soil.WP;
  for (int c = kPAT; c < kPressureColumns; ++c) {
    record[static_cast<std::size_t>(c)] *= pressure.CurrentWidth;
  }
  record[kPAT] = record[kPNET];
}

int readRecords(RunState& state, FreeFormatReader& in) {
  const int count = readRecordCount(in, state.Files.Report);
  state.Pressure.CurrentWidth = state.Input.Soil.WA;
  state.Pressure.RowsWritten = std::max(state.Pressure.RowsWritten, count);
  for (int i = 0; i < count; ++i) {
    if (in.atEnd()) stopShortTable(state.Files.Report, i, count);
    PressureRecord& record = state.Pressure.Rows[static_cast<std::size_t>(i)];
    readRecord(in, record);
    scaleToWidth(state, record);
  }
  return count;
}

// Unit codes other than 1 and 2 have no thinning rule: every record is shown.
int echoStep(int unitCode, int count) {
  if (count <= kFullEchoLimit) return 1;
  if (unitCode == 1) return kEnglishEchoStep;
  if (unitCode == 2) return kMetricEchoStep;
  return 1;
}

// The report and the plot file show the same records: every step-th from
// the first, and the last one even when the step passes it by.
bool isShown(int i, int count, int step) { return i % step == 0 || i == count - 1; }

void writeEcho(RunState& state, int count, int step) {
  const bool english = state.Input.Control.UnitCode == 1;
  for (int i = 0; i < count; ++i) {
    if (!isShown(i, count, step)) continue;
    const PressureRecord& record = state.Pressure.Rows[static_cast<std::size_t>(i)];
    const double depth = english ? record[kZ] / kInchesPerFoot : record[kZ];
    writeLayout(state.Files.Report, kEchoRow, {depth, record[kPAT]});
  }
}

void writePlotBlock(RunState& state, int count, int step) {
  int shown = 0;
  for (int i = 0; i < count; ++i) shown += isShown(i, count, step) ? 1 : 0;
  const double h = state.Input.Geometry.IncrementLength;
  writePressureBlockCount(state.Files.Plot, shown);
  for (int i = 0; i < count; ++i) {
    if (!isShown(i, count, step)) continue;
    writePressureBlockRow(state.Files.Plot, state.Pressure.Rows[static_cast<std::size_t>(i)], h);
  }
}

}  // namespace

int readGeneratedPressure(RunState& state) {
  const UnitLabels& labels = state.Labels;
  writeLayout(state.Files.Report, kEchoHeading,
              {labels.LabelLongLen8B, labels.LabelForce4, labels.LabelSlash, labels.LabelLen2});
  FreeFormatReader in;
  openHandoffFile(in, state.Run.Names.PressureHandoffName);
  const int count = readRecords(state, in);
  in.close();
  state.Pressure.RowCount = count;
  const int step = echoStep(state.Input.Control.UnitCode, count);
  writeEcho(state, count, step);
  const double h = state.Input.Geometry.IncrementLength;
  for (int i = 0; i < count; ++i) state.Pressure.Rows[static_cast<std::size_t>(i)][kPAT] *= h;
  writePlotBlock(state, count, step);
  return count;
}

}  // namespace keldan
