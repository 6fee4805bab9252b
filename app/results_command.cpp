#include "results_command.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "escaped.h"
#include "plot_file.h"
#include "results_export.h"
#include "run_summary.h"

namespace keldan::host {
namespace {

namespace fs = std::filesystem;

// The outcome lines come from the report of the same run (same stem, .rpt);
// without it each problem's outcome says only whether results were written.
std::vector<std::string> outcomesBeside(const fs::path& plot) {
  fs::path report = plot;
  report.replace_extension(".rpt");
  std::ifstream in(report, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return problemOutcomes(text.str());
}

}  // namespace

int resultsCommand(const ResultsOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const fs::path plot = options.Plot;
    if (!fs::is_regular_file(plot)) throw PlotFileError("plot-data file not found: " + options.Plot);
    const std::vector<PlotProblem> problems = readPlotFile(plot);
    const std::vector<std::string> outcomes = outcomesBeside(plot);
    out << (options.Csv ? resultsAsCsv(problems, outcomes) : resultsAsJson(problems, outcomes));
    return 0;
  } catch (const std::exception& error) {
    err << "keldan: " << escapedForMessage(error.what()) << '\n';
    return 1;
  }
}

}  // namespace keldan::host
