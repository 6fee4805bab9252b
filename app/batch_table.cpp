/*
 * Builds the table printed at the end of a batch. For each run, resultsOf reads a completed run's
 * report to count its problems, then scans every station row of the plot-data file beside it for
 * the deflection and moment of largest magnitude. batchOutcome words how the run ended, and
 * withUnit and seconds format the numbers. renderRows then pads every column to its widest cell.
 * The closing line counts as failed each run with a non-zero exit code, crashes included.
 */
#include "batch_table.h"

#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "escaped.h"
#include "plot_file.h"
#include "run_summary.h"
#include "report_text.h"

namespace keldan::host {
namespace {

namespace fs = std::filesystem;

struct Extreme {
  double value = 0.0;
  int unitCode = 0;  // the unit system of the problem holding it
};

struct RunResults {
  std::string problems = "-";
  std::optional<Extreme> deflection;
  std::optional<Extreme> moment;
};

// Compares magnitudes but keeps the sign: holding -0.8, a value of 0.5 leaves -0.8 in place; on a
// tie the first value seen stays.
void keepLarger(std::optional<Extreme>& extreme, double value, int unitCode) {
  if (!extreme || std::fabs(value) > std::fabs(extreme->value)) extreme = Extreme{value, unitCode};
}

// A failed run may have left partial outputs, or outputs of an earlier run
// of the same name; only a completed run's files are read.
RunResults resultsOf(const BatchRun& run, const std::string& outDir) {
  RunResults results;
  if (run.ExitCode != 0) return results;
  const fs::path report = batchReportOf(run.Input, outDir);
  results.problems = std::to_string(problemOutcomes(readText(report)).size());
  try {
    // Same stem as the report with .plt, so wall.rpt gives wall.plt in the same directory.
    for (const PlotProblem& problem : readPlotFile(fs::path(report).replace_extension(".plt"))) {
      for (const StationRow& row : problem.stations) {
        keepLarger(results.deflection, row.deflection, problem.unitCode);
        keepLarger(results.moment, row.moment, problem.unitCode);
      }
    }
  } catch (const PlotFileError&) {
    // The outcome column still says the run completed; the extremes stay blank.
  }
  return results;
}

std::string withUnit(const std::optional<Extreme>& extreme, const char* english, const char* si) {
  if (!extreme) return "-";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4g", extreme->value);
  // Unit code 1 takes the English unit, 2 the SI unit, and any other code leaves the number bare;
  // with %.4g, -0.012345 becomes -0.01235.
  const char* unit = extreme->unitCode == 1 ? english : extreme->unitCode == 2 ? si : "";
  return std::string(buffer) + unit;
}

std::string seconds(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f s", value);
  return buffer;
}

using Row = std::vector<std::string>;

std::string renderRows(const std::vector<Row>& rows) {
  // The column count comes from the first row, which batchTable always fills with the header, so
  // front() always has a row to read.
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string text;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // Each cell but the last is padded to its column's width plus two spaces, so a 4-character
      // cell in a 9-wide column gets 7 spaces, and lines carry no trailing blanks.
      if (c + 1 < row.size()) line += std::string(widths[c] - row[c].size() + 2, ' ');
    }
    text += line + '\n';
  }
  return text;
}

}  // namespace

std::string batchOutcome(const BatchRun& run) {
  if (run.ExitCode == 0) return "completed";
  if (run.ExitCode < 0) {
    // An ExitCode below zero comes from a child that did not exit normally; with no signal number
    // the name is left out, giving "crashed (signal 0)".
    const char* name = run.Signal != 0 ? strsignal(run.Signal) : nullptr;
    return "crashed (signal " + std::to_string(run.Signal) + (name ? std::string(", ") + name : "") + ")";
  }
  std::string outcome = "failed (exit " + std::to_string(run.ExitCode) + ")";
  if (!run.FirstMessage.empty()) outcome += ": " + run.FirstMessage;
  return outcome;
}

std::string batchTable(const std::vector<BatchRun>& runs, const std::string& outDir) {
  std::vector<Row> rows{{"file", "problems", "outcome", "largest deflection", "largest moment", "wall time"}};
  std::size_t failures = 0;
  for (const BatchRun& run : runs) {
    const RunResults results = resultsOf(run, outDir);
    rows.push_back({escapedForMessage(run.Input.string()), results.problems, batchOutcome(run),
                    withUnit(results.deflection, " in", " m"), withUnit(results.moment, " lb-in", " kN-m"),
                    seconds(run.Seconds)});
    if (run.ExitCode != 0) ++failures;
  }
  return renderRows(rows) + std::to_string(runs.size()) + " runs, " + std::to_string(failures) + " failed\n";
}

}  // namespace keldan::host
