// `keldan run`: prepares a private scratch directory with the control file,
// calls the engine there and reports the outcome.
#ifndef KELDAN_APP_RUN_COMMAND_H
#define KELDAN_APP_RUN_COMMAND_H

#include <ostream>
#include <string>

namespace keldan::host {

struct RunOptions {
  std::string Input;          // the input data file
  std::string OutDir;         // where the outputs go; empty: beside the input
  bool KeepScratch = false;   // keep the scratch directory (control and hand-off files)
};

// Returns the process exit status: 0 after a complete run, the engine's
// result when it is not 0 (10 + k after a stop by a generator), 1 when the
// run could not be prepared.
int runCommand(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace keldan::host

#endif
