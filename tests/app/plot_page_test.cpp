// The charts page without a browser: what the plot-data reader keeps for it,
// what the report adds, and the page of a run checked against the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_runs.h"
#include "app/page_text.h"
#include "plot_file.h"
#include "report_facts.h"

namespace keldan::testing {
namespace {

namespace fs = std::filesystem;
using host::PlotProblem;

TEST(PlotFileCharts, KeepsPressureRowsAndCurvePoints) {
  const std::string plot =
      "2\n"
      "   0.000E+00   1.000E+00   2.000E+00   3.000E+00   4.000E+00   5.000E+00   6.000E+00   7.000E+00  \n"
      "   1.200E+02   1.100E+01   1.200E+01   1.300E+01   1.400E+01   1.500E+01   1.600E+01   1.700E+01  \n"
      "1 2\n"
      "       3.50     2\n"
      " -0.5 300\n"
      " 0.5 -300\n"
      "  40 1\n"
      " 0 0\n"
      "0 0 1\n";
  // Parses the text directly rather than a file. The leading 2 announces two pressure rows, and
  // each row's eight fields are read in this order: depth, pressure, net, soil, uniform, apparent,
  // load, water. The second row is checked because its depth 1.200E+02 becomes 120.
  const std::vector<PlotProblem> problems = host::readPlotFile(std::string_view(plot));
  ASSERT_EQ(problems.size(), 1u);
  const PlotProblem& p = problems[0];
  ASSERT_EQ(p.pressure.size(), 2u);
  EXPECT_EQ(p.pressureRows, 2);
  const host::PressureRow& r = p.pressure[1];
  EXPECT_EQ((std::vector<double>{r.depth, r.pressure, r.net, r.soil, r.uniform, r.apparent, r.load, r.water}),
            (std::vector<double>{120, 11, 12, 13, 14, 15, 16, 17}));
  // The curve records follow the "1 2" line: "3.50 2" opens a curve at 3.5 with two points, and
  // "40 1" opens a curve at 40 with one point. The test expects curves to equal 2 with exactly
  // these two curves kept.
  ASSERT_EQ(p.pyCurves.size(), 2u);
  EXPECT_EQ(p.curves, 2);
  EXPECT_EQ(p.pyCurves[0].position, 3.5);
  ASSERT_EQ(p.pyCurves[0].points.size(), 2u);
  // Each point line gives y first and then p, so " -0.5 300" is y = -0.5 and p = 300.
  EXPECT_EQ(p.pyCurves[0].points[0].y, -0.5);
  EXPECT_EQ(p.pyCurves[0].points[0].p, 300);
  EXPECT_EQ(p.pyCurves[1].position, 40);
  EXPECT_EQ(p.pyCurves[1].points.size(), 1u);
  // The closing "0 0 1" record announces no station rows, and with no stations the problem is
  // expected to have no results.
  EXPECT_FALSE(p.hasResults);
}

// Counts of curves, points and tie-backs stand as the input gave them: a
// negative one is no rows, not a broken file.
TEST(PlotFileCharts, NegativeInputCountsAreNoRows) {
  // Traced: 0 pressure rows; one curve at 3.5 with a point count of -1; "0 1 1" followed by one
  // station row of seven values; and a tie-back count of -1.
  const std::string plot =
      "0\n"
      "1 1\n"
      "       3.50    -1\n"
      "0 1 1\n"
      "   0.0000E+00   1.0000E+00   2.0000E+00   3.0000E+00   4.0000E+00   5.0000E+00   6.0000E+00\n"
      " -1\n";
  const std::vector<PlotProblem> problems = host::readPlotFile(std::string_view(plot));
  ASSERT_EQ(problems.size(), 1u);
  ASSERT_EQ(problems[0].pyCurves.size(), 1u);
  // A negative point count reads no point lines, so the "0 1 1" record that follows is taken as
  // the next block and not as a point.
  EXPECT_TRUE(problems[0].pyCurves[0].points.empty());
  EXPECT_TRUE(problems[0].hasResults);
  // The -1 tie-back count gives an empty list, not an error; the single station row still yields
  // results.
  EXPECT_TRUE(problems[0].tieBacks.empty());
  ASSERT_EQ(problems[0].stations.size(), 1u);
}

// Splits on newlines with getline, so a trailing newline adds no empty last line and empty text
// gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// With UnitCode 1, values printed in FT are converted to inches: 15 ft becomes 180 and 10 ft
// becomes 120. In SI, metres stay as printed.
TEST(ReportFacts, ReadsLevelsInTheSmallLengthUnit) {
  const std::string english =
      "               Date:  December 14, 2026     Time:  23:47:47\n\n\n"
      "      A WALL   \n"
      "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =  1\n"
      "      FREE HEIGHT OF WALL                    =  1.500E+01 FT\n"
      "      DEPTH TO THE WATER TABLE AT BACKFILL   =  1.000E+01 FT\n"
      "      DEPTH TO THE WATER TABLE AT EXCAVATION =  1.667E+01 FT\n";
  const host::ReportFacts e = host::reportFactsOf(linesOf(english), 1);
  EXPECT_EQ(e.title, "A WALL");
  EXPECT_TRUE(e.curvesGenerated);
  EXPECT_EQ(e.excavationDepth, std::optional<double>(180.0));
  EXPECT_EQ(e.backfillWaterDepth, std::optional<double>(120.0));
  // 16.67 * 12 = 200.04 is not exact in binary, hence the tolerance rather than equality.
  EXPECT_NEAR(e.excavationWaterDepth.value_or(0), 16.67 * 12, 1e-9);

  const std::string si =
      "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =  0\n"
      "      X AT THE SURFACE OF EXCAVATION SIDE     =       3.00  M\n";
  const host::ReportFacts s = host::reportFactsOf(linesOf(si), 2);
  EXPECT_FALSE(s.curvesGenerated);
  EXPECT_EQ(s.excavationDepth, std::optional<double>(3.0));
  // Lines that are absent leave their optionals empty and the title blank, rather than defaulting
  // to zero.
  EXPECT_FALSE(s.backfillWaterDepth.has_value());
  EXPECT_FALSE(s.excavationWaterDepth.has_value());
  EXPECT_TRUE(s.title.empty());
}

// --- A run's page ------------------------------------------------------

fs::path example(const std::string& name) { return fs::path(KELDAN_SOURCE_DIR) / "examples" / name; }

// Replaces only the first occurrence. It throws when the text is missing, so an edited example
// fails loudly instead of silently running unchanged input.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("no \"" + from + "\" in the example");
  return text.replace(at, from.size(), to);
}

// Two problems: the English tied-back wall with an allowable deflection that
// the first pass exceeds (no results), continued by the SI tied-back wall.
std::string twoProblemInput() {
  std::string first = fileText(example("tied_back_sheet_pile_english.dat"));
  // The leading newline anchors the match to the start of a record. The third field, lowered from
  // 10.0 to 0.001, is the limit the first pass exceeds.
  first = replaced(first, "\n60 6.0 10.0 1.0E-4", "\n60 6.0 0.001 1.0E-4");
  // The example ends with the continuation record 0; 1 continues the run.
  const std::string lastRecord = "\n0\n";
  // The size check comes first so that substr cannot be asked for a start beyond the text.
  if (first.size() < lastRecord.size() || first.substr(first.size() - lastRecord.size()) != lastRecord) {
    throw std::runtime_error("the English example no longer ends with the continuation record 0");
  }
  // Turns the closing record 0 into 1 so the run continues into the SI example, whose own closing
  // 0 ends the run.
  first.replace(first.size() - lastRecord.size(), lastRecord.size(), "\n1\n");
  return first + fileText(example("tied_back_sheet_pile_si.dat"));
}

// Each section runs from one occurrence of `start` up to just before the next; text before the
// first is dropped. For example, "xAyAz" with "A" gives "Ay" and "Az".
std::vector<std::string> sectionsOf(const std::string& text, const std::string& start) {
  std::vector<std::string> sections;
  for (std::size_t at = text.find(start); at != std::string::npos;) {
    const std::size_t next = text.find(start, at + 1);
    sections.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return sections;
}

std::vector<std::string> chartsOf(const std::string& html) { return chartNames(html); }

struct ReportExtreme {
  double value = 0;
  double depth = 0;
};

// The largest magnitude of one column of the report's station table
// (columns: STA, X, DEFL., SLOPE, MOMENT, SHEAR, SOIL_REACT, NET, EI).
ReportExtreme reportExtreme(const std::string& section, int column) {
  // Lines before the "   STA I" header are skipped. After it, only lines that parse as exactly
  // nine numbers count, so headings and text lines within the table drop out.
  ReportExtreme e;
  bool inTable = false;
  for (const std::string& line : linesOf(section)) {
    if (line.rfind("   STA I", 0) == 0) inTable = true;
    if (!inTable) continue;
    std::istringstream fields(line);
    std::vector<double> values;
    for (std::string token; fields >> token;) {
      char* end = nullptr;
      const double v = std::strtod(token.c_str(), &end);
      // strtod must consume the whole token. A word such as "STA" stops the line, leaving fewer
      // than nine values.
      if (*end != '\0') break;
      values.push_back(v);
    }
    if (values.size() != 9) continue;
    // The strict comparison keeps the first station on ties. The depth is taken from column 1, the
    // X column.
    if (std::abs(values[column]) > std::abs(e.value)) e = {values[column], values[1]};
  }
  return e;
}

// The "VALUE UNIT" cells of value and depth in the page's row of one quantity.
std::pair<double, double> pageExtreme(const std::string& html, const std::string& quantity) {
  // The row must have three cells: the quantity, then value and depth. stod reads the leading
  // number and ignores the unit that follows it.
  const std::vector<std::string> cells = rowCells(html, "<tr data-quantity=\"" + quantity + "\">");
  if (cells.size() != 3) throw std::runtime_error("no row for " + quantity);
  return {std::stod(cells[1]), std::stod(cells[2])};
}

// The numbers of the report line whose first fields are `start`.
std::vector<std::string> reportFieldsAfter(const std::string& section, const std::vector<std::string>& start) {
  // Returns the fields after `start` from the first line that begins with those fields and has at
  // least one more. If no line matches, the result is empty.
  for (const std::string& line : linesOf(section)) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    if (fields.size() > start.size() && std::equal(start.begin(), start.end(), fields.begin())) {
      return {fields.begin() + static_cast<long>(start.size()), fields.end()};
    }
  }
  return {};
}

// The two-problem input is run once for the whole suite, and every test reads the shared page,
// report and exit status. The scratch directory lives until TearDownTestSuite deletes it.
class RunPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchDirectory("keldan-page");
    writeFile(scratch_->path() / "two.dat", twoProblemInput());
    // Without --out-dir, two.html, two.rpt and two.plt are written beside two.dat; the
    // plot-command test reuses two.plt.
    run_ = runShell(keldan("run " + quotedPath(scratch_->path() / "two.dat") + " --html --quiet"), scratch_->path());
    page_ = fileText(scratch_->path() / "two.html");
    report_ = fileText(scratch_->path() / "two.rpt");
  }
  static void TearDownTestSuite() { delete scratch_; }

  static inline ScratchDirectory* scratch_ = nullptr;
  static inline CommandOutcome run_;
  static inline std::string page_;
  static inline std::string report_;
};

TEST_F(RunPage, ProblemWithoutResultsSaysSoInsteadOfEmptyCharts) {
  ASSERT_EQ(run_.exitCode, 0) << run_.err;
  // With --quiet, a successful run prints nothing on standard output.
  EXPECT_EQ(run_.out, "");
  const std::vector<std::string> problems = sectionsOf(page_, "<section class=\"problem\"");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("This problem ended without results"), std::string::npos);
  EXPECT_NE(problems[0].find("maximum allowable deflection exceeded"), std::string::npos);
  // Its given pressure diagram and user curves were written before the
  // iteration failed and are still charted.
  EXPECT_EQ(chartsOf(problems[0]), (std::vector<std::string>{"pressure", "py-curves"}));
  EXPECT_EQ(chartsOf(problems[1]), (std::vector<std::string>{"deflection", "moment", "shear", "soil-reaction",
                                                             "pressure", "py-curves"}));
  EXPECT_EQ(problems[1].find("ended without results"), std::string::npos);
  // Each problem labels its axes in its own units: metres for the SI problem, feet for the English
  // one.
  EXPECT_NE(problems[1].find("Deflection (m)"), std::string::npos);
  EXPECT_NE(problems[0].find("Depth below top of wall (ft)"), std::string::npos);
}

TEST_F(RunPage, LargestValuesAreThoseOfTheReport) {
  // Each problem of the report starts with this banner, so index 1 is the SI problem, matching the
  // page's second section.
  const std::vector<std::string> reportProblems = sectionsOf(report_, "KELDAN for Windows, Version");
  ASSERT_EQ(reportProblems.size(), 2u);
  const std::string secondPage = sectionsOf(page_, "<section class=\"problem\"").at(1);
  struct Column {
    const char* quantity;
    int column;
  };
  // The report prints four significant digits.
  for (const Column c : {Column{"deflection", 2}, Column{"bending moment", 4}, Column{"shear", 5},
                         Column{"soil reaction", 6}}) {
    const ReportExtreme expected = reportExtreme(reportProblems[1], c.column);
    const auto [value, depth] = pageExtreme(secondPage, c.quantity);
    EXPECT_NEAR(value, expected.value, std::abs(expected.value) * 1e-3) << c.quantity;
    EXPECT_NEAR(depth, expected.depth, 1e-9) << c.quantity;
  }
}

TEST_F(RunPage, TieBackForcesAreThoseOfTheReport) {
  const std::string secondReport = sectionsOf(report_, "KELDAN for Windows, Version").at(1);
  // Tie-back 1 at station 10, 1.5 m: horizontal force per station, force per
  // station and force per tie-back.
  const std::vector<std::string> r = reportFieldsAfter(secondReport, {"1", "10", "1.500E+00"});
  ASSERT_EQ(r.size(), 3u);
  // The page row is found by its first two cells. Its seven cells are the number, station, depth,
  // three forces and the prestress.
  const std::vector<std::string> p = rowCells(page_, "<tr><td>1</td><td>10</td>");
  ASSERT_EQ(p.size(), 7u);
  EXPECT_DOUBLE_EQ(std::stod(p[2]), 1.5);  // the tie-back of the SI example is at 1.5 m
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::stod(p[k + 3]), std::stod(r[k]), std::abs(std::stod(r[k])) * 1e-4);
  EXPECT_DOUBLE_EQ(std::stod(p[6]), 180.0);  // its prestress as input, kN
}

TEST_F(RunPage, NeedsNothingFromOutside) {
  // Any of these strings would mean the page loads a script, stylesheet or other resource, so the
  // page must carry everything inline.
  for (const char* outside : {"<script", "<link", "http:", "https:", "src=", "url(", "@import"}) {
    EXPECT_EQ(page_.find(outside), std::string::npos) << outside;
  }
  // rfind from position 0 tests only whether the page starts with the doctype.
  EXPECT_EQ(page_.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page_.find("@media print"), std::string::npos);
}

TEST_F(RunPage, PlotCommandWritesTheSamePage) {
  const fs::path elsewhere = scratch_->path() / "charts" / "page.html";
  fs::create_directories(elsewhere.parent_path());
  // Re-renders from the run's plot-data file into another directory; the result must match the
  // page written by run --html byte for byte.
  const CommandOutcome plot =
      runShell(keldan("plot " + quotedPath(scratch_->path() / "two.plt") + " -o " + quotedPath(elsewhere)),
               scratch_->path());
  ASSERT_EQ(plot.exitCode, 0) << plot.err;
  // The command names the page it wrote on standard output.
  EXPECT_NE(plot.out.find(elsewhere.string()), std::string::npos);
  EXPECT_EQ(fileText(elsewhere), page_);
}

// --- Command errors and paths ---------------------------------------------

struct PlotCommandCase {
  const char* name;
  const char* plotText;     // nullptr: no plot file
  const char* output;       // -o argument relative to the scratch directory; empty: none
  int exitCode;
  const char* message;      // expected on standard error (empty: none)
  const char* pageWritten;  // relative path of the page, empty when none
};

class PlotCommand : public ::testing::TestWithParam<PlotCommandCase> {};

// The plot file is written only when the case gives text, and -o is passed only for a non-empty
// output. A written page is recognised by its deflection chart.
TEST_P(PlotCommand, WritesThePageOrSaysWhyNot) {
  const PlotCommandCase& c = GetParam();
  ScratchDirectory scratch("keldan-plot");
  const fs::path plot = scratch.path() / "run.plt";
  if (c.plotText != nullptr) writeFile(plot, c.plotText);
  std::string arguments = "plot " + quotedPath(plot);
  if (*c.output != '\0') arguments += " -o " + quotedPath(scratch.path() / c.output);
  const CommandOutcome outcome = runShell(keldan(arguments), scratch.path());
  EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
  if (*c.message == '\0') {
    EXPECT_EQ(outcome.err, "");
  } else {
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
  if (*c.pageWritten != '\0') {
    EXPECT_NE(fileText(scratch.path() / c.pageWritten).find("data-chart=\"deflection\""), std::string::npos);
  } else {
    // For failing cases only the default page name is checked for absence.
    EXPECT_FALSE(fs::exists(scratch.path() / "run.html"));
  }
}

// Traced: no pressure rows, a curve header with zero curves, then "0 3 1" with three station rows
// of seven values and a closing 0. Three stations are enough for result charts.
constexpr const char* kSmallPlot = "0\n1 0\n0 3 1\n 0 0.5 -200 0 0 3.2E4 0\n 6 -0.25 0 0 0 3.2E4 0\n"
                                   " 12 1.0 480 0 0 3.2E4 0\n0\n";

// MalformedLineNamed gives four fields where a block's first record belongs. EndsInsideABlock
// announces two pressure rows but supplies one. OutputDirectoryMissing names a parent that does
// not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotCommand,
    ::testing::Values(PlotCommandCase{"DefaultBesideThePlotFile", kSmallPlot, "", 0, "", "run.html"},
                      PlotCommandCase{"OutputElsewhere", kSmallPlot, "other.html", 0, "", "other.html"},
                      PlotCommandCase{"MissingPlotFile", nullptr, "", 1, "keldan: plot-data file not found", ""},
                      PlotCommandCase{"MalformedLineNamed", "0\n1 2 3 4\n", "", 1,
                                      "keldan: plot-data line 2: expected a block's first record", ""},
                      PlotCommandCase{"NotANumber", "0\n1 x\n", "", 1, "plot-data line 2: expected a number", ""},
                      PlotCommandCase{"EndsInsideABlock", "2\n 0 0 0 0 0 0 0 0\n", "", 1,
                                      "plot-data file ends early", ""},
                      PlotCommandCase{"OutputDirectoryMissing", kSmallPlot, "no/such/dir/page.html", 1,
                                      "keldan: cannot write", ""}),
    [](const ::testing::TestParamInfo<PlotCommandCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keldan::testing

namespace keldan::testing {
namespace {

// The run itself completes; a page that was asked for and not written must
// not leave the command reporting success.
TEST(RunHtml, PageThatCannotBeWrittenFailsTheCommand) {
  ScratchDirectory scratch("keldan-run-html");
  // A directory occupying the page's path makes writing the page fail while the run itself still
  // succeeds.
  fs::create_directories(scratch.path() / "cantilever_sheet_pile.html");  // a directory where the page goes
  const CommandOutcome run = runShell(keldan("run " + quotedPath(example("cantilever_sheet_pile.dat")) +
                                             " --out-dir " + quotedPath(scratch.path()) + " --html --quiet"),
                                      scratch.path());
  // The exit status is 1 even though the report was written, as the next check confirms.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("keldan: no charts page: cannot write"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(scratch.path() / "cantilever_sheet_pile.rpt"));
}

}  // namespace
}  // namespace keldan::testing
