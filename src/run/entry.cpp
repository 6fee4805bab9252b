#include "keldan/keldan.h"

// Placeholder until the run driver is written.
extern "C" __attribute__((visibility("default"))) int32_t IKELDAN(int32_t guard_a, int32_t guard_b) {
  if (guard_a != KELDAN_GUARD || guard_b != KELDAN_GUARD) return 1;
  return 0;
}
