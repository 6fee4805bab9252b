// `keldan check INPUT`: would this input run? The engine reads it in a
// private scratch directory (nothing is written next to the input) and the
// answer comes from what it wrote there: a compact account of each problem
// as the engine echoed it, or the first fault.
#ifndef KELDAN_APP_CHECK_COMMAND_H
#define KELDAN_APP_CHECK_COMMAND_H

#include <ostream>
#include <string>

namespace keldan::host {

struct CheckOptions {
  std::string Input;   // the input data file
  bool Quiet = false;    // no summary; only the exit status and any fault
  bool Verbose = false;  // also the engine's progress lines
};

// 0 when the file would run to its end without a refusal, 1 otherwise; the
// fault goes to `err`.
int checkCommand(const CheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace keldan::host

#endif
