// Strong rock and weak rock: the bilinear curve with its brittle drop, the
// quarter-power curve over and below the top three widths, the rock quality,
// the refusals of rock without strength, and curves that are neither shifted
// by the active pressure nor given a multiplier line.
#include "pycurves/rock_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "pycurves/soil_models.h"
#include "support/soil_model_problem.h"

namespace keldan {
namespace {

using keldan::testing::parseFilePoint;
using keldan::testing::SoilModelProblem;
using keldan::testing::UniformLayer;

// With s_u = q_u/2 the second line reaches b*s_u at
// y_2 = 0.0004b + (b*s_u - 2000*s_u*0.0004b)/(100*s_u) = 0.0024b,
// whatever the strength.
TEST(StrongRockCurve, FailureDeflectionAndPointSixteen) {
  // Widths for which (15*y_2)/15 is not y_2 in floating point are among them.
  for (double b : {0.3, 0.51, 1.0, 1.02, 1.17, 1.23, 2.34, 12.0, 42.5}) {
    SCOPED_TRACE(b);
    const StrongRockCurve curve = strongRockCurve(2000, b);
    EXPECT_NEAR(curve.y1, 0.0004 * b, 1e-7 * curve.y1);
    EXPECT_NEAR(curve.y2, 0.0024 * b, 1e-7 * curve.y2);
    const HalfCurvePoints y = strongRockDeflections(curve.y2);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(y[15], curve.y2);
    EXPECT_NEAR(y[16], 16.0 / 15.0 * curve.y2, 1e-15);
  }
}

TEST(StrongRockCurve, RisingLinesCarryTheMultiplierAndTheDropDoesNot) {
  const double b = 1, mp = 0.5, residual = 7;
  const StrongRockCurve curve = strongRockCurve(2000, b);  // s_u = 1000, E_s = 2e6
  const double y1 = curve.y1, y2 = curve.y2;
  EXPECT_NEAR(strongRockResistance(curve, 0.5 * y1, mp, residual), 2e6 * 0.5 * y1 * mp, 1e-9);
  EXPECT_NEAR(strongRockResistance(curve, y1, mp, residual), 800 * mp, 1e-4);
  EXPECT_NEAR(strongRockResistance(curve, 14.0 / 15.0 * y2, mp, residual),
              (1e5 * (14.0 / 15.0 * y2 - y1) + 800) * mp, 1e-4);
  // Just before y_2 the curve is at the ultimate b*s_u; at y_2 it has dropped.
  EXPECT_NEAR(strongRockResistance(curve, std::nextafter(y2, 0.0), mp, residual), b * 1000 * mp, 1e-6);
  EXPECT_EQ(strongRockResistance(curve, y2, mp, residual), residual);
  EXPECT_EQ(strongRockResistance(curve, 2 * y2, mp, residual), residual);
}

UniformLayer rockLayer(int type) {
  UniformLayer layer;
  layer.type = type;
  layer.top = 0;
  layer.bottom = 4;
  layer.strength = 2000;
  layer.unitWeight = 10;
  layer.curveDepths = {1.0};
  return layer;
}

// One curve at 1 m, H = 2: the residual is 0.5*10*1*1 = 5 on the excavation
// side and 0.5*10*1*3 = 15 on the backfill side; point 15 lies on the second
// line at 14/15*y_2: 1e5*(0.00224 - 0.0004) + 800 = 984 on both sides, the
// pressure on the wall notwithstanding.
TEST(StrongRockModel, HalvesDifferOnlyThroughTheResidualDepth) {
  SoilModelProblem problem;
  problem.addLayer(rockLayer(6));
  problem.setUniformPressure(100);
  strongRockCurves(*problem.state, 1);
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[0], " 3 34");
  EXPECT_EQ(lines[16], "   16  5.000E+00 2.400E-03");
  EXPECT_EQ(lines[33], "   16  1.500E+01 2.400E-03");
  EXPECT_NEAR(parseFilePoint(lines[15]).p, 984, 0.5);
  EXPECT_NEAR(parseFilePoint(lines[32]).p, 984, 0.5);

  const std::string report = problem.report();
  EXPECT_EQ(report.find("\n\n             DEPTH-EXCAVATION SIDE           DIAM         C\n"
                        "                                 M              M  KN/ M**2\n"
                        "                              1.00          1.000   1.0E+03\n"),
            0u);
  EXPECT_NE(report.find("\n             DEPTH-BACKFILL SIDE             DIAM         C\n"), std::string::npos);
  EXPECT_NE(report.find("                              3.00          1.000   1.0E+03\n"), std::string::npos);
  EXPECT_NE(report.find("\n                                0.240D-02           0.500D+01\n"), std::string::npos);
  EXPECT_EQ(report.find("AT THE EXCAVATION SIDE"), std::string::npos);
  EXPECT_EQ(report.find("P-Multiplier"), std::string::npos);
}

// Rock without strength has no failure point: the report names the layer
// and the run ends through its normal closing, before the curve is written.
TEST(StrongRockModel, RockWithoutStrengthEndsTheRun) {
  for (double strength : {0.0, -50.0}) {
    SCOPED_TRACE(strength);
    SoilModelProblem problem;
    problem.addLayer({1, 0, 1, 20, 8, 0.01, 0, 0, {}});
    UniformLayer rock = rockLayer(6);
    rock.top = 1;
    rock.strength = strength;
    rock.curveDepths = {1.5, 2.0};
    problem.addLayer(rock);
    EXPECT_THROW(strongRockCurves(*problem.state, 2), RunEndsEarly);
    EXPECT_NE(problem.report().find("\n     ERROR STOP -- NO P-Y CURVE FOR ROCK LAYER  2: UNIAXIAL STRENGTH"),
              std::string::npos);
    EXPECT_EQ(problem.handoff(), "");
  }
}

TEST(WeakRockCurve, RockQualityReducesTheStrength) {
  EXPECT_EQ(weakRockStrengthReduction(0), 1.0);
  EXPECT_NEAR(weakRockStrengthReduction(100), 1.0 / 3.0, 1e-7);
  EXPECT_NEAR(weakRockStrengthReduction(75), 0.5, 1e-7);
}

// p_ur = alpha*q_a*(b + 1.4x_r) and K_ir = (100 + 400x_r/3b)*E_ir over the
// top three widths; 5.2*alpha*q_a*b and 500*E_ir below: the same at 3b.
TEST(WeakRockCurve, UltimateAndModulusAcrossThreeWidths) {
  const double qa = 100, alpha = 0.8, Eir = 1000, krm = 0.001, b = 2;
  struct Case {
    const char* name;
    double depthInRock, ultimate, modulus;
  };
  const Case cases[] = {
      {"at the top of the rock", 0, alpha * qa * b, 100 * Eir},
      {"one width down", b, alpha * qa * 2.4 * b, (100 + 400.0 / 3) * Eir},
      {"at three widths", 3 * b, 5.2 * alpha * qa * b, 500 * Eir},
      {"just below three widths", 3 * b + 1e-9, 5.2 * alpha * qa * b, 500 * Eir},
      {"deep", 20 * b, 5.2 * alpha * qa * b, 500 * Eir},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const WeakRockCurve curve = weakRockCurve(qa, alpha, Eir, krm, b, k.depthInRock);
    EXPECT_NEAR(curve.ultimate, k.ultimate, 1e-5 * k.ultimate);
    EXPECT_NEAR(curve.initialModulus, k.modulus, 1e-9 * k.modulus);
    EXPECT_NEAR(curve.yrm, krm * b, 1e-15);
  }
}

// p_ur = 520, K_ir = 5e5, y_rm = 0.001: the initial line ends where it meets
// 0.5*p_ur*(y/y_rm)^0.25, and the curve is capped at p_ur.
TEST(WeakRockCurve, InitialLineQuarterPowerAndCap) {
  const WeakRockCurve curve = weakRockCurve(100, 1, 1000, 0.001, 1, 10);
  const double ya = curve.ya, relative = 1e-7;
  EXPECT_NEAR(5e5 * ya, 260 * std::pow(ya / 0.001, 0.25), relative * 260);
  EXPECT_NEAR(weakRockResistance(curve, 0.5 * ya), 5e5 * 0.5 * ya, 1e-9);
  EXPECT_NEAR(weakRockResistance(curve, 0.004), 260 * std::sqrt(2.0), relative * 368);
  EXPECT_NEAR(weakRockResistance(curve, 0.1), 520.0, relative * 520);
  EXPECT_EQ(weakRockResistance(curve, 0.1), weakRockResistance(curve, 1.0));
  const HalfCurvePoints y = weakRockDeflections(curve.yrm);
  EXPECT_NEAR(y[0], 0.0005 * 0.001, 1e-12);
  EXPECT_EQ(y[16], 12 * 0.001);
}

TEST(WeakRockCurve, NoDeflectionScaleOrNoModulusGivesAZeroCurve) {
  struct Case {
    const char* name;
    double qa, Eir, krm;
  };
  const Case cases[] = {{"no strain factor", 100, 1000, 0}, {"no modulus", 100, 0, 0.001},
                        {"nothing at all", 0, 0, 0}, {"no strength", 0, 1000, 0.001}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const WeakRockCurve curve = weakRockCurve(k.qa, 1, k.Eir, k.krm, 1, 1);
    for (double y : weakRockDeflections(curve.yrm)) {
      const double p = weakRockResistance(curve, y);
      EXPECT_TRUE(std::isfinite(p));
      EXPECT_EQ(p, 0.0);
    }
  }
}

UniformLayer weakRockLayer() {
  UniformLayer layer = rockLayer(7);
  layer.strength = 100;
  layer.e50 = 0.001;
  layer.kpy = 1000;
  layer.sixth = 0;
  return layer;
}

// Curve at 1 m in the first layer (q_a = 100, alpha = 1, b = 1). Excavation:
// x_r = 1, p_ur = 100*(1 + 1.4) = 240; backfill: x_r = 3 + 1e-8 > 3b, p_ur = 520.
// Point 17 at 12*y_rm: 0.5*p_ur*12^0.25, under both caps, times m_p = 0.5.
TEST(WeakRockModel, MultipliedButNotShiftedByThePressure) {
  SoilModelProblem problem;
  problem.addLayer(weakRockLayer());
  problem.setUniformPressure(100);
  problem.state->Input.Control.NPYMOD = 2;
  problem.state->Input.Soil.PyModification[0] = {0.0, 0.5, 2.0};
  problem.state->Input.Soil.PyModification[1] = {100.0, 0.5, 2.0};
  weakRockCurves(*problem.state, 1);
  const std::vector<std::string> lines = problem.handoffLines();
  ASSERT_EQ(lines.size(), 35u);
  const double quarter = std::pow(12.0, 0.25);
  EXPECT_NEAR(parseFilePoint(lines[17]).p, 0.5 * 120 * quarter, 0.5);
  EXPECT_NEAR(parseFilePoint(lines[34]).p, 0.5 * 260 * quarter, 0.5);
  // Point 1 at 0.0005*y_rm, not 0: (100 + 400/3)*1000*5e-7*0.5 at 2*5e-7.
  EXPECT_EQ(lines[1], "    1   0.583E-01   0.100E-05");
  const std::string report = problem.report();
  EXPECT_NE(report.find("         AT THE BACKFILL SIDE\n\n\n     DEPTH      DIAM        Qu       Eu  GAMMA AVG"),
            std::string::npos);
  EXPECT_EQ(report.find("P-Multiplier"), std::string::npos);
}

TEST(WeakRockModel, ZeroStrengthStopsAtTheSecondCurve) {
  SoilModelProblem problem;
  UniformLayer layer = weakRockLayer();
  layer.strength = 0;
  layer.curveDepths = {1.0, 2.0};
  problem.addLayer(layer);
  try {
    weakRockCurves(*problem.state, 1);
    FAIL() << "the run goes on";
  } catch (const GeneratorStop& stop) {
    EXPECT_EQ(stop.code, 0);
  }
  EXPECT_EQ(problem.console(),
            "\n"
            "       --------------------WARNING----------------------\n"
            "       THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT\n"
            "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n");
  EXPECT_EQ(problem.handoffLines().size(), 35u);  // the first curve, complete
}

// Closely spaced elements: the backfill half must lie within the input
// layers, which end here at 2.5 m, above the curve's 3 m.
TEST(WeakRockModel, ClosePacingNeedsTheBackfillHalfInsideTheInputLayers) {
  for (double wa : {1.0, 4.0}) {
    SCOPED_TRACE(wa);
    SoilModelProblem problem;
    problem.addLayer(weakRockLayer());
    problem.addInputLayer(7, 2.5, 20);
    problem.state->Input.Soil.WA = wa;
    problem.state->Curves.WidthRatio = wa;
    if (wa < 1.1) {
      try {
        weakRockCurves(*problem.state, 1);
        FAIL() << "the run goes on";
      } catch (const GeneratorStop& stop) {
        EXPECT_EQ(stop.code, 4);
      }
      EXPECT_EQ(problem.handoffLines().size(), 18u);  // the excavation half only
    } else {
      EXPECT_NO_THROW(weakRockCurves(*problem.state, 1));
    }
  }
}

// The input value becomes 1 as well, for a later problem that leaves the
// number of cycles empty.
TEST(WeakRockModel, NoCyclesCountsAsOne) {
  SoilModelProblem problem;
  problem.addLayer(weakRockLayer());
  problem.gen().Cycles = 0;
  problem.state->Input.Soil.Cycles = 0;
  weakRockCurves(*problem.state, 1);
  EXPECT_EQ(problem.gen().Cycles, 1.0);
  EXPECT_EQ(problem.state->Input.Soil.Cycles, 1.0);
  problem.gen().Cycles = 0.5;
  weakRockCurves(*problem.state, 1);
  EXPECT_EQ(problem.gen().Cycles, 0.5);
}

}  // namespace
}  // namespace keldan
