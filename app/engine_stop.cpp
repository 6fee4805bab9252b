/*
 * Maps engine results at or above KELDAN_RESULT_GENERATOR_STOP to a stop message whose code is the
 * offset above that constant; smaller results give no line.
 */
#include "engine_stop.h"

#include "keldan/keldan.h"

namespace keldan::host {

std::optional<std::string> engineStopLine(int result) {
  if (result < KELDAN_RESULT_GENERATOR_STOP) return std::nullopt;
  const int code = result - KELDAN_RESULT_GENERATOR_STOP;
  if (code == 0) return std::string("keldan: the run was stopped by the engine without a stop code");
  return "keldan: the run was stopped by the engine with stop code " + std::to_string(code);
}

}  // namespace keldan::host
