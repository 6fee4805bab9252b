// The soft-clay curve: its points against the cube-root law and the cyclic
// branches, the bearing factor with its slope reduction and cap, the
// continuous-wall case, curves without strength or deflection scale, and
// the report block and hand-off records of one curve.
#include "pycurves/soft_clay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pycurves/soil_models.h"
#include "support/soil_model_problem.h"

namespace keldan {
namespace {

using keldan::testing::FilePoint;
using keldan::testing::parseFilePoint;
using keldan::testing::SoilModelProblem;
using keldan::testing::UniformLayer;

double cubeRootLaw(double pu, double y, double y50) { return 0.5 * pu * std::cbrt(y / y50); }

TEST(SoftClayCurve, StaticPointsFollowTheCubeRootUpToEightY50) {
  // The deflection fractions and the exponent are single-precision values:
  // agreement to a few parts in 10^8 is all that can be asked.
  const double pu = 78, y50 = 0.03, relative = 1e-7;
  const SoftClayCurve curve = softClayCurve(pu, y50, 1, 20, 8, 1, false);
  const HalfCurvePoints y = softClayDeflections(y50);
  EXPECT_EQ(y[0], 0.0);
  EXPECT_NEAR(y[1], 8 * y50 * 0.00025, relative * y[1]);
  EXPECT_NEAR(y[15], 8 * y50, relative * y[15]);
  EXPECT_NEAR(y[16], 9.6 * y50, relative * y[16]);
  EXPECT_EQ(softClayResistance(curve, 0.0), 0.0);
  for (std::size_t n = 1; n < 15; ++n) {
    const double expected = cubeRootLaw(pu, y[n], y50);
    EXPECT_NEAR(softClayResistance(curve, y[n]), expected, relative * expected) << "point " << n + 1;
  }
  // The cube-root law meets the ultimate value at 8*y50 and stays there.
  EXPECT_NEAR(softClayResistance(curve, y[15]), pu, relative * pu);
  EXPECT_EQ(softClayResistance(curve, y[16]), pu);
  EXPECT_EQ(softClayResistance(curve, 100 * y50), pu);
}

TEST(SoftClayCurve, CyclicBranchesAboveAndBelowTheTransitionDepth) {
  // b = 1, c = 20, gamma = 8: x_r = 6*20/(10 + 8) = 6.667.
  const double pu = 78, y50 = 0.03, b = 1, c = 20, gamma = 8;
  const double xr = 6 * c * b / (0.5 * c + gamma * b);
  const double pcy = 0.72 * pu;

  const SoftClayCurve shallow = softClayCurve(pu, y50, b, c, gamma, 2, true);
  EXPECT_NEAR(shallow.transitionDepth, xr, 1e-9);
  const double pcz = 2 * pcy / xr;
  EXPECT_NEAR(softClayResistance(shallow, 2 * y50), cubeRootLaw(pu, 2 * y50, y50), 1e-6);
  EXPECT_NEAR(softClayResistance(shallow, 3 * y50), cubeRootLaw(pu, 3 * y50, y50), 1e-6);
  EXPECT_NEAR(softClayResistance(shallow, 9 * y50), pcy + 0.5 * (pcz - pcy), 1e-5);
  EXPECT_NEAR(softClayResistance(shallow, 15 * y50), pcz, 1e-5);
  EXPECT_NEAR(softClayResistance(shallow, 40 * y50), pcz, 1e-5);

  const SoftClayCurve deep = softClayCurve(pu, y50, b, c, gamma, 8, true);
  EXPECT_NEAR(softClayResistance(deep, 4 * y50), pcy, 1e-5);
  EXPECT_NEAR(softClayResistance(deep, 40 * y50), pcy, 1e-5);
}

TEST(SoftClayCurve, TransitionDepthFallsBackToTheWidth) {
  struct Case {
    const char* name;
    double c, gamma, b;
  };
  const Case cases[] = {{"no strength", 0, 8, 1.5}, {"no strength and no weight", 0, 0, 1.5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const SoftClayCurve curve = softClayCurve(0, 0.03, k.b, k.c, k.gamma, 1, true);
    EXPECT_EQ(curve.transitionDepth, k.b);
    EXPECT_TRUE(std::isfinite(curve.cyclicResidual));
  }
}

TEST(SoftClayUltimateResistance, BearingFactorSlopeReductionAndCap) {
  struct Case {
    const char* name;
    double c, gamma, z, b, slope;
    double expectedFactor;  // N_p after the reduction
    double expectedPu;
  };
  const Case cases[] = {
      // 3 + 8*1/20 + 0.5*1/1 = 3.9
      {"level ground", 20, 8, 1, 1, 0, 3.9, 78},
      {"rising ground is no reduction", 20, 8, 1, 1, -30, 3.9, 78},
      // 45 degrees: divided by 1 + tan 45 = 2
      {"ground falling away at 45 degrees", 20, 8, 1, 1, 45, 1.95, 39},
      // 3 + 8*20/20 + 0.5*20/1 = 21, halved to 10.5, then capped at 9
      {"cap applies after the reduction", 20, 8, 20, 1, 45, 10.5, 9 * 20},
      // 3 + 2*8/10 + 0.5*8/0.5 = 12.6, halved to 6.3: below the cap
      {"reduction brings a deep factor below the cap", 10, 2, 8, 0.5, 45, (3 + 1.6 + 8) / 2, 6.3 * 10 * 0.5},
      {"no strength", 0, 8, 1, 1, 0, 0, 0},
      {"negative strength", -5, 8, 1, 1, 0, 0, 0},
      {"ground at 90 degrees leaves nothing in front", 20, 8, 1, 1, 90, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const double factor = reducedForExcavationSlope(softClayBearingFactor(k.c, k.gamma, k.z, k.b), k.slope);
    EXPECT_NEAR(factor, k.expectedFactor, 1e-5);
    EXPECT_NEAR(separatedElementResistance(factor, k.c, k.b), k.expectedPu, 1e-4);
  }
}

TEST(SoftClayCurve, WithoutDeflectionScaleTheCurveCarriesNoResistance) {
  for (double y50 : {0.0, -0.01}) {
    SCOPED_TRACE(y50);
    const SoftClayCurve curve = softClayCurve(78, y50, 1, 20, 8, 1, false);
    EXPECT_EQ(curve.initialModulus, 0.0);
    for (double y : softClayDeflections(curve.y50)) {
      EXPECT_EQ(y, 0.0);
      EXPECT_EQ(softClayResistance(curve, y), 0.0);
    }
  }
}

// One soft-clay layer from the excavation level down to 4 m: c = 20 kPa,
// effective unit weight 8 kN/m^3, E50 = 0.012, one curve at 1 m; H = 2 m.
UniformLayer oneCurveClay() {
  UniformLayer layer;
  layer.type = 1;
  layer.top = 0;
  layer.bottom = 4;
  layer.strength = 20;
  layer.unitWeight = 8;
  layer.e50 = 0.012;
  layer.curveDepths = {1.0};
  return layer;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Excavation side: z = 1, N_p = 3.9, p_u = 78, y50 = 2.5*0.012*1 = 0.03;
// offset = 100/0.5/4 - 2*20*1 = 10 below every point. Backfill side:
// z = 1 + 2 = 3, N_p = 3 + 24/20 + 1.5 = 5.7, p_u = 114, offset 10 above.
// Points: 0.5*p_u*(y/y50)^(1/3) -/+ 10, p_u -/+ 10 beyond 8*y50.
TEST(SoftClayModel, ReportBlockAndHandoffRecordsOfOneCurve) {
  SoilModelProblem problem;
  problem.addLayer(oneCurveClay());
  problem.setUniformPressure(100);
  softClayCurves(*problem.state, 1);

  const std::vector<std::string> expectedExcavationBlock = {
      "",
      "",
      "         AT THE EXCAVATION SIDE",
      "",
      "         DEPTH BELOW GS  DIAM           C   GAMMA AVG          E50",
      "                 M          M    KN/ M**2    KN/ M**3",
      "              1.00      1.000  2.0000E+01  8.0000E+00   1.2000E-02",
      "",
      "                                     Y,  M           P,  KN/ M",
      "                                    0.000             -10.000",
      "                                    0.000              -5.086",
      "                                    0.001               0.586",
      "                                    0.002               5.268",
      "                                    0.005              11.172",
      "                                    0.010              16.676",
      "                                    0.014              20.536",
      "                                    0.024              26.204",
      "                                    0.036              31.444",
      "                                    0.054              37.441",
      "                                    0.072              42.216",
      "                                    0.096              47.471",
      "                                    0.120              51.909",
      "                                    0.156              57.567",
      "                                    0.192              62.409",
      "                                    0.240              68.000",
      "                                    0.288              68.000",
      "",
      "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00",
      "",
      "",
      "         AT THE BACKFILL SIDE",
      "",
      "         DEPTH BELOW GS  DIAM           C   GAMMA AVG          E50",
      "                 M          M    KN/ M**2    KN/ M**3",
      "              3.00      1.000  2.0000E+01  8.0000E+00   1.2000E-02",
  };
  const std::vector<std::string> report = splitLines(problem.report());
  ASSERT_GE(report.size(), expectedExcavationBlock.size());
  for (std::size_t i = 0; i < expectedExcavationBlock.size(); ++i) {
    EXPECT_EQ(report[i], expectedExcavationBlock[i]) << "report line " << i + 1;
  }

  const std::vector<std::string> expectedRecords = {
      " 3 34",
      "    1 -1.000E+01  0.000E+00", "    2 -5.086E+00  6.000E-05", "    3  5.862E-01  6.000E-04",
      "    4  5.268E+00  1.800E-03", "    5  1.117E+01  4.800E-03", "    6  1.668E+01  9.600E-03",
      "    7  2.054E+01  1.440E-02", "    8  2.620E+01  2.400E-02", "    9  3.144E+01  3.600E-02",
      "   10  3.744E+01  5.400E-02", "   11  4.222E+01  7.200E-02", "   12  4.747E+01  9.600E-02",
      "   13  5.191E+01  1.200E-01", "   14  5.757E+01  1.560E-01", "   15  6.241E+01  1.920E-01",
      "   16  6.800E+01  2.400E-01", "   17  6.800E+01  2.880E-01",
      "    1  1.000E+01  0.000E+00", "    2  1.718E+01  6.000E-05", "    3  2.547E+01  6.000E-04",
      "    4  3.231E+01  1.800E-03", "    5  4.094E+01  4.800E-03", "    6  4.899E+01  9.600E-03",
      "    7  5.463E+01  1.440E-02", "    8  6.291E+01  2.400E-02", "    9  7.057E+01  3.600E-02",
      "   10  7.934E+01  5.400E-02", "   11  8.632E+01  7.200E-02", "   12  9.400E+01  9.600E-02",
      "   13  1.005E+02  1.200E-01", "   14  1.088E+02  1.560E-01", "   15  1.158E+02  1.920E-01",
      "   16  1.240E+02  2.400E-01", "   17  1.240E+02  2.880E-01",
  };
  EXPECT_EQ(problem.handoffLines(), expectedRecords);
}

TEST(SoftClayModel, ModificationFactorsScaleBothHalvesBeforeTheOffset) {
  SoilModelProblem problem;
  problem.addLayer(oneCurveClay());
  problem.setUniformPressure(100);
  problem.state->Input.Control.NPYMOD = 2;
  problem.state->Input.Soil.PyModification[0] = {0.0, 0.5, 2.0};
  problem.state->Input.Soil.PyModification[1] = {100.0, 0.5, 2.0};
  softClayCurves(*problem.state, 1);
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 35u);
  // Point 17 of each half: 0.5*p_u -/+ 10 at 2*9.6*y50.
  const FilePoint excavation = parseFilePoint(lines[17]);
  const FilePoint backfill = parseFilePoint(lines[34]);
  EXPECT_DOUBLE_EQ(excavation.p, 0.5 * 78 - 10);
  EXPECT_DOUBLE_EQ(backfill.p, 0.5 * 114 + 10);
  EXPECT_NEAR(excavation.y, 2 * 0.288, 5e-4);
  EXPECT_NE(problem.report().find(" P-Multiplier =  5.000E-01 Y-Multiplier =  2.000E+00"), std::string::npos);
}

// English units: the model works in inches and shows depths in feet.
TEST(SoftClayModel, EnglishDepthsAreShownInFeet) {
  SoilModelProblem problem;
  problem.state->Input.Control.UnitCode = 1;
  SetUnitLabels(problem.state->Labels, 1);
  problem.state->Input.Soil.H = 24;
  UniformLayer layer = oneCurveClay();
  layer.bottom = 48;
  layer.curveDepths = {12.0};
  problem.addLayer(layer);
  softClayCurves(*problem.state, 1);
  const std::string report = problem.report();
  EXPECT_NE(report.find("\n                FT         IN   LBS/IN**2   LBS/IN**3\n              1.00      1.000"),
            std::string::npos);
  EXPECT_NE(report.find("\n              3.00      1.000"), std::string::npos);
  EXPECT_EQ(problem.handoffLines().front(), " 36 34");
}

TEST(SoftClayModel, ZeroStrengthGivesAZeroCurve) {
  SoilModelProblem problem;
  UniformLayer layer = oneCurveClay();
  layer.strength = 0;
  problem.addLayer(layer);
  softClayCurves(*problem.state, 1);
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 35u);
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(parseFilePoint(lines[i]).p, 0.0) << lines[i];
}

// E50 = 0: every deflection is 0, the curve carries no resistance, and the
// report warns for points 2 to 17 of both halves with a modulus of 0.
TEST(SoftClayModel, ZeroE50WarnsOfSmallDeflectionsWithoutNonNumbers) {
  SoilModelProblem problem;
  UniformLayer layer = oneCurveClay();
  layer.e50 = 0;
  problem.addLayer(layer);
  softClayCurves(*problem.state, 1);
  const std::string report = problem.report();
  const std::string warning =
      "\n                             **** WARNING ****\n"
      "     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM\n"
      "     USED A SOIL MODULUS OF   0.0000D+00\n";
  int warnings = 0;
  for (std::size_t at = report.find(warning); at != std::string::npos; at = report.find(warning, at + 1)) ++warnings;
  EXPECT_EQ(warnings, 32);
  for (const std::string& text : {report, problem.handoff()}) {
    EXPECT_EQ(text.find("NaN"), std::string::npos);
    EXPECT_EQ(text.find("Inf"), std::string::npos);
    EXPECT_EQ(text.find("*****"), std::string::npos);
  }
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 35u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const FilePoint point = parseFilePoint(lines[i]);
    EXPECT_EQ(point.y, 0.0);
    EXPECT_EQ(point.p, 0.0);
  }
}

// Elements closer than 1.1 widths (WA = WP): the excavation half resists with
// (2c + gamma*x)*b = (40 + 8*1)*1 = 48, the backfill half with (2c + sigma_v)*b
// where sigma_v = 5 + 18*3 = 59 at 3 m below the backfill top: 99. y50 uses
// the one-foot continuous-wall width: 8*y50 = 20*0.012*0.3048.
TEST(SoftClayModel, ContinuousWallUsesFaceResistanceAndOneFootWidth) {
  SoilModelProblem problem;
  problem.addLayer(oneCurveClay());
  problem.addInputLayer(1, 10, 18);
  SoilTables& soil = problem.state->Input.Soil;
  soil.QUNI = 5;
  problem.makeContinuousWall(1);
  softClayCurves(*problem.state, 1);
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_DOUBLE_EQ(parseFilePoint(lines[17]).p, 48.0);
  EXPECT_DOUBLE_EQ(parseFilePoint(lines[34]).p, 99.0);
  EXPECT_NEAR(parseFilePoint(lines[16]).y, 20 * 0.012 * 0.3048, 5e-6);
}

// Static loading sums p_u times the spacing of the curves after the first.
// With c = 20, gamma = 8, b = 1: p_u(x) = 60 + 18x below the cap. The second
// layer, of the same clay, then starts at the depth where 60t + 9t^2 equals
// that sum, close to its true depth of 2.
TEST(SoftClayModel, LayerSumFeedsTheEquivalentDepthOfTheNextLayer) {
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
  softClayCurves(*problem.state, 1);
  const double sum = 69 * 0.49 + 78 * 0.5 + 87 * 0.5 + (60 + 18 * 1.99) * 0.49;
  EXPECT_NEAR(problem.layer(1).LayerResistanceSum, sum, 1e-9);
  softClayCurves(*problem.state, 2);
  const double expectedDepth = (std::sqrt(3600 + 36 * sum) - 60) / 18;
  EXPECT_NEAR(problem.layer(2).XEQ, expectedDepth, 1e-9);
  EXPECT_NEAR(expectedDepth, 2.0, 0.1);
  // First curve of the lower layer, excavation side: z = 0.01 + XEQ.
  const double pu = 60 + 18 * (0.01 + expectedDepth);
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 350u);
  EXPECT_NEAR(parseFilePoint(lines[5 * 35 + 17]).p, pu, 5e-3 * pu / 10);
}

TEST(SoftClayModel, CyclicLayerSumAddsTheResidualAboveTheTransitionDepth) {
  SoilModelProblem problem;
  problem.state->Input.Soil.LoadingCode = 0;
  UniformLayer layer = oneCurveClay();
  layer.curveDepths = {0.01, 1.0, 2.0};
  problem.addLayer(layer);
  softClayCurves(*problem.state, 1);
  // p_cy = 0.72*(60 + 18x), p_cz = x*p_cy/x_r with x_r = 120/18.
  const double xr = 120.0 / 18.0;
  auto cyclicSum = [&](double x) {
    const double pcy = 0.72 * (60 + 18 * x);
    return pcy + x * pcy / xr;
  };
  EXPECT_NEAR(problem.layer(1).LayerResistanceSum, cyclicSum(1.0) * 0.99 + cyclicSum(2.0) * 1.0, 1e-4);
}

}  // namespace
}  // namespace keldan
