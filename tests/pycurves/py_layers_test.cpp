// The layer walk below the excavation level, the unit-weight and strength
// profiles, the curve depths and the curves each layer owns.
#include "pycurves/py_layers.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/constants.h"
#include "support/curve_problem.h"

namespace keldan {
namespace {

using keldan::testing::CurveProblem;
using keldan::testing::LayerFace;

const double kWaterSi = static_cast<double>(9.81f);

void buildTables(CurveProblem& p) {
  setGenerationValues(*p.state, p.gen());
  buildLayerTables(p.soil(), p.gen());
  assignCurveDepths(p.gen());
}

struct WalkCase {
  const char* name;
  std::vector<double> bottoms;  // input layer bottoms
  double freeHeight;            // H
  int increments;               // N, with h = 1
  std::vector<double> tops;     // expected kept tops, then the bottom of the last kept layer (uncut)
  int curveLayers;              // expected K
  double lastCurveBottom;       // expected bottom of layer K (cut back to the limit)
};

TEST(CurveLayerWalk, KeptLayersAndGenerationLimit) {
  const WalkCase cases[] = {
      // Limit 8 - 3 + 2 = 7 cuts the third layer.
      {"excavation inside a layer", {2, 6, 12}, 3, 8, {0, 3, 9}, 2, 7},
      {"excavation exactly at a layer bottom", {3, 6, 12}, 3, 8, {0, 3, 9}, 2, 7},
      // Limit 5 - 2 + 2 = 5 is the top of the third layer.
      {"tip two increments above a deeper layer", {5, 7, 14}, 2, 5, {0, 3, 5, 12}, 2, 5},
      {"soil ends above the limit", {4, 6}, 1, 20, {0, 3, 5}, 2, 5},
      {"no layer below the excavation", {4, 6}, 6, 20, {0}, 0, 0},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    CurveProblem p;
    p.setWall(c.increments, 1.0);
    p.soil().H = c.freeHeight;
    for (double bottom : c.bottoms) p.addLayer(1, bottom, {18, 20, 0, 0.01, 100, 0});
    buildTables(p);
    const int kept = static_cast<int>(c.tops.size()) - 1;
    ASSERT_EQ(p.gen().KeptLayerCount, kept);
    EXPECT_EQ(p.gen().K, c.curveLayers);
    EXPECT_EQ(p.gen().StrengthPointCount, 2 * c.curveLayers);
    EXPECT_EQ(p.gen().WeightPointCount, 2 * kept);  // also for layers below the limit
    for (int k = 1; k <= kept; ++k) {
      EXPECT_DOUBLE_EQ(p.layer(k).Top, c.tops[static_cast<std::size_t>(k - 1)]) << "layer " << k;
      EXPECT_DOUBLE_EQ(p.gen().WeightX[static_cast<std::size_t>(2 * k - 1)], c.tops[static_cast<std::size_t>(k)])
          << "unit-weight bottom of layer " << k;
    }
    if (c.curveLayers > 0) {
      EXPECT_DOUBLE_EQ(p.layer(c.curveLayers).Bottom, c.lastCurveBottom);
      EXPECT_DOUBLE_EQ(p.strength(2 * c.curveLayers).X, c.lastCurveBottom);
    }
    EXPECT_EQ(p.gen().GeneratedCurveCount, 5 * c.curveLayers);
  }
}

// Layer from 3 to 9 below the excavation, cut at 7: two thirds of the way
// from its top values to its bottom values; KPY keeps the top value.
TEST(CurveLayerWalk, LayerAtTheLimitEndsWithInterpolatedValues) {
  CurveProblem p;
  p.setWall(8, 1.0);
  p.soil().H = 3;
  p.addLayer(1, 6, {18, 20, 0, 0.01, 100, 0});
  p.addLayer(7, 12, {21, 10, 30, 0.001, 400, 40}, {22, 40, 36, 0.004, 900, 70});
  buildTables(p);
  ASSERT_EQ(p.gen().StrengthPointCount, 4);
  const StrengthPoint& top = p.strength(3);
  const StrengthPoint& cut = p.strength(4);
  EXPECT_DOUBLE_EQ(top.X, 3);
  EXPECT_DOUBLE_EQ(top.S, 10);
  EXPECT_DOUBLE_EQ(cut.X, 7);
  EXPECT_NEAR(cut.S, 30, 1e-12);
  EXPECT_NEAR(cut.PHI, 34 * kEnginePi / 180, 1e-12);
  EXPECT_NEAR(cut.E50, 0.003, 1e-15);
  EXPECT_NEAR(cut.Sixth, 60, 1e-12);
  EXPECT_DOUBLE_EQ(cut.KPY, 400);
  EXPECT_DOUBLE_EQ(p.layer(2).KPY, 400);
  EXPECT_NEAR(p.strength(1).PHI, 0, 0);
  EXPECT_NEAR(top.PHI, 30 * kEnginePi / 180, 1e-15);
}

struct WeightCase {
  const char* name;
  std::vector<double> bottoms;  // input layer bottoms, unit weights 18, 20, ...
  double freeHeight;
  double waterDepth;            // DWB
  std::vector<double> x;        // expected depths below the excavation level
  std::vector<double> w;        // expected effective unit weights
};

TEST(CurveLayerWalk, UnitWeightProfileWithWater) {
  const double g = kWaterSi;
  const WeightCase cases[] = {
      {"dry", {6, 10}, 2, 50, {0, 4, 4, 8}, {18, 18, 20, 20}},
      {"water above the excavation level", {6, 10}, 2, 1, {0, 4, 4, 8}, {18 - g, 18 - g, 20 - g, 20 - g}},
      // Exactly at the excavation level: the first point is submerged too.
      {"water at the excavation level", {6, 10}, 2, 2, {0, 4, 4, 8}, {18 - g, 18 - g, 20 - g, 20 - g}},
      // Inside the upper layer: its second point moves up to the water
      // table, and from there on the profile carries the lower layer's
      // submerged weight.
      {"water inside an upper layer", {6, 10}, 2, 4, {0, 2, 2, 8}, {18, 18, 20 - g, 20 - g}},
      // Inside the last layer: one more pair gives its submerged part
      // (2n + 2 points).
      {"water inside the last layer", {10}, 2, 5, {0, 3, 3, 8}, {18, 18, 18 - g, 18 - g}},
      {"water at an interface", {6, 10}, 2, 6, {0, 4, 4, 8}, {18, 18, 20 - g, 20 - g}},
  };
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(c.name);
    CurveProblem p;
    p.soil().H = c.freeHeight;
    p.soil().DWB = c.waterDepth;
    double gamma = 18;
    for (double bottom : c.bottoms) {
      p.addLayer(1, bottom, {gamma, 20, 0, 0.01, 100, 0}, {99, 20, 0, 0.01, 100, 0});  // bottom weight unused
      gamma += 2;
    }
    buildTables(p);
    ASSERT_EQ(p.gen().WeightPointCount, static_cast<int>(c.x.size()));
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      EXPECT_DOUBLE_EQ(p.gen().WeightX[i], c.x[i]) << "point " << i + 1;
      EXPECT_DOUBLE_EQ(p.gen().WeightW[i], c.w[i]) << "point " << i + 1;
    }
  }
}

// Layers 0..3 and 3..7 (cut at the limit), offset 0.01 in SI.
TEST(CurveDepths, FivePerLayerAndRanges) {
  CurveProblem p;
  p.setWall(8, 1.0);
  p.soil().H = 3;
  p.addLayer(1, 6, {18, 20, 0, 0.01, 100, 0});
  p.addLayer(6, 12, {21, 10, 30, 0.001, 400, 40});
  buildTables(p);
  const double d = static_cast<double>(0.01f);
  const double expected[] = {d, 0.75, 1.5, 2.25, 3 - d, 3 + d, 4, 5, 6, 7 - d};
  ASSERT_EQ(p.gen().GeneratedCurveCount, 10);
  for (std::size_t j = 0; j < 10; ++j) EXPECT_DOUBLE_EQ(p.gen().CurveDepth[j], expected[j]) << "curve " << j + 1;
  EXPECT_EQ(p.layer(1).FirstCurve, 1);
  EXPECT_EQ(p.layer(1).LastCurveBefore, 0);
  EXPECT_EQ(p.layer(2).FirstCurve, 6);
  EXPECT_EQ(p.layer(2).LastCurveBefore, 5);
  EXPECT_EQ(lastCurveOfLayer(p.gen(), 1), 5);
  EXPECT_EQ(lastCurveOfLayer(p.gen(), 2), 10);
}

// English units put the offset at 0.1 in: a layer 0.05 in thick (from 10 to
// 10.05 in) has its first curve below its bottom. With a layer beneath, that
// curve opens the next layer's range and the thin layer's other curves follow
// it there. As the last layer, no bottom lies at or below that curve, and the
// last layer's range runs to the last curve: it owns all five of its curves,
// so every counted curve is made.
CurveProblem thinSecondLayer(bool layerBeneath) {
  CurveProblem p(1);
  p.setWall(20, 12.0);
  p.soil().H = 0;
  const LayerFace clay{0.07, 5, 0, 0.01, 100, 0};
  p.addLayer(1, 10, clay);
  p.addLayer(1, 10.05, clay);
  if (layerBeneath) p.addLayer(1, 40, clay);
  buildTables(p);
  return p;
}

TEST(CurveDepths, LayerThinnerThanTheOffset) {
  CurveProblem beneath = thinSecondLayer(true);
  ASSERT_EQ(beneath.gen().K, 3);
  EXPECT_DOUBLE_EQ(beneath.gen().DepthOffset, static_cast<double>(0.1f));
  EXPECT_EQ(beneath.layer(1).FirstCurve, 1);
  EXPECT_EQ(beneath.layer(2).FirstCurve, 0);
  EXPECT_EQ(beneath.layer(3).FirstCurve, 6);
  EXPECT_EQ(beneath.layer(3).LastCurveBefore, 5);
  EXPECT_EQ(lastCurveOfLayer(beneath.gen(), 3), 15);

  CurveProblem last = thinSecondLayer(false);
  ASSERT_EQ(last.gen().K, 2);
  ASSERT_EQ(last.gen().GeneratedCurveCount, 10);
  EXPECT_EQ(last.layer(2).FirstCurve, 6);
  EXPECT_EQ(last.layer(2).LastCurveBefore, 5);
  EXPECT_EQ(lastCurveOfLayer(last.gen(), 2), 10);
}

// A kept layer's top is its bottom less its own thickness, not the bottom of
// the layer above: 10.559 - 8.849 is 1.7100000000000009, a little below the
// 1.71 above it, which moves the middle curve depth past 4.505.
TEST(CurveDepths, TopIsTheBottomLessTheThickness) {
  CurveProblem p;
  p.setWall(44, 0.25);
  p.soil().H = 4.2;
  p.addLayer(4, 5.91, {18, 0, 30, 0, 1e4, 0});
  p.addLayer(3, 14.759, {19, 60, 0, 0.005, 1e4, 0});
  buildTables(p);
  EXPECT_EQ(p.layer(1).Bottom, 5.91 - 4.2);
  EXPECT_EQ(p.layer(2).Top, 1.7100000000000009);
  EXPECT_GT(p.gen().CurveDepth[7], 4.505);
}

TEST(CurveGenerationValues, WaterOffsetLimitAndCycles) {
  struct Case {
    const char* name;
    int unitCode;
    int loading;
    double cycles;
    double water, offset, expectedCycles;
  };
  const Case cases[] = {
      {"SI cyclic without cycles", 2, 0, 0.0, static_cast<double>(9.81f), static_cast<double>(0.01f), 100},
      {"English cyclic with cycles", 1, 0, 20.0, static_cast<double>(0.036f), static_cast<double>(0.1f), 20},
      {"static keeps the input", 2, 1, 0.0, static_cast<double>(9.81f), static_cast<double>(0.01f), 0},
      {"cycles just below the threshold", 1, 0, 9e-7, static_cast<double>(0.036f), static_cast<double>(0.1f), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurveProblem p(c.unitCode);
    p.setWall(30, 0.5);
    p.soil().H = 4;
    p.soil().LoadingCode = c.loading;
    p.soil().Cycles = c.cycles;
    setGenerationValues(*p.state, p.gen());
    EXPECT_EQ(p.gen().GAMW, c.water);
    EXPECT_EQ(p.gen().DepthOffset, c.offset);
    EXPECT_EQ(p.gen().Cycles, c.expectedCycles);
    EXPECT_DOUBLE_EQ(p.gen().GenerationLimit, 15 - 4 + 1);
  }
}

}  // namespace
}  // namespace keldan
