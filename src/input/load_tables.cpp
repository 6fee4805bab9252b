#include "input/load_tables.h"

#include <algorithm>

#include "input/row_forms.h"
#include "output/layout.h"
#include "wall/row_placement.h"
#include "wall/wall_section_rows.h"

namespace keldan {
namespace {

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

std::array<double, 6> stationValues(const WallStation& s, int32_t station) {
  return {s.EI[station], s.Q[station], s.S[station], s.T[station], s.R[station], s.P[station]};
}

// Each wall section is echoed as one row for its whole distribution, from its
// top station to its bottom station: it is placed as a continued row closed
// by the next, and the pair together is an ordinary (not continued) range,
// so the row shows both stations with the code 0 and the values that the
// placement left at the top station. The sections were placed (and their
// stations checked) before the heading was written.
void writeWallSectionRows(RunState& state) {
  const int count = std::clamp(state.Input.Control.WallSectionCount, 0, kMaxWallSections);
  for (int i = 0; i < count; ++i) {
    const WallSectionRows rows = wallSectionRows(state, i);
    StiffnessEchoRow echo{rows.Top.From, rows.Bottom.To, 1, 1,
                          stationValues(state.Wall.Stations, rows.Top.From)};
    writeStiffnessEchoRow(state.Files.Report, echo);
  }
}

// The count is read into its table, so an empty value keeps the count that
// an earlier problem of the run read.
int32_t readCount(FreeFormatReader& input, int32_t& count, const char* name) {
  input.beginRecord();
  input.readInteger(count, name);
  input.endRecord();
  return count;
}

void readLoadRecord(FreeFormatReader& input, LoadRow& record) {
  input.beginRecord();
  input.readInteger(record.Contd, "CONTD");
  input.readInteger(record.From, "FROM");
  input.readInteger(record.To, "TO");
  input.readReal(record.Q, "Q");
  input.readReal(record.T, "T");
  input.readReal(record.P, "P");
  input.endRecord();
}

// Each record of tables 8 and 9 is read into the entry of its number, which
// keeps what an earlier problem of the run read there: a value left empty
// keeps the same record's value of that problem (zero in the run's first).
// The placement checks the count against the table before any record is read.
void readLoadRows(RunState& state) {
  const WallStation& stations = state.Wall.Stations;
  LoadTables& tables = state.Input.Loads;
  const int32_t count = readCount(state.Files.Input, tables.LoadRecords, "NUMBER OF LOAD RECORDS");
  LoadRowPlacement placement(state, count);
  int32_t previousContd = 1;
  for (int k = 1; k <= count; ++k) {
    LoadRow& record = tables.Loads[static_cast<std::size_t>(k - 1)];
    readLoadRecord(state.Files.Input, record);
    placement.place(record);
    writeStiffnessEchoRow(state.Files.Report,
                          {record.From, record.To, record.Contd, previousContd,
                           {stations.EI[record.From], record.Q, 0.0, record.T, 0.0, -record.P}});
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

// Restraint rows and tie-backs form one sequence, also for the echo's row forms.
void readRestraintRows(RunState& state, RestraintPlacement& placement, int32_t& previousContd, int32_t count) {
  const WallStation& stations = state.Wall.Stations;
  for (int k = 1; k <= count; ++k) {
    RestraintRow& row = state.Input.Loads.Restraints[static_cast<std::size_t>(k - 1)];
    readRestraintRecord(state.Files.Input, row);
    placement.placeRestraint(row);
    writeStiffnessEchoRow(state.Files.Report, {row.From, row.To, row.Contd, previousContd,
                                               {stations.EI[row.From], 0.0, row.S, 0.0, row.R, 0.0}});
    previousContd = row.Contd;
  }
}

void readTieBacks(RunState& state, RestraintPlacement& placement, int32_t previousContd, int32_t count) {
  const WallStation& stations = state.Wall.Stations;
  for (int k = 1; k <= count; ++k) {
    TieBack& record = state.Input.Loads.TieBacks[static_cast<std::size_t>(k - 1)];
    readTieBackRecord(state.Files.Input, record);
    const TieBack& tieBack = placement.placeTieBack(record);
    const int32_t station = tieBack.Station;
    writeStiffnessEchoRow(state.Files.Report, {station, station, 1, previousContd,
                                               {stations.EI[station], tieBack.Qtb, tieBack.Stb, 0.0, 0.0, 0.0}});
    previousContd = 1;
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

void readRestraintsAndTieBacks(RunState& state) {
  const int32_t restraintCount =
      readCount(state.Files.Input, state.Input.Loads.RestraintRecords, "NUMBER OF RESTRAINT RECORDS");
  const int32_t tieBackCount = state.Input.Control.TieBackCount;
  RestraintPlacement placement(state, restraintCount, tieBackCount);
  int32_t previousContd = 1;
  readRestraintRows(state, placement, previousContd, restraintCount);
  readTieBacks(state, placement, previousContd, tieBackCount);
  if (tieBackCount > 0) writeTieBackEcho(state, tieBackCount);
}

}  // namespace keldan
