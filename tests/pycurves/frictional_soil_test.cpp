// The frictional resistance of sand and silt: wedge and flow against hand
// computations, the sloping-ground wedge, the passive coefficient of a
// continuous wall against the classical limit, and the coefficient tables.
#include "pycurves/frictional_soil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/constants.h"
#include "support/soil_model_problem.h"
#include "pycurves/depth_lookups.h"

namespace keldan {
namespace {

constexpr double kDegree = kEnginePi / 180.0;

// phi = 30 degrees with the exact pi: Ka = 1/3, Kp = 3, tan(alpha) = 0.2679492,
// tan(beta) = 1.7320508, sin(beta)*tan(phi) = 0.5, 1/cos(alpha) = 1.0352762.
// The wedge reduces to gamma*z*((Kp - Ka)*b + c2*z) with
// c2 = tan(beta)*(Kp*tan(alpha) + K0*(sin(beta)*tan(phi)*(1 + 1/cos(alpha)) - tan(alpha)))
//    = 1.7320508*(0.8038476 + 0.4*(1.0176381 - 0.2679492)) = 1.9117046,
// and the flow to gamma*z*b*(Kp^3 + K0*tan(phi)*Kp^2 - Ka) = gamma*z*b*28.7451277.
TEST(FrictionalResistance, WedgeAndFlowAgainstHandValues) {
  const FrictionAngles a = frictionAngles(std::numbers::pi / 6, std::numbers::pi);
  EXPECT_NEAR(a.Ka, 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(a.Kp, 3.0, 1e-12);
  struct Case {
    double gamma, z, b;
  };
  const Case cases[] = {{10, 1, 1}, {10, 3, 1}, {18, 2, 0.6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.z);
    const double wedge = k.gamma * k.z * ((3.0 - 1.0 / 3.0) * k.b + 1.9117046 * k.z);
    const double flow = k.gamma * k.z * k.b * 28.7451277;
    EXPECT_NEAR(wedgeResistance(a, k.gamma, k.z, k.b), wedge, 1e-7 * wedge);
    EXPECT_NEAR(flowResistance(a, k.gamma, k.z, k.b), flow, 1e-7 * flow);
  }
  // Near the surface the wedge is the smaller, at depth the flow.
  EXPECT_LT(wedgeResistance(a, 10, 1, 1), flowResistance(a, 10, 1, 1));
  EXPECT_GT(wedgeResistance(a, 10, 20, 1), flowResistance(a, 10, 20, 1));
}

TEST(FrictionalResistance, SlopedWedgeLevelLimitAndReduction) {
  const FrictionAngles a = frictionAngles(34 * kDegree, kEnginePi);
  const double level = wedgeResistance(a, 9, 2, 0.8);
  EXPECT_NEAR(slopedWedgeResistance(a, 9, 2, 0.8, 0.0), level, 1e-12 * level);
  // A ground falling away shortens the wedge: less resistance, more with a
  // steeper slope.
  const double gentle = slopedWedgeResistance(a, 9, 2, 0.8, 10 * kDegree);
  const double steep = slopedWedgeResistance(a, 9, 2, 0.8, 25 * kDegree);
  EXPECT_LT(gentle, level);
  EXPECT_LT(steep, gentle);
  EXPECT_GT(steep, 0.0);
}

// Without wall friction and on level ground the coefficient is the classical
// passive coefficient (1 + sin phi)/(1 - sin phi); wall friction raises it and
// a ground sloping away lowers it.
TEST(ContinuousWallPassiveCoefficient, ClassicalLimitAndTrends) {
  for (double degrees : {20.0, 30.0, 40.0}) {
    SCOPED_TRACE(degrees);
    const double phi = degrees * kDegree;
    const double rankine = (1 + std::sin(phi)) / (1 - std::sin(phi));
    EXPECT_NEAR(continuousWallPassiveCoefficient(phi, 0.0, 1.0, 0.0), rankine, 1e-12 * rankine);
    const double withFriction = continuousWallPassiveCoefficient(phi, phi / 2, std::cos(phi / 2), 0.0);
    EXPECT_GT(withFriction, rankine);
    EXPECT_LT(continuousWallPassiveCoefficient(phi, phi / 2, std::cos(phi / 2), 0.3 * phi), withFriction);
  }
}

TEST(CoefficientTables, DeepValuesAndSurfaceValuesByLoading) {
  keldan::testing::SoilModelProblem problem;  // b = 1
  const RunState& state = *problem.state;
  struct Case {
    const char* name;
    int loading;
    double x, A, B;
  };
  const Case cases[] = {
      {"static at the surface", 1, 0.0, 2.83, 2.14},
      {"static at five widths", 1, 5.0, 0.88, 0.50},
      {"static below six widths", 1, 9.0, 0.88, 0.50},
      {"static between rows: half way from 1.5 to 2.0", 1, 1.75, (1.76 + 1.48) / 2, (1.27 + 1.05) / 2},
      {"cyclic at the surface", 0, 0.0, 0.75, 0.53},
      {"cyclic below five widths", 0, 7.0, 0.88, 0.55},
      {"any other loading code is cyclic", 2, 0.0, 0.75, 0.53},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const CoefficientTables tables = coefficientTables(k.loading);
    EXPECT_NEAR(coefficientFromTable(state, k.x, *tables.A), k.A, 1e-6);
    EXPECT_NEAR(coefficientFromTable(state, k.x, *tables.B), k.B, 1e-6);
  }
  EXPECT_EQ(kSandAStatic[9], static_cast<double>(0.88f));
}

// The silt takes 45 degrees from the exact pi, the sand from the engine's.
TEST(FrictionAngles, PiOfEachModel) {
  const FrictionAngles sand = frictionAngles(0.5, kEnginePi);
  const FrictionAngles silt = frictionAngles(0.5, std::numbers::pi);
  EXPECT_EQ(sand.beta, kEnginePi / 4 + 0.25);
  EXPECT_EQ(silt.beta, std::numbers::pi / 4 + 0.25);
  EXPECT_EQ(sand.alpha, 0.25);
  EXPECT_EQ(sand.K0, static_cast<double>(0.4f));
}

}  // namespace
}  // namespace keldan
