// `keldan batch`: runs many input files, each by a child `keldan run` of its
// own (the engine keeps one run state per process), a few at a time, and
// tabulates the outcomes.
#ifndef KELDAN_APP_BATCH_COMMAND_H
#define KELDAN_APP_BATCH_COMMAND_H

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace keldan::host {

struct BatchOptions {
  std::vector<std::string> Inputs;  // input files, or directories whose .dat files are run
  unsigned Jobs = 0;                // runs at the same time; 0: the number of cores
  std::string OutDir;               // where every run's outputs go; empty: beside each input
};

// What became of one input.
struct BatchRun {
  std::filesystem::path Input;  // the input as named (a directory's files under its name)
  int ExitCode = -1;            // the child's exit status; -1 when it ended by a signal
  int Signal = 0;               // the signal that ended it, 0 when it exited
  std::string FirstMessage;     // first line the child wrote on standard error
  double Seconds = 0.0;         // wall time of the child
};

// The input files named by `inputs`: a file as given, a directory by its
// regular files ending in .dat, sorted by name. Throws HostError when a
// directory holds none.
std::vector<std::filesystem::path> batchInputs(const std::vector<std::string>& inputs);

// Runs `executable run INPUT [--out-dir DIR] --quiet` for every input, at
// most `jobs` at a time, and returns the runs in the order of `inputs`.
// Progress goes to `progress`: a bar redrawn in place when `onTerminal`,
// else one line per finished run.
std::vector<BatchRun> runBatch(const std::filesystem::path& executable,
                               const std::vector<std::filesystem::path>& inputs, const std::string& outDir,
                               unsigned jobs, std::ostream& progress, bool onTerminal);

// Returns the exit status: 0 when every run completed, 1 when any failed or
// crashed, or when the batch could not start.
int batchCommand(const BatchOptions& options, const std::filesystem::path& executable, std::ostream& out,
                 std::ostream& err, bool errIsTerminal);

}  // namespace keldan::host

#endif
