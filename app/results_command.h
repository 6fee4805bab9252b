// `keldan results RUN.plt --json|--csv`: the results of a finished run, read
// from its plot-data file, with the outcomes from the report beside it.
#ifndef KELDAN_APP_RESULTS_COMMAND_H
#define KELDAN_APP_RESULTS_COMMAND_H

#include <ostream>
#include <string>

namespace keldan::host {

struct ResultsOptions {
  std::string Plot;   // the plot-data file of a run
  bool Csv = false;   // CSV instead of JSON
};

// Returns 0, or 1 when the plot file cannot be read (message on `err`).
int resultsCommand(const ResultsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace keldan::host

#endif
