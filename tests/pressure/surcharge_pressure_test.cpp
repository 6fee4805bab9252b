// Lateral pressure of point, line and strip surcharges. Expected values were
// worked out from the closed-form solutions with the single-precision
// constants widened to double (0.4, 0.16, 0.28, 1.77, 0.203, 3.1416).
#include "pressure/surcharge_pressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace keldan {
namespace {

constexpr double kFreeHeight = 10.0;
constexpr double kTolerance = 1e-12;  // relative

void expectRelativelyNear(double actual, double expected) {
  EXPECT_NEAR(actual, expected, kTolerance * std::abs(expected));
}

struct SolutionCase {
  const char* name;
  double actual;
  double expected;
};

TEST(SurchargeSolutions, MatchHandWorkedValues) {
  const SolutionCase cases[] = {
      // m = 0.4 exactly is still the near form; just beyond it the far form.
      {"point near (m = 0.4)", pointLoadPressure(1000, 4.0, 5.0, kFreeHeight), 10.156556365951706},
      {"point just beyond 0.4", pointLoadPressure(1000, 4.0001, 5.0, kFreeHeight),
       10.272543171715842},
      {"point far", pointLoadPressure(1000, 6.0, 5.0, kFreeHeight), 7.0182084968956095},
      {"line near", lineLoadPressure(500, 2.0, 5.0, kFreeHeight, kLineCoefficientExact),
       30.190362537200016},
      {"line far, 4/pi", lineLoadPressure(500, 6.0, 5.0, kFreeHeight, kLineCoefficientExact),
       30.795833094319836},
      {"line far, 1.273", lineLoadPressure(500, 6.0, 5.0, kFreeHeight, kLineCoefficientRounded),
       30.79011023156715},
      {"strip, 2/pi", stripLoadPressure(200, 3.0, 2.0, 4.0, kStripCoefficientExact),
       28.234092425392426},
      {"strip, 0.6366", stripLoadPressure(200, 3.0, 2.0, 4.0, kStripCoefficientRounded),
       28.23328136401882},
      // The wall inside the strip: the second angle is negative.
      {"strip around the wall", stripLoadPressure(200, 0.5, 2.0, 4.0, kStripCoefficientExact),
       3.9828901849360068},
  };
  for (const SolutionCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectRelativelyNear(c.actual, c.expected);
  }
}

// A wall 50 long gives grid steps of 0.25, exact in binary.
struct SurchargeListTest : ::testing::Test {
  static constexpr double kWallLength = 50.0;
  SoilTables soil;

  void SetUp() override { soil.H = kFreeHeight; }
  void add(int type, double magnitude, double x, double width, double zv, double factor) {
    soil.Surcharges[static_cast<std::size_t>(soil.NSUR++)] = {type, magnitude, x, width, zv, factor};
  }
  double at(double depth) const { return surchargePressureAt(soil, kWallLength, depth); }
};

TEST_F(SurchargeListTest, EmptyListGivesNothing) {
  soil.Surcharges[0] = {1, 1000, 6, 0, 0, 1};  // present but not listed
  EXPECT_EQ(at(5.1), 0.0);
}

TEST_F(SurchargeListTest, EachLoadIsTakenAtTheGridPointAboveItsOwnDepthAndSummed) {
  add(1, 1000, 6.0, 0, 0.0, 0.5);  // magnitude times factor; at 4.0
  add(2, 500, 2.0, 0, 1.0, 1.0);   // vertical distance adds: 5.1 -> 5.0
  add(3, 200, 3.0, 2.0, 0.0, 1.0); // strip at 4.0
  add(5, 100, 1.0, 0, 0.0, 2.0);   // unknown code acts as a point load
  expectRelativelyNear(at(4.1), 64.78422829721251);
}

TEST_F(SurchargeListTest, GridSelection) {
  add(1, 1000, 6.0, 0, 0.0, 0.5);
  // A depth on a grid point takes the point above it (strictly above).
  expectRelativelyNear(at(5.0), 3.5791027080415194);
  // Above the first grid point nothing acts.
  EXPECT_EQ(at(0.25), 0.0);
  EXPECT_EQ(at(0.1), 0.0);
  // Below the wall tip the last grid point (the tip) is used.
  expectRelativelyNear(at(60.0), 0.009767153733299018 / 2.0);
}

// Grid steps that are not exact in binary, and depths on, just beside and
// between grid points: the point taken is the one the definition gives, the
// last j of 1..200 with j * step below the depth.
TEST(SurchargeGrid, TakesTheLastGridPointStrictlyAboveTheDepth) {
  SoilTables soil;
  soil.H = kFreeHeight;
  soil.Surcharges[0] = {1, 1000, 6.0, 0, 0.0, 1.0};
  soil.NSUR = 1;
  for (const double wallLength : {7.3, 13.0 / 3.0, 0.001, 1.0e6}) {
    const double step = wallLength / 200;
    std::vector<double> depths = {-1.0, 0.0, step, wallLength, 2 * wallLength, std::nan("")};
    for (int j = 1; j <= 201; j += 7) {
      const double onPoint = static_cast<double>(j) * step;
      depths.insert(depths.end(), {onPoint, std::nextafter(onPoint, 0.0), std::nextafter(onPoint, 1e300),
                                   onPoint + step / 3});
    }
    for (const double depth : depths) {
      int above = 0;
      for (int j = 1; j <= 200; ++j) {
        if (static_cast<double>(j) * step < depth) above = j;
      }
      const double expected = above == 0 ? 0.0 : pointLoadPressure(1000, 6.0, above * step, kFreeHeight);
      EXPECT_EQ(surchargePressureAt(soil, wallLength, depth), expected) << wallLength << " " << depth;
    }
  }
}

TEST_F(SurchargeListTest, FactorZeroContributesNothing) {
  add(2, 500, 2.0, 0, 0.0, 0.0);
  EXPECT_EQ(at(5.1), 0.0);
}

TEST_F(SurchargeListTest, MissingFreeHeightFallsBackToTheWallLength) {
  soil.H = 0.0;
  add(1, 1000, 6.0, 0, 0.0, 1.0);
  expectRelativelyNear(at(10.1), 0.5600000324249278);
  EXPECT_EQ(soil.H, 0.0);  // the input value is left for the other users
}

}  // namespace
}  // namespace keldan
