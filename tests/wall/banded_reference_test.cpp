// The solution pass on the long wall against a general banded LU solver fed
// the same equations: the benchmarks time the two side by side, so they must
// solve one and the same system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "support/long_wall.h"
#include "wall/curve_linearisation.h"
#include "wall/solver.h"
#ifdef KELDAN_HAVE_LAPACK
#include "support/banded_wall_system.h"
#endif

namespace keldan {
namespace {

using testing::kLongWallIncrements;

TEST(SolvePassOnLongWall, GivesTheDeflectionsOfABandedLuSolution) {
#ifndef KELDAN_HAVE_LAPACK
  GTEST_SKIP() << "LAPACK not found on this host";
#else
  const std::unique_ptr<RunState> state = testing::longWall();
  testing::startPassArrays(*state);
  lineariseCurves(*state);
  // The curves must have reached the equations, or the check proves little.
  ASSERT_GT(state->Wall.Stations.ST[250], 0.0);

  testing::BandedWallSystem system(kLongWallIncrements);
  system.assemble(*state);
  ASSERT_EQ(system.solve(), 0);
  solvePass(*state);

  // The difference operator of a free-standing 413-station beam has a
  // condition number near N^4 ~ 3e10, so two sound eliminations in different
  // orders may part by ~1e-8 of the largest deflection (observed 1e-8); a
  // wrong coefficient anywhere moves the solution by far more.
  const WallStation& st = state->Wall.Stations;
  double largest = 0.0, largestDifference = 0.0;
  int worstStation = -2;
  for (int s = -1; s <= kLongWallIncrements + 1; ++s) {
    largest = std::max(largest, std::fabs(system.deflection(s)));
    const double difference = std::fabs(st.W[s] - system.deflection(s));
    if (difference > largestDifference) {
      largestDifference = difference;
      worstStation = s;
    }
  }
  ASSERT_GT(largest, 1.0);
  EXPECT_LT(largestDifference, 1.0e-7 * largest) << "worst at station " << worstStation;
#endif
}

}  // namespace
}  // namespace keldan
