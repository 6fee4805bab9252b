#include <cstdio>
#include <exception>

#include "keldan/keldan.h"
#include "run/run_driver.h"

// The library's only exported symbol. No exception may cross it: the run
// driver turns every failure of a run into a result.
extern "C" __attribute__((visibility("default"))) int32_t IKELDAN(int32_t guard_a, int32_t guard_b) {
  if (guard_a != KELDAN_GUARD || guard_b != KELDAN_GUARD) return KELDAN_RESULT_GUARD_MISMATCH;
  try {
    return keldan::executeRun(keldan::sharedRunState());
  } catch (const std::exception& error) {
    // Only the first allocation of the run's tables can get here.
    std::fprintf(stderr, "keldan: cannot set up the run: %s\n", error.what());
    return KELDAN_RESULT_FATAL_ERROR;
  }
}
