#include "run_outputs.h"

namespace keldan::host {

void presentRunOutputs(const RunOutputs& outputs, std::ostream& out) {
  out << "keldan: analysed " << outputs.Input.string() << '\n'
      << "  report:          " << outputs.Report.string() << '\n'
      << "  plot data:       " << outputs.Plot.string() << '\n'
      << "  monitoring file: " << outputs.Monitor.string() << '\n';
}

}  // namespace keldan::host
