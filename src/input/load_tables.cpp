#include "input/load_tables.h"

#include <algorithm>

#include "input/row_forms.h"
#include "output/layout.h"
#include "base/input_stops.h"
#include "wall/range_rule.h"
#include "wall/support_values.h"
#include "wall/tie_backs.h"
#include "wall/wall_section_rows.h"

namespace keldan {
namespace {

// Rows of tables 8 and 9 are read into targets that carry the values of the
// previous record of the same table (zeros before the first record of a
// problem), so a value left empty repeats the one given just above it.
struct LoadRecord {
  int32_t Contd = 0;
  int32_t From = 0;
  int32_t To = 0;
  double Q = 0.0;
  double T = 0.0;
  double P = 0.0;
};

void writeStiffnessHeading(RunState& state) {
  const UnitLabels& l = state.Labels;
  writeLayout(state.Files.Report,
              "(/, /, /, 6X, '**************************************************', "
              "/, 6X, '*        STIFFNESS AND LOAD DATA                 *', "
              "/, 6X, '**************************************************', /, "
              "/, 6X, 'EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,', "
              "/, 6X, 'S - STIFFNESS OF TRANSVERSE RESISTANCE,', "
              "/, 6X, 'T - TORQUE,              P - AXIAL LOAD,', "
              "/, 6X, 'R - STIFFNESS OF TORSIONAL RESISTANCE.', /, /, "
              "/, '     FROM TO CONTD     EI         Q        S', '        T         R         P', "
              "/, 18X, A4, A1, A2, A2, A1, 4X, A4, 4X, A4, A1, A2, 3X, A3, A1, A3, 2X, A3, A1, A3, 4X, A4)",
              {l.LabelForce4, l.LabelDash, l.LabelLen2, l.LabelPower, l.LabelSquare, l.LabelForce4,
               l.LabelForce4, l.LabelSlash, l.LabelLen2, l.LabelLen3, l.LabelDash, l.LabelForce3, l.LabelLen3,
               l.LabelDash, l.LabelForce3, l.LabelForce4});
}

void requireModelStations(RunState& state, int32_t from, int32_t to) {
  const int32_t n = state.Input.Geometry.IncrementCount;
  if (!isModelStation(n, from) || !isModelStation(n, to)) stopStationOutsideModel(state.Files.Report);
}

std::array<double, 6> stationValues(const WallStation& s, int32_t station) {
  return {s.EI[station], s.Q[station], s.S[station], s.T[station], s.R[station], s.P[station]};
}

// Each wall section is echoed as one row for its whole distribution, from its
// top station to its bottom station: it is placed as a continued row closed
// by the next, and the pair together is an ordinary (not continued) range,
// so the row shows both stations with the code 0 and the values that the
// placement left at the top station.
void writeWallSectionRows(RunState& state) {
  const int count = std::clamp(state.Input.Control.WallSectionCount, 0, kMaxWallSections);
  for (int i = 0; i < count; ++i) {
    const WallSectionRows rows = wallSectionRows(state, i);
    requireModelStations(state, rows.Top.From, rows.Bottom.To);
    StiffnessEchoRow echo{rows.Top.From, rows.Bottom.To, 1, 1,
                          stationValues(state.Wall.Stations, rows.Top.From)};
    writeStiffnessEchoRow(state.Files.Report, echo);
  }
}

int32_t readCount(FreeFormatReader& input, const char* name) {
  int32_t count = 0;
  input.beginRecord();
  input.readInteger(count, name);
  input.endRecord();
  return count;
}

void readLoadRecord(FreeFormatReader& input, LoadRecord& record) {
  input.beginRecord();
  input.readInteger(record.Contd, "CONTD");
  input.readInteger(record.From, "FROM");
  input.readInteger(record.To, "TO");
  input.readReal(record.Q, "Q");
  input.readReal(record.T, "T");
  input.readReal(record.P, "P");
  input.endRecord();
}

void placeOrStop(RunState& state, RangeSequence& sequence, const RangeRow& row) {
  if (sequence.place(row) != RangeOutcome::Placed) stopStationsNotInOrder(state.Files.Report);
}

// A couple shifts the difference quotients of the moment; the results take
// T/(2h) back out at the row's FROM station. Position k belongs to load row k.
void registerCouple(RunState& state, int position, const LoadRecord& record) {
  CoupleCorrection& couple = state.Wall.Couples[static_cast<std::size_t>(position - 1)];
  couple.Station = record.From;
  couple.Value = record.T / (2.0 * state.Input.Geometry.IncrementLength);
  couple.Present = true;
}

void readLoadRows(RunState& state) {
  WallStation& stations = state.Wall.Stations;
  const int32_t count = readCount(state.Files.Input, "NUMBER OF LOAD RECORDS");
  state.Wall.LoadRowCount = std::max(count, 0);
  RangeSequence loads({&stations.Q, &stations.T, &stations.P});
  LoadRecord record;
  int32_t previousContd = 1;
  for (int k = 1; k <= count; ++k) {
    readLoadRecord(state.Files.Input, record);
    requireModelStations(state, record.From, record.To);
    const bool hasCouple = record.T != 0.0;
    if (hasCouple && k > kMaxCoupleCorrections) stopTooMuchData(state.Files.Report);
    placeOrStop(state, loads, {record.From, record.To, record.Contd, {record.Q, record.T, -record.P}});
    if (hasCouple) registerCouple(state, k, record);
    writeStiffnessEchoRow(state.Files.Report,
                          {record.From, record.To, record.Contd, previousContd,
                           {stations.EI[record.From], record.Q, 0.0, record.T, 0.0, -record.P}});
    noteSupportRow(state.Wall.Support, {k == 1, k == count}, record.From, record.To,
                   state.Input.Geometry.IncrementLength);
    previousContd = record.Contd;
  }
}

void readRestraintRecord(FreeFormatReader& input, RestraintRow& row) {
  input.beginRecord();
  input.readInteger(row.From, "FROM");
  input.readInteger(row.To, "TO");
  input.readInteger(row.Contd, "CONTD");
  input.readReal(row.S, "S");
  input.readReal(row.R, "R");
  input.endRecord();
}

void readTieBackRecord(FreeFormatReader& input, TieBack& tieBack) {
  input.beginRecord();
  input.readReal(tieBack.Depth, "TIE BACK DEPTH");
  input.readReal(tieBack.Area, "TIE BACK AREA");
  input.readReal(tieBack.Modulus, "TIE BACK ELASTIC MODULUS");
  input.readReal(tieBack.UnbondedLength, "TIE BACK UNBONDED LENGTH");
  input.readReal(tieBack.AngleDegrees, "TIE BACK ANGLE");
  input.readReal(tieBack.Spacing, "TIE BACK SPACING");
  input.readReal(tieBack.Prestress, "TIE BACK PRESTRESS");
  input.endRecord();
}

// Restraint rows and tie-backs form one sequence of the range rule, of the
// echo's row forms and of the support depths.
struct RestraintSequence {
  explicit RestraintSequence(WallStation& stations)
      : Placement({&stations.S, &stations.R, &stations.Q}) {}
  RangeSequence Placement;    // values S, R, Q
  int32_t PreviousContd = 1;  // code of the row before, for the echo
};

void readRestraintRows(RunState& state, RestraintSequence& sequence, int32_t count) {
  const WallStation& stations = state.Wall.Stations;
  RestraintRow row;
  for (int k = 1; k <= count; ++k) {
    readRestraintRecord(state.Files.Input, row);
    requireModelStations(state, row.From, row.To);
    placeOrStop(state, sequence.Placement, {row.From, row.To, row.Contd, {row.S, row.R, 0.0}});
    state.Wall.Restraints[static_cast<std::size_t>(k - 1)] = row;
    writeStiffnessEchoRow(state.Files.Report, {row.From, row.To, row.Contd, sequence.PreviousContd,
                                               {stations.EI[row.From], 0.0, row.S, 0.0, row.R, 0.0}});
    noteSupportRow(state.Wall.Support, {k == 1, k == count}, row.From, row.To,
                   state.Input.Geometry.IncrementLength);
    sequence.PreviousContd = row.Contd;
  }
}

void readTieBacks(RunState& state, RestraintSequence& sequence, int32_t count, bool firstOfSequence) {
  const WallStation& stations = state.Wall.Stations;
  const GeometryControls& geometry = state.Input.Geometry;
  const TieBackFrame frame{state.Input.Control.UnitCode, geometry.IncrementLength, geometry.WallWidth};
  TieBack tieBack;
  for (int k = 1; k <= count; ++k) {
    readTieBackRecord(state.Files.Input, tieBack);
    deriveTieBack(tieBack, frame);
    const int32_t station = tieBack.Station;
    requireModelStations(state, station, station);
    placeOrStop(state, sequence.Placement, {station, station, 1, {tieBack.Stb, 0.0, tieBack.Qtb}});
    state.Wall.TieBacks[static_cast<std::size_t>(k - 1)] = tieBack;
    writeStiffnessEchoRow(state.Files.Report, {station, station, 1, sequence.PreviousContd,
                                               {stations.EI[station], tieBack.Qtb, tieBack.Stb, 0.0, 0.0, 0.0}});
    noteSupportRow(state.Wall.Support, {firstOfSequence && k == 1, k == count}, station, station,
                   geometry.IncrementLength);
    sequence.PreviousContd = 1;
  }
}

void writeTieBackEcho(RunState& state, int32_t count) {
  const UnitLabels& l = state.Labels;
  writeLayout(state.Files.Report,
              "(/, /, /, 6X, '**************************************************', "
              "/, 6X, '*                  TIE BACK DATA                 *', "
              "/, 6X, '**************************************************', /, "
              "/, 6X, '   DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.  ', '  ANCHOR  PRESTRESS.', "
              "/, 6X, '                      MODULUS    LENGTH    ANGLE   ', ' SPACING    FORCE', "
              "/, 10X, A2, 7X, A2, A2, A1, 2X, A4, A1, A2, A2, A1, 5X, A2, 7X, 'DEG', 7X, A2, 6X, A4)",
              {l.LabelLongLen8B, l.LabelLen2, l.LabelPower, l.LabelSquare, l.LabelForce4, l.LabelSlash,
               l.LabelLen2, l.LabelPower, l.LabelSquare, l.LabelLongLen8B, l.LabelLongLen8B, l.LabelForce4});
  for (int k = 0; k < count; ++k) {
    const TieBack& t = state.Wall.TieBacks[static_cast<std::size_t>(k)];
    writeLayout(state.Files.Report, "(6X, 1P, 7E10.3)",
                {t.Depth, t.Area, t.Modulus, t.UnbondedLength, t.AngleDegrees, t.Spacing, t.Prestress});
  }
}

}  // namespace

void readStiffnessAndLoadData(RunState& state) {
  writeStiffnessHeading(state);
  writeWallSectionRows(state);
  readLoadRows(state);
}

// Both counts are checked against their tables before any record of table 9
// is read, so a refused table leaves nothing half placed.
void readRestraintsAndTieBacks(RunState& state) {
  const int32_t restraintCount = readCount(state.Files.Input, "NUMBER OF RESTRAINT RECORDS");
  const int32_t tieBackCount = state.Input.Control.TieBackCount;
  if (restraintCount > kMaxRestraintRows || tieBackCount > kMaxTieBacks) stopTooMuchData(state.Files.Report);
  state.Wall.RestraintCount = std::max(restraintCount, 0);
  RestraintSequence sequence(state.Wall.Stations);
  readRestraintRows(state, sequence, restraintCount);
  readTieBacks(state, sequence, tieBackCount, restraintCount <= 0);
  state.Wall.Support.na = state.Wall.LoadRowCount + state.Wall.RestraintCount + std::max(tieBackCount, 0);
  if (tieBackCount > 0) writeTieBackEcho(state, tieBackCount);
}

}  // namespace keldan
