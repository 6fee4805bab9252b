// Tables 8 and 9: the stiffness-and-load echo, the hand-over of loads,
// restraints and tie-backs to the wall model, and the refusals of these tables.
#include "input/load_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "input/row_forms.h"
#include "base/run_events.h"
#include "support/engine_run.h"
#include "support/next_record.h"
#include "wall/station_model.h"

namespace keldan {
namespace {

using keldan::testing::splitLines;

const std::string kZero = " 0.000E+00";
const std::string kStars(50, '*');
const std::vector<std::string> kStorageMessage = {"", "", "     TOO MUCH DATA FOR AVAILABLE STORAGE", "", ""};

// SI model of 20 increments of 0.5 m, modelled width 1 m, generic unit labels.
class LoadTables : public ::testing::Test {
 protected:
  void SetUp() override {
    state->Files.Report.openInMemory();
    state->Input.Control.UnitCode = 2;
    state->Input.Geometry.IncrementCount = 20;
    state->Input.Geometry.IncrementLength = 0.5;
    state->Input.Geometry.WallWidth = 1.0;
    resetStationModel(*state);
  }

  void give(const std::string& text) { state->Files.Input.openText(text, "input.dat"); }

  // Tables 8 and 9 of two problems of one run, one after the other.
  void readTablesOfTwoProblems(const std::string& first, const std::string& second) {
    readTables(first);
    resetStationModel(*state);  // the next problem
    readTables(second);
  }

  void readTables(const std::string& text) {
    give(text);
    readStiffnessAndLoadData(*state);
    readRestraintsAndTieBacks(*state);
  }

  std::vector<std::string> report() const { return splitLines(state->Files.Report.text()); }

  // Report lines after the heading of the stiffness and load data.
  std::vector<std::string> rowsAfterHeading() const {
    const auto lines = report();
    return {lines.begin() + 15, lines.end()};
  }

  std::unique_ptr<RunState> state = std::make_unique<RunState>();
};

TEST_F(LoadTables, HeadingOfStiffnessAndLoadData) {
  give("0\n");
  readStiffnessAndLoadData(*state);
  const std::string units = std::string(18, ' ') + "   F- L**2" + std::string(4, ' ') + "   F" +
                            std::string(4, ' ') + "   F/ L" + std::string(3, ' ') + "  L-  F" +
                            std::string(2, ' ') + "  L-  F" + std::string(4, ' ') + "   F";
  const std::vector<std::string> expected = {
      "", "", "",
      "      " + kStars,
      "      *        STIFFNESS AND LOAD DATA                 *",
      "      " + kStars,
      "",
      "      EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,",
      "      S - STIFFNESS OF TRANSVERSE RESISTANCE,",
      "      T - TORQUE,              P - AXIAL LOAD,",
      "      R - STIFFNESS OF TORSIONAL RESISTANCE.",
      "", "",
      "     FROM TO CONTD     EI         Q        S        T         R         P",
      units};
  EXPECT_EQ(report(), expected);
}

TEST(RowForms, FormFollowsThisAndThePreviousCode) {
  struct FormCase {
    int32_t contd;
    int32_t previous;
    RowForm form;
  };
  const std::vector<FormCase> cases = {
      {1, 1, RowForm::Full},         {2, 1, RowForm::Start},        {1, 2, RowForm::Continuation},
      {2, 2, RowForm::Continuation}, {0, 1, RowForm::Full},         {3, 1, RowForm::Continuation},
      {1, 0, RowForm::Full},         {0, 2, RowForm::Start},        {5, 2, RowForm::Full},
  };
  for (const FormCase& c : cases) {
    EXPECT_EQ(rowFormOf(c.contd, c.previous), c.form) << c.contd << " after " << c.previous;
  }
}

TEST_F(LoadTables, ContinuedLoadRowsEchoStartThenContinuation) {
  give("2\n2 4 0 1.0 0.0 0.0\n1 0 8 3.0 0.0 50.0\n");
  readStiffnessAndLoadData(*state);
  const std::vector<std::string> expected = {
      "        4      1 " + kZero + " 1.000E+00" + kZero + kZero + kZero + kZero,
      "            8  0 " + kZero + " 3.000E+00" + kZero + kZero + kZero + "-5.000E+01"};
  EXPECT_EQ(rowsAfterHeading(), expected);
  const WallStation& s = state->Wall.Stations;
  EXPECT_DOUBLE_EQ(s.Q[4], 0.5);
  EXPECT_DOUBLE_EQ(s.Q[6], 2.0);
  EXPECT_DOUBLE_EQ(s.Q[8], 1.5);
  EXPECT_DOUBLE_EQ(s.P[8], -25.0);
  EXPECT_EQ(s.Q[3] + s.Q[9], 0.0);
}

// The count records of tables 8 and 9 belong to the run's tables: a later
// problem that leaves a count empty (or ends its record with a slash) reads
// the earlier problem's count, not zero.
TEST_F(LoadTables, EmptyCountRecordsKeepTheEarlierProblemsCounts) {
  readTablesOfTwoProblems("1\n1 2 2 1.0 0.0 0.0\n1\n5 5 1 10.0 0.0\n",
                          "/\n1 3 3 2.0 0.0 0.0\n,\n6 6 1 20.0 0.0\n77\n");
  const WallStation& s = state->Wall.Stations;
  EXPECT_DOUBLE_EQ(s.Q[3], 2.0);
  EXPECT_EQ(s.Q[2], 0.0);
  EXPECT_DOUBLE_EQ(s.S[6], 20.0);
  EXPECT_EQ(state->Wall.RestraintCount, 1);
  EXPECT_EQ(keldan::testing::nextRecordInteger(state->Files.Input), 77);
}

// Every record of tables 8 and 9 is read into the entry of its number: a
// value left empty keeps what the same record of the earlier problem gave,
// not what the record above it gave.
TEST_F(LoadTables, EmptyValuesKeepTheSameRecordOfTheEarlierProblem) {
  state->Input.Control.TieBackCount = 1;
  readTablesOfTwoProblems(
      "2\n1 2 2 200.0 0.0 50.0\n1 6 6 7.0 0.0 0.0\n1\n0 10 1 500.0 0.0\n3.0 0.001 2.0E8 5.0 0.0 2.0 100.0\n",
      "2\n1 3 3 /\n1 8 8,,0.0,0.0\n1\n0,10,1,,0.0\n4.0 /\n");
  const WallStation& s = state->Wall.Stations;
  EXPECT_DOUBLE_EQ(s.Q[3], 200.0);
  EXPECT_DOUBLE_EQ(s.P[3], -50.0);
  EXPECT_DOUBLE_EQ(s.Q[8] - state->Wall.TieBacks[0].Qtb, 7.0);
  EXPECT_EQ(s.P[8], 0.0);
  EXPECT_DOUBLE_EQ(state->Wall.Restraints[0].S, 500.0);
  const TieBack& tieBack = state->Wall.TieBacks[0];
  EXPECT_EQ(tieBack.Station, 8);
  EXPECT_DOUBLE_EQ(tieBack.Area, 0.001);
  EXPECT_DOUBLE_EQ(tieBack.UnbondedLength, 5.0);
  EXPECT_DOUBLE_EQ(tieBack.Prestress, 100.0);
}

// One full-form row per section, from its top to its bottom station, showing
// the placed EI at its top: half of its own top value at the wall top, the
// halves of both sections at a shared station.
TEST_F(LoadTables, RowsShowTheEiThatTheWallSectionsPlaced) {
  state->Input.Control.WallSectionCount = 2;
  state->Input.Control.CrossSectionCount = 2;
  state->Input.Sections.WallSections[0] = {0.0, 5.0, 1};
  state->Input.Sections.WallSections[1] = {5.0, 8.0, 2};
  CrossSection& cross = state->Input.Sections.CrossSections[0];
  cross.ITop = cross.IBottom = 1.0e-3;
  cross.ETop = cross.EBottom = 2.0e8;
  CrossSection& lower = state->Input.Sections.CrossSections[1];
  lower.ITop = lower.IBottom = 3.0e-3;
  lower.ETop = lower.EBottom = 2.0e8;
  placeWallSections(*state);
  give("1\n1 5 5 10.0 0.0 50.0\n");
  readStiffnessAndLoadData(*state);
  const std::vector<std::string> expected = {
      "        0  10  0  1.000E+05" + kZero + kZero + kZero + kZero + kZero,
      "       10  16  0  4.000E+05" + kZero + kZero + kZero + kZero + kZero,
      "        5   5  0  2.000E+05 1.000E+01" + kZero + kZero + kZero + "-5.000E+01"};
  EXPECT_EQ(rowsAfterHeading(), expected);
  EXPECT_DOUBLE_EQ(state->Wall.Stations.Q[5], 10.0);
  EXPECT_DOUBLE_EQ(state->Wall.Stations.P[5], -50.0);
}

TEST_F(LoadTables, RestraintsAndTieBacksArePlacedStoredAndEchoed) {
  state->Input.Control.TieBackCount = 1;
  give("2\n2 4 1 100.0 7.0\n6 6 1 50.0 0.0\n4.0 0.001 2.0e8 5.0 0.0 1.0 100.0\n");
  readRestraintsAndTieBacks(*state);
  const WallStation& s = state->Wall.Stations;
  EXPECT_DOUBLE_EQ(s.S[2], 50.0);
  EXPECT_DOUBLE_EQ(s.S[3], 100.0);
  EXPECT_DOUBLE_EQ(s.R[4], 3.5);
  EXPECT_DOUBLE_EQ(s.S[6], 50.0);
  EXPECT_DOUBLE_EQ(s.S[8], 4.0e4);
  EXPECT_DOUBLE_EQ(s.Q[8], -100.0);
  ASSERT_EQ(state->Wall.RestraintCount, 2);
  EXPECT_EQ(state->Wall.Restraints[0].From, 2);
  EXPECT_EQ(state->Wall.Restraints[0].To, 4);
  EXPECT_DOUBLE_EQ(state->Wall.Restraints[0].R, 7.0);
  EXPECT_EQ(state->Wall.TieBacks[0].Station, 8);

  const std::string units = std::string(10, ' ') + " L" + std::string(7, ' ') + " L**2" + std::string(2, ' ') +
                            "   F/ L**2" + std::string(5, ' ') + " L" + std::string(7, ' ') + "DEG" +
                            std::string(7, ' ') + " L" + std::string(6, ' ') + "   F";
  const std::vector<std::string> expected = {
      "        2   4  0 " + kZero + kZero + " 1.000E+02" + kZero + " 7.000E+00" + kZero,
      "        6   6  0 " + kZero + kZero + " 5.000E+01" + kZero + kZero + kZero,
      "        8   8  0 " + kZero + "-1.000E+02 4.000E+04" + kZero + kZero + kZero,
      "", "", "",
      "      " + kStars,
      "      *                  TIE BACK DATA                 *",
      "      " + kStars,
      "",
      "         DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.    ANCHOR  PRESTRESS.",
      "                            MODULUS    LENGTH    ANGLE    SPACING    FORCE",
      units,
      "       4.000E+00 1.000E-03 2.000E+08 5.000E+00" + kZero + " 1.000E+00 1.000E+02"};
  EXPECT_EQ(report(), expected);
}

// The tie-backs continue the restraint sequence: a continued restraint row
// is closed by the first tie-back, whose row then takes the continuation form
// and whose spring, load and R = 0 end the interpolated run at its station.
TEST_F(LoadTables, TieBackClosesAContinuedRestraintRun) {
  state->Input.Control.TieBackCount = 1;
  // Tie-back at 3 m (station 6): Stb = A E / L = 4e4, Qtb = -F = -100.
  give("1\n2 2 2 10.0 4.0\n3.0 0.001 2.0e8 5.0 0.0 1.0 100.0\n");
  readRestraintsAndTieBacks(*state);
  const auto lines = report();
  const std::vector<std::string> rows(lines.begin(), lines.begin() + 2);
  const std::vector<std::string> expected = {
      "        2      1 " + kZero + kZero + " 1.000E+01" + kZero + " 4.000E+00" + kZero,
      "            6  0 " + kZero + "-1.000E+02 4.000E+04" + kZero + kZero + kZero};
  EXPECT_EQ(rows, expected);
  const WallStation& s = state->Wall.Stations;
  struct StationValues {
    int station;
    double S, R, Q;
  };
  // Linear from (10, 4, 0) at station 2 to (4e4, 0, -100) at station 6, halved at both ends.
  const std::vector<StationValues> placed = {
      {2, 5.0, 2.0, 0.0}, {4, 20005.0, 2.0, -50.0}, {6, 2.0e4, 0.0, -50.0}, {7, 0.0, 0.0, 0.0}};
  for (const StationValues& v : placed) {
    EXPECT_DOUBLE_EQ(s.S[v.station], v.S) << v.station;
    EXPECT_DOUBLE_EQ(s.R[v.station], v.R) << v.station;
    EXPECT_DOUBLE_EQ(s.Q[v.station], v.Q) << v.station;
  }
}

std::string loadRows(int count, int coupleRow) {
  std::string text = std::to_string(count) + "\n";
  for (int k = 1; k <= count; ++k) text += k == coupleRow ? "1 3 3 0 1.0 0\n" : "1 3 3 1.0 0 0\n";
  return text;
}

TEST_F(LoadTables, RefusedInputEndsTheRunWithItsMessage) {
  struct Refusal {
    const char* name;
    std::string input;
    int32_t tieBacks;
    std::vector<std::string> tail;  // last lines of the report
  };
  const std::vector<std::string> notInOrder = {"", "", "     ERROR STOP -- STATIONS NOT IN ORDER"};
  const std::vector<std::string> outside = {"", "", "     ERROR STOP -- STATION OUTSIDE THE WALL MODEL"};
  const std::vector<Refusal> cases = {
      {"CoupleBeyondItsTable", loadRows(51, 51) + "0\n", 0, kStorageMessage},
      {"TooManyRestraints", "0\n21\n", 0, kStorageMessage},
      {"TooManyTieBacks", "0\n0\n", 21, kStorageMessage},
      {"LoadRowOutOfOrder", "1\n1 5 3 1 0 0\n", 0, notInOrder},
      {"ContinuedLoadRowsOutOfOrder", "2\n2 6 6 1 0 0\n1 0 4 1 0 0\n", 0, notInOrder},
      {"RestraintOutOfOrder", "0\n1\n9 2 1 1 0\n", 0, notInOrder},
      {"LoadRowBeyondTheModel", "1\n1 5 24 1 0 0\n", 0, outside},
      {"LoadRowAboveTheModel", "1\n1 -4 2 1 0 0\n", 0, outside},
      {"TieBackBeyondTheModel", "0\n0\n20.0 0.001 2e8 5 0 1 100\n", 1, outside},
  };
  for (const Refusal& c : cases) {
    state = std::make_unique<RunState>();
    SetUp();
    state->Input.Control.TieBackCount = c.tieBacks;
    give(c.input);
    EXPECT_THROW(
        {
          readStiffnessAndLoadData(*state);
          readRestraintsAndTieBacks(*state);
        },
        RunEndsEarly)
        << c.name;
    const auto lines = report();
    ASSERT_GE(lines.size(), c.tail.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.tail.size()), lines.end()), c.tail)
        << c.name;
  }
}

// The placement checks each record before its echo row is written: a refused
// row never appears in the report, the rows before it do.
TEST_F(LoadTables, RefusedRowIsNotEchoed) {
  struct Case {
    const char* name;
    std::string input;
    std::string lastEcho;
  };
  const std::vector<Case> cases = {
      {"LoadRow", "2\n2 6 0 1 0 0\n1 0 4 1 0 0\n",
       "        6      1 " + kZero + " 1.000E+00" + kZero + kZero + kZero + kZero},
      {"TieBack", "0\n1\n3 3 1 10.0 0.0\n20.0 0.001 2e8 5 0 1 100\n",
       "        3   3  0 " + kZero + kZero + " 1.000E+01" + kZero + kZero + kZero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state = std::make_unique<RunState>();
    SetUp();
    state->Input.Control.TieBackCount = 1;
    give(c.input);
    EXPECT_THROW(
        {
          readStiffnessAndLoadData(*state);
          readRestraintsAndTieBacks(*state);
        },
        RunEndsEarly);
    const auto rows = rowsAfterHeading();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], c.lastEcho);
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(rows[2], "");
  }
}

TEST_F(LoadTables, LoadRowsBeyondFiftyWithoutCouplesAreAccepted) {
  give(loadRows(60, 50) + "0\n");
  readStiffnessAndLoadData(*state);
  readRestraintsAndTieBacks(*state);
  EXPECT_TRUE(state->Wall.Couples[49].Present);
  EXPECT_DOUBLE_EQ(state->Wall.Stations.Q[3], 59.0);
  EXPECT_EQ(state->Wall.Support.na, 60);
}

}  // namespace
}  // namespace keldan

namespace keldan {
namespace {

// A whole problem: one SI sheet-pile section, a load at the top, a tie-back,
// fixed at the tip. The stiffness-and-load echo lies between the section
// tables and the results, and the run goes on to its end.
TEST(LoadTablesEndToEnd, EchoStandsInTheReportOfARun) {
  const std::string input =
      "STIFFNESS AND LOAD ECHO\n"
      "2 1 1 1 0 0 3 0 0 0 1 0\n"
      "20 0.5 1.0 1.0E-5 5.0 1.0 10.0 10 0 0\n"
      "3 20 0.0 0.0\n"
      "0.0 10.0 1\n"
      "1 1 0 0\n'SHEET'\n0.5 0 0 0 0 0 0 0\n0 0 0 1.0E9 0 0 0 0 2.0E8 0 0 0\n0 0 0 0 0\n'NONE'\n"
      "0 0\n"
      "1\n1 0 0 10.0 0.0 0.0\n"
      "0\n2.0 0.001 2.0E8 5.0 0.0 1.0 100.0\n"
      "0\n";
  const auto run = keldan::testing::runEngine(input);
  ASSERT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;
  const auto lines = splitLines(run.report);
  const auto title = std::find(lines.begin(), lines.end(), "      *        STIFFNESS AND LOAD DATA                 *");
  ASSERT_NE(title, lines.end()) << run.report;
  const std::vector<std::string> rows(title + 11, title + 17);
  const std::vector<std::string> expected = {
      "        0  20  0  1.000E+05" + kZero + kZero + kZero + kZero + kZero,
      "        0   0  0  1.000E+05 1.000E+01" + kZero + kZero + kZero + kZero,
      "        4   4  0  2.000E+05-1.000E+02 4.000E+04" + kZero + kZero + kZero,
      "", "", ""};
  EXPECT_EQ(rows, expected) << run.report;
}

}  // namespace
}  // namespace keldan
