#include <cfenv>
#include <cstdio>
#include <exception>

#include "keldan/keldan.h"
#include "run/run_driver.h"

namespace {

// The engine's numbers, from the solution to the digits of every field,
// are those of rounding to nearest without traps: a host that runs with
// another rounding mode, or with floating-point traps on, gets the same run
// as any other, and its own settings and flags back afterwards.
class DefaultFloatingPoint {
 public:
  DefaultFloatingPoint() {
    std::feholdexcept(&host_);  // keeps the host's settings and flags; no traps
    std::fesetround(FE_TONEAREST);
  }
  DefaultFloatingPoint(const DefaultFloatingPoint&) = delete;
  DefaultFloatingPoint& operator=(const DefaultFloatingPoint&) = delete;
  ~DefaultFloatingPoint() { std::fesetenv(&host_); }

 private:
  std::fenv_t host_;
};

}  // namespace

// The library's only exported symbol. No exception may cross it: the run
// driver turns every failure of a run into a result.
extern "C" __attribute__((visibility("default"))) int32_t IKELDAN(int32_t guard_a, int32_t guard_b) {
  if (guard_a != KELDAN_GUARD || guard_b != KELDAN_GUARD) return KELDAN_RESULT_GUARD_MISMATCH;
  const DefaultFloatingPoint floatingPoint;
  try {
    return keldan::executeRun(keldan::sharedRunState());
  } catch (const std::exception& error) {
    // Only the first allocation of the run's tables can get here.
    std::fprintf(stderr, "keldan: cannot set up the run: %s\n", error.what());
    return KELDAN_RESULT_FATAL_ERROR;
  }
}
