// Earth pressure and user curves on the stations, with the plot file's
// pressure and curve blocks.
#include "wall/soil_on_stations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "output/plot_soil_blocks.h"
#include "pressure/surcharge_pressure.h"
#include "support/engine_run.h"

namespace keldan {
namespace {

using ::keldan::testing::plotRecords;
using ::keldan::testing::splitLines;

struct SoilOnStationsTest : ::testing::Test {
  std::unique_ptr<RunState> state = std::make_unique<RunState>();

  void SetUp() override {
    state->Files.Report.openInMemory();
    state->Files.Plot.openInMemory();
    ControlParameters& control = state->Input.Control;
    control.UnitCode = 1;
    control.WallSectionCount = 1;
    control.EarthPressureCode = 1;
    control.PyCurveCode = 1;
    GeometryControls& geometry = state->Input.Geometry;
    geometry.IncrementCount = 20;
    geometry.IncrementLength = 2.0;
    geometry.ExcavationDepth = 10.0;
  }
  // Table 11 as read: depth and pressure per row.
  void diagram(std::initializer_list<std::pair<double, double>> rows) {
    PressureProfile& pressure = state->Pressure;
    pressure.RowCount = 0;
    for (const auto& [z, p] : rows) {
      auto& record = pressure.Rows[static_cast<std::size_t>(pressure.RowCount++)];
      record.fill(0.0);
      record[kZ] = z;
      record[kPAW] = p;
    }
  }
  double q(int station) const { return state->Wall.Stations.Q[station]; }
};

TEST_F(SoilOnStationsTest, NoPressureWritesTheZeroRecordOnly) {
  state->Input.Control.EarthPressureCode = 0;
  diagram({{0.0, 10.0}, {40.0, 10.0}});
  attachEarthPressure(*state);
  EXPECT_EQ(plotRecords(state->Files.Plot.text()), (std::vector<std::vector<double>>{{0}}));
  for (int s = 0; s <= 20; ++s) EXPECT_EQ(q(s), 0.0) << s;
}

// h = 2; the last depth 9.0 is not a multiple of h: nearest(4.5) = 5 stations.
TEST_F(SoilOnStationsTest, SpecifiedDiagramIsInterpolatedOntoStationsDownToTheNearest) {
  diagram({{0.0, 30.0}, {4.0, 40.0}, {9.0, 90.0}});
  state->Wall.Stations.Q[1] = 5.0;  // a load row already placed
  attachEarthPressure(*state);
  // Pressure per station = p * h: 60, 80, 180 at depths 0, 4, 9.
  const struct {
    int station;
    double q;
  } expected[] = {
      {0, 0.0},          // the top station is never loaded
      {1, 5.0 + 70.0},   // x = 2: halfway between 60 and 80
      {2, 80.0},         // x = 4: on a record
      {3, 120.0},        // x = 6: 80 + 100 * 2/5
      {4, 160.0},        // x = 8: 80 + 100 * 4/5
      {5, 160.0},        // x = 10 beyond the last depth keeps the station above
      {6, 0.0},
  };
  for (const auto& e : expected) EXPECT_DOUBLE_EQ(q(e.station), e.q) << e.station;
  EXPECT_EQ(state->Pressure.Rows[1][kPAT], 80.0);
}

// The diagram does not act above its first depth: nothing is extrapolated
// upwards from the first two records.
TEST_F(SoilOnStationsTest, StationsAboveTheFirstDepthAreNotLoaded) {
  diagram({{3.0, 10.0}, {8.0, 20.0}});  // per station: 20 at 3, 40 at 8
  attachEarthPressure(*state);
  const struct {
    int station;
    double q;
  } expected[] = {
      {1, 0.0},   // x = 2 above the first depth
      {2, 24.0},  // x = 4: 20 + 20 * 1/5
      {4, 40.0},  // x = 8: the last record, M = 4
      {5, 0.0},
  };
  for (const auto& e : expected) EXPECT_DOUBLE_EQ(q(e.station), e.q) << e.station;
}

TEST_F(SoilOnStationsTest, SpecifiedPressureBlockListsEveryRecord) {
  diagram({{0.0, 0.0}, {4.0, 40.0}, {9.0, -2.5}});
  state->Pressure.Rows[2][kPWAT] = 3.0;
  attachEarthPressure(*state);
  const std::string zero = "   0.000E+00";
  const std::vector<std::string> lines = splitLines(state->Files.Plot.text());
  ASSERT_EQ(lines.size(), 4u);
  const std::vector<std::string> rows(lines.begin() + 1, lines.end());
  EXPECT_EQ(plotRecords(state->Files.Plot.text())[0], std::vector<double>{3});
  // Z, PRS/h, PNET (= PRS/h), PSOIL, PUNI, PAPP, PLOAD, PWAT; the blanks of
  // the ninth field of the group are written before the values run out.
  const std::string end = "  ";
  EXPECT_EQ(rows, (std::vector<std::string>{
                      zero + zero + zero + zero + zero + zero + zero + zero + end,
                      "   0.400E+01   0.400E+02   0.400E+02" + zero + zero + zero + zero + zero + end,
                      "   0.900E+01  -0.250E+01  -0.250E+01" + zero + zero + zero + zero + "   0.300E+01" + end,
                  }));
  // A zero active pressure is kept as a tiny positive value for the host.
  EXPECT_EQ(state->Pressure.Rows[0][kPAW], static_cast<double>(1.0e-7f));
  EXPECT_EQ(state->Pressure.Rows[1][kPAW], 40.0);
  EXPECT_EQ(state->Pressure.Rows[1][kPNET], 40.0);
}

TEST_F(SoilOnStationsTest, ListedSurchargesAddTheirPressureOverTheWidth) {
  SoilTables& soil = state->Input.Soil;
  soil.H = 10.0;
  soil.WA = 1.5;
  soil.NSUR = 1;
  soil.Surcharges[0] = {1, 1000.0, 6.0, 0.0, 0.0, 1.0};
  diagram({{0.0, 0.0}, {8.0, 40.0}});
  attachEarthPressure(*state);
  const double wallLength = 20 * 2.0;
  const double atBottom = surchargePressureAt(soil, wallLength, 8.0) * 1.5;
  ASSERT_GT(atBottom, 0.0);
  const PressureRecord& bottom = state->Pressure.Rows[1];
  EXPECT_EQ(bottom[kPSUR], atBottom);
  EXPECT_EQ(bottom[kPAT], (40.0 + atBottom) * 2.0);
  EXPECT_DOUBLE_EQ(q(4), (40.0 + atBottom) * 2.0);
  EXPECT_EQ(state->Pressure.Rows[0][kPAT], surchargePressureAt(soil, wallLength, 0.0) * 1.5 * 2.0);
}

TEST_F(SoilOnStationsTest, DiagramDeeperThanTheModelStopsAtItsLastStation) {
  state->Input.Geometry.IncrementCount = 4;  // stations up to 7 exist
  diagram({{0.0, 10.0}, {40.0, 10.0}});
  attachEarthPressure(*state);
  EXPECT_DOUBLE_EQ(q(7), 20.0);
  EXPECT_EQ(q(8), 0.0);
  EXPECT_EQ(q(20), 0.0);
}

TEST_F(SoilOnStationsTest, WithoutWallSectionsTheDiagramIsEmpty) {
  state->Input.Control.WallSectionCount = 0;
  diagram({{0.0, 10.0}, {40.0, 10.0}});
  attachEarthPressure(*state);
  EXPECT_EQ(plotRecords(state->Files.Plot.text()), (std::vector<std::vector<double>>{{0}}));
  EXPECT_EQ(q(1), 0.0);
}

TEST_F(SoilOnStationsTest, UserCurvesJoinTheModelPerStation) {
  CurveState& curves = state->Curves;
  curves.UserCurveCount = 2;
  curves.UserStation[0] = 3;
  curves.UserStation[1] = 7;
  curves.UserSideFlag[0] = 0;
  curves.UserSideFlag[1] = 1;
  curves.Curves[0].PointCount = 2;
  curves.Curves[0].Y = {0.0, 1.0};
  curves.Curves[0].P = {0.0, 50.0};
  curves.Curves[1].PointCount = 1;
  curves.Curves[1].Y = {2.0};
  curves.Curves[1].P = {-3.0};
  attachCurves(*state);
  EXPECT_EQ(curves.CurveCount, 2);
  EXPECT_EQ(curves.Curves[0].P[1], 100.0);  // times h = 2
  EXPECT_EQ(curves.Curves[0].Y[1], 1.0);
  EXPECT_EQ(curves.Curves[1].P[0], -6.0);
  EXPECT_EQ(curves.Curves[0].StartStation, 3);
  EXPECT_EQ(curves.Curves[0].EndStation, 3);
  EXPECT_EQ(curves.Curves[1].StartStation, 7);
  EXPECT_EQ(curves.Curves[0].Continued, 0);
  EXPECT_EQ(curves.Curves[1].Continued, 1);
  EXPECT_EQ(state->Files.Plot.text(), "");  // written while the curves were read
}

// Every column in its own place: Z, PRS per unit length, PNET, PSOIL, PUNI,
// PAPP, PLOAD, PWAT; a zero PAW is replaced, any other is kept.
TEST(SoilPlotBlocks, PressureRowKeepsTheColumnOrder) {
  OutputUnit plot;
  plot.openInMemory();
  PressureRecord record{};
  record[kZ] = 1.5;
  record[kPAT] = 4.0;  // per station, h = 2
  record[kPNET] = 3.0;
  record[kPSOIL] = 4.0;
  record[kPUNI] = 5.0;
  record[kPAPP] = 6.0;
  record[kPLOAD] = 7.0;
  record[kPWAT] = 8.0;
  record[kPSUR] = 99.0;  // not part of the row
  record[kPAW] = 0.0;
  writePressureBlockRow(plot, record, 2.0);
  EXPECT_EQ(plot.text(),
            "   0.150E+01   0.200E+01   0.300E+01   0.400E+01   0.500E+01   0.600E+01"
            "   0.700E+01   0.800E+01  \n");
  EXPECT_EQ(record[kPAW], static_cast<double>(1.0e-7f));
  record[kPAW] = -3.0;
  writePressureBlockRow(plot, record, 2.0);
  EXPECT_EQ(record[kPAW], -3.0);
}

struct NoCurveCase {
  const char* name;
  int pyCurveCode;
  std::vector<std::vector<double>> plot;
};

TEST_F(SoilOnStationsTest, WithoutUserCurvesOnlyCodeZeroWritesTheEmptyBlock) {
  const NoCurveCase cases[] = {
      {"code 0", 0, {{2, 0}}},
      {"code 1", 1, {}},
      {"code 3", 3, {}},
      {"negative code", -1, {}},
  };
  for (const NoCurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = std::make_unique<RunState>();
    SetUp();
    state->Input.Control.UnitCode = 2;
    state->Input.Control.PyCurveCode = c.pyCurveCode;
    state->Curves.CurveCount = 5;  // from an earlier problem
    attachCurves(*state);
    EXPECT_EQ(state->Curves.CurveCount, 0);
    EXPECT_EQ(plotRecords(state->Files.Plot.text()), c.plot);
  }
}

}  // namespace
}  // namespace keldan

namespace keldan {
namespace {

// A whole problem: 60 increments of 6 in, one wall section; the given
// earth-pressure and p-y codes, then `tables` (table 11 and/or table 13).
std::string problemWith(int earthPressureCode, int pyCurveCode, int userCurves,
                        const std::string& tables) {
  return "SOIL ON STATIONS\n1 0 1 1 0 " + std::to_string(earthPressureCode) + " " +
         std::to_string(pyCurveCode) + " " + std::to_string(userCurves) +
         " 0 0 0 0\n"
         "60 6.0 10.0 0.001 180.0 12.0 360.0 100 0 0\n"
         "0.0 30.0 1\n"
         "1 1 6 0\n"
         "'PZ 27 SHEET PILING'\n" +
         keldan::testing::kSheetPileSectionRecords +
         "0 0\n"
         "0\n"
         "0\n" +
         tables + "0\n";
}

struct PlotOrderCase {
  const char* name;
  std::string input;
  std::vector<std::vector<double>> leadingRecords;  // pressure block, then curve block
};

TEST(SoilPlotBlocks, PressureThenCurveBlockInOneRun) {
  const PlotOrderCase cases[] = {
      {"no pressure, no curves", problemWith(0, 0, 0, ""), {{0}, {1, 0}}},
      {"specified pressure and one user curve",
       problemWith(1, 1, 1, "2\n0.0 0.0\n360.0 49.5\n40 2 2.0 0.5\n-1.0 150.0\n1.0 -150.0\n"),
       {{2},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {360, 49.5, 49.5, 0, 0, 0, 0, 0},
        {1, 1},
        {40, 2},
        {-0.5, 300},
        {0.5, -300}}},
  };
  for (const PlotOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ::keldan::testing::EngineRun run = ::keldan::testing::runEngine(c.input);
    EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;
    const std::vector<std::vector<double>> records = plotRecords(run.plot);
    ASSERT_GT(records.size(), c.leadingRecords.size());
    EXPECT_EQ(std::vector<std::vector<double>>(records.begin(),
                                               records.begin() + static_cast<std::ptrdiff_t>(
                                                                     c.leadingRecords.size())),
              c.leadingRecords);
  }
}

}  // namespace
}  // namespace keldan

namespace keldan {
namespace {

// Table 12: free height 15 ft, widths 12 in, water below the wall, one sand
// layer down to 400 in.
const std::string kSoilTable =
    "180.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0\n"
    "0 0 0 0 0 0\n"
    "0\n"
    "1 1 0\n"
    "4 400.0\n"
    "0.07 0 30 0 100 0\n"
    "0.07 0 30 0 100 0\n";

struct CurveGenerationCase {
  const char* name;
  std::string input;
  std::string echoBeforeCurves;  // a line of the input echo that must come before the generated curves
};

// A problem that asks for generated curves is read and echoed (table 13
// included) before its curves are generated and written to the hand-off
// file. Under option 4 the preset curves stand in for the user's count, so
// even a negative count asks for generation.
TEST(SoilPlotBlocks, ProblemsThatGenerateCurvesGenerateThemAfterTheirEcho) {
  const CurveGenerationCase cases[] = {
      {"given pressure, generated curves", problemWith(1, 2, 0, "1\n0.0 1.0\n" + kSoilTable),
       "SPECIFIED ACTIVE EARTH PRESSURE"},
      {"option 4 with a negative curve count", problemWith(4, 2, -1, kSoilTable),
       "STIFFNESS AND LOAD DATA"},
      {"generated curves after a user curve",
       problemWith(0, 2, 1, kSoilTable + "40 2 2.0 0.5\n-1.0 150.0\n1.0 -150.0\n"),
       "INPUTTED  SOIL RESISTANCE (P-Y) CURVES"},
  };
  for (const CurveGenerationCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ::keldan::testing::EngineRun run = ::keldan::testing::runEngine(c.input);
    EXPECT_EQ(run.result, 0) << run.errors;
    EXPECT_EQ(run.report.find("NOT AVAILABLE"), std::string::npos);
    const std::size_t curves = run.report.find("P-Y CURVES DATA");
    ASSERT_NE(curves, std::string::npos);
    EXPECT_LT(run.report.find(c.echoBeforeCurves), curves);
    EXPECT_EQ(std::count(run.files.begin(), run.files.end(), "py.tmp"), 1);
    EXPECT_NE(run.console.find(" READ SOIL DATA...."), std::string::npos);
  }
}

// Table 12 as above with a soft clay instead of the sand: one layer below
// the excavation down past the wall's tip, so five curves.
const std::string kSoftClayTable =
    "180.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0\n"
    "0 0 0 0 0 0\n"
    "0\n"
    "1 1 0\n"
    "1 400.0\n"
    "0.07 10.0 0 0.01 0 0\n"
    "0.07 10.0 0 0.01 0 0\n";

// A problem whose soil models exist runs past the read-back to the
// iteration: the console shows the count of the file, the plot file the
// curve block of generated curves alone after the pressure block.
TEST(SoilPlotBlocks, ProblemWithGeneratedCurvesRunsOnToTheIteration) {
  const ::keldan::testing::EngineRun run = ::keldan::testing::runEngine(problemWith(0, 2, 0, kSoftClayTable));
  EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;
  EXPECT_EQ(run.report.find("NOT AVAILABLE"), std::string::npos);
  const std::vector<std::string> console = splitLines(run.console);
  EXPECT_NE(std::find(console.begin(), console.end(), " 5"), console.end()) << run.console;
  const std::vector<std::vector<double>> records = plotRecords(run.plot);
  ASSERT_GT(records.size(), 3u + 5u * 34u);
  EXPECT_EQ(records[0], std::vector<double>{0});
  EXPECT_EQ(records[1], (std::vector<double>{1, 5}));
  for (std::size_t k = 0; k < 5; ++k) {
    const std::vector<double>& heading = records[2 + 34 * k];
    ASSERT_EQ(heading.size(), 2u) << k;
    EXPECT_GT(heading[0], 180.0) << k;  // below the excavation
    EXPECT_EQ(heading[1], 33) << k;
  }
  EXPECT_NE(run.monitor.find("END OF ANALYSIS"), std::string::npos);
}

}  // namespace
}  // namespace keldan

namespace keldan {
namespace {

// A wall without sections has no soil table, so no curves are generated for
// it; under option 4 it has no preset curves either, and the user curves of
// the problem before are not handed on to it.
TEST(SoilPlotBlocks, GenerationWithoutWallSectionsInheritsNoCurves) {
  std::string first = problemWith(0, 1, 1, "40 2 2.0 0.5\n-1.0 150.0\n1.0 -150.0\n");
  first.replace(first.size() - 2, 2, "1\n");  // another problem follows
  const std::string second =
      "NO SECTIONS\n1 0 0 0 0 4 2 0 0 0 0 0\n4 1.0 10.0 0.001 2.0 12.0 48.0 100 0 0\n0\n";
  const ::keldan::testing::EngineRun run = ::keldan::testing::runEngine(first + second);
  EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;
  const std::vector<std::vector<double>> records = plotRecords(run.plot);
  // The second problem: pressure block, curve block, results block of
  // five stations and the tie-back count.
  ASSERT_GE(records.size(), 9u);
  EXPECT_EQ(std::vector<std::vector<double>>(records.end() - 9, records.end() - 7),
            (std::vector<std::vector<double>>{{0}, {1, 0}}));
}

}  // namespace
}  // namespace keldan
