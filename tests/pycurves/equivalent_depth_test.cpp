// The soft-clay equivalent depth: the depth at which the integral of
// p_u(t) = (3c + gamma*t + 0.5*c*t/b)*b from the surface equals the
// resistance of the layers above, and its constant-rate continuation below
// the transition depth.
#include "pycurves/equivalent_depth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/soil_model_problem.h"

namespace keldan {
namespace {

// b = 1, c = 10, gamma = 5: t_r = 60/(5 + 5) = 6. Integral to t:
// 30t + 2.5t^2 + 2.5t^2 = 30t + 5t^2, so 80 at t = 2 and 360 at t_r.
// Cyclic: 0.72*(5*36/3 + 1.5*6*10 + 36*10/6) = 0.72*210 = 151.2 at t_r.
// Beyond t_r the rate is 9bc = 90 (static) or 0.72*90 = 64.8 (cyclic).
TEST(SoftClayEquivalentDepth, ClosedFormOnBothSidesOfTheTransitionDepth) {
  struct Case {
    const char* name;
    double F;
    bool cyclic;
    double expected;
  };
  const Case cases[] = {
      {"static, above the transition depth", 80, false, 2},
      {"static, at the transition depth", 360, false, 6},
      {"static, below the transition depth", 360 + 90 * 2, false, 8},
      {"cyclic, above the transition depth: the static quadratic", 80, true, 2},
      {"cyclic, below the transition depth", 151.2 + 64.8 * 2, true, 8},
      {"nothing above", 0, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(softClayEquivalentDepth(k.F, 1, 10, 5, k.cyclic), k.expected, 1e-5);
  }
}

// A layer without strength or width resists nothing at any depth, so no
// depth matches the resistance above; the curves of such a layer do not
// depend on it and the depth is 0, never a division by zero.
TEST(SoftClayEquivalentDepth, LayersWithoutResistanceGiveAFiniteDepth) {
  struct Case {
    const char* name;
    double b, c, gamma;
  };
  const Case cases[] = {{"no strength", 1, 0, 5}, {"no weight and no strength", 1, 0, 0}, {"no width", 0, 10, 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(softClayEquivalentDepth(500, k.b, k.c, k.gamma, false), 0.0);
    EXPECT_EQ(softClayEquivalentDepth(500, k.b, k.c, k.gamma, true), 0.0);
  }
  // A weightless clay still has its strength: 30t + 2.5t^2 = 80 at t = 2.2111.
  EXPECT_NEAR(softClayEquivalentDepth(80, 1, 10, 0, false), (std::sqrt(900 + 4 * 80 * 2.5) - 30) / 5, 1e-9);
}

// A clay lighter than water has a negative effective weight, which the
// closed form takes as it stands: with b = 30, c = 6 and a weight of -0.006
// the transition depth is 1080/2.82 = 382.98 and q = 0.5*(-0.18) + 1.5 = 1.41,
// well above the resistance above, so the quadratic gives the depth.
// A negative resistance above (a thin layer whose curves are out of depth
// order) gives a depth just above the layer's top by the same closed form.
TEST(SoftClayEquivalentDepth, NegativeResistanceAboveGivesANegativeDepth) {
  const double F = -0.0083346;
  const double a = 3.0 * 1 * 20.00589;
  const double q = 0.5 * 18 * 1 + 0.25 * 20.00589;
  const double xeq = softClayEquivalentDepth(F, 1, 20.00589, 18, false);
  EXPECT_NEAR(xeq, (std::sqrt(a * a + 4 * F * q) - a) / (2 * q), 1e-15);
  EXPECT_NEAR(xeq, -1.3887e-4, 1e-8);
}

TEST(SoftClayEquivalentDepth, NegativeEffectiveWeightIsTakenAsItStands) {
  const double F = 56439.815;
  const double a = 3.0 * 30 * 6;
  const double q = 0.5 * -0.006 * 30 + 0.25 * 6;
  EXPECT_NEAR(softClayEquivalentDepth(F, 30, 6, -0.006, false), (std::sqrt(a * a + 4 * F * q) - a) / (2 * q), 1e-9);
  EXPECT_NEAR(softClayEquivalentDepth(F, 30, 6, -0.006, false), 85.451812, 1e-6);
}

TEST(SoftClayEquivalentDepth, StoredFromTheSumsOfTheLayersAbove) {
  keldan::testing::SoilModelProblem problem;
  for (int k = 1; k <= 3; ++k) problem.addLayer({1, 2.0 * (k - 1), 2.0 * k, 10, 5, 0.01, 0, 0, {}});
  problem.layer(1).LayerResistanceSum = 50;
  problem.layer(2).LayerResistanceSum = 30;
  problem.layer(3).LayerResistanceSum = 1000;  // the layer's own sum is not part of F
  EXPECT_EQ(resistanceAboveLayer(*problem.state, 1), 0.0);
  EXPECT_EQ(resistanceAboveLayer(*problem.state, 3), 80.0);
  CurveWorkingValues& working = problem.gen().Working;
  working.b = 1;
  working.c = 10;
  working.GammaAvg = 5;
  storeSoftClayEquivalentDepth(*problem.state, 3, false);
  EXPECT_NEAR(problem.layer(3).XEQ, 2.0, 1e-12);
}

}  // namespace
}  // namespace keldan
