// `keldan plot RUN.plt [-o RUN.html]` and the page of `keldan run --html`.
#ifndef KELDAN_APP_PLOT_COMMAND_H
#define KELDAN_APP_PLOT_COMMAND_H

#include <filesystem>
#include <ostream>
#include <string>

namespace keldan::host {

struct PlotOptions {
  std::string Plot;    // the plot-data file of a run
  std::string Output;  // the page to write; empty: beside the plot file, extension .html
};

// Reads the plot-data file and, when present, the report of the same stem
// beside it, and writes the charts page to `page`. Throws PlotFileError for
// a missing or broken plot file and std::runtime_error when the page cannot
// be written.
void writeRunPage(const std::filesystem::path& plot, const std::filesystem::path& page);

// The page's path when none is given: the plot file's with extension .html.
std::filesystem::path defaultPagePath(const std::filesystem::path& plot);

// 0 when the page was written (its path on `out`), 1 with the reason on
// `err` otherwise.
int plotCommand(const PlotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace keldan::host

#endif
