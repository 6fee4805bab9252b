#include "wall/relaxation.h"

namespace keldan {
namespace {

constexpr int kLargestDivisor = 64;

// d = 2 for c = 1..2, 4 for 3..6, 8 for 7..14, ...: the largest power of two
// not above (c + 1), capped.
int divisorFor(int oscillationCount) {
  int divisor = 2;
  while (divisor < kLargestDivisor && 2 * divisor <= oscillationCount + 1) divisor *= 2;
  return divisor;
}

}  // namespace

// From the 127th relaxation on the divisor stays at 64 and alpha grows past 1,
// i.e. the step extrapolates beyond the current deflections. The sequence is
// kept as it stands: such long oscillations end by the iteration limit, and a
// different rule there would change the deflections every such run reports.
RelaxationStep relaxationStep(int oscillationCount, int previousDivisor) {
  if (oscillationCount <= 0) return {0.5, previousDivisor};
  const int divisor = divisorFor(oscillationCount);
  const double reciprocal = static_cast<double>(1.0f / static_cast<float>(divisor));
  return {(oscillationCount - divisor + 1.5) * reciprocal, divisor};
}

}  // namespace keldan
