#include "run_summary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace keldan::host {
namespace {

using Record = std::vector<std::string>;

// --- Plot-data file --------------------------------------------------------

// Reals come in the engine's field forms, including exponents with a D and
// three-digit exponents written without a letter (1.2345-100).
std::optional<double> parseReal(std::string token) {
  for (char& c : token) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  for (std::size_t i = 1; i < token.size(); ++i) {
    const bool sign = token[i] == '+' || token[i] == '-';
    const char before = token[i - 1];
    if (sign && before != 'E' && before != 'e') {
      token.insert(i, 1, 'E');
      break;
    }
  }
  char* end = nullptr;
  const double value = std::strtod(token.c_str(), &end);
  if (token.empty() || *end != '\0') return std::nullopt;
  return value;
}

std::optional<long> parseCount(const std::string& token) {
  const std::optional<double> value = parseReal(token);
  if (!value || *value < 0 || *value > 1.0e7 || *value != std::floor(*value)) return std::nullopt;
  return static_cast<long>(*value);
}

std::vector<Record> splitRecords(std::string_view text) {
  std::vector<Record> records;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Record record;
    for (std::string token; fields >> token;) record.push_back(token);
    if (!record.empty()) records.push_back(std::move(record));
  }
  return records;
}

struct StationExtreme {
  double value = 0.0;  // signed value of the largest magnitude
  double depth = 0.0;  // depth as stored in the plot file (small length unit)
};

struct TieBackForce {
  long number = 0;
  long station = 0;
  double forcePerTieBack = 0.0;
};

struct PlotResults {
  int unitCode = 0;
  bool hasResults = false;
  StationExtreme deflection;
  StationExtreme moment;
  std::vector<TieBackForce> tieBacks;
};

// Reads the plot file block by block. Each problem writes a pressure block
// (first record: one count), a curve block (first record: unit code and
// count; absent for some curve options) and a results block (first record:
// three values), in that order, though a problem that ends early leaves out
// the blocks it did not reach; the number of values on a block's first
// record therefore says which block it is.
class PlotReader {
 public:
  explicit PlotReader(std::string_view text) : records_(splitRecords(text)) {}

  // The results of the next problem; nullopt at the end of the file or where
  // the structure is broken.
  std::optional<PlotResults> nextProblem() {
    while (next_ < records_.size()) {
      const Record& first = records_[next_++];
      if (first.size() == 3) return readResultsBlock(first);
      const bool skipped = first.size() == 1 ? skipPressureRows(first) : first.size() == 2 && skipCurves(first);
      if (!skipped) break;
    }
    next_ = records_.size();
    return std::nullopt;
  }

 private:
  bool skip(long count) {
    if (count < 0 || static_cast<std::size_t>(count) > records_.size() - next_) return false;
    next_ += static_cast<std::size_t>(count);
    return true;
  }
  bool skipPressureRows(const Record& header) {
    const std::optional<long> rows = parseCount(header[0]);
    return rows && skip(*rows);
  }
  bool skipCurves(const Record& header) {
    const std::optional<long> curves = parseCount(header[1]);
    if (!curves) return false;
    for (long k = 0; k < *curves; ++k) {
      if (next_ >= records_.size() || records_[next_].size() != 2) return false;
      const std::optional<long> points = parseCount(records_[next_++][1]);
      if (!points || !skip(*points)) return false;
    }
    return true;
  }
  std::optional<PlotResults> readResultsBlock(const Record& header) {
    PlotResults results;
    const std::optional<long> rows = parseCount(header[1]);
    const std::optional<long> unitCode = parseCount(header[2]);
    if (!rows || !unitCode) return std::nullopt;
    results.unitCode = static_cast<int>(*unitCode);
    if (*rows == 0) return results;
    if (!readStationRows(*rows, results) || !readTieBackRows(results)) return std::nullopt;
    results.hasResults = true;
    return results;
  }
  static void keepLarger(StationExtreme& extreme, double value, double depth, bool first) {
    if (first || std::fabs(value) > std::fabs(extreme.value)) extreme = {value, depth};
  }
  // Rows of x, W, M, V, NET, EI, SOILR.
  bool readStationRows(long rows, PlotResults& results) {
    for (long s = 0; s < rows; ++s) {
      if (next_ >= records_.size() || records_[next_].size() != 7) return false;
      const Record& row = records_[next_++];
      const std::optional<double> x = parseReal(row[0]);
      const std::optional<double> w = parseReal(row[1]);
      const std::optional<double> m = parseReal(row[2]);
      if (!x || !w || !m) return false;
      keepLarger(results.deflection, *w, *x, s == 0);
      keepLarger(results.moment, *m, *x, s == 0);
    }
    return true;
  }
  // Rows of k, station, depth, spacing, area, angle, HOR, FSTA, FTB, prestress.
  bool readTieBackRows(PlotResults& results) {
    if (next_ >= records_.size() || records_[next_].size() != 1) return false;
    const std::optional<long> count = parseCount(records_[next_++][0]);
    if (!count) return false;
    for (long k = 0; k < *count; ++k) {
      if (next_ >= records_.size() || records_[next_].size() != 10) return false;
      const Record& row = records_[next_++];
      const std::optional<long> number = parseCount(row[0]);
      const std::optional<double> station = parseReal(row[1]);
      const std::optional<double> force = parseReal(row[8]);
      if (!number || !station || !force) return false;
      results.tieBacks.push_back({*number, static_cast<long>(*station), *force});
    }
    return true;
  }

  std::vector<Record> records_;
  std::size_t next_ = 0;
};

// --- Report ----------------------------------------------------------------

constexpr std::string_view kBanner = "  KELDAN for Windows, Version ";
constexpr std::string_view kIterations = "     NUMBER OF ITERATIONS : ";
constexpr std::string_view kDeflectionExceeded = "***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***";
constexpr std::string_view kIterationLimit = "***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****";

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The report section of each problem starts at its banner.
std::vector<std::vector<std::string>> reportSections(std::string_view text) {
  std::vector<std::vector<std::string>> sections;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find(kBanner) != std::string::npos) sections.emplace_back();
    if (!sections.empty()) sections.back().push_back(line);
  }
  return sections;
}

// The first stop message of a problem that ended before its results.
std::string stopMessage(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.find("ERROR") != std::string::npos || line.find("TOO MUCH DATA") != std::string::npos ||
        line.find("NOT AVAILABLE") != std::string::npos) {
      return ": " + trimmed(line);
    }
  }
  return {};
}

std::string outcomeOf(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(kIterations, 0) != 0) continue;
    const std::string field = trimmed(std::string_view(lines[i]).substr(kIterations.size()));
    const std::string iterations = field.find('*') == std::string::npos ? field : "more than 999";
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const std::size_t at = lines[j].find(kDeflectionExceeded);
      if (at != std::string::npos) {
        const std::string stations = trimmed(lines[j].substr(at + kDeflectionExceeded.size(), 4));
        return "maximum allowable deflection exceeded at " + stations + " stations (after " + iterations +
               " iterations)";
      }
      if (lines[j].find(kIterationLimit) != std::string::npos) {
        return "not closed: iteration limit of " + iterations + " iterations reached";
      }
    }
    if (iterations == "0") return "single pass (no iteration)";
    return "closed after " + iterations + " iterations";
  }
  return "ended without results" + stopMessage(lines);
}

// --- Summary text -----------------------------------------------------------

struct UnitTexts {
  const char* deflection;
  const char* moment;
  const char* force;
  const char* depth;
  double depthDivisor;  // plot depths are in the small length unit
};

UnitTexts unitTexts(int unitCode) {
  if (unitCode == 1) return {" in", " lb-in", " lb", " ft", 12.0};
  if (unitCode == 2) return {" m", " kN-m", " kN", " m", 1.0};
  return {"", "", "", "", 1.0};
}

std::string formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

void describeResults(const PlotResults& results, std::string& out) {
  const UnitTexts units = unitTexts(results.unitCode);
  const auto extreme = [&](const char* label, const StationExtreme& e, const char* unit) {
    out += std::string("  ") + label + formatted("%.4g", e.value) + unit + " at depth " +
           formatted("%.2f", e.depth / units.depthDivisor) + units.depth + "\n";
  };
  extreme("largest deflection:     ", results.deflection, units.deflection);
  extreme("largest bending moment: ", results.moment, units.moment);
  for (const TieBackForce& tieBack : results.tieBacks) {
    out += "  tie-back " + std::to_string(tieBack.number) + " (station " + std::to_string(tieBack.station) +
           "): " + formatted("%.4g", tieBack.forcePerTieBack) + units.force + " per tie-back\n";
  }
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string summariseRunTexts(std::string_view reportText, std::string_view plotText) {
  const std::vector<std::vector<std::string>> sections = reportSections(reportText);
  PlotReader plot(plotText);
  std::string out;
  for (std::size_t p = 0; p < sections.size(); ++p) {
    out += "Problem " + std::to_string(p + 1) + ": " + outcomeOf(sections[p]) + "\n";
    const std::optional<PlotResults> results = plot.nextProblem();
    if (results && results->hasResults) describeResults(*results, out);
  }
  if (sections.empty()) out = "No problem was analysed.\n";
  return out;
}

std::string summariseRun(const std::filesystem::path& report, const std::filesystem::path& plot,
                         const std::filesystem::path& /*monitor*/) {
  return summariseRunTexts(readFile(report), readFile(plot));
}

}  // namespace keldan::host
