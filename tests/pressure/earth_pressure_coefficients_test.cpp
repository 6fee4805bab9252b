// Earth-pressure coefficients, the overburden stress and their tables.
#include "pressure/earth_pressure_coefficients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "support/pressure_problem.h"

namespace keldan {
namespace {

using keldan::testing::PressureProblem;

std::size_t countOf(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

// Index of the first line equal to `text`; lines.size() when there is none.
std::size_t lineIndex(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
}

struct CoefficientCase {
  const char* name;
  double phi;
  double beta;
  double active;    // expected KA
  double tolerance;
};

// Horizontal backfill: the Rankine values (within 2e-6, the effect of the
// engine's degree conversion 57.2958). Sloping backfill: the values of
// the published tables of the sloping-backfill solution (0.3495 and 0.4142
// for a friction angle of 30 and slopes of 10 and 20 degrees).
TEST(ActiveCoefficient, RankineAndSlopingBackfill) {
  const CoefficientCase cases[] = {
      {"phi 30, level", 30, 0, 1.0 / 3.0, 2e-6},
      {"phi 0, level", 0, 0, 1.0, 2e-6},
      {"phi 30, slope 10", 30, 10, 0.3495, 1e-4},
      {"phi 30, slope 20", 30, 20, 0.4142, 1e-4},
      {"phi 30, slope -20", 30, -20, 0.4142, 1e-4},
      // A slope not below the friction angle keeps the level-backfill value.
      {"phi 20, slope 20", 20, 20, std::pow(std::tan(35.0 * M_PI / 180.0), 2), 2e-6},
      {"phi 0, slope 10", 0, 10, 1.0, 2e-6},
  };
  for (const CoefficientCase& c : cases) {
    SCOPED_TRACE(c.name);
    double root = -1.0;
    const double active = activeCoefficient(c.phi, c.beta, root);
    EXPECT_NEAR(active, c.active, c.tolerance);
    EXPECT_NEAR(root * root, active, 1e-12);
    EXPECT_GE(root, 0.0);
  }
}

struct CoefficientProblem : PressureProblem {
  CoefficientProblem() {
    soil().H = 4;
    addLayer(4, 3, 18, 0, 30);       // sand above the excavation level
    addLayer(1, 10, 20, 25, 0, 0.6); // clay with an optional coefficient
  }
};

TEST(CoefficientTable, PrintsComputedCoefficientsThenUsesTheOptionalOne) {
  CoefficientProblem p;
  p.runThroughCoefficients();
  const std::vector<std::string> lines = p.report();
  const std::size_t title = lineIndex(lines, "      * ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *");
  ASSERT_LT(title + 8, lines.size());
  EXPECT_EQ(lines[title + 3], "        LAYER         ACTIVE EARTH     PASSIVE EARTH(*)  OPTIONAL EARTH(**)");
  EXPECT_EQ(lines[title + 4], "         NO.          COEFFICIENT       COEFFICIENT       COEFFICIENT  ");
  EXPECT_EQ(lines[title + 5], "           1          3.333E-01         3.000E+00         0.000E+00");
  // Layers 2 and 3 are the clay above and below the excavation level; the
  // table shows the computed coefficient, not the optional one.
  EXPECT_EQ(lines[title + 6], "           2          1.000E+00         1.000E+00         6.000E-01");
  EXPECT_EQ(lines[title + 7], "           3          1.000E+00         1.000E+00         6.000E-01");
  EXPECT_EQ(lines[title + 8], "");
  EXPECT_EQ(lines[title + 9], "      NOTES:");
  EXPECT_EQ(lines.back(), "           IF IT IS DIFFERENT THAN ZERO");

  EXPECT_NEAR(p.layer(1).KA, 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(p.layer(1).SQKA, std::sqrt(1.0 / 3.0), 1e-6);
  EXPECT_NEAR(p.layer(1).KP, 3.0, 1e-5);
  EXPECT_NEAR(p.layer(1).SQKP, std::sqrt(3.0), 1e-5);
  EXPECT_NEAR(p.layer(1).K0, 0.5, 1e-6);
  for (int l : {2, 3}) {
    EXPECT_EQ(p.layer(l).KA, 0.6);
    EXPECT_EQ(p.layer(l).SQKA, 0.0);
    EXPECT_NEAR(p.layer(l).K0, 1.0, 1e-12);
  }
}

TEST(CoefficientTable, OptionFiveTakesTheOptionalCoefficientEverywhere) {
  CoefficientProblem p;
  p.state->Input.Control.EarthPressureCode = 5;
  p.runThroughCoefficients();
  // The sand has none: its active coefficient becomes 0, its cohesion
  // multiplier stays.
  EXPECT_EQ(p.layer(1).KA, 0.0);
  EXPECT_NEAR(p.layer(1).SQKA, std::sqrt(1.0 / 3.0), 1e-6);
  EXPECT_EQ(p.layer(2).KA, 0.6);
  EXPECT_EQ(p.layer(2).SQKA, 0.0);
}

TEST(CoefficientTable, SlopeWarningForEachLayerAboveTheExcavationLevel) {
  PressureProblem p;
  p.soil().H = 6;
  p.soil().BETA = 10;
  p.addLayer(1, 2, 18, 20, 0);   // clay: slope above its friction angle
  p.addLayer(4, 4, 18, 0, 30);   // sand: slope below it, no warning
  p.addLayer(1, 10, 18, 20, 5);  // clay again, above and below the excavation level
  p.runThroughCoefficients();
  const std::string warning = "**** WARNING ******";
  const std::string message =
      "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.";
  for (const std::vector<std::string>& lines : {p.monitor(), p.report()}) {
    EXPECT_EQ(countOf(lines, warning), 2u);
    EXPECT_EQ(countOf(lines, message), 2u);
    const std::size_t first = lineIndex(lines, warning);
    ASSERT_LT(first + 1, lines.size());
    EXPECT_EQ(lines[first + 1], message);
    EXPECT_EQ(lines[first - 1], "");
    EXPECT_EQ(lines[first - 2], "");
  }
  // In the report the warning comes before the row of its layer.
  const std::vector<std::string> lines = p.report();
  const std::size_t firstRow = lineIndex(lines, "           1          1.000E+00         1.000E+00         0.000E+00");
  ASSERT_LT(firstRow, lines.size());
  EXPECT_LT(lineIndex(lines, message), firstRow);
  EXPECT_EQ(p.layer(1).KA, p.layer(1).SQKA * p.layer(1).SQKA);
}

// Under a backfill sloping at 20 degrees the formulas give every friction
// angle up to 90 degrees a value (90 itself a passive coefficient near 3E12,
// the tangent being taken with the rounded 57.2958), and so do angles below
// the slope; beyond 90 degrees the cosine of the angle outweighs the slope's
// and the root of the sloping-backfill coefficient has none: such a layer
// ends the run before the table is begun.
TEST(CoefficientTable, FrictionAngleWithoutCoefficientEndsTheRun) {
  struct Case { double phi; const char* line; };
  const Case refused[] = {
      {170, "     ERROR STOP -- FRICTION ANGLE OF LAYER  2 = 1.700E+02 DEG."},
      {180, "     ERROR STOP -- FRICTION ANGLE OF LAYER  2 = 1.800E+02 DEG."},
  };
  const Case computed[] = {
      {90, "           2          7.794E-14         3.414E+12         0.000E+00"},
      {-90, "           2          3.414E+12         0.000E+00         0.000E+00"},
      {100, "           2          8.162E-03         1.306E+02         0.000E+00"},
  };
  const auto problemWith = [](double phi) {
    auto p = std::make_unique<PressureProblem>();
    p->soil().H = 4;
    p->soil().BETA = 20;
    p->addLayer(4, 3, 18, 0, 30);
    p->addLayer(4, 10, 18, 0, phi);
    return p;
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.phi);
    const auto p = problemWith(c.phi);
    EXPECT_THROW(p->runThroughCoefficients(), RunEndsEarly);
    const std::vector<std::string> lines = p->report();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], c.line);
    EXPECT_EQ(lines.back(), "     LEAVES THE EARTH PRESSURE COEFFICIENTS WITHOUT A VALUE");
    EXPECT_EQ(lineIndex(lines, "      * ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *"), lines.size());
  }
  for (const Case& c : computed) {
    SCOPED_TRACE(c.phi);
    const auto p = problemWith(c.phi);
    EXPECT_NO_THROW(p->runThroughCoefficients());
    const std::vector<std::string> lines = p->report();
    EXPECT_LT(lineIndex(lines, c.line), lines.size());
  }
}

// Sand to 3 over clay with an optional coefficient; water at 2, excavation
// at 6. Total stresses at the tops 0, 36, 54, 114; pore pressures 0, 1 and 4
// times the unit weight of water (9.81 as a single-precision value).
TEST(OverburdenStress, TableShowsEffectiveStressClayWithCoefficientKeepsTotal) {
  PressureProblem p;
  p.soil().H = 6;
  p.soil().DWB = 2;
  p.addLayer(4, 3, 18, 0, 30);
  p.addLayer(1, 10, 20, 10, 0, 0.5);
  p.runThroughCoefficients();
  const double gamw = static_cast<double>(9.81f);
  ASSERT_EQ(p.gen().NLAYER, 4);
  EXPECT_EQ(p.layer(1).SIGVP, 0.0);
  EXPECT_EQ(p.layer(2).SIGVP, 36.0);
  EXPECT_EQ(p.layer(3).SIGVP, 54.0);
  EXPECT_NEAR(p.layer(4).SIGVP, 114.0, 1e-12);
  EXPECT_EQ(p.layer(5).ZTOP, 10.0);

  const std::vector<std::string> lines = p.report();
  const std::size_t title = lineIndex(lines, "      *            EFFECTIVE OVERBURDEN STRESS         *");
  ASSERT_LT(title + 8, lines.size());
  EXPECT_EQ(lines[title + 3], "                DEPTH                     STRESS       ");
  EXPECT_EQ(lines[title + 4], "                 M                         KN/ M**2");
  EXPECT_EQ(lines[title + 5], "             0.000E+00                  0.000E+00");
  EXPECT_EQ(lines[title + 6], "             2.000E+00                  3.600E+01");
  EXPECT_EQ(lines[title + 7], "             3.000E+00                  4.419E+01");
  EXPECT_EQ(lines[title + 8], "             6.000E+00                  7.476E+01");
  EXPECT_NEAR(54.0 - gamw, 44.19, 1e-5);  // the printed value, by hand
}

TEST(OverburdenStress, EnglishDepthsInFeetAndUniformPressureAtTheTop) {
  PressureProblem p(1);
  p.soil().H = 120;
  p.soil().QUNI = 2.5;
  p.addLayer(4, 240, 0.07, 0, 30);
  p.runThroughCoefficients();
  const std::vector<std::string> lines = p.report();
  const std::size_t title = lineIndex(lines, "      *            EFFECTIVE OVERBURDEN STRESS         *");
  ASSERT_LT(title + 6, lines.size());
  EXPECT_EQ(lines[title + 4], "                FT                        LBS/IN**2");
  EXPECT_EQ(lines[title + 5], "             0.000E+00                  2.500E+00");
  // 120 in of soil at 0.07 lb/in^3 on top of 2.5 psi, at a depth of 10 ft.
  EXPECT_EQ(lines[title + 6], "             1.000E+01                  1.090E+01");
}

}  // namespace
}  // namespace keldan
