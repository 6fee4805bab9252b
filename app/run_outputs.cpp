/*
 * Prints where a finished run's input and three output files are, followed by the per-problem
 * summary that summariseRun builds from the report and plot-data files.
 */
#include "run_outputs.h"

#include "run_summary.h"

namespace keldan::host {

void presentRunOutputs(const RunOutputs& outputs, std::ostream& out) {
  out << "keldan: analysed " << outputs.Input.string() << '\n'
      << "  report:          " << outputs.Report.string() << '\n'
      << "  plot data:       " << outputs.Plot.string() << '\n'
      << "  monitoring file: " << outputs.Monitor.string() << '\n'
      << summariseRun(outputs.Report, outputs.Plot, outputs.Monitor);
}

}  // namespace keldan::host
