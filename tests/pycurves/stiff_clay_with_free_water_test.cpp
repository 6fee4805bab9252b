// Stiff clay with free water: the coefficient tables, the static curve with
// its softening and the cyclic curve against hand computations, the wedge
// and flow resistances, CAVG in the first and in deeper layers, the layer
// sum, the step-integrated equivalent depth against an independent
// integral, and the report block and hand-off records of one curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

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

// The tabulated values are single-precision numbers: agreement to 1e-7 is
// all that can be asked.
TEST(StiffClayCoefficients, TablesAgainstDepthOverWidth) {
  struct Case {
    double ratio;
    double As, Ac;
  };
  const Case cases[] = {
      {0.0, 0.223, 0.20},
      {0.5, (0.223 + 0.46) / 2, (0.20 + 0.29) / 2},
      {1.0, 0.46, 0.29},  // at a tabulated point the interval above it is used
      {1.75, 0.46 + 0.75 * 0.09, 0.29 + 0.75 * 0.01},
      {2.5, 0.57, 0.30},
      {3.0, 0.59, 0.30},  // last abscissa of A_c
      {4.5, 0.60, 0.30},
      {5.0, 0.60, 0.30},
      {7.0, 0.60, 0.30},  // beyond both tables
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ratio);
    EXPECT_NEAR(staticSofteningCoefficient(k.ratio), k.As, 1e-7);
    EXPECT_NEAR(cyclicPeakCoefficient(k.ratio), k.Ac, 1e-7);
  }
}

TEST(StiffClayCoefficients, ResidualShareStaysPositiveOverTheTables) {
  // Static: 1.225*sqrt(0.6) - 0.411 - 0.45 = 0.0879; cyclic: 0.936*0.3 - 0.418*0.6.
  EXPECT_NEAR(residualShare(0.6, 0.3, false), 1.225 * std::sqrt(0.6) - 0.411 - 0.45, 1e-7);
  EXPECT_NEAR(residualShare(0.6, 0.3, true), 0.936 * 0.3 - 0.418 * 0.6, 1e-7);
  for (double ratio = 0.0; ratio <= 8.0; ratio += 0.125) {
    const double As = staticSofteningCoefficient(ratio), Ac = cyclicPeakCoefficient(ratio);
    EXPECT_GT(residualShare(As, Ac, false), 0.0) << ratio;
    EXPECT_GT(residualShare(As, Ac, true), 0.0) << ratio;
  }
}

// p_c = 100, y50 = 0.01, A_s = 0.5: A_s*y50 = 0.005, points every 0.0025 up
// to 0.03, then 0.05, 0.07, 0.09 and 1.0. Hand values:
//   y = 0.005 (peak branch end): 0.5*100*sqrt(0.5) = 35.355
//   y = 0.01: 100*(0.5*sqrt(1) - 0.055*1^1.25) = 44.5
//   y = 0.03: 100*(0.5*sqrt(3) - 0.055*5^1.25) = 86.6025 - 41.1221 = 45.4805
//   y = 0.05: 86.6025 - 41.1 - 6.25*2 = 33.0025
//   y = 0.09 and beyond: 86.6025 - 41.1 - 37.5 = 8.0025
TEST(FreeWaterClayCurve, StaticPeakSofteningAndResidual) {
  const FreeWaterClayCurve curve = freeWaterClayCurve(100, 0.01, 0.5, 0.3, 1e9, false);
  const HalfCurvePoints y = freeWaterClayDeflections(curve);
  struct Point {
    std::size_t n;
    double y, p;
  };
  const Point points[] = {{1, 0.0, 0.0},        {2, 0.0025, 25.0},     {3, 0.005, 35.355339},
                          {5, 0.01, 44.5},      {13, 0.03, 45.480450}, {14, 0.05, 33.002540},
                          {16, 0.09, 8.002540}, {17, 1.0, 8.002540}};
  for (const Point& point : points) {
    SCOPED_TRACE(point.n);
    EXPECT_NEAR(y[point.n - 1], point.y, 1e-9);
    EXPECT_NEAR(freeWaterClayResistance(curve, y[point.n - 1]), point.p, 2e-5);
  }
  for (std::size_t n = 1; n < y.size(); ++n) EXPECT_GT(y[n], y[n - 1]);
}

// p_c = 100, y50 = 0.01, A_s = 0.5, A_c = 0.3: y_p = 4.1*0.5*0.01 = 0.0205.
//   0.45*y_p (point 10): the peak A_c*p_c = 30
//   0.6*y_p (point 13): 30*(1 - (1/3)^2.5) = 28.07550
//   1.0*y_p: 28.08 - 8.5*0.4*2.05 = 21.11
//   1.8*y_p and 20*y_p: 28.08 - 10.2*2.05 = 7.17
TEST(FreeWaterClayCurve, CyclicPeakDeclineAndResidual) {
  const FreeWaterClayCurve curve = freeWaterClayCurve(100, 0.01, 0.5, 0.3, 1e9, true);
  const HalfCurvePoints y = freeWaterClayDeflections(curve);
  const double yp = 0.0205;
  struct Point {
    std::size_t n;
    double y, p;
  };
  const Point points[] = {{1, 0.0, 0.0},           {10, 0.45 * yp, 30.0}, {13, 0.6 * yp, 28.075499},
                          {14, yp, 21.11},         {15, 1.4 * yp, 14.14}, {16, 1.8 * yp, 7.17},
                          {17, 20 * yp, 7.17}};
  for (const Point& point : points) {
    SCOPED_TRACE(point.n);
    EXPECT_NEAR(y[point.n - 1], point.y, 1e-8);
    EXPECT_NEAR(freeWaterClayResistance(curve, y[point.n - 1]), point.p, 2e-5);
  }
}

TEST(FreeWaterClayCurve, InitialStiffnessBoundsTheCurve) {
  // k*x = 1000: at y = 0.0025 the line gives 2.5, far below the curve's 25.
  const FreeWaterClayCurve curve = freeWaterClayCurve(100, 0.01, 0.5, 0.3, 1000, false);
  EXPECT_DOUBLE_EQ(freeWaterClayResistance(curve, 0.0025), 2.5);
  EXPECT_NEAR(freeWaterClayResistance(curve, 1.0), 8.002540, 2e-5);
}

TEST(FreeWaterClayCurve, WithoutDeflectionScaleEveryPointIsZero) {
  for (bool cyclic : {false, true}) {
    for (double y50 : {0.0, -0.01}) {
      SCOPED_TRACE(y50);
      const FreeWaterClayCurve curve = freeWaterClayCurve(100, y50, 0.5, 0.3, 1e9, cyclic);
      for (double y : freeWaterClayDeflections(curve)) {
        EXPECT_EQ(y, 0.0);
        EXPECT_EQ(freeWaterClayResistance(curve, y), 0.0);
      }
    }
  }
}

TEST(FreeWaterClayUltimateResistance, WedgeNearTheSurfaceFlowAtDepth) {
  // CAVG = 20, gamma = 8, b = 1: 40 + 8x + 56.6x against 11*20 = 220.
  EXPECT_NEAR(freeWaterClayWedgeResistance(20, 8, 1, 1), 104.6, 1e-5);
  EXPECT_NEAR(freeWaterClayWedgeResistance(20, 8, 1, 3), 233.8, 1e-5);
  EXPECT_DOUBLE_EQ(freeWaterClayFlowResistance(20, 1), 220.0);
  EXPECT_DOUBLE_EQ(freeWaterClayFlowResistance(20, 0.5), 110.0);
}

// The independent reference for the equivalent depth: the wedge resistance
// times the residual share read from the tables as given (piecewise linear,
// constant beyond the last point) down to the depth t_r where the wedge meets
// the flow resistance, and beyond it the flow resistance at the share of t_r,
// integrated finely by the trapezoidal rule until it reaches F.
double tableValue(const std::vector<double>& values, double ratio) {
  if (ratio >= static_cast<double>(values.size() - 1)) return values.back();
  const auto i = static_cast<std::size_t>(ratio);
  return values[i] + (values[i + 1] - values[i]) * (ratio - static_cast<double>(i));
}

double referenceDepth(double F, const FreeWaterClaySoil& soil, bool cyclic) {
  const std::vector<double> As = {0.223, 0.46, 0.55, 0.59, 0.60, 0.60};
  const std::vector<double> Ac = {0.20, 0.29, 0.30, 0.30};
  const double growth = soil.gamma * soil.b + 2.83 * soil.cavg;
  const double tr = (11 * soil.c - 2 * soil.cavg) * soil.b / growth;
  auto share = [&](double t) {
    const double a = tableValue(As, t / soil.b), c = tableValue(Ac, t / soil.b);
    return cyclic ? 0.936 * c - 0.418 * a : 1.225 * std::sqrt(a) - 0.411 - 0.75 * a;
  };
  auto rate = [&](double t) {
    if (t >= tr) return 11 * soil.c * soil.b * share(tr);
    return (2 * soil.cavg * soil.b + growth * t) * share(t);
  };
  const double dt = 1e-5;
  double integral = 0, t = 0;
  while (true) {
    const double next = integral + (rate(t) + rate(t + dt)) / 2 * dt;
    if (next >= F) return t + dt * (F - integral) / (next - integral);
    integral = next;
    t += dt;
  }
}

// c = CAVG = 30, gamma = 9, b = 1: the wedge meets the flow resistance at
// t_r = 9*30/(9 + 84.9) = 2.875. The 40-step sum takes each step's value at
// its lower end, so the two agree to about one step (t_r/40 = 0.072).
TEST(FreeWaterClayEquivalentDepth, AgreesWithAnIndependentIntegral) {
  const FreeWaterClaySoil soil{1.0, 30.0, 30.0, 9.0};
  const double tr = 9 * 30.0 / (9 + 2.83 * 30);
  struct Case {
    const char* name;
    double F;
    bool cyclic;
  };
  const Case cases[] = {
      {"static, inside the wedge", 5.0, false},
      {"static, beyond the transition", 60.0, false},
      {"cyclic, inside the wedge", 20.0, true},
      {"cyclic, beyond the transition", 200.0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const double depth = freeWaterClayEquivalentDepth(k.F, soil, soil.b, k.cyclic);
    const double reference = referenceDepth(k.F, soil, k.cyclic);
    EXPECT_NEAR(depth, reference, tr / 40) << "reference " << reference;
  }
  EXPECT_LT(referenceDepth(5.0, soil, false), tr);
  EXPECT_GT(referenceDepth(60.0, soil, false), tr);
}

TEST(FreeWaterClayEquivalentDepth, DepthsWithoutAnythingToMatchAreZeroOrFinite) {
  struct Case {
    const char* name;
    double F;
    FreeWaterClaySoil soil;
    double expected;  // NaN: any finite value
  };
  const Case cases[] = {
      {"nothing above", 0.0, {1, 30, 30, 9}, 0.0},
      {"no strength", 50.0, {1, 0, 0, 9}, 0.0},
      {"no width", 50.0, {0, 30, 30, 9}, 0.0},
      // No weight and no average strength: the wedge does not grow, the flow
      // resistance holds from the surface: F/(11*b*c*f(0)).
      {"wedge that does not grow", 50.0, {1, 30, 0, 0},
       50.0 / (330 * (1.225 * std::sqrt(0.223) - 0.411 - 0.75 * 0.223))},
      {"negative unit weight", 50.0, {1, 30, 30, -500}, std::nan("")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const double depth = freeWaterClayEquivalentDepth(k.F, k.soil, 1.0, false);
    ASSERT_TRUE(std::isfinite(depth));
    if (!std::isnan(k.expected)) {
      EXPECT_NEAR(depth, k.expected, 1e-5 * std::max(1.0, k.expected));
    }
  }
}

// One layer of stiff clay with free water from the excavation level to 4 m:
// c = 20 kPa, effective unit weight 8 kN/m^3, E50 = 0.01, KPY = 1e5 kN/m^3,
// one curve at 1 m; H = 2 m, b = 1 m.
UniformLayer oneCurveClay() {
  UniformLayer layer;
  layer.type = 2;
  layer.top = 0;
  layer.bottom = 4;
  layer.strength = 20;
  layer.unitWeight = 8;
  layer.e50 = 0.01;
  layer.kpy = 1e5;
  layer.curveDepths = {1.0};
  return layer;
}

// Excavation side, x = 1: p_c = min(40 + 8 + 56.6, 220) = 104.6 (the wedge),
// A_s = 0.46, y50 = 0.01, offset 100/0.5/4 - 2*20*1 = 10 below every point.
// Backfill side, x = 3: p_c = min(40 + 24 + 169.8, 220) = 220 (flow),
// A_s = 0.59, offset 10 above. The static curve of the hand values above
// with these numbers gives the points below.
TEST(FreeWaterClayModel, ReportBlockAndHandoffRecordsOfOneCurve) {
  SoilModelProblem problem;
  problem.addLayer(oneCurveClay());
  problem.setUniformPressure(100);
  stiffClayWithFreeWaterCurves(*problem.state, 1);

  const std::vector<std::string> expectedExcavationBlock = {
      "",
      "",
      "         AT THE EXCAVATION SIDE",
      "",
      "",
      "         DEPTH BELOW GS  DIAM C       CAVG  GAMMA AVG         E50",
      "         M         M   KN/ M**2   KN/ M**2   KN/ M**3",
      "      1.00     1.000   2.00E+01   2.00E+01   8.00E+00  1.0000E-02",
      "                                    0.000             -10.000",
      "                                    0.002              15.082",
      "                                    0.005              25.472",
      "                                    0.007              31.025",
      "                                    0.009              34.411",
      "                                    0.012              36.535",
      "                                    0.014              37.756",
      "                                    0.016              38.276",
      "                                    0.018              38.229",
      "                                    0.021              37.706",
      "                                    0.023              36.773",
      "                                    0.025              35.482",
      "                                    0.028              33.874",
      "                                    0.046              21.868",
      "                                    0.064               9.839",
      "                                    0.083              -2.190",
      "                                    0.920              -2.190",
      "",
      "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00",
      "",
      "",
      "         AT THE BACKFILL SIDE",
      "",
      "",
      "         DEPTH BELOW GS  DIAM C       CAVG  GAMMA AVG         E50",
      "         M         M   KN/ M**2   KN/ M**2   KN/ M**3",
      "      3.00     1.000   2.00E+01   2.00E+01   8.00E+00  1.0000E-02",
      "                                    0.000              10.000",
  };
  const std::vector<std::string> report = testing::splitLines(problem.report());
  ASSERT_GE(report.size(), expectedExcavationBlock.size());
  for (std::size_t i = 0; i < expectedExcavationBlock.size(); ++i) {
    EXPECT_EQ(report[i], expectedExcavationBlock[i]) << "report line " << i + 1;
  }

  const std::vector<std::string> expectedRecords = {
      " 3 34",
      "    1 -1.000E+01  0.000E+00", "    2  1.508E+01  2.300E-03", "    3  2.547E+01  4.600E-03",
      "    4  3.102E+01  6.900E-03", "    5  3.441E+01  9.200E-03", "    6  3.654E+01  1.150E-02",
      "    7  3.776E+01  1.380E-02", "    8  3.828E+01  1.610E-02", "    9  3.823E+01  1.840E-02",
      "   10  3.771E+01  2.070E-02", "   11  3.677E+01  2.300E-02", "   12  3.548E+01  2.530E-02",
      "   13  3.387E+01  2.760E-02", "   14  2.187E+01  4.600E-02", "   15  9.839E+00  6.440E-02",
      "   16 -2.190E+00  8.280E-02", "   17 -2.190E+00  9.200E-01",
      "    1  1.000E+01  0.000E+00", "    2  6.975E+01  2.950E-03", "    3  9.449E+01  5.900E-03",
      "    4  1.084E+02  8.850E-03", "    5  1.174E+02  1.180E-02", "    6  1.235E+02  1.475E-02",
      "    7  1.276E+02  1.770E-02", "    8  1.300E+02  2.065E-02", "    9  1.312E+02  2.360E-02",
      "   10  1.313E+02  2.655E-02", "   11  1.305E+02  2.950E-02", "   12  1.288E+02  3.245E-02",
      "   13  1.265E+02  3.540E-02", "   14  9.409E+01  5.900E-02", "   15  6.164E+01  8.260E-02",
      "   16  2.919E+01  1.062E-01", "   17  2.919E+01  1.180E+00",
  };
  EXPECT_EQ(problem.handoffLines(), expectedRecords);
}

// A continuous wall (R below 1.1) of elements 1.5 m wide: the deflection
// scale takes the one-foot width, y50 = 0.01 * 0.3048, while A_s is read at
// x over the element width, 1/1.5 on the excavation side (A_s = 0.223 +
// 0.237 * 2/3 = 0.381) and 3/1.5 on the backfill side (0.55), not at x over
// one foot (0.593 and 0.60). The second deflection is 0.5 * A_s * y50.
TEST(FreeWaterClayModel, ContinuousWallReadsTheTablesOverTheElementWidth) {
  SoilModelProblem problem;
  problem.addLayer(oneCurveClay());
  problem.addInputLayer(2, 10, 18);  // the overburden of the backfill side
  SoilTables& soil = problem.state->Input.Soil;
  soil.DWB = 100;
  soil.WP = 1.5;
  problem.makeContinuousWall(1.5);
  stiffClayWithFreeWaterCurves(*problem.state, 1);
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 35u);
  const double y50 = 0.01 * 0.30479999631643295;
  EXPECT_NEAR(parseFilePoint(lines[2]).y, 0.5 * (0.223 + 0.237 * (1.0 / 1.5)) * y50, 5e-8);
  EXPECT_NEAR(parseFilePoint(lines[19]).y, 0.5 * 0.55 * y50, 5e-8);
}

// A y-multiplier of 2 doubles every deflection of the curve and leaves its
// resistances as they were: the curve's own deflections are not altered.
TEST(FreeWaterClayModel, YMultiplierDoublesDeflectionsOnly) {
  for (int loading : {1, 0}) {
    SCOPED_TRACE(loading);
    SoilModelProblem plain, multiplied;
    for (SoilModelProblem* p : {&plain, &multiplied}) {
      p->state->Input.Soil.LoadingCode = loading;
      p->addLayer(oneCurveClay());
    }
    multiplied.state->Input.Control.NPYMOD = 2;
    multiplied.state->Input.Soil.PyModification[0] = {0.0, 1.0, 2.0};
    multiplied.state->Input.Soil.PyModification[1] = {100.0, 1.0, 2.0};
    stiffClayWithFreeWaterCurves(*plain.state, 1);
    stiffClayWithFreeWaterCurves(*multiplied.state, 1);
    const std::vector<std::string> a = plain.handoffLines(), b = multiplied.handoffLines();
    ASSERT_EQ(a.size(), 35u);
    ASSERT_EQ(b.size(), 35u);
    for (std::size_t i = 1; i < a.size(); ++i) {
      const FilePoint one = parseFilePoint(a[i]), two = parseFilePoint(b[i]);
      EXPECT_EQ(two.p, one.p) << i;
      EXPECT_NEAR(two.y, 2 * one.y, 1e-3 * one.y) << i;
    }
  }
}

// A loading code other than 0 or 1 makes the static curve, as the soil echo
// (which shows no "CYCLIC MODEL") says.
TEST(FreeWaterClayModel, OtherLoadingCodesMakeTheStaticCurve) {
  SoilModelProblem staticRun, otherRun;
  otherRun.state->Input.Soil.LoadingCode = 2;
  staticRun.addLayer(oneCurveClay());
  otherRun.addLayer(oneCurveClay());
  stiffClayWithFreeWaterCurves(*staticRun.state, 1);
  stiffClayWithFreeWaterCurves(*otherRun.state, 1);
  EXPECT_EQ(otherRun.handoff(), staticRun.handoff());
}

// Strength rising linearly from 40 at the top of the second layer (2 m) to 80
// at its bottom (6 m), 20 to 40 over the first layer (0 to 2 m). The first
// layer averages from its top: at 1.99, (20 + c(1.99))/2. A deeper layer
// averages over its own curves from the first: at 5.99, a trapezoidal mean
// of a linear strength, (c(2.01) + c(5.99))/2 = 60 exactly (59.95 from its
// top).
TEST(FreeWaterClayModel, AverageStrengthOfFirstAndDeeperLayers) {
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
  auto& strength = problem.gen().Strength;
  strength[0].S = 20;
  strength[1].S = 40;
  strength[2].S = 40;
  strength[3].S = 80;

  stiffClayWithFreeWaterCurves(*problem.state, 1);
  EXPECT_NEAR(problem.gen().Working.CAVG, (20 + (20 + 10 * 1.99)) / 2, 1e-9);
  stiffClayWithFreeWaterCurves(*problem.state, 2);
  EXPECT_NEAR(problem.gen().Working.CAVG, 60.0, 1e-9);
  // The layer below the first has an equivalent depth but its curves use the
  // depth below the ground surface: at the first curve, x = 2.01, CAVG = c =
  // 40.1, p_c = min(80.2 + 16.08 + 2.83*40.1*2.01, 11*40.1) and A_s = 0.55
  // at x/b = 2.01; point 3 lies at A_s*y50, where p = 0.5*p_c*sqrt(A_s).
  EXPECT_GT(problem.layer(2).XEQ, 0.0);
  const double pc = 80.2 + 8 * 2.01 + 2.83 * 40.1 * 2.01;
  const double As = 0.55 + 0.01 * 0.04;
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 350u);
  const FilePoint peak = parseFilePoint(lines[5 * 35 + 3]);
  EXPECT_NEAR(peak.p, 0.5 * pc * std::sqrt(As), 5e-4 * pc);
  EXPECT_NEAR(peak.y, As * 0.01, 1e-7);
}

// Static sum over curves after the first: (p_c,prev + p_c)/2 * f * spacing,
// f = 1.225*sqrt(A_s) - 0.411 - 0.75*A_s at the later curve. Uniform c = 20,
// gamma = 8, b = 1: p_c(x) = 40 + 64.6x (wedge) up to x = 2.786, 220 below.
TEST(FreeWaterClayModel, LayerSumOfTheUltimateResistanceTimesTheResidualShare) {
  struct Case {
    int loading;
    std::function<double(double)> share;
  };
  auto As = [](double x) { return tableValue({0.223, 0.46, 0.55, 0.59, 0.60, 0.60}, x); };
  auto Ac = [](double x) { return tableValue({0.20, 0.29, 0.30, 0.30}, x); };
  const Case cases[] = {
      {1, [&](double x) { return 1.225 * std::sqrt(As(x)) - 0.411 - 0.75 * As(x); }},
      {0, [&](double x) { return 0.936 * Ac(x) - 0.418 * As(x); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.loading);
    SoilModelProblem problem;
    problem.state->Input.Soil.LoadingCode = k.loading;
    UniformLayer layer = oneCurveClay();
    layer.curveDepths = {0.5, 1.5, 3.5};
    problem.addLayer(layer);
    stiffClayWithFreeWaterCurves(*problem.state, 1);
    auto pc = [](double x) { return std::min(40 + 8 * x + 56.6 * x, 220.0); };
    const double expected =
        (pc(0.5) + pc(1.5)) / 2 * k.share(1.5) * 1.0 + (pc(1.5) + pc(3.5)) / 2 * k.share(3.5) * 2.0;
    EXPECT_NEAR(problem.layer(1).LayerResistanceSum, expected, 1e-5 * expected);
  }
}

TEST(FreeWaterClayModel, ZeroStrengthAndZeroE50GiveZeroCurvesWithoutNonNumbers) {
  struct Case {
    const char* name;
    double strength, e50;
    int loading;
  };
  const Case cases[] = {{"no strength", 0, 0.01, 1}, {"no E50, static", 20, 0, 1}, {"no E50, cyclic", 20, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SoilModelProblem problem;
    problem.state->Input.Soil.LoadingCode = k.loading;
    UniformLayer layer = oneCurveClay();
    layer.strength = k.strength;
    layer.e50 = k.e50;
    problem.addLayer(layer);
    stiffClayWithFreeWaterCurves(*problem.state, 1);
    for (const std::string& text : {problem.report(), problem.handoff()}) {
      EXPECT_EQ(text.find("NaN"), std::string::npos);
      EXPECT_EQ(text.find("Inf"), std::string::npos);
      EXPECT_EQ(text.find("*****"), std::string::npos);
    }
    const std::vector<std::string> lines = problem.handoffLines();
    ASSERT_EQ(lines.size(), 35u);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(parseFilePoint(lines[i]).p, 0.0) << lines[i];
  }
}

}  // namespace
}  // namespace keldan
