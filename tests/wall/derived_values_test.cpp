// Slope, moment, shear and net force formed from a deflection line.
#include "wall/derived_values.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>

#include "keldan/run_state.h"
#include "wall/solver.h"
#include "support/case_names.h"

namespace keldan {
namespace {

constexpr int kIncrements = 10;
constexpr double kH = 2.5;
constexpr double kEi = 4.0e6;

struct DerivedValuesTest : ::testing::Test {
  std::unique_ptr<WallState> wall = std::make_unique<WallState>();
  GeometryControls geometry;

  void SetUp() override {
    geometry.IncrementCount = kIncrements;
    geometry.IncrementLength = kH;
    for (int s = 0; s <= kIncrements; ++s) wall->Stations.EI[s] = kEi;
  }
  // A deflection line that is neither linear nor symmetric, for comparisons.
  void setCurvedLine() {
    for (int s = -1; s <= kIncrements + 1; ++s) wall->Stations.W[s] = 0.01 * s * s * s - 0.2 * s + 1.5;
  }
  void addCouple(int position, int station, double torque) {
    wall->LoadRowCount = position + 1;
    wall->Couples[static_cast<std::size_t>(position)] = {station, torque / (2.0 * kH), true};
  }
};

TEST_F(DerivedValuesTest, ZeroDeflectionsGiveZeroValuesEverywhere) {
  deriveStationResults(*wall, geometry);
  const ResultsState& r = wall->Results;
  for (int s = -1; s <= kIncrements + 1; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(r.Slope[s], 0.0);
    EXPECT_EQ(r.M[s], 0.0);
    EXPECT_EQ(r.V[s], 0.0);
    EXPECT_EQ(r.NET[s], 0.0);
    EXPECT_DOUBLE_EQ(r.X[s], s * kH);
  }
  EXPECT_EQ(r.LastStation, kIncrements + 1);
}

TEST_F(DerivedValuesTest, LinearDeflectionLineHasNoMomentShearOrNetForce) {
  for (int s = -1; s <= kIncrements + 1; ++s) wall->Stations.W[s] = 3.0 + 0.5 * s;
  deriveStationResults(*wall, geometry);
  // The fictitious stations continue the line.
  EXPECT_EQ(wall->Stations.W[-2], 2.0);
  EXPECT_EQ(wall->Stations.W[kIncrements + 2], 3.0 + 0.5 * (kIncrements + 2));
  const ResultsState& r = wall->Results;
  for (int s = -1; s <= kIncrements + 1; ++s) {
    SCOPED_TRACE(s);
    EXPECT_DOUBLE_EQ(r.Slope[s], 0.5 / kH);
    EXPECT_EQ(r.M[s], 0.0);
    EXPECT_EQ(r.V[s], 0.0);
    EXPECT_EQ(r.NET[s], 0.0);
  }
}

TEST_F(DerivedValuesTest, CurvedLineFollowsTheDifferenceQuotients) {
  // W = s^2 (in station units) over a uniform wall: M = 2 EI / h^2 inside,
  // zero where EI is zero (stations -1 and N+1).
  for (int s = -1; s <= kIncrements + 1; ++s) wall->Stations.W[s] = 1.0 * s * s;
  deriveStationResults(*wall, geometry);
  const ResultsState& r = wall->Results;
  const double moment = 2.0 * kEi / (kH * kH);
  EXPECT_DOUBLE_EQ(r.M[0], moment);
  EXPECT_DOUBLE_EQ(r.M[kIncrements], moment);
  EXPECT_EQ(r.M[-1], 0.0);
  EXPECT_EQ(r.M[kIncrements + 1], 0.0);
  EXPECT_DOUBLE_EQ(r.Slope[3], 2.0 * 3 / kH);
  EXPECT_EQ(r.V[4], 0.0);
  EXPECT_EQ(r.NET[4], 0.0);
  // The top: M(-1) = 0, M(0) = moment, M(1) = moment.
  EXPECT_DOUBLE_EQ(r.V[0], (moment - 0.0) / (2.0 * kH));
  EXPECT_DOUBLE_EQ(r.NET[0], (0.0 - 2.0 * moment + moment) / kH);
  EXPECT_DOUBLE_EQ(r.NET[-1], moment / kH);
}

struct CoupleCase {
  int station;  // station j of the couple
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const CoupleCase& c, std::ostream* out) { *out << "couple at station " << c.station; }

class CoupleCorrectionTest : public DerivedValuesTest, public ::testing::WithParamInterface<CoupleCase> {};

TEST_P(CoupleCorrectionTest, CoupleShiftsShearAndNetForceAroundItsStation) {
  const int j = GetParam().station;
  const double torque = 900.0;
  const double c = torque / (2.0 * kH);
  setCurvedLine();
  deriveStationResults(*wall, geometry);
  const ResultsState plain = wall->Results;

  setCurvedLine();
  addCouple(2, j, torque);
  deriveStationResults(*wall, geometry);
  const ResultsState& r = wall->Results;
  for (int s = -1; s <= kIncrements + 1; ++s) {
    SCOPED_TRACE(s);
    double shearShift = 0.0;
    double netShift = 0.0;
    if (s == j) shearShift = -c;
    if (s == j - 1) shearShift = -0.5 * c, netShift = -c;
    if (s == j + 1) shearShift = -0.5 * c, netShift = c;
    EXPECT_DOUBLE_EQ(r.V[s], plain.V[s] + shearShift);
    EXPECT_DOUBLE_EQ(r.NET[s], plain.NET[s] + netShift);
    EXPECT_EQ(r.M[s], plain.M[s]);
    EXPECT_EQ(r.Slope[s], plain.Slope[s]);
  }
}

INSTANTIATE_TEST_SUITE_P(Stations, CoupleCorrectionTest,
                         ::testing::Values(CoupleCase{5}, CoupleCase{0}, CoupleCase{kIncrements}),
                         [](const ::testing::TestParamInfo<CoupleCase>& info) {
                           return "station_" + std::to_string(info.param.station);
                         });

TEST_F(DerivedValuesTest, EmptyPositionsAndRowsBeyondTheLoadCountAreIgnored) {
  setCurvedLine();
  deriveStationResults(*wall, geometry);
  const ResultsState plain = wall->Results;

  setCurvedLine();
  addCouple(1, 4, 500.0);
  wall->Couples[1].Present = false;                 // a load row with T = 0
  wall->Couples[3] = {6, 500.0 / (2.0 * kH), true};  // left over from an earlier problem
  deriveStationResults(*wall, geometry);
  for (int s = -1; s <= kIncrements + 1; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(wall->Results.V[s], plain.V[s]);
    EXPECT_EQ(wall->Results.NET[s], plain.NET[s]);
  }
}

// A simply supported uniform wall under a single couple: the solver gives the
// deflections, the corrected shear must be the support reaction T/L at every
// station between the supports and no net force may appear there.
TEST(CoupleOnSimplySupportedWall, ShearIsConstantAndNetForceVanishesBetweenSupports) {
  constexpr int n = 10;
  constexpr int j = 4;
  constexpr double h = 1.5;
  constexpr double torque = 1200.0;
  auto state = std::make_unique<RunState>();
  GeometryControls& g = state->Input.Geometry;
  g.IncrementCount = n;
  g.IncrementLength = h;
  g.MaxDeflection = 1.0e9;
  g.ClosureTolerance = 1.0e-9;
  state->Input.Control.SpecPointCount = 2;
  state->Input.SpecPoints.Points[0] = {1, 0, 0.0, 0.0};
  state->Input.SpecPoints.Points[1] = {1, n, 0.0, 0.0};
  WallStation& st = state->Wall.Stations;
  st.Code.fill(1);
  st.Code[0] = 2;
  st.Code[n] = 2;
  for (int s = 0; s <= n; ++s) st.EI[s] = 3.0e5;
  st.T[j] = torque;
  solvePass(*state);
  state->Wall.LoadRowCount = 1;
  state->Wall.Couples[0] = {j, torque / (2.0 * h), true};

  deriveStationResults(state->Wall, g);
  const ResultsState& r = state->Wall.Results;
  const double reaction = torque / (n * h);
  const double tolerance = 1.0e-9 * reaction;
  for (int s = 1; s < n; ++s) {
    SCOPED_TRACE(s);
    EXPECT_NEAR(r.V[s], r.V[1], tolerance);
    EXPECT_NEAR(r.NET[s], 0.0, tolerance);
  }
  EXPECT_NEAR(std::abs(r.V[1]), reaction, tolerance);
  // At a support the central difference straddles the reaction: half the
  // shear, and the whole reaction appears as the net force there.
  for (int support : {0, n}) {
    SCOPED_TRACE(support);
    EXPECT_NEAR(r.V[support], 0.5 * r.V[1], tolerance);
    EXPECT_NEAR(std::abs(r.NET[support]), reaction, tolerance);
  }
  EXPECT_NEAR(r.NET[0] + r.NET[n], 0.0, tolerance);
}

}  // namespace
}  // namespace keldan
