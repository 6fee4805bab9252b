// `keldan run`: prepares a private scratch directory with the control file,
// calls the engine there and reports the outcome.
#ifndef KELDAN_APP_RUN_COMMAND_H
#define KELDAN_APP_RUN_COMMAND_H

#include <ostream>
#include <stdexcept>
#include <string>

#include "run_outputs.h"

namespace keldan::host {

struct RunOptions {
  std::string Input;          // the input data file
  std::string OutDir;         // where the outputs go; empty: beside the input
  bool KeepScratch = false;   // keep the scratch directory (control and hand-off files)
  bool Json = false;          // print the results as JSON instead of the summary
  bool Quiet = false;         // print nothing on standard output after a complete run
  bool Html = false;          // also write the charts page (NAME.html beside the outputs)
};

// A failure of the host itself, before the engine is called.
struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One call of the engine on an input file.
struct EngineCall {
  int result = 1;          // what the engine returned
  std::string messages;    // what the engine wrote to standard error, bytes escaped
  std::string progress;    // what it wrote to standard output, bytes escaped
  RunOutputs outputs;      // the files it wrote
};

// Runs the engine on `input` in a private scratch directory with its outputs
// in `outDir` (empty: beside the input). Throws HostError when the run cannot
// be prepared. The scratch path is told on `out` when it is kept.
EngineCall callEngineOn(const std::string& input, const std::string& outDir, bool keepScratch, std::ostream& out);

// Returns the process exit status: 0 after a complete run, the engine's
// result when it is not 0 (10 + k after a stop by a generator), 1 when the
// run could not be prepared.
int runCommand(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace keldan::host

#endif
