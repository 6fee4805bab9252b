/*
 * Checks the readers and report echoes of the first input tables: the twelve-integer control line,
 * the control-parameter box, the geometry line and the table of specified deflections and slopes.
 * A fixture shares one run state across tests and resets, in SetUp, the tables these readers fill.
 * Each test calls start to open the input text and an in-memory report, then calls one reader and
 * compares the whole report text. A trailing 77 in the input, read back by nextInteger, shows
 * where the reader stopped. Refusals arrive as RunEndsEarly, unreadable numbers as FatalRunError,
 * and a last test runs the whole engine.
 */
#include "input/control_tables.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>

#include "base/run_events.h"
#include "support/case_names.h"
#include "support/engine_run.h"

namespace keldan {
namespace {

// These are report texts the cases compare against. kIncrementLengthStop ends in NOT and a space,
// and each case appends the refused value in E format.
const std::string kStars = "      **************************************************\n";
const std::string kTooMuchData = "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n";
const std::string kOrderStop = "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n";
const std::string kIncrementLengthStop = "\n\n     ERROR STOP -- INCREMENT LENGTH MUST BE GREATER THAN ZERO, NOT ";

// A run state with the given input text and an in-memory report. The run
// state is large, so the tests share one and reset the parts these tables use.
class FirstTables : public ::testing::Test {
 protected:
  // The state is made once and kept for every later test. Googletest runs this before constructing
  // the first fixture, so state_ below is never null.
  static void SetUpTestSuite() {
    if (!shared_) shared_ = std::make_unique<RunState>();
  }
  // Clears what an earlier test stored in the control, geometry, specified-point and label tables;
  // start reopens the input and the report instead.
  void SetUp() override {
    state_->Input.Control = ControlParameters{};
    state_->Input.Geometry = GeometryControls{};
    state_->Input.SpecPoints = SpecifiedPointTable{};
    state_->Labels = UnitLabels{};
  }
  // Unit code 1 selects labels 1, code 2 selects -1 and any other code selects 0, which is why
  // code 3 echoes with the generic L.
  void start(const std::string& input, int unitCode = 1) {
    state_->Files.Input.openText(input, "in.dat");
    state_->Files.Report.openInMemory();
    state_->Input.Control.UnitCode = unitCode;
    SetUnitLabels(state_->Labels, unitCode == 1 ? 1 : unitCode == 2 ? -1 : 0);
  }
  std::string report() const { return state_->Files.Report.text(); }
  ControlParameters& control() { return state_->Input.Control; }
  GeometryControls& geometry() { return state_->Input.Geometry; }
  // Reads one integer record: shows where the reader stands.
  int32_t nextInteger() {
    int32_t value = -999;
    state_->Files.Input.beginRecord();
    state_->Files.Input.readInteger(value, "Next");
    state_->Files.Input.endRecord();
    return value;
  }

  static inline std::unique_ptr<RunState> shared_;
  RunState* state_ = shared_.get();
};

struct ControlLineCase {
  const char* what;
  const char* input;
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const ControlLineCase& c, std::ostream* out) { *out << c.what; }

class ControlLineLayouts : public FirstTables, public ::testing::WithParamInterface<ControlLineCase> {};

// The 77 after the record shows that the reader ends the control record after twelve values. A
// thirteenth value on the same line is passed over, and a record may run over two lines with
// commas between values.
TEST_P(ControlLineLayouts, ReadTwelveIntegersInOrder) {
  start(std::string(GetParam().input) + "77\n");
  readControlLine(*state_);
  const ControlParameters& c = control();
  const int32_t got[] = {c.UnitCode,          c.SpecPointCount, c.WallSectionCount, c.CrossSectionCount,
                         c.NPYMOD,            c.EarthPressureCode, c.PyCurveCode,   c.UserPyCurveCount,
                         c.StageCode,         c.NonlinearEiSetCount, c.TieBackCount, c.HingeOption};
  // Field k holds k + 1, so a swapped or shifted field shows up by the number it got.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(got[k], k + 1) << GetParam().what << ", value " << k + 1;
  EXPECT_EQ(nextInteger(), 77) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Control, ControlLineLayouts,
    ::testing::Values(ControlLineCase{"one line", "1 2 3 4 5 6 7 8 9 10 11 12\n"},
                      ControlLineCase{"two lines", "1, 2, 3, 4, 5, 6,\n7 8 9 10 11 12\n"},
                      ControlLineCase{"a thirteenth value", "1 2 3 4 5 6 7 8 9 10 11 12 13\n"}),
    ::keldan::testing::NamedByWhat());

TEST_F(FirstTables, ControlLineNamesTheBadValue) {
  // The third value is a 1 followed by the letter O. The message gives the file and line, the
  // field's name and the text found.
  start("1 0 1O 0 0 0 0 0 0 0 0 0\n");
  try {
    readControlLine(*state_);
    FAIL() << "no error";
  } catch (const FatalRunError& error) {
    EXPECT_EQ(error.message, "in.dat:1: expected an integer (WallSectionCount), found \"1O\"");
  }
}

const std::string kControlEchoHead = "\n\n" + kStars +
                                     "      *        PROGRAM CONTROL PARAMETERS              *\n" + kStars +
                                     "\n";

// `wallSections` and `crossSections` are the texts their I2 fields show.
std::string controlEchoLines(const std::string& wallSections, const std::string& crossSections,
                             const std::string& tieBacks) {
  return "      NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  =  3\n"
         "      NO OF WALL SECTIONS                                = " + wallSections + "\n"
         "      NO OF CROSS SECTIONS                               = " + crossSections + "\n"
         "      GENERATE EARTH PRESSURE INTERNALLY                 =  1\n"
         "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =  0\n"
         "      NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES =  4\n"
         "      NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = 12\n"
         "      NO OF TIE BACKS                                    = " + tieBacks + "\n";
}

const std::string kHingeLines =
    "      CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL\n"
    "      AT TIE BACK LOCATIONS EXCEPT TOP ONE\n"
    "\n";

struct EchoCase {
  const char* what;
  int tieBacks;
  int hingeOption;
  int pyCurveCode;
  int wallSections;
  int crossSections;
  std::string countTexts[3];  // the I2 fields of wall sections, cross sections, tie-backs
  std::string tail;           // what follows the eight count lines
  bool refused;
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const EchoCase& c, std::ostream* out) { *out << c.what; }

// Twenty wall sections and a hundred cross sections are the most accepted; 21 or 101 are refused
// by RunEndsEarly after the whole echo. A count of 100 overflows its two-character field and shows
// as **. No tie-backs adds one blank line, tie-backs with hinge option 1 add the hinge note, and
// tie-backs without it add nothing. P-y codes 0, 1 and 3 all echo 0.
const EchoCase kEchoCases[] = {
    {"no tie-backs, hinge asked", 0, 1, 1, 20, 1, {"20", " 1", " 0"}, "\n", false},
    {"tie-backs with hinges", 2, 1, 3, 20, 100, {"20", "**", " 2"}, kHingeLines, false},
    {"tie-backs without hinges", 12, 0, 0, 0, 0, {" 0", " 0", "12"}, "", false},
    {"21 wall sections", 0, 0, 1, 21, 1, {"21", " 1", " 0"}, "\n" + kTooMuchData, true},
    {"101 cross sections", 2, 1, 1, 20, 101, {"20", "**", " 2"}, kHingeLines + kTooMuchData, true},
};

class ControlEcho : public FirstTables, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(ControlEcho, WritesBoxCountsAndHingeNote) {
  const EchoCase& c = GetParam();
  start("");
  // Positional, in the order ReadTwelveIntegersInOrder lists the fields: 3 points, the case's
  // section counts, NPYMOD 4, earth pressure code 2, the case's p-y code, 12 user curves, zero
  // stage code and nonlinear sets, then tie-backs and hinge option.
  control() = ControlParameters{1, 3, c.wallSections, c.crossSections, 4, 2, c.pyCurveCode, 12,
                                0, 0, c.tieBacks, c.hingeOption};
  bool refused = false;
  try {
    writeControlParameterEcho(*state_);
  } catch (const RunEndsEarly&) {
    refused = true;
  }
  EXPECT_EQ(refused, c.refused) << c.what;
  const std::string lines = controlEchoLines(c.countTexts[0], c.countTexts[1], c.countTexts[2]);
  EXPECT_EQ(report(), kControlEchoHead + lines + c.tail) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Control, ControlEcho, ::testing::ValuesIn(kEchoCases), ::keldan::testing::NamedByWhat());

TEST_F(FirstTables, ControlEchoFlagsGeneratedCurvesOnlyForCode2) {
  start("");
  // Each flag reads 1 only for code 2: earth pressure code 1 echoes 0, and p-y code 2 echoes 1.
  control() = ControlParameters{1, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0};
  writeControlParameterEcho(*state_);
  EXPECT_NE(report().find("GENERATE EARTH PRESSURE INTERNALLY                 =  0\n"), std::string::npos);
  EXPECT_NE(report().find("GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =  1\n"), std::string::npos);
}

// In English units the wall height is echoed divided by 12, so 240 shows as 20.000 FT, while the
// increment length stays at 12.000 IN.
const std::string kEnglishHeight = "\n      HEIGHT OF WALL                                     =     20.000 FT\n";
const std::string kIncrements200 =
    "      NUMBER OF INCREMENTS                               =        200\n"
    "      INCREMENT LENGTH                                   =     12.000 IN\n";
const std::string kIterationLines =
    "      MAXIMUM ALLOWABLE DEFLECTION                       =      5.000 IN\n"
    "      DEFLECTION CLOSURE TOLERANCE                       =  1.000E-03 IN\n"
    "      MAXIMUM NUMBER OF ITERATIONS                       =        100\n";

// One geometry record and the report it must leave. The record's fields are increment count,
// increment length, maximum deflection, closure tolerance, excavation depth, wall width, wall
// height, maximum iterations, and two more kept in Unused9 and Unused10.
struct GeometryCase {
  const char* what;
  int unitCode;
  const char* input;
  std::string echo;
  bool endsRun;
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.what; }

// Iteration lines appear only for a positive iteration count. A negative count ends the run right
// after the increment lines and is judged before the increment length. Up to 409 increments fit;
// 410, or 0, is refused with TOO MUCH DATA after the echo. An increment length of zero or less is
// refused with its value in E format, which matters because -2.5E-4 echoes as -0.000. The SI case
// reads a D exponent as E.
const GeometryCase kGeometryCases[] = {
    {"English units", 1, "200 12.0 5 1.0E-3 120 12 240 100 0 0\n",
     kEnglishHeight + kIncrements200 + kIterationLines, false},
    {"SI units", 2, "20 0.25 0.05 1D-4 2.5 1 6.5 30 0 0\n",
     "\n      HEIGHT OF WALL                                     =      6.500  M\n"
     "      NUMBER OF INCREMENTS                               =         20\n"
     "      INCREMENT LENGTH                                   =      0.250  M\n"
     "      MAXIMUM ALLOWABLE DEFLECTION                       =      0.050  M\n"
     "      DEFLECTION CLOSURE TOLERANCE                       =  1.000E-04  M\n"
     "      MAXIMUM NUMBER OF ITERATIONS                       =         30\n",
     false},
    {"other unit code keeps the generic labels", 3, "10 1.5 1 1 1 1 15 0 0 0\n",
     "\n      HEIGHT OF WALL                                     =     15.000  L\n"
     "      NUMBER OF INCREMENTS                               =         10\n"
     "      INCREMENT LENGTH                                   =      1.500  L\n",
     false},
    {"no iterations: no iteration lines", 1, "200 12 5 1E-3 120 12 240 0 0 0\n",
     kEnglishHeight + kIncrements200, false},
    {"negative iterations end the run", 1, "200 12 5 1E-3 120 12 240 -1 0 0\n",
     kEnglishHeight + kIncrements200, true},
    {"409 increments fit", 1, "409 12 5 1E-3 120 12 240 0 0 0\n",
     kEnglishHeight +
         "      NUMBER OF INCREMENTS                               =        409\n"
         "      INCREMENT LENGTH                                   =     12.000 IN\n",
     false},
    {"410 increments refused after the echo", 1, "410 12 5 1E-3 120 12 240 100 0 0\n",
     kEnglishHeight +
         "      NUMBER OF INCREMENTS                               =        410\n"
         "      INCREMENT LENGTH                                   =     12.000 IN\n" +
         kIterationLines + kTooMuchData,
     true},
    {"zero increment length refused after its echo", 1, "200 0 5 1E-3 120 12 240 100 0 0\n",
     kEnglishHeight +
         "      NUMBER OF INCREMENTS                               =        200\n"
         "      INCREMENT LENGTH                                   =      0.000 IN\n" +
         kIncrementLengthStop + " 0.000E+00\n",
     true},
    {"negative increment length refused", 3, "10 -2.5E-4 1 1 1 1 15 0 0 0\n",
     "\n      HEIGHT OF WALL                                     =     15.000  L\n"
     "      NUMBER OF INCREMENTS                               =         10\n"
     "      INCREMENT LENGTH                                   =     -0.000  L\n" +
         kIncrementLengthStop + "-2.500E-04\n",
     true},
    {"negative iterations end the run before the increment length is judged", 3, "10 -2.5E-4 1 1 1 1 15 -1 0 0\n",
     "\n      HEIGHT OF WALL                                     =     15.000  L\n"
     "      NUMBER OF INCREMENTS                               =         10\n"
     "      INCREMENT LENGTH                                   =     -0.000  L\n",
     true},
    {"no increments refused", 1, "0 12 5 1E-3 120 12 240 0 0 0\n",
     kEnglishHeight +
         "      NUMBER OF INCREMENTS                               =          0\n"
         "      INCREMENT LENGTH                                   =     12.000 IN\n" +
         kTooMuchData,
     true},
};

class GeometryLine : public FirstTables, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(GeometryLine, EchoesAndChecksAsOrdered) {
  const GeometryCase& c = GetParam();
  // The 77 must still come next when the run ends, so a refusal never leaves part of the geometry
  // record unread.
  start(std::string(c.input) + "77\n", c.unitCode);
  bool ended = false;
  try {
    readGeometryLine(*state_);
  } catch (const RunEndsEarly&) {
    ended = true;
  }
  EXPECT_EQ(ended, c.endsRun) << c.what;
  EXPECT_EQ(report(), c.echo) << c.what;
  EXPECT_EQ(nextInteger(), 77) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Geometry, GeometryLine, ::testing::ValuesIn(kGeometryCases), ::keldan::testing::NamedByWhat());

TEST_F(FirstTables, GeometryLineStoresValuesAndTheModelLength) {
  start("200 12.0 5 1.0E-3 120 36 240 100 7 8\n");
  geometry().Unused10 = 0;
  readGeometryLine(*state_);
  const GeometryControls& g = geometry();
  EXPECT_EQ(g.IncrementCount, 200);
  EXPECT_EQ(g.IncrementLength, 12.0);
  EXPECT_EQ(g.MaxDeflection, 5.0);
  EXPECT_EQ(g.ClosureTolerance, 1.0e-3);
  EXPECT_EQ(g.ExcavationDepth, 120.0);
  EXPECT_EQ(g.WallWidth, 36.0);
  EXPECT_EQ(g.WallHeight, 240.0);
  EXPECT_EQ(g.MaxIterations, 100);
  EXPECT_EQ(g.Unused9, 7);
  EXPECT_EQ(g.Unused10, 8);
  // The model length is increment count times increment length: 200 × 12 = 2400.
  EXPECT_EQ(g.ModelLength, 2400.0);
}

TEST_F(FirstTables, EmptyGeometryValuesKeepTheEarlierProblemsValues) {
  // Fields two to seven are empty between commas and keep the stored values, so the model length
  // is 100 × 6 = 600 and the 120 height echoes as 10.000 FT. The eighth field is 50.
  start("100,,,,,,,50 0 0\n");
  geometry().IncrementLength = 6.0;
  geometry().WallHeight = 120.0;
  readGeometryLine(*state_);
  EXPECT_EQ(geometry().IncrementLength, 6.0);
  EXPECT_EQ(geometry().ModelLength, 600.0);
  EXPECT_NE(report().find("=     10.000 FT\n"), std::string::npos);
}

// Deflections are labelled in feet under unit code 1, and each row prints NONE for the value its
// case leaves free.
const std::string kPointHeading = "\n\n" + kStars +
                                  "      *        SPECIFIED DEFLECTIONS AND SLOPES        *\n" + kStars +
                                  "\n"
                                  "          STA      CASE       DEFLECTION        SLOPE\n"
                                  "                                 FT              RAD\n";
const std::string kRowStation3Case1 = "            3        1         0.500E+00         NONE\n";
const std::string kRowStation3Case2 = "            3        2           NONE        -0.100E-01\n";
const std::string kRowStation5Case3 = "            5        3         0.000E+00      0.200E-02\n";

struct PointsCase {
  const char* what;
  int count;
  int wallSections;
  const char* input;
  std::string echo;
  bool endsRun;
  int32_t nextValue;  // first value the reader meets afterwards
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const PointsCase& c, std::ostream* out) { *out << c.what; }

// Row fields are case, station, deflection and slope. Case 1 shows only the deflection, case 2
// only the slope, and case 3 both; a case below 1 echoes like 1 and one above 3 like 3. Stations
// may repeat but not fall, and the first may be -1 but no lower; a fall stops the run after that
// row is printed. Twenty-one points are refused before any row is read, so the next value is that
// row's 1. Zero points still print a blank line and twenty spaces.
const PointsCase kPointsCases[] = {
    {"stations 3, 3, 5 in the three case forms", 3, 1,
     "1 3 0.5 0\n2 3 0 -0.01\n3 5 0 2E-3\n77\n",
     kPointHeading + kRowStation3Case1 + kRowStation3Case2 + kRowStation5Case3, false, 77},
    {"case below 1 and above 3", 2, 1, "-4 3 0.5 0\n9 5 0 2E-3\n77\n",
     kPointHeading + "            3       -4         0.500E+00         NONE\n" +
         "            5        9         0.000E+00      0.200E-02\n",
     false, 77},
    {"station -1 first", 1, 1, "1 -1 0.5 0\n77\n",
     kPointHeading + "           -1        1         0.500E+00         NONE\n", false, 77},
    {"5 then 3 stops after the first row", 2, 1, "1 5 0.5 0\n1 3 0.5 0\n77\n",
     kPointHeading + "            5        1         0.500E+00         NONE\n" + kOrderStop, true, 77},
    {"first station below -1", 1, 1, "1 -2 0.5 0\n77\n", kPointHeading + kOrderStop, true, 77},
    {"21 points refused, nothing read", 21, 1, "1 3 0.5 0\n", kPointHeading + kTooMuchData, true, 1},
    {"no points", 0, 1, "77\n", "\n                    \n", false, 77},
    {"negative count ends the run", -1, 1, "77\n", "", true, 77},
    {"negative wall-section count ends the run after table 4", 0, -1, "77\n",
     "\n                    \n", true, 77},
};

class SpecifiedPoints : public FirstTables, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(SpecifiedPoints, EchoRowsAndChecks) {
  const PointsCase& c = GetParam();
  start(c.input);
  // In a run these counts come from the control line; here they are set directly after start.
  control().SpecPointCount = c.count;
  control().WallSectionCount = c.wallSections;
  bool ended = false;
  try {
    readSpecifiedPoints(*state_);
  } catch (const RunEndsEarly&) {
    ended = true;
  }
  EXPECT_EQ(ended, c.endsRun) << c.what;
  EXPECT_EQ(report(), c.echo) << c.what;
  EXPECT_EQ(nextInteger(), c.nextValue) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Points, SpecifiedPoints, ::testing::ValuesIn(kPointsCases), ::keldan::testing::NamedByWhat());

TEST_F(FirstTables, SpecifiedPointsAreStoredInOrder) {
  start("1 3 0.5 0\n2 3 0 -0.01\n3 5 0.25 2E-3\n");
  control().SpecPointCount = 3;
  control().WallSectionCount = 1;
  readSpecifiedPoints(*state_);
  const auto& p = state_->Input.SpecPoints.Points;
  EXPECT_EQ(p[0].CaseCode, 1);
  EXPECT_EQ(p[1].Station, 3);
  EXPECT_EQ(p[1].Slope, -0.01);
  EXPECT_EQ(p[2].CaseCode, 3);
  EXPECT_EQ(p[2].Station, 5);
  EXPECT_EQ(p[2].Deflection, 0.25);
  EXPECT_EQ(p[2].Slope, 2e-3);
}

// The whole path through the engine: title, control line, geometry line.
TEST(FirstTablesEndToEnd, NegativeIterationsEndAfterTheGeometryEcho) {
  const auto run = testing::runEngine("English wall\n1 0 0 0 0 0 0 0 0 0 0 0\n"
                                      "20 12.0 5 1E-3 120 12 240 -1 0 0\n");
  // The early end that GeometryLine catches as RunEndsEarly still lets the engine report
  // completion and write END OF ANALYSIS after the geometry echo, with no iteration line.
  EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;
  const std::string echo = kEnglishHeight +
                           "      NUMBER OF INCREMENTS                               =         20\n"
                           "      INCREMENT LENGTH                                   =     12.000 IN\n";
  const std::size_t at = run.report.find(echo);
  ASSERT_NE(at, std::string::npos) << run.report;
  EXPECT_NE(run.report.find("END OF ANALYSIS", at + echo.size()), std::string::npos);
  EXPECT_EQ(run.report.find("MAXIMUM NUMBER OF ITERATIONS"), std::string::npos);
}

}  // namespace
}  // namespace keldan
