/*
 * Builds the per-problem text summary of a run from the texts of its report and plot-data file.
 * The report is split into sections at each banner line, and each section yields one outcome line
 * from its iteration-count line and the warnings after it, or from a refusal line when no count is
 * there. The plot file, read leniently, adds for each problem with results the largest deflection
 * and bending moment and each tie-back's force. The number of report sections decides how many
 * problems are listed; plot problems beyond them are not shown.
 */
#include "run_summary.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "plot_file.h"
#include "report_text.h"

namespace keldan::host {
namespace {

struct StationExtreme {
  double value = 0.0;  // signed value of the largest magnitude
  double depth = 0.0;  // depth as stored in the plot file (small length unit)
};

// first forces the first station in, so a wall whose values are all zero still reports the first
// station's depth; later ties keep the earlier station, since only a strictly larger magnitude
// replaces it.
void keepLarger(StationExtreme& extreme, double value, double depth, bool first) {
  if (first || std::fabs(value) > std::fabs(extreme.value)) extreme = {value, depth};
}

// The problems of the plot file; a file that does not follow the block
// structure gives none, so that the outcomes from the report still show.
std::vector<PlotProblem> readableProblems(std::string_view plotText) {
  // Only PlotFileError is caught; any other exception from the reader reaches the caller.
  try {
    return readPlotFile(plotText);
  } catch (const PlotFileError&) {
    return {};
  }
}

// --- Report ----------------------------------------------------------------

constexpr std::string_view kBanner = "  KELDAN for Windows, Version ";
// Matched only at the start of a line, while the two warning markers below are matched anywhere in
// a line.
constexpr std::string_view kIterations = "     NUMBER OF ITERATIONS : ";
constexpr std::string_view kDeflectionExceeded = "***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***";
constexpr std::string_view kIterationLimit = "***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****";

// The report section of each problem starts at its banner.
std::vector<std::vector<std::string>> reportSections(std::string_view text) {
  // Lines before the first banner belong to no section and are dropped.
  std::vector<std::vector<std::string>> sections;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    // Dropping a carriage return lets reports with CRLF line ends match the same prefixes.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The banner line itself opens the new section and becomes its first line.
    if (line.find(kBanner) != std::string::npos) sections.emplace_back();
    if (!sections.empty()) sections.back().push_back(line);
  }
  return sections;
}

// The engine writes its refusals at five blanks from the margin, and the
// title one column further in, so a title that happens to contain such words
// is never taken for the reason.
constexpr std::string_view kRefusalPrefixes[] = {"     ERROR STOP -- ", "     TOO MUCH DATA FOR AVAILABLE STORAGE"};

// The first matching line in section order wins; the leading ": " lets outcomeOf append the result
// directly, and refusalOf strips those two characters.
std::string stopMessage(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    for (std::string_view prefix : kRefusalPrefixes) {
      if (line.rfind(prefix, 0) == 0) return ": " + trimmed(line);
    }
  }
  return {};
}

std::string outcomeOf(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(kIterations, 0) != 0) continue;
    const std::string field = trimmed(std::string_view(lines[i]).substr(kIterations.size()));
    // Any '*' in the count field is reported as "more than 999" rather than shown as printed.
    const std::string iterations = field.find('*') == std::string::npos ? field : "more than 999";
    // Only the first warning after the count line decides the outcome; on each line the deflection
    // marker is tested before the iteration-limit marker.
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const std::size_t at = lines[j].find(kDeflectionExceeded);
      if (at != std::string::npos) {
        // The four characters after the marker hold the station count, trimmed, so "  12" gives
        // "12 stations".
        const std::string stations = trimmed(lines[j].substr(at + kDeflectionExceeded.size(), 4));
        return "maximum allowable deflection exceeded at " + stations + " stations (after " + iterations +
               " iterations)";
      }
      if (lines[j].find(kIterationLimit) != std::string::npos) {
        return "not closed: iteration limit of " + iterations + " iterations reached";
      }
    }
    // A count of exactly "0" reads as a single pass; a count of "12" with no warning gives "closed
    // after 12 iterations".
    if (iterations == "0") return "single pass (no iteration)";
    return "closed after " + iterations + " iterations";
  }
  // A section with no count line has no results; a refusal line, when present, is appended as the
  // reason.
  return "ended without results" + stopMessage(lines);
}

// --- Summary text -----------------------------------------------------------

struct UnitTexts {
  const char* deflection;
  const char* moment;
  const char* force;
  const char* depth;
  // English depths are stored in inches and divided by 12 for feet, e.g. x = 240 prints as "20.00
  // ft"; SI depths are already in metres.
  double depthDivisor;  // plot depths are in the small length unit
};

UnitTexts unitTexts(int unitCode) {
  if (unitCode == 1) return {" in", " lb-in", " lb", " ft", 12.0};
  if (unitCode == 2) return {" m", " kN-m", " kN", " m", 1.0};
  // Any other code prints bare numbers with no unit text.
  return {"", "", "", "", 1.0};
}

std::string formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

void describeResults(const PlotProblem& problem, std::string& out) {
  const UnitTexts units = unitTexts(problem.unitCode);
  StationExtreme deflection, moment;
  for (std::size_t s = 0; s < problem.stations.size(); ++s) {
    const StationRow& row = problem.stations[s];
    // The station's x is passed as the depth that goes with each extreme.
    keepLarger(deflection, row.deflection, row.x, s == 0);
    keepLarger(moment, row.moment, row.x, s == 0);
  }
  const auto extreme = [&](const char* label, const StationExtreme& e, const char* unit) {
    // Values get four significant digits and depths two decimals after conversion.
    out += std::string("  ") + label + formatted("%.4g", e.value) + unit + " at depth " +
           formatted("%.2f", e.depth / units.depthDivisor) + units.depth + "\n";
  };
  extreme("largest deflection:     ", deflection, units.deflection);
  extreme("largest bending moment: ", moment, units.moment);
  for (const TieBackRow& tieBack : problem.tieBacks) {
    out += "  tie-back " + std::to_string(tieBack.number) + " (station " + std::to_string(tieBack.station) +
           "): " + formatted("%.4g", tieBack.forcePerTieBack) + units.force + " per tie-back\n";
  }
}

// A file that cannot be opened yields an empty string; an empty report has no sections, which
// summariseRunTexts turns into "No problem was analysed.".
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string summariseRunTexts(std::string_view reportText, std::string_view plotText) {
  const std::vector<std::string> outcomes = problemOutcomes(reportText);
  const std::vector<PlotProblem> problems = readableProblems(plotText);
  std::string out;
  // The loop runs over the report's outcomes; a plot problem is described only when its index
  // exists there and it has results.
  for (std::size_t p = 0; p < outcomes.size(); ++p) {
    out += "Problem " + std::to_string(p + 1) + ": " + outcomes[p] + "\n";
    if (p < problems.size() && problems[p].hasResults) describeResults(problems[p], out);
  }
  // Replaces the text only when the report had no banner at all.
  if (outcomes.empty()) out = "No problem was analysed.\n";
  return out;
}

std::vector<std::vector<std::string>> reportProblemSections(std::string_view reportText) {
  return reportSections(reportText);
}

std::string refusalOf(const std::vector<std::string>& section) {
  const std::string message = stopMessage(section);
  // substr(2) removes the ": " that stopMessage puts in front for outcome lines.
  return message.empty() ? message : message.substr(2);
}

std::vector<std::string> problemOutcomes(std::string_view reportText) {
  std::vector<std::string> outcomes;
  for (const std::vector<std::string>& section : reportSections(reportText)) outcomes.push_back(outcomeOf(section));
  return outcomes;
}

std::string summariseRun(const std::filesystem::path& report, const std::filesystem::path& plot,
                         const std::filesystem::path& /*monitor*/) {
  return summariseRunTexts(readFile(report), readFile(plot));
}

}  // namespace keldan::host
