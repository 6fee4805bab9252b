// The generation driver: its echo, the first part of the hand-off file, the
// values it sets for the run, its refusals, and which layers have a model.
#include "pycurves/curve_generation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "base/run_events.h"
#include "support/curve_problem.h"

namespace keldan {
namespace {

using keldan::testing::CurveProblem;
using keldan::testing::LayerFace;
using keldan::testing::splitLines;

const std::string kStars = "      **************************************************";

// SI: excavation at 2, one soft clay layer to 10 (0..8 below the
// excavation), E50 0 at its top.
CurveProblem oneClayLayer() {
  CurveProblem p;
  p.soil().H = 2;
  p.addLayer(1, 10, {18, 20, 0, 0, 5000, 0}, {18, 40, 0, 0.02, 5000, 0});
  p.useHandoffFile();
  return p;
}

TEST(SoilEcho, TextLineByLine) {
  CurveProblem p = oneClayLayer();
  p.soil().LoadingCode = 0;
  p.addModificationRow(3.5, 0.8, 1.25);
  generatePyCurves(*p.state);
  const std::vector<std::string> expected = {
      "", "", kStars, "      *         SOIL LAYERS AND STRENGTH DATA          *", kStars, "",
      "",
      "      X AT THE SURFACE OF EXCAVATION SIDE     =       2.00  M",
      "",
      "      1 LAYER(S) OF SOIL",
      "",
      "      LAYER  1   THE SOIL IS A SOFT CLAY",
      "                 CYCLIC MODEL",
      "",
      "",
      "      DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH",
      "       2 POINTS",
      "",
      "               X,  M        WEIGHT,  KN/ M**3",
      "              2.0000     1.8000E+01",
      "             10.0000     1.8000E+01",
      "",
      "",
      "      DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH",
      "       2 POINTS",
      "",
      "          X,  M      S,  KN/ M**2  PHI,DEGREE          E50    KPY,  KN/ M**3",
      "           2.00   2.0000E+01        0.000          -----   5.0000E+03",
      "          10.00   4.0000E+01        0.000     2.0000E-02   5.0000E+03",
      "",
      "",
      "      REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS",
      "      DEPTH     P-FACTOR     Y-FACTOR        ",
      "               3.50      0.80        1.25",
      "",
      "",
      "      P-Y CURVES DATA",
  };
  // The curves of the layer follow the echo.
  const std::vector<std::string> report = p.report();
  ASSERT_GT(report.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  EXPECT_EQ(p.console(), " READ SOIL DATA....\n");
}

// Cyclic loading with no number of cycles works with 100, and 100 is the
// input value from then on: a later problem that leaves it empty keeps it.
TEST(CurveGenerationValues, SettledNumberOfCyclesIsKept) {
  CurveProblem p = oneClayLayer();
  p.soil().LoadingCode = 0;
  p.soil().Cycles = 0;
  generatePyCurves(*p.state);
  EXPECT_EQ(p.soil().Cycles, 100.0);
}

// Unknown type codes are made as soft clay and named so; under cyclic
// loading the "CYCLIC MODEL" line follows the code itself, below 6.
TEST(SoilEcho, CyclicLineFollowsTheTypeCode) {
  struct Case {
    int type;
    bool cyclicLine;
  };
  for (const Case& c : {Case{1, true}, Case{0, true}, Case{6, false}, Case{9, false}}) {
    SCOPED_TRACE(c.type);
    CurveProblem p;
    p.soil().H = 2;
    p.soil().LoadingCode = 0;
    p.addLayer(c.type, 10, {18, 20, 30, 0.01, 5000, 0}, {18, 40, 30, 0.02, 5000, 0});
    p.useHandoffFile();
    generatePyCurves(*p.state);
    const std::vector<std::string> report = p.report();
    const auto layerLine = std::find_if(report.begin(), report.end(),
                                        [](const std::string& line) { return line.starts_with("      LAYER  1   "); });
    ASSERT_NE(layerLine, report.end());
    ASSERT_NE(layerLine + 1, report.end());
    if (c.type != 6) {
      EXPECT_EQ(*layerLine, "      LAYER  1   THE SOIL IS A SOFT CLAY");
    }
    EXPECT_EQ(*(layerLine + 1) == "                 CYCLIC MODEL", c.cyclicLine);
  }
}

// English units: depths in feet; ten layers print an asterisk in the
// single-column count.
TEST(SoilEcho, TenLayersInFeet) {
  CurveProblem p(1);
  p.setWall(40, 12.0);
  p.soil().H = 60;
  for (int i = 1; i <= 10; ++i) p.addLayer(i % 2 == 0 ? 4 : 9, 60 + 36 * i, {0.07, 5, 30, 0.01, 90, 0});
  p.useHandoffFile();
  generatePyCurves(*p.state);
  const std::vector<std::string> lines = p.report();
  EXPECT_EQ(lines[7], "      X AT THE SURFACE OF EXCAVATION SIDE     =       5.00 FT");
  EXPECT_EQ(lines[9], "      * LAYER(S) OF SOIL");
  EXPECT_EQ(lines[11], "      LAYER  1   THE SOIL IS A SOFT CLAY");  // unknown type 9
  EXPECT_EQ(lines[13], "      LAYER  2   THE SOIL IS A SAND");
  EXPECT_EQ(lines[29], "      LAYER 10   THE SOIL IS A SAND");
  EXPECT_EQ(lines[32], "      DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH");
  EXPECT_EQ(lines[33], "      20 POINTS");
  EXPECT_EQ(lines[36], "              5.0000     7.0000E-02");
  EXPECT_EQ(p.gen().GeneratedCurveCount, 50);
}

TEST(PyHandoffFile, CountThenUserCurves) {
  CurveProblem p = oneClayLayer();
  CurveState& curves = p.state->Curves;
  curves.UserCurveCount = 2;
  curves.UserStation[0] = 3;
  curves.Curves[0].PointCount = 2;
  curves.Curves[0].Y[0] = -0.5;
  curves.Curves[0].P[0] = -20;
  curves.Curves[0].Y[1] = 0.25;
  curves.Curves[0].P[1] = 12.5;
  curves.UserStation[1] = 7;
  curves.Curves[1].PointCount = 1;
  curves.Curves[1].Y[0] = 0.125;
  curves.Curves[1].P[0] = 3;
  generatePyCurves(*p.state);
  const std::vector<std::string> lines = splitLines(p.handoffText());
  ASSERT_GE(lines.size(), 6u);
  const std::vector<std::string> firstPart(lines.begin(), lines.begin() + 6);
  EXPECT_EQ(firstPart, (std::vector<std::string>{" 7", " 3 2", " 1 -20 -0.5", " 2 12.5 0.25", " 7 1", " 1 3 0.125"}));
  EXPECT_FALSE(p.state->Files.PyHandoff.isOpen());
}

TEST(CurveGeneration, SetsTheRunValues) {
  CurveProblem p = oneClayLayer();
  p.soil().WA = 3;
  p.soil().WP = 2;
  p.state->Input.Geometry.ExcavationDepth = 99;
  generatePyCurves(*p.state);
  EXPECT_EQ(p.state->Input.Geometry.ExcavationDepth, 2);
  EXPECT_EQ(p.state->Curves.WidthRatio, 1.5);
  // The ratio starts at max(1, WA/WP); the p-multiplier of every curve then
  // stores the plain WA/WP when it evaluates the closely-spaced reduction.
  CurveProblem q = oneClayLayer();
  q.soil().WA = 1;
  q.soil().WP = 2;
  generatePyCurves(*q.state);
  EXPECT_EQ(q.state->Curves.WidthRatio, 0.5);
}

// Nothing below the excavation level: no generated curves, the file holds
// the count alone.
TEST(CurveGeneration, NoLayerBelowTheExcavation) {
  CurveProblem p = oneClayLayer();
  p.soil().H = 10;
  p.soil().WP = 0;  // not needed without curves
  generatePyCurves(*p.state);
  EXPECT_EQ(p.handoffText(), " 0\n");
  EXPECT_EQ(p.report()[9], "      0 LAYER(S) OF SOIL");
}

struct RefusalCase {
  const char* name;
  int extraLayers;      // thin layers added below the clay
  double wa, wp;
  int tableRows;        // modification rows (group reduction option 0)
  const char* message;  // expected report line ("" when accepted)
};

TEST(CurveGeneration, Refusals) {
  const RefusalCase cases[] = {
      {"ten layers fit", 9, 1, 1, 0, ""},
      {"eleven layers do not", 10, 1, 1, 0, "     TOO MUCH DATA FOR AVAILABLE STORAGE"},
      {"WP of zero", 0, 1, 0, 0, "     ERROR -- WIDTH FOR SOIL RESISTANCE, WP = 0.000E+00, MUST BE ABOVE ZERO"},
      {"WA of zero with the reduction", 0, 0, 1, 0,
       "     ERROR -- WIDTH FOR EARTH PRESSURE, WA = 0.000E+00, MUST BE ABOVE ZERO"},
      {"WA of zero without the reduction", 0, 0, 1, 2, ""},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    CurveProblem p = oneClayLayer();
    for (int i = 1; i <= c.extraLayers; ++i) p.addLayer(1, 10 + i, {18, 20, 0, 0.01, 100, 0});
    p.soil().WA = c.wa;
    p.soil().WP = c.wp;
    for (int i = 0; i < c.tableRows; ++i) p.addModificationRow(i, 1, 1);
    p.gen().KeptLayerCount = -1;
    if (std::string(c.message).empty()) {
      EXPECT_NO_THROW(generatePyCurves(*p.state));
      EXPECT_EQ(p.gen().KeptLayerCount, 1 + c.extraLayers);
      continue;
    }
    EXPECT_THROW(generatePyCurves(*p.state), RunEndsEarly);
    EXPECT_EQ(p.gen().KeptLayerCount, -1);  // tables untouched
    EXPECT_FALSE(p.state->Files.PyHandoff.isOpen());
    const std::vector<std::string> lines = p.report();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], c.message);
  }
}

}  // namespace
}  // namespace keldan
