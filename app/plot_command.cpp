/*
 * Writes a run's charts as one HTML page. writeRunPage reads the problems from the plot-data file,
 * and addReportBeside adds outcomes and per-problem facts from the .rpt of the same stem when that
 * file exists. runPageHtml renders the page, which is then written in one piece. plotCommand
 * chooses the page path and turns any exception into a message and exit status 1.
 */
#include "plot_command.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "escaped.h"
#include "plot_file.h"
#include "plot_html.h"
#include "report_facts.h"
#include "run_summary.h"
#include "report_text.h"

namespace keldan::host {
namespace {

namespace fs = std::filesystem;

// The report of the same run gives titles, outcomes and the levels to mark;
// without it the page still charts everything the plot file holds.
void addReportBeside(const fs::path& plot, RunPage& page) {
  fs::path report = plot;
  report.replace_extension(".rpt");
  if (!fs::is_regular_file(report)) return;
  const std::string text = readText(report);
  page.outcomes = problemOutcomes(text);
  const std::vector<std::vector<std::string>> sections = reportProblemSections(text);
  // Sections and plot problems are paired by position, and the loop stops at the shorter list;
  // each section's facts use the unit code of its plot problem.
  for (std::size_t p = 0; p < sections.size() && p < page.problems.size(); ++p) {
    page.facts.push_back(reportFactsOf(sections[p], page.problems[p].unitCode));
  }
}

}  // namespace

fs::path defaultPagePath(const fs::path& plot) {
  fs::path page = plot;
  page.replace_extension(".html");
  return page;
}

void writeRunPage(const fs::path& plot, const fs::path& pagePath) {
  // Checked first, so a missing file gets a message naming its path.
  if (!fs::is_regular_file(plot)) throw PlotFileError("plot-data file not found: " + plot.string());
  RunPage page;
  page.name = plot.filename().string();
  page.problems = readPlotFile(plot);
  addReportBeside(plot, page);
  const std::string html = runPageHtml(page);
  std::ofstream out(pagePath, std::ios::binary | std::ios::trunc);
  // Opening, writing and flushing are each checked, so a page that cannot be written in full is
  // reported as an error.
  if (!out || !out.write(html.data(), static_cast<std::streamsize>(html.size())) || !out.flush()) {
    throw std::runtime_error("cannot write " + pagePath.string());
  }
}

int plotCommand(const PlotOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const fs::path plot = options.Plot;
    const fs::path page = options.Output.empty() ? defaultPagePath(plot) : fs::path(options.Output);
    writeRunPage(plot, page);
    out << "keldan: charts written to " << page.string() << '\n';
    return 0;
  } catch (const std::exception& error) {
    err << "keldan: " << escapedForMessage(error.what()) << '\n';
    return 1;
  }
}

}  // namespace keldan::host
