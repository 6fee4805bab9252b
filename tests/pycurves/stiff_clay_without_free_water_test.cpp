// Stiff clay without free water: the quarter-power curve reaching p_u at
// 16*y50, its cyclic stretch by the number of cycles, the bearing
// resistance with its slope reduction and cap, the refusal of fewer than one
// cycle, the layer sum that sets the next layer's equivalent depth, and the
// report block and hand-off records of one curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "pycurves/soil_models.h"
#include "pycurves/stiff_clay.h"
#include "support/engine_run.h"
#include "support/soil_model_problem.h"

namespace keldan {
namespace {

using keldan::testing::FilePoint;
using keldan::testing::parseFilePoint;
using keldan::testing::SoilModelProblem;
using keldan::testing::UniformLayer;

double quarterPowerLaw(double pu, double y, double scale) { return 0.5 * pu * std::pow(y / scale, 0.25); }

// The fractions are single-precision values: a few parts in 10^8.
TEST(DryClayCurve, StaticCurveReachesTheUltimateAtSixteenY50AndEndsAtTwenty) {
  const double pu = 78, y50 = 0.025, relative = 1e-7;
  const DryClayCurve curve = dryClayCurve(pu, y50, 100, false);  // static ignores the cycles
  const HalfCurvePoints y = dryClayDeflections(curve);
  EXPECT_EQ(y[0], 0.0);
  EXPECT_NEAR(y[1], 16 * y50 * 1e-5, relative * y[1]);
  EXPECT_NEAR(y[14], 16 * y50, relative * y[14]);
  EXPECT_NEAR(y[15], 18 * y50, relative * y[15]);
  EXPECT_NEAR(y[16], 20 * y50, relative * y[16]);
  EXPECT_EQ(dryClayResistance(curve, 0.0), 0.0);
  for (std::size_t n = 1; n < 14; ++n) {
    const double expected = quarterPowerLaw(pu, y[n], y50);
    EXPECT_NEAR(dryClayResistance(curve, y[n]), expected, relative * expected) << "point " << n + 1;
    EXPECT_LT(dryClayResistance(curve, y[n]), pu);
  }
  EXPECT_NEAR(dryClayResistance(curve, y[14]), pu, relative * pu);
  EXPECT_EQ(dryClayResistance(curve, y[15]), pu);
  EXPECT_EQ(dryClayResistance(curve, y[16]), pu);
}

// N = 100: the curve ends at 1.25*y50*(16 + 9.6*2) = 44*y50 and its scale is
// (1 + 0.6*2)*y50 = 2.2*y50, so it reaches p_u at 35.2*y50; point 16 lies
// midway between 16*y50 and 44*y50, at 30*y50.
TEST(DryClayCurve, CyclicCurveStretchesWithTheNumberOfCycles) {
  const double pu = 78, y50 = 0.025, relative = 1e-6;
  const DryClayCurve curve = dryClayCurve(pu, y50, 100, true);
  const HalfCurvePoints y = dryClayDeflections(curve);
  EXPECT_NEAR(dryClayLastDeflection(curve), 44 * y50, relative * 44 * y50);
  EXPECT_NEAR(y[16], 44 * y50, relative * 44 * y50);
  EXPECT_NEAR(y[15], 30 * y50, relative * 30 * y50);
  EXPECT_NEAR(y[14], 16 * y50, relative * 16 * y50);
  for (std::size_t n : {1u, 8u, 14u, 15u}) {
    const double expected = quarterPowerLaw(pu, y[n], 2.2 * y50);
    EXPECT_NEAR(dryClayResistance(curve, y[n]), expected, relative * expected) << "point " << n + 1;
  }
  EXPECT_EQ(dryClayResistance(curve, y[16]), pu);
  // At no deflection: 0, or a negative p_u where the curve's minimum takes it.
  EXPECT_EQ(dryClayResistance(curve, 0.0), 0.0);
  EXPECT_EQ(dryClayResistance(dryClayCurve(-5, y50, 100, true), 0.0), -5.0);
  EXPECT_EQ(dryClayResistance(dryClayCurve(-5, y50, 100, false), 0.0), 0.0);
  // One cycle is the static curve.
  const DryClayCurve once = dryClayCurve(pu, y50, 1, true);
  EXPECT_NEAR(dryClayLastDeflection(once), 20 * y50, relative * 20 * y50);
  EXPECT_NEAR(dryClayResistance(once, 4 * y50), quarterPowerLaw(pu, 4 * y50, y50), relative * pu);
}

TEST(DryClayCurve, WithoutDeflectionScaleEveryPointIsZero) {
  for (double y50 : {0.0, -0.01}) {
    SCOPED_TRACE(y50);
    const DryClayCurve curve = dryClayCurve(78, y50, 100, true);
    for (double y : dryClayDeflections(curve)) {
      EXPECT_EQ(y, 0.0);
      EXPECT_EQ(dryClayResistance(curve, y), 0.0);
    }
  }
}

TEST(DryClayBearingResistance, GrowsFromThreeTimesCAVGb) {
  // (3 + gamma*z/CAVG + 0.5*z/b)*CAVG*b
  struct Case {
    double cavg, gamma, b, z, expected;
  };
  const Case cases[] = {
      {20, 8, 1, 0, 60},
      {20, 8, 1, 1, 78},
      {20, 8, 0.5, 2, (3 + 16.0 / 20 + 2) * 20 * 0.5},
      {0, 8, 1, 2, 16},  // without strength only the weight of the wedge
  };
  for (const Case& k : cases) {
    EXPECT_NEAR(dryClayBearingResistance(k.cavg, k.gamma, k.b, k.z), k.expected, 1e-9);
  }
}

// One layer of stiff clay without free water from the excavation level to
// 4 m: c = 20 kPa, effective unit weight 8 kN/m^3, E50 = 0.01, one curve at
// 1 m; H = 2 m, b = 1 m.
UniformLayer oneCurveClay() {
  UniformLayer layer;
  layer.type = 3;
  layer.top = 0;
  layer.bottom = 4;
  layer.strength = 20;
  layer.unitWeight = 8;
  layer.e50 = 0.01;
  layer.curveDepths = {1.0};
  return layer;
}

// Excavation side: z = 1, p_u = 3.5*20 + 8 = 78, y50 = 2.5*0.01 = 0.025, the
// curve reaches 78 at 0.4 and ends at 0.5; offset 100/0.5/4 - 40 = 10 below
// every point. Backfill side: z = 3, p_u = 4.5*20 + 24 = 114, 10 above.
// Points 0.5*p_u*(y/y50)^0.25 -/+ 10.
TEST(DryClayModel, ReportBlockAndHandoffRecordsOfOneCurve) {
  SoilModelProblem problem;
  problem.addLayer(oneCurveClay());
  problem.setUniformPressure(100);
  stiffClayWithoutFreeWaterCurves(*problem.state, 1);

  const std::vector<std::string> expectedExcavationBlock = {
      "",
      "",
      "         AT THE EXCAVATION SIDE",
      "",
      "",
      "          DEPTH BELOW GS  DIAM C       CAVG  GAMMA AVG         E50",
      "         M         M  KN/ M**2  KN/ M**2  KN/ M**3",
      "      1.00     1.000  2.00E+01  2.00E+01  8.00E+00  1.0000E-02",
      "",
      "                                      Y  M            P  KN/ M",
      "                                  0.00000           -10.00000",
      "                                  0.00000            -5.61374",
      "                                  0.00002            -3.44101",
      "                                  0.00004            -2.20000",
      "                                  0.00020             1.66372",
      "                                  0.00040             3.87058",
      "                                  0.00200            10.74135",
      "                                  0.00400            14.66577",
      "                                  0.01000            21.01556",
      "                                  0.02000            26.88392",
      "                                  0.03000            30.81877",
      "                                  0.04000            33.86262",
      "                                  0.10000            45.15433",
      "                                  0.20000            55.58992",
      "                                  0.40000            68.00000",
      "                                  0.45000            68.00000",
      "                                  0.50000            68.00000",
      "",
      "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00",
      "",
      "",
      "         AT THE BACKFILL SIDE",
  };
  const std::vector<std::string> report = testing::splitLines(problem.report());
  ASSERT_GE(report.size(), expectedExcavationBlock.size());
  for (std::size_t i = 0; i < expectedExcavationBlock.size(); ++i) {
    EXPECT_EQ(report[i], expectedExcavationBlock[i]) << "report line " << i + 1;
  }

  const std::vector<std::string> expectedRecords = {
      " 3 34",
      "    1 -1.000E+01  0.000E+00", "    2 -5.614E+00  4.000E-06", "    3 -3.441E+00  2.000E-05",
      "    4 -2.200E+00  4.000E-05", "    5  1.664E+00  2.000E-04", "    6  3.871E+00  4.000E-04",
      "    7  1.074E+01  2.000E-03", "    8  1.467E+01  4.000E-03", "    9  2.102E+01  1.000E-02",
      "   10  2.688E+01  2.000E-02", "   11  3.082E+01  3.000E-02", "   12  3.386E+01  4.000E-02",
      "   13  4.515E+01  1.000E-01", "   14  5.559E+01  2.000E-01", "   15  6.800E+01  4.000E-01",
      "   16  6.800E+01  4.500E-01", "   17  6.800E+01  5.000E-01",
      "    1  1.000E+01  0.000E+00", "    2  1.641E+01  4.000E-06", "    3  1.959E+01  2.000E-05",
      "    4  2.140E+01  4.000E-05", "    5  2.705E+01  2.000E-04", "    6  3.027E+01  4.000E-04",
      "    7  4.031E+01  2.000E-03", "    8  4.605E+01  4.000E-03", "    9  5.533E+01  1.000E-02",
      "   10  6.391E+01  2.000E-02", "   11  6.966E+01  3.000E-02", "   12  7.411E+01  4.000E-02",
      "   13  9.061E+01  1.000E-01", "   14  1.059E+02  2.000E-01", "   15  1.240E+02  4.000E-01",
      "   16  1.240E+02  4.500E-01", "   17  1.240E+02  5.000E-01",
  };
  EXPECT_EQ(problem.handoffLines(), expectedRecords);
}

// Point 17 of each half carries p_u. Excavation ground sloping either way by
// 45 degrees halves the excavation half only; the cap 9*c*b = 180 holds after
// the reduction. Backfill z = 3 (p_u 114) or, at a curve depth of 18, z = 20
// (p_u = 13*20 + 160 = 420, capped at 180).
TEST(DryClayModel, UltimateResistanceWithSlopeAndCap) {
  struct Case {
    const char* name;
    double curveDepth, slope;
    double excavationPu, backfillPu;
  };
  const Case cases[] = {
      {"level ground", 1, 0, 78, 114},
      {"ground falling away", 1, 45, 39, 114},
      {"ground rising", 1, -45, 39, 114},
      // z = 18: 12*20 + 144 = 384, halved to 192, capped at 180
      {"deep curve, cap after the reduction", 18, 45, 180, 180},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SoilModelProblem problem;
    problem.state->Input.Soil.BETAE = k.slope;
    UniformLayer layer = oneCurveClay();
    layer.bottom = 30;
    layer.curveDepths = {k.curveDepth};
    problem.addLayer(layer);
    stiffClayWithoutFreeWaterCurves(*problem.state, 1);
    const std::vector<std::string> lines = problem.handoffLines();
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_NEAR(parseFilePoint(lines[17]).p, k.excavationPu, 5e-4 * k.excavationPu);
    EXPECT_NEAR(parseFilePoint(lines[34]).p, k.backfillPu, 5e-4 * k.backfillPu);
  }
}

// Cyclic loading with 100 cycles: the last point of each half at 44*y50 =
// 1.1, static loading (or any code other than 0) at 20*y50 = 0.5.
TEST(DryClayModel, NumberOfCyclesSetsTheLastPoint) {
  struct Case {
    int loading;
    double cycles;
    double lastY;
  };
  const Case cases[] = {{0, 100, 1.1}, {0, 10, 1.25 * 0.025 * 25.6}, {1, 100, 0.5}, {3, 100, 0.5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.loading);
    SoilModelProblem problem;
    problem.state->Input.Soil.LoadingCode = k.loading;
    problem.gen().Cycles = k.cycles;
    problem.addLayer(oneCurveClay());
    stiffClayWithoutFreeWaterCurves(*problem.state, 1);
    const std::vector<std::string> lines = problem.handoffLines();
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_NEAR(parseFilePoint(lines[17]).y, k.lastY, 5e-4 * k.lastY);
    EXPECT_NEAR(parseFilePoint(lines[34]).y, k.lastY, 5e-4 * k.lastY);
  }
}

// Half a cycle shortens the curve: the last deflection is 1.25 * y50 *
// (16 + 9.6 log10 0.5) with y50 = 2.5 * 0.01 * 1. Below about 0.02 cycles the
// cyclic scale and the last deflection reach zero: the run ends with the
// layer named, before any record of the layer is written.
TEST(DryClayModel, FewerThanOneCycleShortensTheCurve) {
  SoilModelProblem problem;
  problem.state->Input.Soil.LoadingCode = 0;
  problem.gen().Cycles = 0.5;
  problem.addLayer(oneCurveClay());
  stiffClayWithoutFreeWaterCurves(*problem.state, 1);
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 35u);
  const double lastY = 1.25 * 0.025 * (16 + static_cast<double>(9.6f) * std::log10(0.5));
  EXPECT_NEAR(parseFilePoint(lines[17]).y, lastY, 5e-4 * lastY);
}

TEST(DryClayModel, TooFewCyclesEndTheRun) {
  for (double cycles : {0.02, 0.01, 1e-6}) {
    SCOPED_TRACE(cycles);
    SoilModelProblem problem;
    problem.state->Input.Soil.LoadingCode = 0;
    problem.gen().Cycles = cycles;
    problem.addLayer(oneCurveClay());
    EXPECT_THROW(stiffClayWithoutFreeWaterCurves(*problem.state, 1), RunEndsEarly);
    EXPECT_EQ(problem.handoff(), "");
    char expected[120];
    std::snprintf(expected, sizeof expected,
                  "     ERROR STOP -- NO P-Y CURVE FOR STIFF CLAY LAYER  1: NUMBER OF CYCLES %.3E IS TOO SMALL",
                  cycles);
    EXPECT_NE(problem.report().find(expected), std::string::npos) << problem.report();
  }
}

// A curve above the excavation level averages no strength (CAVG 0) and
// weighs nothing there, so its ultimate resistance and every point is 0.
TEST(DryClayModel, CurveAboveTheExcavationLevelHasNoResistance) {
  SoilModelProblem problem;
  UniformLayer layer = oneCurveClay();
  layer.curveDepths = {-0.005};
  problem.addLayer(layer);
  stiffClayWithoutFreeWaterCurves(*problem.state, 1);
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 35u);
  for (std::size_t i = 1; i < 18; ++i) EXPECT_EQ(parseFilePoint(lines[i]).p, 0.0) << lines[i];
  EXPECT_EQ(problem.gen().Working.CAVG, 0.0);
}

// The layer sum is the trapezoidal integral of p_u over the curves: with
// c = 20, gamma = 8, b = 1, p_u(x) = 60 + 18x, linear, so the sum is exact:
// 60*(1.99 - 0.01) + 9*(1.99^2 - 0.01^2). The next layer, of the same clay,
// starts at the depth where 60t + 9t^2 equals that sum: 1.98 would be exact
// from 0.01, and the closed form of the soft clay gives it.
TEST(DryClayModel, LayerSumFeedsTheEquivalentDepthOfTheNextLayer) {
  SoilModelProblem problem;
  UniformLayer upper = oneCurveClay();
  upper.bottom = 2;
  upper.curveDepths = {0.01, 0.5, 1.0, 1.5, 1.99};
  UniformLayer lower = oneCurveClay();
  lower.top = 2;
  lower.bottom = 6;
  lower.curveDepths = {2.01, 3.0, 4.0, 5.0, 5.99};
  problem.addLayer(upper);
  problem.addLayer(lower);
  problem.state->Input.Soil.LoadingCode = 0;  // the equivalent depth is the static one for both loadings
  problem.gen().Cycles = 100;
  stiffClayWithoutFreeWaterCurves(*problem.state, 1);
  const double sum = 60 * 1.98 + 9 * (1.99 * 1.99 - 0.01 * 0.01);
  EXPECT_NEAR(problem.layer(1).LayerResistanceSum, sum, 1e-9);
  stiffClayWithoutFreeWaterCurves(*problem.state, 2);
  const double expectedDepth = (std::sqrt(3600 + 36 * sum) - 60) / 18;
  EXPECT_NEAR(problem.layer(2).XEQ, expectedDepth, 1e-9);
  // First curve of the lower layer, excavation side: z = 0.01 + XEQ; its
  // last point carries p_u.
  const double pu = 60 + 18 * (0.01 + expectedDepth);
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 350u);
  EXPECT_NEAR(parseFilePoint(lines[5 * 35 + 17]).p, pu, 5e-4 * pu);
}

}  // namespace
}  // namespace keldan
