// The sand and silt curve shapes: the four segments and their joints, the
// compression of a soft curve, the three silt shapes, and curves without an
// initial line.
#include "pycurves/granular_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace keldan {
namespace {

// b = 1: y_u = 3/80, y_m = 1/60.
constexpr double kYu = 3.0 / 80.0;
constexpr double kYm = 1.0 / 60.0;

void expectIncreasing(const HalfCurvePoints& y) {
  EXPECT_EQ(y[0], 0.0);
  for (std::size_t i = 1; i < y.size(); ++i) EXPECT_LE(y[i - 1], y[i]) << "point " << i + 1;
}

// p_u = 96.6, p_m = 70.5: m = 25.1/(1/48) = 1204.8; n = 70.5/(1204.8/60) =
// 3.5110; C = 70.5/y_m^(1/n); the line of slope 20000 meets the parabola at
// y_k = (C/20000)^(n/(n - 1)), which lies below y_m/5.
TEST(SandCurve, FourSegmentsMeetAtTheirJoints) {
  const double pu = 96.6, pm = 70.5, kz = 20000;
  const GranularCurve curve = sandCurve(pu, pm, kYu, kYm, kz);
  const double m = (pu - pm) / (kYu - kYm);
  const double n = pm / (m * kYm);
  const double C = pm / std::pow(kYm, 1 / n);
  const double yk = std::pow(C / kz, n / (n - 1));
  ASSERT_LT(yk, kYm / 5);
  EXPECT_NEAR(curve.yk, yk, 1e-12);
  EXPECT_EQ(curve.baseStep, curve.yk);

  const HalfCurvePoints y = granularDeflections(curve);
  expectIncreasing(y);
  EXPECT_NEAR(y[1], yk / 2, 1e-15);
  EXPECT_NEAR(y[2], yk, 1e-15);
  EXPECT_NEAR(y[7], yk + (kYm - yk) * 0.5, 1e-15);
  EXPECT_NEAR(y[12], kYm, 1e-15);
  EXPECT_NEAR(y[13], (kYu + 2 * kYm) / 3, 1e-15);
  EXPECT_NEAR(y[15], kYu, 1e-15);
  EXPECT_NEAR(y[16], 1.2 * kYu, 1e-8);

  EXPECT_NEAR(granularResistance(curve, yk / 2), kz * yk / 2, 1e-9);   // the initial line
  EXPECT_NEAR(granularResistance(curve, yk), kz * yk, 1e-9);           // the line meets the parabola
  EXPECT_NEAR(C * std::pow(yk, 1 / n), kz * yk, 1e-9);
  const double mid = (yk + kYm) / 2;
  EXPECT_NEAR(granularResistance(curve, mid), C * std::pow(mid, 1 / n), 1e-9);  // the parabola
  EXPECT_NEAR(granularResistance(curve, kYm), pm, 1e-9);
  EXPECT_NEAR(granularResistance(curve, y[13]), pm + (pu - pm) / 3, 1e-9);      // the straight segment
  EXPECT_NEAR(granularResistance(curve, kYu), pu, 1e-12);
  EXPECT_EQ(granularResistance(curve, 1.2 * kYu), pu);
}

// A line of slope 100 reaches p_u = 96.6 only at 0.966, far beyond y_u: the
// curve is compressed to the line and its plateau, with y_u = p_u/(k*z) and
// y_m scaled with it.
TEST(SandCurve, SoftInitialLineCompressesTheCurve) {
  const double pu = 96.6, pm = 70.5, kz = 100;
  const GranularCurve curve = sandCurve(pu, pm, kYu, kYm, kz);
  const double yu = pu / kz;
  const double ym = kYm / kYu * yu;
  EXPECT_NEAR(curve.yu, yu, 1e-12);
  EXPECT_NEAR(curve.ym, ym, 1e-12);
  EXPECT_NEAR(curve.yk, ym / 10, 1e-12);
  const HalfCurvePoints y = granularDeflections(curve);
  expectIncreasing(y);
  EXPECT_NEAR(y[15], yu, 1e-12);
  EXPECT_NEAR(y[16], 1.2 * yu, 1e-7);
  for (std::size_t i = 0; i < y.size(); ++i) {
    EXPECT_NEAR(granularResistance(curve, y[i]), std::min(kz * y[i], pu), 1e-9) << "point " << i + 1;
  }
}

TEST(GranularCurves, WithoutInitialLineOrResistanceTheCurveIsZero) {
  struct Case {
    const char* name;
    double pu, pm, kz;
  };
  const Case cases[] = {
      {"no modulus", 96.6, 70.5, 0},
      {"no resistance", 0, 0, 20000},
      {"negative resistance (weightless soil below water)", -5, -3, 20000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (const GranularCurve& curve : {sandCurve(k.pu, k.pm, kYu, kYm, k.kz), siltCurve(k.pu, k.pm, kYu, kYm, k.kz)}) {
      const HalfCurvePoints y = granularDeflections(curve);
      expectIncreasing(y);
      EXPECT_NEAR(y[1], kYm / 20, 1e-15);
      EXPECT_NEAR(y[16], 1.2 * kYu, 1e-8);
      for (double yn : y) EXPECT_EQ(granularResistance(curve, yn), 0.0);
    }
  }
}

// A sand curve above the excavation level (z below 0) is compressed to where
// its line reaches p_u = 0: every deflection and resistance is 0.
TEST(GranularCurves, SandAboveTheExcavationLevelIsCompressedToNothing) {
  const GranularCurve curve = sandCurve(0, 0, kYu, kYm, -200);
  const HalfCurvePoints y = granularDeflections(curve);
  for (double yn : y) {
    EXPECT_EQ(yn, 0.0);
    EXPECT_EQ(granularResistance(curve, yn), 0.0);
  }
}

// Silt shapes for p_u = 50, p_m = 80 (the cohesion makes p_m exceed p_u):
// m = -30/(1/48) = -1440, n = 80/(1440/60) = 3.333.
TEST(SiltCurve, ShapeChosenByWhereTheInitialLineMeetsTheCurve) {
  const double pu = 50, pm = 80;
  const double m = (pu - pm) / (kYu - kYm);
  const double n = pm / (std::abs(m) * kYm);
  const double C = pm / std::pow(kYm, 1 / n);
  auto yk = [&](double kz) { return std::pow(C / kz, n / (n - 1)); };

  // A stiff line meets the parabola before y_m: shape 1, as the sand.
  const GranularCurve first = siltCurve(pu, pm, kYu, kYm, 40000);
  ASSERT_LT(yk(40000), kYm);
  EXPECT_EQ(first.shape, GranularShape::FourSegment);
  EXPECT_NEAR(granularResistance(first, kYm), pm, 1e-9);
  EXPECT_NEAR(granularResistance(first, (kYm + kYu) / 2), (pm + pu) / 2, 1e-9);

  // k*z = 3000: the line passes p_m before y_m and meets the descending
  // segment at y_i = (p_m - y_m*m)/(k*z - m), between y_m and y_u: shape 2.
  const double kz = 3000;
  const double yi = (pm - kYm * m) / (kz - m);
  ASSERT_GE(yk(kz), kYm);
  ASSERT_GT(yi, kYm);
  ASSERT_LT(yi, kYu);
  const GranularCurve second = siltCurve(pu, pm, kYu, kYm, kz);
  EXPECT_EQ(second.shape, GranularShape::LineToSegment);
  const HalfCurvePoints y = granularDeflections(second);
  expectIncreasing(y);
  EXPECT_EQ(y[7], y[8]);  // two points at y_i
  EXPECT_NEAR(y[7], yi, 1e-15);
  EXPECT_NEAR(y[6], 7 * yi / 8, 1e-15);
  EXPECT_NEAR(y[14], kYu, 1e-15);
  EXPECT_NEAR(y[15], 1.1 * kYu, 1e-8);
  EXPECT_NEAR(granularResistance(second, yi / 2), kz * yi / 2, 1e-9);
  EXPECT_NEAR(granularResistance(second, yi), kz * yi, 1e-9);
  EXPECT_NEAR(granularResistance(second, y[11]), kz * yi + m * (y[11] - yi), 1e-9);
  EXPECT_NEAR(granularResistance(second, kYu), pu, 1e-12);
}

// p_u = 50 below p_m = 80 and a line of slope 1000 that stays under the
// parabola and the descending segment up to y_u: it reaches p_u only at
// y_e = 0.05, beyond y_u (y_i = 104/2440 lies beyond y_u too): shape 3, a line
// and a plateau.
TEST(SiltCurve, LineToPlateauWhenTheLineReachesTheUltimateValueLate) {
  const double pu = 50, pm = 80, kz = 1000;
  const GranularCurve curve = siltCurve(pu, pm, kYu, kYm, kz);
  const double ye = pu / kz;
  ASSERT_GE(ye, kYu);
  EXPECT_EQ(curve.shape, GranularShape::LineToPlateau);
  const HalfCurvePoints y = granularDeflections(curve);
  expectIncreasing(y);
  EXPECT_NEAR(y[1], ye / 12, 1e-15);
  EXPECT_NEAR(y[12], ye, 1e-15);
  EXPECT_NEAR(y[16], 1.2 * ye, 1e-8);
  for (std::size_t i = 0; i <= 12; ++i) EXPECT_NEAR(granularResistance(curve, y[i]), kz * y[i], 1e-9);
  for (std::size_t i = 13; i < y.size(); ++i) EXPECT_EQ(granularResistance(curve, y[i]), pu);
}

}  // namespace
}  // namespace keldan
