// What every soil model shares: the active-pressure offset and its
// thresholds, the sides of the offset, the depths of the two halves and the
// curve range of a layer.
#include "pycurves/curve_construction.h"

#include <gtest/gtest.h>

#include "support/soil_model_problem.h"

namespace keldan {
namespace {

using keldan::testing::SoilModelProblem;

TEST(ActivePressureOffset, ThresholdsAndWidthRatio) {
  struct Case {
    const char* name;
    double pressure, h, ratio, cohesion, threshold;
    double expected;
  };
  const Case cases[] = {
      {"pressure per unit width less cohesion", 100, 0.5, 4, 40, kClayOffsetThreshold, 10},
      {"cohesion larger than the pressure", 100, 0.5, 4, 60, kClayOffsetThreshold, 0},
      {"clay offset of 0.5e-10 is none", 0.5e-10, 1, 1, 0, kClayOffsetThreshold, 0},
      {"clay offset of 2e-10 is kept", 2e-10, 1, 1, 0, kClayOffsetThreshold, 2e-10},
      {"sand offset of 5e-6 is none", 5e-6, 1, 1, 0, kGranularOffsetThreshold, 0},
      {"sand offset of 2e-5 is kept", 2e-5, 1, 1, 0, kGranularOffsetThreshold, 2e-5},
      {"a width ratio below 1 divides as stored", 10, 1, 0.5, 0, kClayOffsetThreshold, 20},
      {"a width ratio of 0 does not divide", 10, 1, 0, 0, kClayOffsetThreshold, 10},
      {"no increment length, no offset", 10, 0, 1, 0, kClayOffsetThreshold, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_DOUBLE_EQ(offsetAboveThreshold(k.pressure, k.h, k.ratio, k.cohesion, k.threshold), k.expected);
  }
}

TEST(ActivePressureOffset, LowersTheExcavationHalfAndRaisesTheBackfillHalf) {
  EXPECT_DOUBLE_EQ(shiftedResistance(30, 0.5, 4, CurveSide::Excavation), 11);
  EXPECT_DOUBLE_EQ(shiftedResistance(30, 0.5, 4, CurveSide::Backfill), 19);
}

// A problem without a pressure table has no active pressure to offset.
TEST(ActivePressureOffset, NoPressureTableGivesNoOffset) {
  SoilModelProblem problem;
  EXPECT_EQ(activePressureOffset(*problem.state, 3, 0, kClayOffsetThreshold), 0.0);
  problem.setUniformPressure(100);
  EXPECT_DOUBLE_EQ(activePressureOffset(*problem.state, 3, 0, kClayOffsetThreshold), 50.0);
}

TEST(CurvePasses, BackfillHalfIsDeeperByTheFreeHeight) {
  SoilModelProblem problem;
  problem.addLayer({1, 0, 4, 20, 8, 0.01, 0, 0, {1.0, 3.5}});
  problem.addLayer({1, 4, 6, 20, 8, 0.01, 0, 0, {4.5}});
  problem.layer(2).XEQ = 7;
  const CurvePass excavation = curvePass(*problem.state, 2, CurveSide::Excavation);
  const CurvePass backfill = curvePass(*problem.state, 2, CurveSide::Backfill);
  EXPECT_EQ(excavation.workingDepth, 3.5);
  EXPECT_EQ(backfill.workingDepth, 5.5);
  EXPECT_EQ(excavation.wallDepth, 5.5);
  EXPECT_EQ(backfill.wallDepth, 5.5);
  // z: the working depth in the first layer; below it the depth into the
  // layer added to the layer's equivalent depth.
  EXPECT_EQ(resistanceDepth(*problem.state, 1, backfill.workingDepth), 5.5);
  EXPECT_EQ(resistanceDepth(*problem.state, 2, 4.5), 7.5);
  EXPECT_EQ(resistanceDepth(*problem.state, 2, 6.5), 9.5);
}

TEST(CurvePasses, LayerCurveRanges) {
  SoilModelProblem problem;
  problem.addLayer({1, 0, 2, 20, 8, 0.01, 0, 0, {0.1, 0.5, 1.0}});
  problem.addLayer({1, 2, 2.1, 20, 8, 0.01, 0, 0, {}});
  problem.addLayer({1, 2.1, 5, 20, 8, 0.01, 0, 0, {2.2, 3.0}});
  struct Case {
    int k, first, last;
  };
  const Case cases[] = {{1, 1, 3}, {2, 0, -1}, {3, 4, 5}, {4, 0, -1}, {0, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    const CurveRange range = layerCurveRange(*problem.state, c.k);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.last, c.last);
  }
}

}  // namespace
}  // namespace keldan
