// The sand and silt models on a layer: the report block and hand-off records
// of a curve, the silt heading with its phi byte in the report file, the layer
// sums, the equivalent depth of a lower layer against an independent
// integral, and the refusals of curves without a value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <unistd.h>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/run_events.h"
#include "pycurves/depth_lookups.h"
#include "pycurves/frictional_soil.h"
#include "pycurves/granular_equivalent_depth.h"
#include "pycurves/soil_models.h"
#include "support/engine_run.h"
#include "support/soil_model_problem.h"

namespace keldan {
namespace {

using keldan::testing::parseFilePoint;
using keldan::testing::SoilModelProblem;
using keldan::testing::splitLines;
using keldan::testing::UniformLayer;

// The friction angle as the strength profile holds it: degrees*3.1416/180.
double profileAngle(double degrees) { return degrees * kEnginePi / 180.0; }

// Sand from the excavation level to 4 m: phi = 30 degrees, effective unit
// weight 10 kN/m^3, k = 20000 kN/m^3, one curve at 1 m; H = 2 m, b = 1.
UniformLayer oneCurveSand() {
  UniformLayer layer;
  layer.type = 4;
  layer.top = 0;
  layer.bottom = 4;
  layer.unitWeight = 10;
  layer.kpy = 20000;
  layer.phi = profileAngle(30);
  layer.curveDepths = {1.0};
  return layer;
}

// Excavation side, z = 1: wedge 10*(2.667 + 1.912) = 45.78 below the flow
// 287.5; A = 2.11 and B = 1.54 at x/b = 1; p_u = 96.60, p_m = 70.51,
// y_m = 1/60, y_u = 3/80, and the line of slope 20000 meets the parabola at
// y_k = 0.001834. Backfill side, z = 3: wedge 252.1, A = 1.06, B = 0.71.
// The offset is 100/0.5/4 = 50 (no cohesion term). The points were computed
// apart from the engine, from the same formulas.
TEST(SandModel, ReportBlockAndHandoffRecordsOfOneCurve) {
  SoilModelProblem problem;
  problem.addLayer(oneCurveSand());
  problem.setUniformPressure(100);
  sandCurves(*problem.state, 1);
  const std::vector<std::string> expectedBlock = {
      "",
      "",
      "         AT THE EXCAVATION SIDE",
      "",
      "",
      "DEPTH BELOW GS DIAM PHI GAMMA AVG    A    B      PCT      PCD",
      "         M        M DEG  KN/ M**3              KN/ M    KN/ M",
      "      1.00   1.00  30.00 1.00E+01 2.11 1.54 4.58E+01 2.87E+02",
      "",
      "                                      Y  M            P  KN/ M",
      "                                    0.000             -50.000",
      "                                    0.001             -31.660",
      "                                    0.002             -13.320",
      "                                    0.003              -6.283",
      "                                    0.005              -1.228",
      "                                    0.006               2.820",
      "                                    0.008               6.240",
      "                                    0.009               9.227",
      "                                    0.011              11.894",
      "                                    0.012              14.312",
      "                                    0.014              16.532",
      "                                    0.015              18.588",
      "                                    0.017              20.507",
      "                                    0.024              29.206",
      "                                    0.031              37.905",
      "                                    0.037              46.604",
      "                                    0.045              46.604",
      "",
      "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00",
  };
  const std::vector<std::string> report = splitLines(problem.report());
  ASSERT_GE(report.size(), expectedBlock.size());
  for (std::size_t i = 0; i < expectedBlock.size(); ++i) EXPECT_EQ(report[i], expectedBlock[i]) << "line " << i + 1;
  EXPECT_EQ(report[expectedBlock.size() + 7], "      3.00   1.00  30.00 1.00E+01 1.06 0.71 2.52E+02 8.62E+02");

  const std::vector<std::string> expectedRecords = {
      " 3 34",
      "    1 -5.000E+01  0.000E+00", "    2 -3.166E+01  9.170E-04", "    3 -1.332E+01  1.834E-03",
      "    4 -6.283E+00  3.317E-03", "    5 -1.228E+00  4.801E-03", "    6  2.820E+00  6.284E-03",
      "    7  6.240E+00  7.767E-03", "    8  9.227E+00  9.250E-03", "    9  1.189E+01  1.073E-02",
      "   10  1.431E+01  1.222E-02", "   11  1.653E+01  1.370E-02", "   12  1.859E+01  1.518E-02",
      "   13  2.051E+01  1.667E-02", "   14  2.921E+01  2.361E-02", "   15  3.791E+01  3.056E-02",
      "   16  4.660E+01  3.750E-02", "   17  4.660E+01  4.500E-02",
      "    1  5.000E+01  0.000E+00", "    2  7.918E+01  4.864E-04", "    3  1.084E+02  9.728E-04",
      "    4  1.353E+02  2.542E-03", "    5  1.530E+02  4.112E-03", "    6  1.671E+02  5.681E-03",
      "    7  1.789E+02  7.250E-03", "    8  1.892E+02  8.820E-03", "    9  1.985E+02  1.039E-02",
      "   10  2.070E+02  1.196E-02", "   11  2.148E+02  1.353E-02", "   12  2.221E+02  1.510E-02",
      "   13  2.290E+02  1.667E-02", "   14  2.584E+02  2.361E-02", "   15  2.878E+02  3.056E-02",
      "   16  3.172E+02  3.750E-02", "   17  3.172E+02  4.500E-02",
  };
  EXPECT_EQ(problem.handoffLines(), expectedRecords);
}


// Silt, c = 10 kPa: N = 3 + 10*1/10 + 0.5*1/1 = 4.5 and p_c = 45 at z = 1;
// p_phi is the sand wedge, 10*(2.667 + 1.912) = 45.8. The heading's last
// column is "Pu" and the single byte 0xED, which reaches the report file as
// it stands.
TEST(SiltModel, HeadingWithThePhiByteInTheReportFile) {
  SoilModelProblem problem;
  UniformLayer layer = oneCurveSand();
  layer.type = 5;
  layer.strength = 10;
  problem.addLayer(layer);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("keldan-silt-" + std::to_string(::getpid()) + ".rpt");
  ASSERT_TRUE(problem.state->Files.Report.open(path.string()));
  siltCurves(*problem.state, 1);
  problem.state->Files.Report.close();
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  const std::vector<std::string> lines = splitLines(bytes);
  ASSERT_GE(lines.size(), 10u);
  const std::string heading =
      "     DEPTH      DIAM       PHI GAMMA AVG         A         B       Puc       Pu\xED";
  EXPECT_EQ(lines[5], heading);
  EXPECT_EQ(lines[5].back(), '\xED');
  EXPECT_EQ(lines[6], "         M         M       DEG  KN/ M**3                         KN/ M     KN/ M");
  EXPECT_EQ(lines[7].substr(0, 70), "      1.00      1.00      30.0 1.000E+01      2.11      1.54 4.500E+01");
  EXPECT_EQ(lines[7].substr(70), " 4.578E+01");
  const std::string handoff = problem.handoff();
  EXPECT_EQ(handoff.find("NaN"), std::string::npos);
  EXPECT_EQ(handoff.substr(0, 6), " 3 34\n");
}

// The layer sum integrates p_u of the excavation side over the curves by the
// trapezoid rule and carries the last value to the layer's bottom.
TEST(SandModel, LayerSumTrapezoidAndTailToTheBottom) {
  SoilModelProblem problem;
  UniformLayer layer = oneCurveSand();
  layer.bottom = 3;
  layer.curveDepths = {0.01, 0.75, 1.5, 2.25, 2.99};
  problem.addLayer(layer);
  sandCurves(*problem.state, 1);
  const FrictionAngles a = frictionAngles(profileAngle(30), kEnginePi);
  auto pu = [&](double x) {
    const double ps = std::min(wedgeResistance(a, 10, x, 1), flowResistance(a, 10, x, 1));
    return coefficientFromTable(*problem.state, x, kSandAStatic) * ps;
  };
  double expected = 0;
  for (std::size_t j = 1; j < layer.curveDepths.size(); ++j) {
    const double x0 = layer.curveDepths[j - 1], x1 = layer.curveDepths[j];
    expected += (pu(x0) + pu(x1)) / 2 * (x1 - x0);
  }
  expected += pu(2.99) * 0.01;
  EXPECT_NEAR(problem.layer(1).LayerResistanceSum, expected, 1e-9 * expected);
}

// The depth t at which the integral of A(t)*p_wedge(t) from 0 equals F, by a
// fine trapezoid rule: an independent check of the 100- and 50-step sums,
// good to about one of their steps.
double integratedDepth(const RunState& state, const FrictionAngles& a, double gamma, double b, double c, double F) {
  const double dt = 1e-5;
  double sum = 0, t = 0;
  auto rate = [&](double s) {
    double p = coefficientFromTable(state, s, kSandAStatic) * wedgeResistance(a, gamma, s, b);
    if (c > 0) p += 3 * b * c + (gamma * b + 0.5 * c) * s;
    return p;
  };
  while (sum < F) {
    sum += (rate(t) + rate(t + dt)) / 2 * dt;
    t += dt;
  }
  return t;
}

TEST(GranularEquivalentDepth, StepIntegrationAgainstAFineIntegral) {
  SoilModelProblem problem;
  const RunState& state = *problem.state;
  struct Case {
    const char* name;
    double degrees, c, F;
    int steps;
  };
  const Case cases[] = {
      {"sand, shallow match", 30, 0, 60, kSandEquivalentDepthSteps},
      {"sand, deeper match", 36, 0, 400, kSandEquivalentDepthSteps},
      {"silt with cohesion", 30, 10, 150, kSiltEquivalentDepthSteps},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GranularLayerSoil soil;
    soil.angles = frictionAngles(profileAngle(k.degrees), k.c > 0 ? std::numbers::pi : kEnginePi);
    soil.gamma = 10;
    soil.b = 1;
    soil.c = k.c;
    soil.firstCurveDepth = 0.01;
    const double xeq = granularEquivalentDepth(state, soil, k.F, k.steps, k.c > 0, kSandAStatic);
    // t_r: where the wedge meets the flow.
    double tr = 0.001;
    while (wedgeResistance(soil.angles, 10, tr, 1) < flowResistance(soil.angles, 10, tr, 1)) tr += 0.001;
    ASSERT_LT(xeq, tr);
    EXPECT_NEAR(xeq, integratedDepth(state, soil.angles, 10, 1, k.c, k.F), tr / k.steps);
  }
}

// Beyond t_r the integral grows at 0.88 times the flow resistance at the
// first curve's depth (plus 9bc for silt); nothing above gives 0.
TEST(GranularEquivalentDepth, ConstantRateBeyondTheTransitionAndNothingAbove) {
  SoilModelProblem problem;
  const RunState& state = *problem.state;
  GranularLayerSoil soil;
  soil.angles = frictionAngles(profileAngle(30), std::numbers::pi);
  soil.gamma = 10;
  soil.b = 1;
  soil.c = 10;
  soil.firstCurveDepth = 0.5;
  for (bool cohesive : {false, true}) {
    SCOPED_TRACE(cohesive);
    const int steps = cohesive ? kSiltEquivalentDepthSteps : kSandEquivalentDepthSteps;
    const double rate = 0.88 * flowResistance(soil.angles, 10, 0.5, 1) + (cohesive ? 90.0 : 0.0);
    const double deep = granularEquivalentDepth(state, soil, 1e5, steps, cohesive, kSandAStatic);
    const double deeper = granularEquivalentDepth(state, soil, 1e5 + 1000, steps, cohesive, kSandAStatic);
    EXPECT_NEAR(deeper - deep, 1000 / rate, 1e-6 * 1000 / rate);
    EXPECT_EQ(granularEquivalentDepth(state, soil, 0, steps, cohesive, kSandAStatic), 0.0);
    // A negative F is matched inside the first step: delta * F / F_1.
    const double first = granularEquivalentDepth(state, soil, -1e-3, steps, cohesive, kSandAStatic);
    EXPECT_LT(first, 0.0);
    EXPECT_NEAR(granularEquivalentDepth(state, soil, -2e-3, steps, cohesive, kSandAStatic), 2.0 * first,
                1e-9 * std::fabs(first));
  }
  // Without friction the wedge never meets the flow: a sand resists nothing,
  // a silt integrates its cohesive resistance down to where it reaches 9bc.
  soil.angles = frictionAngles(0, std::numbers::pi);
  EXPECT_EQ(granularEquivalentDepth(state, soil, 50, kSandEquivalentDepthSteps, false, kSandAStatic), 0.0);
  const double silt = granularEquivalentDepth(state, soil, 50, kSiltEquivalentDepthSteps, true, kSandAStatic);
  // 30t + 7.5t^2 = 50 at t = 1.266 (the cohesive resistance alone), within a
  // step of the 50 steps to 6bc/(gamma*b + 0.5c) = 4.
  EXPECT_NEAR(silt, (std::sqrt(900 + 4 * 7.5 * 50) - 30) / 15, 4.0 / kSiltEquivalentDepthSteps);
}

// A lower sand layer starts at its equivalent depth: its first curve works at
// z = x - top + XEQ, with XEQ from the sum of the layer above.
TEST(SandModel, LowerLayerWorksAtItsEquivalentDepth) {
  SoilModelProblem problem;
  UniformLayer upper = oneCurveSand();
  upper.bottom = 2;
  upper.curveDepths = {0.01, 0.5, 1.0, 1.5, 1.99};
  UniformLayer lower = oneCurveSand();
  lower.top = 2;
  lower.bottom = 6;
  lower.curveDepths = {2.01, 3.0, 4.0, 5.0, 5.99};
  problem.addLayer(upper);
  problem.addLayer(lower);
  sandCurves(*problem.state, 1);
  sandCurves(*problem.state, 2);
  const double F = problem.layer(1).LayerResistanceSum;
  const FrictionAngles a = frictionAngles(profileAngle(30), kEnginePi);
  const double xeq = problem.layer(2).XEQ;
  // Within one step of the 100-step sum: t_r = 13.6 (where 10z(2.667 + 1.912z)
  // meets 287.45z), so a step is 0.136.
  EXPECT_NEAR(xeq, integratedDepth(*problem.state, a, 10, 1, 0, F), 0.136);
  // The same soil above: the equivalent depth is close to the true depth 2.
  EXPECT_NEAR(xeq, 2.0, 0.1);
  // The first curve of the lower layer: p_u = A(x)*p_wedge(z) at point 17.
  const double z = 0.01 + xeq;
  const double pu = coefficientFromTable(*problem.state, 2.01, kSandAStatic) *
                    std::min(wedgeResistance(a, 10, z, 1), flowResistance(a, 10, z, 1));
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 350u);
  EXPECT_NEAR(parseFilePoint(lines[5 * 35 + 17]).p, pu, 5e-4 * pu);
}

// Closely spaced elements (WA = WP): the passive coefficient of a wall face
// with wall friction phi/2 times gamma*x*b on the excavation side and times
// the overburden (5 + 18*3 = 59 at 3 m) on the backfill side; y_u = 3/80 of
// the one-foot width (a stiff soil, so that the curve is not compressed).
TEST(SandModel, ContinuousWallUsesThePassiveCoefficient) {
  SoilModelProblem problem;
  UniformLayer layer = oneCurveSand();
  layer.kpy = 2e6;
  problem.addLayer(layer);
  problem.addInputLayer(4, 10, 18);
  SoilTables& soil = problem.state->Input.Soil;
  soil.QUNI = 5;
  soil.DWB = 100;
  problem.makeContinuousWall(1);
  sandCurves(*problem.state, 1);
  const double phi = profileAngle(30);
  const double kpc = continuousWallPassiveCoefficient(phi, phi / 2, std::cos(phi / 2), 0);
  // A at x/b over the one-foot width: 1/0.3048 = 3.28 and 3/0.3048 = 9.84 widths.
  const double aExcavation = coefficientFromTable(*problem.state, 1.0, kSandAStatic);
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_NEAR(parseFilePoint(lines[17]).p, aExcavation * 10 * 1 * 1 * kpc, 5e-4 * aExcavation * 10 * kpc);
  EXPECT_NEAR(parseFilePoint(lines[34]).p, 0.88 * 59 * kpc, 5e-4 * 0.88 * 59 * kpc);
  EXPECT_NEAR(parseFilePoint(lines[16]).y, 3 * 0.3048 / 80, 5e-6);
  EXPECT_NEAR(parseFilePoint(lines[17]).y, 1.2 * 3 * 0.3048 / 80, 5e-6);
  EXPECT_NE(problem.report().find("B      PC \n"), std::string::npos);
}

// Curves that have no value are refused with the layer named: an excavation
// slope steeper than the friction angle, and a friction angle of 90 degrees.
TEST(GranularModels, CurvesWithoutValueAreRefusedWithTheLayerNamed) {
  struct Case {
    const char* name;
    int type;
    double degrees, slope;
    std::string message;
    bool continuousWall = false;
  };
  const Case cases[] = {
      {"sand of a continuous wall below a steep excavation slope", 4, 30, 35,
       "     ERROR STOP -- NO P-Y CURVE FOR SAND LAYER  1: THE EXCAVATION SLOPE OF  35.00 DEGREES\n"
       "     IS STEEPER THAN THE FRICTION ANGLE OF  30.00 DEGREES\n", true},
      {"silt below a steep slope rising towards the wall", 5, 30, -35,
       "     ERROR STOP -- NO P-Y CURVE FOR SILT LAYER  1: THE EXCAVATION SLOPE OF  35.00 DEGREES\n"
       "     IS STEEPER THAN THE FRICTION ANGLE OF  30.00 DEGREES\n"},
      {"sand at 90 degrees of friction", 4, 90, 0,
       "     ERROR STOP -- NO P-Y CURVE FOR SAND LAYER  1: THE FRICTION ANGLE OF  90.00 DEGREES\n"
       "     GIVES NO FINITE SOIL RESISTANCE\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SoilModelProblem problem;
    UniformLayer layer = oneCurveSand();
    layer.type = k.type;
    layer.strength = 10;
    layer.phi = profileAngle(k.degrees);
    problem.addLayer(layer);
    problem.addInputLayer(k.type, 10, 18);
    problem.state->Input.Soil.BETAE = k.slope;
    if (k.continuousWall) problem.makeContinuousWall(1);
    EXPECT_THROW((k.type == 4 ? sandCurves : siltCurves)(*problem.state, 1), RunEndsEarly);
    const std::string report = problem.report();
    EXPECT_NE(report.find(k.message), std::string::npos) << report;
    EXPECT_EQ(report.find("NaN"), std::string::npos);
    EXPECT_EQ(report.find("Inf"), std::string::npos);
  }
}

// Separated elements take a slope steeper than the friction angle through
// the sloped wedge, whose resistance stays finite and positive.
TEST(SandModel, SeparatedElementsTakeASlopeSteeperThanTheFriction) {
  SoilModelProblem problem;
  UniformLayer layer = oneCurveSand();
  layer.phi = profileAngle(30);
  problem.addLayer(layer);
  problem.addInputLayer(4, 10, 18);
  problem.state->Input.Soil.BETAE = 35;
  EXPECT_NO_THROW(sandCurves(*problem.state, 1));
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 35u);
  for (std::size_t i = 1; i < lines.size(); ++i) {  // after the curve's header record
    EXPECT_TRUE(std::isfinite(parseFilePoint(lines[i]).p)) << lines[i];
  }
  EXPECT_GT(parseFilePoint(lines[17]).p, 0.0);
}

}  // namespace
}  // namespace keldan
