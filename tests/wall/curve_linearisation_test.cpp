// Tangents of one curve and the curve groups that spread them over stations.
#include "wall/curve_linearisation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "base/run_events.h"

namespace keldan {
namespace {

PyCurve curveOf(std::initializer_list<std::pair<double, double>> points) {
  PyCurve curve;
  for (const auto& [y, p] : points) {
    curve.Y[static_cast<std::size_t>(curve.PointCount)] = y;
    curve.P[static_cast<std::size_t>(curve.PointCount)] = p;
    ++curve.PointCount;
  }
  return curve;
}

struct TangentCase {
  const char* name;
  double y;
  int segment;  // zero-based, -1 when the curve has no segment
  double modulus, intercept, resistance;
};

// Shown by name: gtest's fallback prints the raw bytes of the case, the
// padding between its fields included, which is never written.
void PrintTo(const TangentCase& c, std::ostream* out) { *out << c.name; }

class CurveTangentTest : public ::testing::TestWithParam<TangentCase> {};

// Curve through (-2, 4), (0, 0), (1, -3), (3, -3): moduli 2, 3 and 0 on its
// three segments; the tangent line of each segment gives p0 = P(j) + Es*Y(j)
// and py = P(j) - Es*(y - Y(j)) (worked out by hand per case).
TEST_P(CurveTangentTest, FollowsTheSegmentOfTheDeflection) {
  const PyCurve curve = curveOf({{-2.0, 4.0}, {0.0, 0.0}, {1.0, -3.0}, {3.0, -3.0}});
  const TangentCase& c = GetParam();
  EXPECT_EQ(findCurveSegment(curve, c.y), c.segment);
  const CurveTangent t = curveTangentAt(curve, c.y);
  EXPECT_DOUBLE_EQ(t.Modulus, c.modulus);
  EXPECT_DOUBLE_EQ(t.Intercept, c.intercept);
  EXPECT_DOUBLE_EQ(t.Resistance, c.resistance);
}

INSTANTIATE_TEST_SUITE_P(
    SegmentSearch, CurveTangentTest,
    ::testing::Values(TangentCase{"BelowFirstPointExtendsFirstSegment", -3.0, 0, 2.0, 0.0, 6.0},
                      TangentCase{"OnInnerPointTakesSegmentAbove", 0.0, 0, 2.0, 0.0, 0.0},
                      TangentCase{"InsideSecondSegment", 0.5, 1, 3.0, 0.0, -1.5},
                      TangentCase{"BeyondLastPointFollowsFlatEnd", 7.0, 2, 0.0, -3.0, -3.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A long curve with Y(j) = j - 1 (points 1 .. 33, zero-based Y[i] = i): the
// segment (j, j+1) serves y in (j-1, j]; below the first point the first
// segment, above the last the last one (zero-based 31).
TEST(CurveSegment, LongCurveIsSearchedFromItsFirstPoint) {
  PyCurve curve;
  curve.PointCount = 33;
  for (int i = 0; i < 33; ++i) curve.Y[static_cast<std::size_t>(i)] = i;
  const std::pair<double, int> cases[] = {{-5.0, 0}, {0.0, 0}, {1.0, 0},   {4.0, 3},  {4.5, 4},
                                          {10.5, 10}, {28.0, 27}, {31.2, 31}, {32.0, 31}, {40.0, 31}};
  for (const auto& [y, segment] : cases) EXPECT_EQ(findCurveSegment(curve, y), segment) << "y = " << y;
  // Points out of order: the first segment whose upper point is not below y wins.
  curve.Y[5] = 50.0;
  EXPECT_EQ(findCurveSegment(curve, 20.0), 4);
}

struct ShortCurveCase {
  const char* name;
  PyCurve curve;
  double y;
  double modulus, intercept, resistance;
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const ShortCurveCase& c, std::ostream* out) { *out << c.name; }

class ShortOrVerticalCurves : public ::testing::TestWithParam<ShortCurveCase> {};

// A vertical segment (two points at one deflection) and a curve without a
// segment give nothing; a two-point curve serves every deflection.
TEST_P(ShortOrVerticalCurves, GiveTheEndSegmentOrNothing) {
  const ShortCurveCase& c = GetParam();
  const CurveTangent t = curveTangentAt(c.curve, c.y);
  EXPECT_DOUBLE_EQ(t.Modulus, c.modulus);
  EXPECT_DOUBLE_EQ(t.Intercept, c.intercept);
  EXPECT_DOUBLE_EQ(t.Resistance, c.resistance);
}

INSTANTIATE_TEST_SUITE_P(
    SegmentSearch, ShortOrVerticalCurves,
    ::testing::Values(
        ShortCurveCase{"VerticalFirstSegment", curveOf({{0.0, 0.0}, {0.0, -5.0}, {1.0, -6.0}}), -0.5, 0, 0, 0},
        ShortCurveCase{"VerticalLastSegment", curveOf({{-1.0, 1.0}, {0.0, 0.0}, {0.0, -5.0}}), 0.3, 0, 0, 0},
        ShortCurveCase{"SinglePoint", curveOf({{0.5, -2.0}}), 0.5, 0, 0, 0},
        ShortCurveCase{"NoPoint", PyCurve{}, 0.0, 0, 0, 0},
        ShortCurveCase{"TwoPointsBeyondEnd", curveOf({{0.0, 0.0}, {2.0, -8.0}}), 9.0, 4.0, 0.0, -36.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A straight curve of modulus k and force `base` at y = 0 over -10 .. 10:
// at every deflection Es = k, p0 = base and py = base - k*y.
PyCurve straightCurve(double modulus, double base) {
  return curveOf({{-10.0, base + 10.0 * modulus}, {10.0, base - 10.0 * modulus}});
}

struct CurveSetup {
  int station;
  int continued;
  double modulus;
};

struct GroupCase {
  const char* name;
  int n;
  std::vector<CurveSetup> curves;
  std::map<int, double> expectedSt;  // stations not listed expect 0
};

void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }

class CurveGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(CurveGroups, SpreadTheModuliWithInterpolationWeights) {
  const GroupCase& c = GetParam();
  auto state = std::make_unique<RunState>();
  state->Input.Geometry.IncrementCount = c.n;
  state->Input.Geometry.IncrementLength = 1.0;
  for (const CurveSetup& setup : c.curves) {
    PyCurve& curve = state->Curves.Curves[static_cast<std::size_t>(state->Curves.CurveCount++)];
    curve = straightCurve(setup.modulus, 0.0);
    curve.StartStation = curve.EndStation = setup.station;
    curve.Continued = setup.continued;
  }
  lineariseCurves(*state);
  for (int s = -1; s <= c.n + 1; ++s) {
    const auto expected = c.expectedSt.find(s);
    EXPECT_DOUBLE_EQ(state->Wall.Stations.ST[s], expected == c.expectedSt.end() ? 0.0 : expected->second)
        << "station " << s;
  }
}

// Expected values by the weights: full value inside an interval, half at the
// first and last station of a chain (or at the tip when the chain is cut),
// linear in between: at station a+m, ku + m/(b-a)*(kv - ku).
INSTANTIATE_TEST_SUITE_P(
    Linearisation, CurveGroups,
    ::testing::Values(
        GroupCase{"SingleCurveAboveExcavationFullWeight", 10, {{2, 0, 5.0}}, {{2, 5.0}}},
        GroupCase{"CurveAboveThenChainBelow", 12, {{2, 0, 5.0}, {6, 1, 3.0}, {9, 1, 6.0}},
                  {{2, 5.0}, {6, 1.5}, {7, 4.0}, {8, 5.0}, {9, 3.0}}},
        GroupCase{"ChainAtConsecutiveStations", 10, {{4, 1, 2.0}, {5, 1, 4.0}, {6, 1, 8.0}},
                  {{4, 1.0}, {5, 4.0}, {6, 4.0}}},
        GroupCase{"PartnerAtSameStationSkipped", 10, {{4, 1, 3.0}, {4, 1, 99.0}, {7, 0, 6.0}},
                  {{4, 1.5}, {5, 4.0}, {6, 5.0}, {7, 3.0}}},
        GroupCase{"ChainEndsAtCurveNotContinued", 12, {{3, 1, 2.0}, {5, 0, 4.0}, {8, 1, 6.0}},
                  {{3, 1.0}, {4, 3.0}, {5, 2.0}}},
        GroupCase{"ChainCutAtTip", 10, {{8, 1, 2.0}, {12, 1, 10.0}}, {{8, 1.0}, {9, 4.0}, {10, 3.0}}},
        GroupCase{"IntervalStartingAtTipSkipped", 10, {{10, 1, 2.0}, {12, 1, 10.0}}, {}},
        GroupCase{"SingleCurveAtTipKept", 10, {{10, 0, 7.0}}, {{10, 7.0}}},
        GroupCase{"SingleCurveBelowTipSkipped", 10, {{11, 0, 7.0}}, {}},
        GroupCase{"ContinuedLastCurveAloneGivesNothing", 10, {{1, 0, 2.0}, {3, 1, 9.0}}, {{1, 2.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Loads and soil reactions follow the same weights; the soil reaction is the
// curve force at the station's own deflection per unit length.
TEST(CurveGroupLoads, InterceptAndReactionUseEachStationsDeflection) {
  auto state = std::make_unique<RunState>();
  state->Input.Geometry.IncrementCount = 10;
  state->Input.Geometry.IncrementLength = 0.5;
  for (int k = 0; k < 2; ++k) {
    PyCurve& curve = state->Curves.Curves[static_cast<std::size_t>(k)];
    curve = straightCurve(k == 0 ? 2.0 : 4.0, k == 0 ? 1.0 : 3.0);
    curve.StartStation = curve.EndStation = k == 0 ? 2 : 4;
    curve.Continued = 1;
  }
  state->Curves.CurveCount = 2;
  WallStation& st = state->Wall.Stations;
  st.W[2] = 0.5;
  st.W[3] = 1.0;
  st.W[4] = -1.0;
  lineariseCurves(*state);
  // Station 3 is halfway: Es = 3, p0 = 2, py = 2 - 3*1 = -1, SOILR = py/h.
  EXPECT_DOUBLE_EQ(st.QT[3], 2.0);
  EXPECT_DOUBLE_EQ(st.SOILR[3], -2.0);
  // Station 2, half weight of curve 1: p0 = 1, py = 1 - 2*0.5 = 0.
  EXPECT_DOUBLE_EQ(st.QT[2], 0.5);
  EXPECT_DOUBLE_EQ(st.SOILR[2], 0.0);
  // Station 4, half weight of curve 2: py = 3 + 4 = 7, SOILR = 0.5*7/0.5.
  EXPECT_DOUBLE_EQ(st.QT[4], 1.5);
  EXPECT_DOUBLE_EQ(st.SOILR[4], 7.0);
}

// The stations of an interval are served one after the other, each by the
// tangent at its own deflection, whether the deflections rise, fall or repeat
// and whatever the order of the curve's points: out of order (0.5 after 1),
// a vertical first segment, the end segment beyond the last point.
TEST(CurveGroupStations, EachStationGetsTheTangentOfItsOwnDeflection) {
  auto state = std::make_unique<RunState>();
  const int n = 12;
  state->Curves.Curves[0] =
      curveOf({{-1.0, 4.0}, {-1.0, 3.0}, {0.0, 1.0}, {1.0, -2.0}, {0.5, -1.0}, {3.0, -4.0}, {6.0, -5.0}});
  const double deflections[] = {0.7, 2.0, 10.0, 12.0, -2.0, -1.5, 0.2, 0.6, 0.55, 0.55, 3.0};
  WallStation& st = state->Wall.Stations;
  for (int s = 1; s < n; ++s) st.W[s] = deflections[s - 1];
  applyCurveInterval(state->Curves, {0, 0, 0, n}, n, 1.0, st);
  for (int s = 1; s < n; ++s) {
    const CurveTangent expected = curveTangentAt(state->Curves.Curves[0], st.W[s]);
    EXPECT_EQ(st.ST[s], expected.Modulus) << "station " << s;
    EXPECT_EQ(st.QT[s], expected.Intercept) << "station " << s;
    EXPECT_EQ(st.SOILR[s], expected.Resistance) << "station " << s;
  }
  // The vertical first segment serves -2 and -1.5 with nothing; 10 and 12
  // lie beyond the last point, on the end segment of modulus 1/3.
  EXPECT_EQ(st.ST[5], 0.0);
  EXPECT_EQ(st.ST[6], 0.0);
  EXPECT_DOUBLE_EQ(st.ST[3], 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(st.ST[4], 1.0 / 3.0);
}

TEST(CurveGroupErrors, IntervalAboveItsStartStopsWithMessage) {
  auto state = std::make_unique<RunState>();
  state->Files.Report.openInMemory();
  state->Input.Geometry.IncrementCount = 10;
  state->Input.Geometry.IncrementLength = 1.0;
  state->Curves.CurveCount = 2;
  state->Curves.Curves[0] = straightCurve(1.0, 0.0);
  state->Curves.Curves[0].StartStation = state->Curves.Curves[0].EndStation = 6;
  state->Curves.Curves[0].Continued = 1;
  state->Curves.Curves[1] = state->Curves.Curves[0];
  state->Curves.Curves[1].StartStation = state->Curves.Curves[1].EndStation = 3;
  EXPECT_THROW(lineariseCurves(*state), RunEndsEarly);
  EXPECT_EQ(state->Files.Report.text(), "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n");

  // A negative continued flag ends the run the same way, without a message.
  const std::string reportBefore = state->Files.Report.text();
  state->Curves.Curves[1].StartStation = state->Curves.Curves[1].EndStation = 8;
  state->Curves.Curves[0].Continued = -1;
  EXPECT_THROW(lineariseCurves(*state), RunEndsEarly);
  EXPECT_EQ(state->Files.Report.text(), reportBefore);
}

}  // namespace
}  // namespace keldan
