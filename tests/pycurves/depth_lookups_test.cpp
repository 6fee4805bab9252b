// Soil properties at a depth: point values at interfaces, the averages, the
// vertical stress, the active pressure, the coefficient tables, the width
// and the p- and y-multipliers, with their warnings and stops.
#include "pycurves/depth_lookups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/run_events.h"
#include "pycurves/py_layers.h"
#include "support/curve_problem.h"

namespace keldan {
namespace {

using keldan::testing::CurveProblem;
using keldan::testing::LayerFace;

double radians(double degrees) { return degrees * kEnginePi / 180; }

void buildTables(CurveProblem& p) {
  setGenerationValues(*p.state, p.gen());
  buildLayerTables(p.soil(), p.gen());
  assignCurveDepths(p.gen());
}

// Two layers below an excavation at 2: 0..4 and 4..10 (SI, limit 20).
CurveProblem twoLayers(const LayerFace& upperTop, const LayerFace& upperBottom, const LayerFace& lower) {
  CurveProblem p;
  p.soil().H = 2;
  p.addLayer(1, 6, upperTop, upperBottom);
  p.addLayer(1, 12, lower);
  buildTables(p);
  return p;
}

TEST(StrengthProfileLookup, InterfaceRules) {
  struct Case {
    const char* name;
    double upperBottomS, lowerTopS, upperBottomPhi, lowerTopPhi;
    double strength, phiDegrees;
  };
  const Case cases[] = {
      {"lower layer's top strength, mean angle", 30, 50, 30, 36, 50, 33},
      {"lower strength not given, lower angle 0", 30, 0, 30, 0, 30, 30},
      {"upper angle 0 gives the lower one", 30, 50, 0, 36, 50, 36},
      {"neither angle given", 30, 50, 0, 0, 50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurveProblem p = twoLayers({18, 10, 20, 0.01, 1, 0}, {18, c.upperBottomS, c.upperBottomPhi, 0.03, 1, 0},
                               {18, c.lowerTopS, c.lowerTopPhi, 0.05, 1, 0});
    EXPECT_DOUBLE_EQ(strengthAt(*p.state, 4), c.strength);
    EXPECT_NEAR(frictionAngleAt(*p.state, 4), radians(c.phiDegrees), 1e-14);
  }
}

TEST(StrengthProfileLookup, InsideLayersAndAtTheEnds) {
  CurveProblem p = twoLayers({18, 10, 20, 0.01, 1, 0}, {18, 30, 30, 0.03, 1, 50}, {18, 50, 36, 0.05, 1, 70});
  EXPECT_DOUBLE_EQ(strengthAt(*p.state, 1), 15);  // a quarter into the upper layer
  EXPECT_NEAR(frictionAngleAt(*p.state, 2), radians(25), 1e-14);
  EXPECT_DOUBLE_EQ(e50At(*p.state, 3), 0.025);
  EXPECT_DOUBLE_EQ(e50At(*p.state, 4), 0.04);     // mean of 0.03 and 0.05
  EXPECT_DOUBLE_EQ(sixthPropertyAt(*p.state, 4), 60);
  EXPECT_DOUBLE_EQ(strengthAt(*p.state, 10), 50);  // last depth
  EXPECT_DOUBLE_EQ(strengthAt(*p.state, -1), 5);   // above the profile: first segment continued
  EXPECT_DOUBLE_EQ(e50At(*p.state, 11), 0.05);     // below: the deepest value, no stop
}

TEST(StrengthProfileLookup, BelowTheProfileStops) {
  CurveProblem p = twoLayers({18, 10, 20, 0.01, 1, 0}, {18, 30, 30, 0.03, 1, 0}, {18, 50, 36, 0.05, 1, 0});
  try {
    strengthAt(*p.state, 12.5);
    FAIL() << "no stop";
  } catch (const GeneratorStop& stop) {
    EXPECT_EQ(stop.code, 1);
  }
  const std::string warning =
      "\n                             **** WARNING ****\n"
      "     THE VALUE OF X =  0.1D+02IS BEYOND THE EXTENT OF\n"
      "     THE INPUT STRENGTH CURVE\n";
  EXPECT_EQ(p.console(), warning + warning);
  try {
    frictionAngleAt(*p.state, 12.5);
    FAIL() << "no stop";
  } catch (const GeneratorStop& stop) {
    EXPECT_EQ(stop.code, 0);
  }
  EXPECT_NE(p.console().find("0.1D+02 IS BEYOND THE EXTENT OF\n     THE INPUT PHI CURVE\n"), std::string::npos);
}

// Profile (0, 18), (2, 18), (2, 10.19), (10, 10.19): water at 2 below the
// excavation level.
TEST(AverageUnitWeight, Means) {
  CurveProblem p;
  p.soil().H = 2;
  p.soil().DWB = 4;
  p.addLayer(1, 6, {18, 10, 0, 0.01, 1, 0});
  p.addLayer(1, 12, {20, 10, 0, 0.01, 1, 0});
  buildTables(p);
  const double sub = 20 - static_cast<double>(9.81f);
  EXPECT_DOUBLE_EQ(averageUnitWeight(*p.state, 1), 18);
  EXPECT_NEAR(averageUnitWeight(*p.state, 4), (18 * 2 + sub * 2) / 4, 1e-12);
  EXPECT_NEAR(averageUnitWeight(*p.state, 8), (18 * 2 + sub * 6) / 8, 1e-12);
  EXPECT_EQ(averageUnitWeight(*p.state, -0.5), 0.0);
  try {
    averageUnitWeight(*p.state, 10.5);
    FAIL() << "no stop";
  } catch (const GeneratorStop& stop) {
    EXPECT_EQ(stop.code, 4);
  }
  EXPECT_EQ(p.state->Files.Report.text(), "");
}

// Just below the excavation level the first positive weight holds, not 0.
TEST(AverageUnitWeight, NearTheExcavationLevel) {
  CurveProblem p;
  p.soil().H = 2;
  p.soil().DWB = 0;
  p.addLayer(1, 4, {5, 10, 0, 0.01, 1, 0});  // 5 - 9.81 < 0 under water
  p.addLayer(1, 12, {20, 10, 0, 0.01, 1, 0});
  buildTables(p);
  EXPECT_DOUBLE_EQ(averageUnitWeight(*p.state, 5e-7), 20 - static_cast<double>(9.81f));
}

TEST(AverageStrength, TopValueAndLinearValueAtX) {
  CurveProblem p = twoLayers({18, 10, 0, 0.01, 1, 0}, {18, 30, 0, 0.03, 1, 0}, {18, 50, 0, 0.05, 1, 0});
  // Layer 2: 4..10 with 50 at both faces in this fixture; layer 1: 10 -> 30.
  EXPECT_DOUBLE_EQ(averageStrength(*p.state, 1, 2), (10 + 20) / 2.0);
  EXPECT_DOUBLE_EQ(averageStrength(*p.state, 1, 4e-6), strengthAt(*p.state, 4e-6));
  EXPECT_DOUBLE_EQ(averageStrength(*p.state, 2, 4), 50);  // at its top: the point value
  EXPECT_EQ(p.state->Files.Report.text(), "");
  // Beyond the last strength point: warned, and the layer's line continued.
  EXPECT_DOUBLE_EQ(averageStrength(*p.state, 1, 12), (10 + 10 + 12 * 20 / 4.0) / 2);
  EXPECT_EQ(p.report(), (std::vector<std::string>{
                            "", "                             **** WARNING ****",
                            "     THE VALUE OF X = 0.12E+02IS BEYOND THE EXTENT OF THE/     INPUT CURVE FOR STRENGTH"}));
}

// QUNI 10; clay 0..3 (17), sand 3..6 (19), sand 6..10 (20); water at 4.
TEST(OverburdenStress, WaterComesOffInSandOnly) {
  CurveProblem p;
  p.soil().QUNI = 10;
  p.soil().DWB = 4;
  p.addLayer(1, 3, {17, 10, 0, 0.01, 1, 0});
  p.addLayer(4, 6, {19, 0, 30, 0, 1, 0});
  p.addLayer(4, 10, {20, 0, 30, 0, 1, 0});
  const double g = static_cast<double>(9.81f);
  struct Case { double x, stress; };
  const Case cases[] = {
      {2, 10 + 34},
      {3.5, 10 + 51 + 19 * 0.5},              // sand above the water
      {5, 10 + 51 + 38 - g * 1},              // sand below the water
      {6, 10 + 51 + 57 - g * 2},
      {8, 10 + 51 + 57 - g * 2 + 40 - g * 2}, // later sand: from its top
      {10, 10 + 51 + 57 - g * 2 + 80 - g * 4},
  };
  for (const Case& c : cases) EXPECT_NEAR(overburdenStress(*p.state, c.x), c.stress, 1e-12) << "x = " << c.x;
  try {
    overburdenStress(*p.state, 11);
    FAIL() << "no stop";
  } catch (const GeneratorStop& stop) {
    EXPECT_EQ(stop.code, 4);
  }
  EXPECT_EQ(p.report(), (std::vector<std::string>{
                            "", "                             **** WARNING ****",
                            "     THE VALUE OF X = 0.11E+02IS BEYOND THE EXTENT OF/     THE INPUT CURVE FOR UNIT WEIGHT"}));
}

TEST(ActivePressureAt, TableRules) {
  CurveProblem p;
  PressureProfile& table = p.state->Pressure;
  const double rows[][2] = {{1, 10}, {3, 30}, {3, 50}, {5, 70}};
  for (std::size_t i = 0; i < 4; ++i) {
    table.Rows[i][kZ] = rows[i][0];
    table.Rows[i][kPAT] = rows[i][1];
  }
  table.RowCount = 4;
  p.state->Input.Control.EarthPressureCode = 2;
  struct Case { double x, value; };
  const Case cases[] = {{0, 10}, {1, 10}, {2, 20}, {3, 30}, {4, 60}, {5, 70}, {9, 70}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(activePressureAt(*p.state, c.x), c.value) << "x = " << c.x;
  // A problem without a pressure diagram never reads a table left behind.
  p.state->Input.Control.EarthPressureCode = 0;
  EXPECT_EQ(activePressureAt(*p.state, 4), 0.0);
}

const std::array<double, 10> kTable = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9};

TEST(CoefficientFromTable, DepthOverWidth) {
  CurveProblem p;
  p.soil().WP = 2;
  p.state->Curves.WidthRatio = 2;
  EXPECT_DOUBLE_EQ(coefficientFromTable(*p.state, 1.5, kTable), 2.5);  // x/b = 0.75
  EXPECT_DOUBLE_EQ(coefficientFromTable(*p.state, 10, kTable), 9);     // x/b = 5
  EXPECT_DOUBLE_EQ(coefficientFromTable(*p.state, 14, kTable), 9);     // x/b = 7: the last value
  // Closely spaced elements read the table with the continuous-wall width.
  p.state->Curves.WidthRatio = 1.05;
  EXPECT_DOUBLE_EQ(elementWidth(*p.state), 0.30479999631643295);
  EXPECT_NEAR(coefficientFromTable(*p.state, 0.30479999631643295 * 0.75, kTable), 2.5, 1e-12);
  p.soil().ContinuousWallFlag = 0;
  EXPECT_DOUBLE_EQ(elementWidth(*p.state), 2);
}

TEST(PMultiplier, ReductionForCloselySpacedElements) {
  struct Case {
    const char* name;
    double wa, xa, multiplier;
  };
  const double twoElements = static_cast<double>(0.5292f) * std::pow(2.0, static_cast<double>(0.5659f));
  const Case cases[] = {
      {"R = 2 below the excavation", 2, 5, twoElements},
      {"R = 3.1: elements act alone", 3.1, 5, 1},
      {"R = 1: continuous wall", 1, 5, 1},
      {"R = 2 above the excavation", 2, 1.5, 1},
      {"R below 1 is stored as it is", 0.5, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurveProblem p;
    p.soil().H = 2;
    p.soil().WA = c.wa;
    p.state->Curves.WidthRatio = 7;
    EXPECT_DOUBLE_EQ(PMultiplier(*p.state, c.xa), c.multiplier);
    EXPECT_DOUBLE_EQ(p.state->Curves.WidthRatio, c.wa);  // WA/WP with WP = 1
    EXPECT_EQ(YMultiplier(*p.state, c.xa), 1.0);
  }
  EXPECT_NEAR(twoElements, 0.78, 0.005);
}

// Rows at 2, 5, 5 (a step) and 9.
CurveProblem modificationTable(int groupReduction) {
  CurveProblem p;
  p.soil().H = 2;
  p.soil().WA = 2;
  p.soil().GroupReductionOption = groupReduction;
  p.addModificationRow(2, 1.0, 1.0);
  p.addModificationRow(5, 0.8, 2.0);
  p.addModificationRow(5, 0.5, 3.0);
  p.addModificationRow(9, 0.5, 1.0);
  return p;
}

TEST(PMultiplier, ModificationTable) {
  struct Case { double xa, p, y; };
  const Case cases[] = {
      {1, 1, 1}, {2, 1, 1}, {3.5, 0.9, 1.5}, {5, 0.5, 3}, {7, 0.5, 2}, {9, 0.5, 1}, {10, 1, 1},
  };
  CurveProblem p = modificationTable(0);
  p.state->Curves.WidthRatio = 7;
  for (const Case& c : cases) {
    EXPECT_NEAR(PMultiplier(*p.state, c.xa), c.p, 1e-15) << "x = " << c.xa;
    EXPECT_NEAR(YMultiplier(*p.state, c.xa), c.y, 1e-15) << "x = " << c.xa;
  }
  EXPECT_EQ(p.state->Curves.WidthRatio, 7);  // the reduction was not evaluated
  // Option 1 keeps the reduction with the table.
  CurveProblem q = modificationTable(1);
  const double rho = static_cast<double>(0.5292f) * std::pow(2.0, static_cast<double>(0.5659f));
  EXPECT_NEAR(PMultiplier(*q.state, 3.5), rho * 0.9, 1e-15);
  EXPECT_EQ(q.state->Curves.WidthRatio, 2);
  // A single row is no table: factor 1.
  CurveProblem r;
  r.addModificationRow(0, 0.3, 0.3);
  r.soil().GroupReductionOption = 0;
  EXPECT_EQ(PMultiplier(*r.state, 5), 1.0);
  EXPECT_EQ(YMultiplier(*r.state, 5), 1.0);
  // A negative count asks for neither the reduction nor a table, whatever
  // the group option: factor 1, and the width ratio is not touched.
  for (int groupReduction : {0, 1}) {
    CurveProblem n = modificationTable(groupReduction);
    n.state->Input.Control.NPYMOD = -1;
    n.state->Curves.WidthRatio = 7;
    EXPECT_EQ(PMultiplier(*n.state, 3.5), 1.0);
    EXPECT_EQ(YMultiplier(*n.state, 3.5), 1.0);
    EXPECT_EQ(n.state->Curves.WidthRatio, 7);
  }
}

}  // namespace
}  // namespace keldan
