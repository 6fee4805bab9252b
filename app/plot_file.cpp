/*
 * Turns plot-data text into PlotProblem values in two passes. plotFileRecords splits each line
 * into numbers through parsePlotValue, and numberedLines drops empty lines but keeps each one's
 * 1-based file line number. BlockReader then walks the remaining records with a single cursor. The
 * width of a block's first record picks its reader, and each reader consumes exactly the rows its
 * counts announce, so the cursor lands on the next block's first record. Any mismatch in that
 * structure throws PlotFileError naming the line, or naming the early end of the file.
 */
#include "plot_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace keldan::host {
namespace {

// Counts above this are taken as a broken file rather than trusted for
// reserving memory.
constexpr double kLargestCount = 1.0e7;

// A non-empty record together with its place in the file, so errors still name the right line
// after empty lines are dropped.
struct Line {
  std::size_t number = 0;     // 1-based line number in the file
  std::vector<double> values;
};

class BlockReader {
 public:
  explicit BlockReader(std::vector<Line> lines) : lines_(std::move(lines)) {}

  // A problem stays open until a 3-value record closes it, and one still open when the records run
  // out is dropped. Example: records "2", two rows of 8, then "0 0 1" give one problem with two
  // pressure rows, unit code 1 and no results.
  std::vector<PlotProblem> problems() {
    std::vector<PlotProblem> result;
    PlotProblem current;
    while (next_ < lines_.size()) {
      const Line& first = lines_[next_++];
      switch (first.values.size()) {
        case 1: current.pressureRows = readPressureRows(first, current); break;
        case 2: current.curves = readCurves(first, current); break;
        case 3:
          readResults(first, current);
          result.push_back(std::move(current));
          current = PlotProblem{};
          break;
        default: fail(first, "a block's first record (1, 2 or 3 values)");
      }
    }
    return result;
  }

 private:
  [[noreturn]] static void fail(const Line& line, const std::string& expected) {
    throw PlotFileError("plot-data line " + std::to_string(line.number) + ": expected " + expected + ", found " +
                        std::to_string(line.values.size()) + " values");
  }
  [[noreturn]] void failAtEnd(const std::string& expected) const {
    throw PlotFileError("plot-data file ends early: expected " + expected);
  }
  // Rejects negatives, fractions and anything above kLargestCount: 2.5 or -1 throws, while 3.0
  // gives 3.
  static int count(const Line& line, double value) {
    if (value < 0 || value > kLargestCount || value != std::floor(value)) fail(line, "a count");
    return static_cast<int>(value);
  }
  // The counts of curves, points and tie-backs are written as the input gave
  // them, so a negative one stands for no rows.
  static int inputCount(const Line& line, double value) { return count(line, std::max(value, 0.0)); }
  // The cursor moves past the record before its width is checked, so a failure still names the
  // offending line.
  const Line& take(std::size_t width, const std::string& expected) {
    if (next_ >= lines_.size()) failAtEnd(expected);
    const Line& line = lines_[next_++];
    if (line.values.size() != width) fail(line, expected);
    return line;
  }
  int readPressureRows(const Line& header, PlotProblem& problem) {
    // A plain count here, so a negative row count in the pressure header throws instead of meaning
    // no rows.
    const int rows = count(header, header.values[0]);
    for (int r = 0; r < rows; ++r) {
      const std::vector<double>& v = take(8, "a pressure row of 8 values").values;
      problem.pressure.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
    return rows;
  }
  int readCurves(const Line& header, PlotProblem& problem) {
    // The header's first value (the unit) is not kept; only its second value, the curve count,
    // drives the loop.
    const int curves = inputCount(header, header.values[1]);
    for (int k = 0; k < curves; ++k) {
      const Line& curve = take(2, "a curve header (depth, points)");
      const int points = inputCount(curve, curve.values[1]);
      PlotCurve read{curve.values[0], {}};
      for (int j = 0; j < points; ++j) {
        const std::vector<double>& v = take(2, "a curve point (y, p)").values;
        read.points.push_back({v[0], v[1]});
      }
      problem.pyCurves.push_back(std::move(read));
    }
    return curves;
  }
  void readResults(const Line& header, PlotProblem& problem) {
    // The stage code is cast without the range check that the unit and row count get.
    problem.stageCode = static_cast<int>(header.values[0]);
    problem.unitCode = count(header, header.values[2]);
    const int rows = count(header, header.values[1]);
    // "0 0 UNIT" alone: the problem is still returned by problems(), but it has no tie-back count
    // record and hasResults stays false.
    if (rows == 0) return;
    for (int s = 0; s < rows; ++s) {
      const std::vector<double>& v = take(7, "a station row of 7 values").values;
      problem.stations.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    }
    // The tie-back count record exists only after at least one station row.
    const Line& countLine = take(1, "the tie-back count");
    const int tieBacks = inputCount(countLine, countLine.values[0]);
    for (int k = 0; k < tieBacks; ++k) {
      const std::vector<double>& v = take(10, "a tie-back row of 10 values").values;
      // Tie-back number and station are truncated toward zero by the cast.
      problem.tieBacks.push_back({static_cast<int>(v[0]), static_cast<int>(v[1]), v[2], v[3], v[4], v[5], v[6],
                                  v[7], v[8], v[9]});
    }
    problem.hasResults = true;
  }

  std::vector<Line> lines_;
  std::size_t next_ = 0;
};

// The counter advances on empty records too, so each kept Line carries its true file line number.
std::vector<Line> numberedLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t number = 0;
  for (std::vector<double>& values : plotFileRecords(text)) {
    ++number;
    if (!values.empty()) lines.push_back({number, std::move(values)});
  }
  return lines;
}

}  // namespace

// Example: "1.2345D-100" becomes "1.2345E-100", and "1.2345-100" gets an E before its sign. The
// search starts at the second character so a leading sign stays a sign, and only the first bare
// sign gets a letter.
double parsePlotValue(const std::string& field, std::size_t line) {
  std::string token = field;
  for (char& c : token) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  // An exponent of three digits leaves no room for its letter.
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
  // The whole token must be consumed; a trailing letter or a second number fused on makes it fail.
  if (token.empty() || *end != '\0') {
    throw PlotFileError("plot-data line " + std::to_string(line) + ": expected a number, found \"" + field + "\"");
  }
  return value;
}

std::vector<std::vector<double>> plotFileRecords(std::string_view text) {
  std::vector<std::vector<double>> records;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::vector<double> values;
    // The line reported is the record count plus one, which matches the file line because empty
    // lines are kept as empty records.
    for (std::string token; fields >> token;) values.push_back(parsePlotValue(token, records.size() + 1));
    records.push_back(std::move(values));
  }
  return records;
}

std::vector<PlotProblem> readPlotFile(std::string_view text) { return BlockReader(numberedLines(text)).problems(); }

std::vector<PlotProblem> readPlotFile(const std::filesystem::path& path) {
  // Opened in binary so the text reaches the parser unchanged; a file that cannot be opened throws
  // before anything is parsed.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PlotFileError("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  const std::string contents = text.str();
  return readPlotFile(std::string_view(contents));
}

}  // namespace keldan::host
