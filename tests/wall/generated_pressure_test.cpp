// The generated active pressure read back from the pressure generation's
// hand-off file: widths, report echo, plot block, station loads, and the
// preset curves of earth-pressure option 4.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "input/pressure_curve_tables.h"
#include "support/engine_run.h"
#include "wall/soil_on_stations.h"

namespace keldan {
namespace {

namespace fs = std::filesystem;
using ::keldan::testing::plotRecords;
using ::keldan::testing::splitLines;
using Lines = std::vector<std::string>;
using Records = std::vector<std::vector<double>>;

constexpr double kFootInMetres = 0.30479999631643295;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// One row of the hand-off file by the columns that matter here; the others
// are fixed: PSOIL 1, PWAT 2, PUNI 3, PLOAD 4, PAPP 5, and a PAT of 99 that
// the read-back must replace by PNET.
struct HandoffRow {
  double z = 0.0;
  double pnet = 0.0;
  double paw = 0.0;
  double psur = 0.0;
  double ppas = 0.0;
  double prest = 0.0;
};

std::string handoffText(int count, const std::vector<HandoffRow>& rows) {
  std::ostringstream text;
  text.precision(17);
  text << count << '\n';
  for (const HandoffRow& r : rows) {
    text << ' ' << r.z << " 99 " << r.paw << ' ' << r.psur << ' ' << r.ppas << ' ' << r.prest
         << " 1 2 3 4 5 " << r.pnet << '\n';
  }
  return text.str();
}

// h = 0.5 m, excavation at 1.0 m (station 2), WA = 2 above it, WP = 1 below.
struct GeneratedPressureTest : ::testing::Test {
  std::unique_ptr<RunState> state = std::make_unique<RunState>();
  fs::path directory;

  void SetUp() override {
    if (!directory.empty()) fs::remove_all(directory);  // a case table starts each case afresh
    std::string pattern = (fs::temp_directory_path() / "keldan-readback-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
    state->Files.Report.openInMemory();
    state->Files.Plot.openInMemory();
    SetUnitLabels(state->Labels, -1);
    ControlParameters& control = state->Input.Control;
    control.UnitCode = 2;
    control.WallSectionCount = 1;
    control.EarthPressureCode = 2;
    control.PyCurveCode = 0;
    GeometryControls& geometry = state->Input.Geometry;
    geometry.IncrementCount = 10;
    geometry.IncrementLength = 0.5;
    geometry.ExcavationDepth = 1.0;
    geometry.WallWidth = 0.6;
    SoilTables& soil = state->Input.Soil;
    soil.WA = 2.0;
    soil.WP = 1.0;
    soil.ContinuousWallFlag = 1;
    soil.ContinuousWallWidth = kFootInMetres;
    state->Run.Names.PressureHandoffName = (directory / "pressure.tmp").string();
  }
  void TearDown() override { fs::remove_all(directory); }

  void handoff(const std::string& text) {
    std::ofstream(state->Run.Names.PressureHandoffName, std::ios::binary) << text;
  }
  void handoff(const std::vector<HandoffRow>& rows) {
    handoff(handoffText(static_cast<int>(rows.size()), rows));
  }
  Lines report() const { return splitLines(state->Files.Report.text()); }
  // Report lines after the heading (two empty lines and three heading lines).
  Lines echoRows() const {
    const Lines lines = report();
    return lines.size() > 5 ? Lines(lines.begin() + 5, lines.end()) : Lines{};
  }
  double q(int station) const { return state->Wall.Stations.Q[station]; }
};

// PNET 0, 4, 10 at 0, 0.4, 1.0 (above or at the excavation: times 2), then
// 12 and 20 at 1.2 and 2.0 (below it: times 1).
const std::vector<HandoffRow> kStepAtExcavation = {
    {0.0, 0.0}, {0.4, 4.0}, {1.0, 10.0}, {1.2, 12.0}, {2.0, 20.0}};

TEST_F(GeneratedPressureTest, WidthChangesBelowTheExcavationLevel) {
  handoff(kStepAtExcavation);
  attachEarthPressure(*state);
  const PressureProfile& pressure = state->Pressure;
  ASSERT_EQ(pressure.RowCount, 5);
  // Column 2: PNET times the width, times h = 0.5.
  const double perStation[] = {0.0, 4.0, 10.0, 6.0, 10.0};
  const double width[] = {2.0, 2.0, 2.0, 1.0, 1.0};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const PressureRecord& r = pressure.Rows[i];
    EXPECT_EQ(r[kZ], kStepAtExcavation[i].z);
    EXPECT_DOUBLE_EQ(r[kPAT], perStation[i]);
    EXPECT_DOUBLE_EQ(r[kPNET], kStepAtExcavation[i].pnet * width[i]);
    EXPECT_DOUBLE_EQ(r[kPSOIL], 1.0 * width[i]);
    EXPECT_DOUBLE_EQ(r[kPAPP], 5.0 * width[i]);
  }
  EXPECT_EQ(pressure.CurrentWidth, 1.0);
  const Lines heading = {"", "", "         DEPTH         ACTIVE EARTH PRESSURE",
                         blanks(9) + " M " + blanks(17) + "  KN/ M",
                         "        --------       ------------------------"};
  const Lines lines = report();
  ASSERT_GE(lines.size(), heading.size());
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5), heading);
  EXPECT_EQ(echoRows(), (Lines{"       0.000E+00           0.000E+00",
                               "       4.000E-01           8.000E+00",
                               "       1.000E+00           2.000E+01",
                               "       1.200E+00           1.200E+01",
                               "       2.000E+00           2.000E+01"}));
}

// Once below the excavation the soil-resistance width stays, even for a
// later record that lies higher again.
TEST_F(GeneratedPressureTest, WidthStaysOnceSwitched) {
  handoff({{0.0, 1.0}, {1.5, 1.0}, {0.8, 1.0}});
  state->Input.Soil.WP = 0.25;
  attachEarthPressure(*state);
  EXPECT_DOUBLE_EQ(state->Pressure.Rows[0][kPNET], 2.0);
  EXPECT_DOUBLE_EQ(state->Pressure.Rows[1][kPNET], 0.25);
  EXPECT_DOUBLE_EQ(state->Pressure.Rows[2][kPNET], 0.25);
}

TEST_F(GeneratedPressureTest, StationsAreLoadedByInterpolation) {
  handoff(kStepAtExcavation);
  state->Wall.Stations.Q[3] = 1.0;  // a load row already placed
  attachEarthPressure(*state);
  const struct {
    int station;
    double q;
  } expected[] = {
      {0, 0.0},        // never loaded
      {1, 5.0},        // x = 0.5: 4 + 6 * 0.1/0.6
      {2, 10.0},       // x = 1.0: on the record at the excavation
      {3, 1.0 + 7.5},  // x = 1.5: 6 + 4 * 0.3/0.8
      {4, 10.0},       // x = 2.0: the last record, M = 4
      {5, 0.0},
  };
  for (const auto& e : expected) EXPECT_DOUBLE_EQ(q(e.station), e.q) << e.station;
}

// Z, PRS per unit length, PNET, PSOIL, PUNI, PAPP, PLOAD, PWAT, all scaled
// by the width of their depth.
TEST_F(GeneratedPressureTest, PlotBlockShowsTheScaledRecords) {
  handoff(kStepAtExcavation);
  attachEarthPressure(*state);
  EXPECT_EQ(plotRecords(state->Files.Plot.text()),
            (Records{{5},
                     {0.0, 0.0, 0.0, 2, 6, 10, 8, 4},
                     {0.4, 8, 8, 2, 6, 10, 8, 4},
                     {1.0, 20, 20, 2, 6, 10, 8, 4},
                     {1.2, 12, 12, 1, 3, 5, 4, 2},
                     {2.0, 20, 20, 1, 3, 5, 4, 2}}));
  // A zero PAW of a plotted record is kept as a tiny positive value.
  EXPECT_EQ(state->Pressure.Rows[0][kPAW], static_cast<double>(1.0e-7f));
}

struct EchoStepCase {
  const char* name;
  int unitCode;
  int count;
  int shown;                    // rows on the report and in the plot block
  std::vector<int> head, tail;  // records (from 0) of the first and last rows
};

// Record i lies at i feet (English) or i metres, so that every row names its
// record. Thinning keeps the first record and adds the last one when the
// step passes it by, never twice.
TEST_F(GeneratedPressureTest, LongTablesShowEveryStepthRecordAndTheLast) {
  const EchoStepCase cases[] = {
      {"SI, 120 records: every 4th and the last", 2, 120, 31, {0, 4}, {116, 119}},
      {"English, 51 records: every 6th and the last", 1, 51, 10, {0, 6}, {48, 50}},
      {"SI, 53 records: the step meets the last", 2, 53, 14, {0, 4}, {48, 52}},
      {"English, 50 records: all", 1, 50, 50, {0, 1}, {48, 49}},
      {"generic units: all", 3, 60, 60, {0, 1}, {58, 59}},
  };
  for (const EchoStepCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = std::make_unique<RunState>();
    SetUp();
    state->Input.Control.UnitCode = c.unitCode;
    state->Input.Geometry.IncrementCount = 400;
    state->Input.Geometry.IncrementLength = c.unitCode == 1 ? 12.0 : 1.0;
    state->Input.Geometry.ExcavationDepth = 1000.0;
    const double unitDepth = c.unitCode == 1 ? 12.0 : 1.0;
    std::vector<HandoffRow> rows;
    for (int i = 0; i < c.count; ++i) rows.push_back({i * unitDepth, 1.0});
    handoff(rows);
    attachEarthPressure(*state);

    std::vector<int> echoed;
    for (const std::string& line : echoRows()) echoed.push_back(static_cast<int>(std::stod(line)));
    const Records plot = plotRecords(state->Files.Plot.text());
    ASSERT_EQ(echoed.size(), static_cast<std::size_t>(c.shown));
    ASSERT_EQ(plot.size(), static_cast<std::size_t>(c.shown + 1));
    EXPECT_EQ(plot[0], std::vector<double>{static_cast<double>(c.shown)});
    const std::vector<int> ends = {echoed[0], echoed[1], echoed[echoed.size() - 2], echoed.back()};
    EXPECT_EQ(ends, (std::vector<int>{c.head[0], c.head[1], c.tail[0], c.tail[1]}));
    for (std::size_t r = 0; r < echoed.size(); ++r) {
      EXPECT_EQ(plot[r + 1][0], echoed[r] * unitDepth) << r;  // plot depths are not converted
    }
  }
}

TEST_F(GeneratedPressureTest, ReadsExactlyTheCountAndIgnoresLaterRows) {
  handoff(handoffText(3, {{0.0, 1.0}, {0.5, 1.0}, {1.0, 1.0}, {1.5, 50.0}, {3.0, 50.0}}));
  state->Pressure.Rows[3][kZ] = -7.0;  // left by an earlier problem
  attachEarthPressure(*state);
  EXPECT_EQ(state->Pressure.RowCount, 3);
  EXPECT_EQ(state->Pressure.Rows[3][kZ], -7.0);
  EXPECT_EQ(echoRows().size(), 3u);
  EXPECT_DOUBLE_EQ(q(2), 1.0);  // 1 * WA * h
  EXPECT_EQ(q(3), 0.0);         // M = 2: nothing from the ignored rows
}

// A soil profile that ends above the tip leaves the file short: the report
// says so and the run ends through its normal closing; blank lines at the
// end are no records.
TEST_F(GeneratedPressureTest, FileShortOfItsCountEndsTheRunWithAReportLine) {
  handoff(handoffText(4, {{0.0, 1.0}, {0.5, 1.0}}) + "\n   \n");
  EXPECT_THROW(attachEarthPressure(*state), RunEndsEarly);
  const Lines lines = report();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(Lines(lines.end() - 4, lines.end()),
            (Lines{"", "", "     ERROR STOP -- GENERATED EARTH PRESSURE ENDS ABOVE THE TIP OF THE WALL",
                   "         2 OF     4 DEPTH POINTS FOUND"}));
  EXPECT_EQ(state->Files.Plot.text(), "");
  EXPECT_EQ(q(1), 0.0);
}

TEST_F(GeneratedPressureTest, CountBeyondTheTableIsRefusedBeforeAnyRow) {
  handoff(handoffText(2000, {{0.0, 1.0}}));
  state->Pressure.Rows[0][kZ] = -7.0;
  EXPECT_THROW(attachEarthPressure(*state), RunEndsEarly);
  const Lines lines = report();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(Lines(lines.end() - 5, lines.end()),
            (Lines{"", "", "     TOO MUCH DATA FOR AVAILABLE STORAGE", "", ""}));
  EXPECT_EQ(state->Pressure.Rows[0][kZ], -7.0);
}

TEST_F(GeneratedPressureTest, UnreadableRecordOrMissingFileIsFatalAndNamesTheFile) {
  const std::string name = state->Run.Names.PressureHandoffName;
  handoff("2\n 0.0 1 2 3 4 5 6 7 8 9 10 11\n 0.5 1 2 X 4 5 6 7 8 9 10 11\n");
  try {
    attachEarthPressure(*state);
    FAIL() << "no error";
  } catch (const FatalRunError& error) {
    EXPECT_EQ(error.message.rfind(name + ":3: expected a real number", 0), 0u) << error.message;
  }
  fs::remove(name);
  try {
    attachEarthPressure(*state);
    FAIL() << "no error";
  } catch (const FatalRunError& error) {
    EXPECT_NE(error.message.find("\"" + name + "\""), std::string::npos) << error.message;
  }
}

// Without wall sections the problem has no soil table of its own: no file
// is read and the pressure block is empty.
TEST_F(GeneratedPressureTest, WithoutWallSectionsNothingIsReadBack) {
  state->Input.Control.WallSectionCount = 0;
  attachEarthPressure(*state);
  EXPECT_EQ(plotRecords(state->Files.Plot.text()), Records{{0}});
  EXPECT_EQ(state->Files.Report.text(), "");
}

// ------------------------------------------------------------ option 4

// Layers: KPY 20000.7 down to 0.5 m, 30000 below; hand-off records at the two
// preset stations (x = 0.5 and 1.0) and below the excavation.
struct PresetCurveTest : GeneratedPressureTest {
  void SetUp() override {
    GeneratedPressureTest::SetUp();
    state->Input.Control.EarthPressureCode = 4;
    state->Input.Control.PyCurveCode = 1;
    SoilTables& soil = state->Input.Soil;
    soil.NL = 2;
    soil.Layers[0].BottomDepth = 0.5;
    soil.Layers[0].Properties[0][4] = 20000.7;
    soil.Layers[0].Properties[1][4] = 99999.0;  // the bottom value is not used
    soil.Layers[1].BottomDepth = 5.0;
    soil.Layers[1].Properties[0][4] = 30000.0;
  }
};

// PPAS, PREST, PAW, PSUR per area; the record at 1.0 has a low passive
// pressure (the clamp) and a zero PAW (plotted as 1.0E-7).
const std::vector<HandoffRow> kPresetTable = {
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0},      {0.25, 1.0, 1.0, 0.5, 50.0, 5.0},
    {0.5, 2.0, 5.0, 1.0, 100.0, 20.0},   {1.0, 3.0, 0.0, 1.0, 20.5, 20.0},
    {1.5, 4.0, 6.0, 0.0, 200.0, 30.0},   {2.0, 8.0, 7.0, 0.0, 200.0, 30.0}};

struct PresetCase {
  const char* name;
  double wa, wp;
  double widthRatio;   // afterwards
  double deflectionW;  // width of the inner deflections
};

TEST_F(PresetCurveTest, CurvesFollowTheRecordAtOrBelowEachStation) {
  const PresetCase cases[] = {
      {"continuous wall (WA = WP)", 2.0, 2.0, 1.0, kFootInMetres},
      {"closely spaced elements (WA/WP = 2)", 2.0, 1.0, 2.0, 0.6},
      {"no WP: the ratio keeps its value", 2.0, 0.0, 1.0, kFootInMetres},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = std::make_unique<RunState>();
    SetUp();
    state->Input.Soil.WA = c.wa;
    state->Input.Soil.WP = c.wp;
    handoff(kPresetTable);
    attachEarthPressure(*state);
    const CurveState& curves = state->Curves;
    EXPECT_DOUBLE_EQ(curves.WidthRatio, c.widthRatio);
    ASSERT_EQ(curves.UserCurveCount, 2);  // NE = 1.0 / 0.5
    EXPECT_EQ(curves.PresetCurveCount, 2);
    const double w = c.deflectionW;
    const std::vector<double> deflections = {-1.0, -3.0 * w / 80.0, -w / 10667.0, 0.0, w / 357.0, 1.0};
    // Station 1, x = 0.5: record at 0.5 (times WA = 2), K = 20000 (layer 1,
    // its bottom included): p3 = 40 + 20000 * 0.5 * 0.6 / 10667, below PPAS.
    // Station 2, x = 1.0: record at 1.0, K = 30000: p3 = 40 + 1.6875... is
    // above PPAS = 41, so p3 = 1.5 * PREST; PAW 0 was plotted as 1.0E-7.
    const struct {
      std::vector<double> p;
    } expected[] = {
        {{200.0, 200.0, 40.0 + 6000.0 / 10667.0, 40.0, 12.0, 12.0}},
        {{41.0, 41.0, 60.0, 40.0, 1.0e-7 + 2.0, 1.0e-7 + 2.0}},
    };
    for (std::size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      const PyCurve& curve = curves.Curves[k];
      ASSERT_EQ(curve.PointCount, 6);
      EXPECT_EQ(curves.UserStation[k], static_cast<int>(k) + 1);
      EXPECT_EQ(curves.UserSideFlag[k], 1);
      for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_DOUBLE_EQ(curve.Y[j], deflections[j]) << j;
        EXPECT_NEAR(curve.P[j], expected[k].p[j], 1e-12) << j;
      }
    }
  }
}

// The third point is clamped when the modulus adds nothing (p3 = PREST).
TEST_F(PresetCurveTest, ThirdPointWithoutModulusIsOneAndAHalfTimesAtRest) {
  state->Input.Soil.Layers[0].Properties[0][4] = 0.9;  // truncated to 0
  handoff(kPresetTable);
  attachEarthPressure(*state);
  EXPECT_DOUBLE_EQ(state->Curves.Curves[0].P[2], 60.0);
}

// Above the excavation and at the station below it the soil acts through
// the curves; the load starts at NE + 2.
TEST_F(PresetCurveTest, StationsDownToBelowTheExcavationCarryNoLoad) {
  handoff(kPresetTable);
  attachEarthPressure(*state);
  for (int s = 0; s <= 3; ++s) EXPECT_EQ(q(s), 0.0) << s;
  EXPECT_DOUBLE_EQ(q(4), 8.0 * 0.5);  // x = 2.0: PNET 8 times WP = 1, times h
  EXPECT_EQ(q(5), 0.0);
}

// A station below the table's last depth gets a curve without points.
TEST_F(PresetCurveTest, StationBelowTheTableGetsAnEmptyCurve) {
  handoff(std::vector<HandoffRow>(kPresetTable.begin(), kPresetTable.begin() + 3));
  attachEarthPressure(*state);
  EXPECT_EQ(state->Curves.Curves[0].PointCount, 6);
  EXPECT_EQ(state->Curves.Curves[1].PointCount, 0);
  EXPECT_EQ(state->Curves.UserCurveCount, 2);
}

// Without curve generation the preset curves are the first curves of the
// wall and the user's curves follow them; the plot file shows the user's
// curves only.
TEST_F(PresetCurveTest, UserCurvesFollowThePresetCurves) {
  handoff(kPresetTable);
  attachEarthPressure(*state);
  state->Files.Plot.openInMemory();
  state->Input.Control.UserPyCurveCount = 1;
  state->Files.Input.openText("6 2 1.0 1.0\n-1.0 10.0\n1.0 -10.0\n", "input.dat");
  readUserPyCurves(*state);
  attachCurves(*state);
  const CurveState& curves = state->Curves;
  ASSERT_EQ(curves.CurveCount, 3);
  EXPECT_EQ(curves.Curves[0].StartStation, 1);
  EXPECT_EQ(curves.Curves[1].EndStation, 2);
  EXPECT_EQ(curves.Curves[1].Continued, 1);
  EXPECT_DOUBLE_EQ(curves.Curves[0].P[0], 200.0 * 0.5);  // per station
  EXPECT_EQ(curves.Curves[2].StartStation, 6);
  EXPECT_EQ(curves.Curves[2].Continued, 1);  // below the excavation
  EXPECT_DOUBLE_EQ(curves.Curves[2].P[1], -5.0);
  EXPECT_EQ(plotRecords(state->Files.Plot.text()),
            (Records{{2, 1}, {6, 2}, {-1, 10}, {1, -10}}));
}

TEST_F(PresetCurveTest, WithoutUserCurvesCodeZeroDrawsAnEmptyCurveBlock) {
  state->Input.Control.PyCurveCode = 0;
  handoff(kPresetTable);
  attachEarthPressure(*state);
  state->Files.Plot.openInMemory();
  readUserPyCurves(*state);
  attachCurves(*state);
  EXPECT_EQ(state->Curves.CurveCount, 2);
  EXPECT_EQ(plotRecords(state->Files.Plot.text()), (Records{{2, 0}}));
}

TEST_F(PresetCurveTest, MoreStationsAboveTheExcavationThanCurvesIsRefused) {
  state->Input.Geometry.IncrementLength = 0.001;  // NE = 1000
  state->Input.Geometry.IncrementCount = 400;
  handoff(kPresetTable);
  EXPECT_THROW(attachEarthPressure(*state), RunEndsEarly);
  const Lines lines = report();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
            (Lines{"     TOO MUCH DATA FOR AVAILABLE STORAGE", "", ""}));
  EXPECT_EQ(state->Curves.PresetCurveCount, 0);
}

}  // namespace
}  // namespace keldan
