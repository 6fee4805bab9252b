#include "check_command.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine_stop.h"
#include "escaped.h"
#include "keldan/keldan.h"
#include "run_command.h"
#include "run_summary.h"
#include "report_text.h"

namespace keldan::host {
namespace {

namespace fs = std::filesystem;

using Section = std::vector<std::string>;

// Removes the private output directory however the check ends.
class PrivateDirectory {
 public:
  PrivateDirectory() {
    std::string pattern = (fs::temp_directory_path() / "keldan-check-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw HostError("cannot create a private directory");
    path_ = pattern;
  }
  ~PrivateDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The value of an echo line "      LABEL   =  VALUE"; empty when the problem
// did not get that far.
std::string echoed(const Section& section, const std::string& label) {
  for (const std::string& line : section) {
    if (line.rfind("      " + label, 0) != 0) continue;
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) return trimmed(line.substr(equals + 1));
  }
  return {};
}

// The rows of an echo table that starts at line `first`: they run to the
// next empty line.
int rowsFrom(const Section& section, std::size_t first) {
  int rows = 0;
  for (std::size_t k = first; k < section.size() && !trimmed(section[k]).empty(); ++k) ++rows;
  return rows;
}

// The soil layers as the curve generation echoes them; a problem that only
// generates its earth pressure echoes its pressure layers instead (the input
// layers split at the excavation and the water table), counted as such.
std::string layersOf(const Section& section) {
  for (const std::string& line : section) {
    const std::size_t at = line.find(" LAYER(S) OF SOIL");
    if (at != std::string::npos) return "soil layers " + trimmed(line.substr(0, at));
  }
  std::size_t k = 0;
  while (k < section.size() && section[k].find("*                SOIL INFORMATION") == std::string::npos) ++k;
  while (k < section.size() && trimmed(section[k]).rfind("NO.", 0) != 0) ++k;
  if (k >= section.size()) return "soil layers 0";
  return "pressure layers " + std::to_string(rowsFrom(section, k + 1));
}

std::string orNone(const std::string& value) { return value.empty() ? "-" : value; }

// The load records and restraints of a problem: the stiffness and load echo
// lists one row per wall section, then the load records, the restraints and
// one row per tie-back, under its column heads and their units. "-" when the
// problem did not get that far.
std::string loadAndRestraintRows(const Section& section, const std::string& wallSections,
                                 const std::string& tieBacks) {
  std::size_t k = 0;
  while (k < section.size() && section[k].find("STIFFNESS AND LOAD DATA") == std::string::npos) ++k;
  while (k < section.size() && section[k].find("FROM TO CONTD") == std::string::npos) ++k;
  if (k >= section.size()) return "-";
  const long rows = rowsFrom(section, k + 2);
  const auto count = [](const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); };
  return std::to_string(rows - count(wallSections) - count(tieBacks));
}

// The report echoes whether the engine generates the diagram or the curves
// (0 or 1), not which option of generation the input chose.
std::string generation(const std::string& flag) {
  if (flag.empty()) return "-";
  return flag == "0" ? "input" : "generated";
}

void describe(std::size_t number, const Section& section, std::ostream& out) {
  const std::string height = echoed(section, "HEIGHT OF WALL");
  const std::string increments = echoed(section, "NUMBER OF INCREMENTS");
  std::string stations = "-";
  if (!increments.empty() && increments.find('*') == std::string::npos) {
    stations = std::to_string(std::stol(increments) + 1);
  }
  const std::string wallSections = echoed(section, "NO OF WALL SECTIONS");
  const std::string tieBacks = echoed(section, "NO OF TIE BACKS");
  const bool si = height.size() > 2 && height.substr(height.size() - 2) == " M";
  out << "Problem " << number << ": " << escapedForMessage(reportTitle(section)) << '\n'
      << "  units: " << (height.empty() ? "-" : si ? "SI" : "English") << ", wall height " << orNone(height)
      << ", stations " << stations << '\n'
      << "  wall sections " << orNone(wallSections) << ", cross sections "
      << orNone(echoed(section, "NO OF CROSS SECTIONS")) << ", " << layersOf(section) << '\n'
      << "  load records and restraints " << loadAndRestraintRows(section, wallSections, tieBacks) << ", tie-backs "
      << orNone(tieBacks) << ", specified deflections and slopes "
      << orNone(echoed(section, "NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES")) << '\n'
      << "  earth pressure: " << generation(echoed(section, "GENERATE EARTH PRESSURE INTERNALLY"))
      << "; p-y curves: " << generation(echoed(section, "GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY"))
      << ", user curves " << orNone(echoed(section, "NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES")) << '\n';
}

int checkPrepared(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  const PrivateDirectory outputs;
  const EngineCall call = callEngineOn(options.Input, outputs.path().string(), false, err);
  if (options.Verbose) out << call.progress;
  const std::vector<Section> sections = reportProblemSections(readText(call.outputs.Report));
  bool refused = false;
  for (std::size_t p = 0; p < sections.size(); ++p) {
    if (!options.Quiet) describe(p + 1, sections[p], out);
    const std::string refusal = refusalOf(sections[p]);
    if (!refusal.empty()) {
      err << escapedForMessage(options.Input) << ": problem " << p + 1 << ": " << escapedForMessage(refusal) << '\n';
      refused = true;
    }
  }
  if (call.result != KELDAN_RESULT_COMPLETED) {
    // The engine's own message names the file and line of a fault.
    err << call.messages;
    if (const std::optional<std::string> stop = engineStopLine(call.result)) err << *stop << '\n';
    return 1;
  }
  return refused ? 1 : 0;
}

}  // namespace

int checkCommand(const CheckOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const int status = checkPrepared(options, out, err);
    if (status == 0 && !options.Quiet) out << "keldan: " << escapedForMessage(options.Input) << " would run\n";
    return status;
  } catch (const std::exception& error) {
    err << "keldan: " << escapedForMessage(error.what()) << '\n';
    return 1;
  }
}

}  // namespace keldan::host
