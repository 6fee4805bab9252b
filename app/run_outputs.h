// What the host tells the user after a run that went to its end.
#ifndef KELDAN_APP_RUN_OUTPUTS_H
#define KELDAN_APP_RUN_OUTPUTS_H

#include <filesystem>
#include <ostream>

namespace keldan::host {

// The files a run wrote.
struct RunOutputs {
  std::filesystem::path Input;    // the input data file that was analysed
  std::filesystem::path Report;   // the report
  std::filesystem::path Plot;     // the plot-data file
  std::filesystem::path Monitor;  // the monitoring file
};

// Called once after every successful run: shows where the outputs are. This
// is the place for anything the host adds about the results of a run.
void presentRunOutputs(const RunOutputs& outputs, std::ostream& out);

}  // namespace keldan::host

#endif
