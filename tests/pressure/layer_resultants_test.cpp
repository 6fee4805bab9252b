// Resultants of the active earth pressure and of the water pressure of the
// layers above the excavation level. Expected forces are worked by hand from
// the pressure diagrams (triangles and rectangles) of each case.
#include "pressure/layer_resultants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "support/pressure_problem.h"

namespace keldan {
namespace {

using keldan::testing::PressureProblem;

const std::string kNegativeWarning = "     Net active pressure is negative.";
const std::string kWaterTitle = "      *      ACTIVE WATER PRESSURE OF EACH LAYER       *";

// Index of the first line equal to `text`; lines.size() when there is none.
std::size_t lineIndex(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
}

// Dry sand (phi 30, so KA = 1/3) of unit weight 18 under 10 kPa, excavated
// to 4: a rectangle 4 * 10/3 and a triangle 0.5 * 4 * 4*18/3.
TEST(LayerResultants, DrySandUnderUniformPressure) {
  PressureProblem p;
  p.soil().H = 4;
  p.soil().QUNI = 10;
  p.addLayer(4, 10, 18, 0, 30);
  p.runThroughResultants();
  ASSERT_EQ(p.gen().LEXC, 2);
  const PressureLayer& l = p.layer(1);
  EXPECT_NEAR(l.PA1, 40.0 / 3.0, 1e-4);
  EXPECT_NEAR(l.PA2, 48.0, 1e-4);
  EXPECT_EQ(l.PA3, 0.0);
  EXPECT_EQ(l.Z1, 2.0);
  EXPECT_NEAR(l.Z2, 8.0 / 3.0, 1e-12);
  EXPECT_EQ(l.PA4, 0.0);
  const std::vector<std::string> lines = p.report();
  const std::size_t title = lineIndex(lines, "      *      ACTIVE EARTH PRESSURE OF EACH LAYER       *");
  ASSERT_LT(title + 5, lines.size());
  EXPECT_EQ(lines[title + 3], "       LAYER     PA1     Z1        PA2     Z2        PA3     Z3        PA4");
  EXPECT_EQ(lines[title + 4], "        NO      KN/ M     M       KN/ M     M       KN/ M     M       KN/ M");
  // A layer without tension shows its starting Z3 as a negative zero.
  EXPECT_EQ(lines[title + 5], "         1      13.33   2.00      48.00   2.67       0.00  -0.00       0.00");
  EXPECT_EQ(lineIndex(lines, kWaterTitle), lines.size());
  EXPECT_EQ(lineIndex(lines, kNegativeWarning), lines.size());
  EXPECT_EQ(p.console(), "");
}

// Clay with c = 30, phi 0 (KA = 1), unit weight 20, excavated to 6: the net
// pressure 20 z - 60 is negative to z = 3 and reaches 60 at the excavation
// level, so only a triangle of height 3 pushes: 0.5 * 3 * 60 = 90, acting at
// 6 - 3/3 = 5.
TEST(LayerResultants, CohesiveLayerInTensionAtItsTop) {
  PressureProblem p;
  p.soil().H = 6;
  p.addLayer(1, 10, 20, 30, 0);
  p.runThroughResultants();
  const PressureLayer& l = p.layer(1);
  EXPECT_EQ(l.PA1, 0.0);
  EXPECT_EQ(l.PA2, 0.0);
  EXPECT_EQ(l.PA3, 0.0);
  EXPECT_NEAR(l.ZH, 3.0, 1e-4);
  EXPECT_NEAR(l.PA4, 90.0, 1e-3);
  EXPECT_NEAR(l.Z3, 5.0, 1e-4);
  const std::vector<std::string> lines = p.report();
  EXPECT_NE(lineIndex(lines, "         1       0.00   3.00       0.00   4.00       0.00   5.00      90.00"),
            lines.size());
}

// A clay so strong that the net pressure stays negative over the whole free
// height: nothing pushes, and the net force warns on the console and then in
// the report.
TEST(LayerResultants, NegativeNetForceWarnsOnConsoleAndReport) {
  PressureProblem p;
  p.soil().H = 6;
  p.addLayer(1, 10, 20, 100, 0);
  p.runThroughResultants();
  EXPECT_EQ(p.layer(1).PA4, 0.0);
  EXPECT_EQ(p.console(), "\n\n     Net active pressure is negative.\n\n");
  const std::vector<std::string> lines = p.report();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 2], kNegativeWarning);
  EXPECT_EQ(lines.back(), "");
}

TEST(LayerResultants, ExcavationAtTheTopHasNoRowsAndWarns) {
  PressureProblem p;
  p.soil().H = 0;
  p.addLayer(4, 10, 18, 0, 30);
  p.runThroughResultants();
  const std::vector<std::string> lines = p.report();
  const std::size_t units = lineIndex(lines, "        NO      KN/ M     M       KN/ M     M       KN/ M     M       KN/ M");
  ASSERT_LT(units + 3, lines.size());
  EXPECT_EQ(lines[units + 1], "");
  EXPECT_EQ(lines[units + 2], "");
  EXPECT_EQ(lines[units + 3], kNegativeWarning);
  EXPECT_NE(p.console().find("Net active pressure is negative."), std::string::npos);
}

// Sand of unit weight 20 (phi 30), water at 2, excavated to 6. Below the
// water the soil weighs 20 - 9.81; the water pressure grows to 4 * 9.81 at
// the excavation level: 0.5 * 4 * 39.24 = 78.48 acting at 2 + 2*4/3.
TEST(LayerResultants, WaterAboveTheExcavationLevel) {
  PressureProblem p;
  p.soil().H = 6;
  p.soil().DWB = 2;
  p.addLayer(4, 10, 20, 0, 30);
  p.runThroughResultants();
  ASSERT_EQ(p.gen().LWAT, 2);
  ASSERT_EQ(p.gen().LEXC, 3);
  EXPECT_EQ(p.gen().PressureOption, 1);
  const double gamw = static_cast<double>(9.81f);
  EXPECT_NEAR(p.layer(1).PA2, 40.0 / 3.0, 1e-4);
  EXPECT_NEAR(p.layer(2).PA1, 4 * 40.0 / 3.0, 1e-4);
  EXPECT_NEAR(p.layer(2).PA2, 0.5 * 16 * (20 - gamw) / 3.0, 1e-4);
  EXPECT_EQ(p.layer(1).PW2, 0.0);
  EXPECT_EQ(p.layer(2).PW1, 0.0);
  EXPECT_NEAR(p.layer(2).PW2, -78.48, 1e-4);
  EXPECT_EQ(p.layer(3).PW2, 0.0);
  const std::vector<std::string> lines = p.report();
  const std::size_t title = lineIndex(lines, kWaterTitle);
  ASSERT_LT(title + 6, lines.size());
  EXPECT_EQ(lines[title + 3], "       LAYER    PW1     Z1       PW2      Z2                ");
  EXPECT_EQ(lines[title + 4], "        NO      KN/ M   M        KN/ M    M ");
  EXPECT_EQ(lines[title + 5], "");
  EXPECT_EQ(lines[title + 6], "       2       0.00   4.00      78.48   4.67");
}

// Water in an undrained layer is carried by its total unit weight: the layer
// gets no water row, but the water still makes the diagram count it.
TEST(LayerResultants, UndrainedLayerBelowWaterHasNoWaterRow) {
  PressureProblem p;
  p.soil().H = 6;
  p.soil().DWB = 2;
  p.addLayer(1, 10, 20, 5, 0);
  p.runThroughResultants();
  EXPECT_EQ(p.gen().PressureOption, 1);
  EXPECT_EQ(p.layer(2).PW1, 0.0);
  EXPECT_EQ(p.layer(2).PW2, 0.0);
  const std::vector<std::string> lines = p.report();
  const std::size_t title = lineIndex(lines, kWaterTitle);
  ASSERT_LT(title + 5, lines.size());
  EXPECT_EQ(lines[title + 5], "");
  EXPECT_EQ(lines.size(), title + 6);
}

TEST(LayerResultants, WaterAtOrBelowTheExcavationLevelLeavesTheOption) {
  for (double water : {6.0, 8.0, 50.0}) {
    SCOPED_TRACE(water);
    PressureProblem p;
    p.soil().H = 6;
    p.soil().DWB = water;
    p.soil().PressureOption = 3;
    p.addLayer(4, 10, 20, 0, 30);
    p.runThroughResultants();
    EXPECT_EQ(p.gen().PressureOption, 3);
    const std::vector<std::string> lines = p.report();
    EXPECT_EQ(lineIndex(lines, kWaterTitle), lines.size());
    for (int l = 1; l <= p.gen().NLAYER; ++l) EXPECT_EQ(p.layer(l).PW2, 0.0);
  }
}

// A point load at the distance of the free height (m = 1) over weightless
// soil: the layers' resultants are the surcharge alone, and together they
// must make the integral of the pressure over the free height,
// 1.77 Q / H * (pi/32) by the antiderivative of n^2/(1+n^2)^3. Taking every
// layer's points from the top of the layer would repeat the top layer's
// share (about 9.9 instead of 17.4).
TEST(LayerResultants, SurchargeResultantsFollowTheDepthOfEachLayer) {
  PressureProblem p;
  p.soil().H = 10;
  p.soil().FirstSurcharge = {10.0, 1000.0, 0.0, 0.0, 0.0};
  p.addLayer(4, 5, 0, 0, 30);
  p.addLayer(4, 20, 0, 0, 30);
  p.runThroughResultants();
  ASSERT_EQ(p.gen().LEXC, 3);
  const double exact = static_cast<double>(1.77f) * 1000.0 / 10.0 * (M_PI / 32.0);
  // Ten points per layer, each taking the pressure at its lower end.
  EXPECT_NEAR(p.layer(1).PA1 + p.layer(2).PA1, exact, 0.05 * exact);
  EXPECT_GT(p.layer(2).PA1, 1.5 * p.layer(1).PA1);
}

TEST(LayerResultants, LoadsAtOrBelowTheThresholdAddNothing) {
  PressureProblem p;
  p.soil().H = 10;
  p.soil().FirstSurcharge = {10.0, static_cast<double>(1.0e-4f), static_cast<double>(1.0e-4f),
                             static_cast<double>(1.0e-4f), 2.0};
  p.addLayer(4, 20, 0, 0, 30);
  p.runThroughResultants();
  EXPECT_EQ(p.layer(1).PA1, 0.0);
}

TEST(LayerResultants, ANetPressureNegativeThroughoutHasNoPositiveZone) {
  // Option 5 gives the clay no active coefficient: its net pressure is -2c at
  // top and bottom, so no part of the layer pushes on the wall.
  PressureProblem constant;
  constant.state->Input.Control.EarthPressureCode = 5;
  constant.soil().H = 6;
  constant.addLayer(1, 10, 20, 30, 0);
  constant.runThroughResultants();
  EXPECT_EQ(constant.layer(1).PA4, 0.0);
  EXPECT_EQ(constant.layer(1).ZH, 0.0);
  EXPECT_DOUBLE_EQ(constant.layer(1).Z3, 6.0);  // the bottom of the layer, not 0/0
}

TEST(LayerResultants, ResultantsWithoutAValueEndTheRun) {
  std::vector<std::string> lines;
  // A first layer thinner than the depth tolerance puts the excavation level
  // (at the surface) below it; a point load then has no free height to be
  // measured against.
  PressureProblem noHeight;
  noHeight.soil().H = 0;
  noHeight.soil().FirstSurcharge = {10.0, 1000.0, 0.0, 0.0, 0.0};
  noHeight.addLayer(4, 4e-6, 18, 0, 30);
  noHeight.addLayer(4, 10, 18, 0, 30);
  EXPECT_THROW(noHeight.runThroughResultants(), RunEndsEarly);
  lines = noHeight.report();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "     ERROR STOP -- FREE HEIGHT OF WALL = 0.000E+00");
  EXPECT_EQ(lines.back(), "     LEAVES THE POINT AND LINE SURCHARGE PRESSURES WITHOUT A VALUE");
}

}  // namespace
}  // namespace keldan
