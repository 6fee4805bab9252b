// What the host says when a generator of the engine stopped the run.
#ifndef KELDAN_APP_ENGINE_STOP_H
#define KELDAN_APP_ENGINE_STOP_H

#include <optional>
#include <string>

namespace keldan::host {

// For an engine result of 10 + k, the one line (without its line end) that
// the host writes to standard error: the run was stopped by the engine with
// stop code k, or without a code for exactly 10. Other results: nullopt.
std::optional<std::string> engineStopLine(int result);

}  // namespace keldan::host

#endif
