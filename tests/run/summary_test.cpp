// The host's per-problem summary read back from a report and a plot file.
#include "run_summary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/engine_run.h"

namespace keldan::host {
namespace {

const std::string kBannerLine = std::string(20, ' ') + "  KELDAN for Windows, Version TEST 1.0    ";

// A report section with the banner, a title and the given results lines.
std::string reportSection(const std::string& body) {
  return std::string(5, ' ') + std::string(73, '=') + "\n\n" + kBannerLine + "\n\n      A title\n" + body;
}

std::string resultsHeading(const std::string& iterations) {
  return "\n\n     RESULTS\n     -------\n     NUMBER OF ITERATIONS : " + iterations + "\n";
}

// Three problems: one with results and two tie-backs (English units), one
// that exceeded the allowable deflection after full pressure and curve
// blocks, and one stopped by an input check before any block but its results.
TEST(RunSummary, ReadsEveryBlockOfEveryProblem) {
  const std::string report =
      reportSection(resultsHeading("  7") + "\n   STA I      X ...\n") +
      reportSection(resultsHeading(" 12") +
                    "\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***  14  *** STATIONS *****\n") +
      reportSection("\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n");
  const std::string plot =
      // Problem 1: no pressure, no curves, three stations, two tie-backs.
      "0\n"
      "1 0\n"
      "0 3 1\n"
      "    0.0000E+00    1.5000E+00   -2.0000E+02    0.0000E+00    0.0000E+00    3.2000E+04    0.0000E+00\n"
      "    6.0000E+00   -2.2500E+00   -1.2345-100    0.0000E+00    0.0000E+00    3.2000E+04    0.0000E+00\n"
      "    1.2000E+01    1.0000D+00    4.8000E+05    0.0000E+00    0.0000E+00    3.2000E+04    0.0000E+00\n"
      "2\n"
      "     1      1     5.000E-01       8.0000E+00       1.0000E+00       0.0000E+00      -1.0000E+02"
      "      -1.0000E+02      -2.5000E+03       1.0000E+03  \n"
      "     2      2     1.000E+00       8.0000E+00       1.0000E+00       1.0000E+01      -2.0000E+02"
      "      -2.0309E+02      -4.8000E+03       1.0000E+03  \n"
      // Problem 2: two pressure rows, a generated and a user curve, no results.
      "2\n"
      "   0.000E+00   1.000E+00   1.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   1.000E-07  \n"
      "   5.000E+00   2.000E+00   2.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00   1.000E-07  \n"
      "2 2\n"
      "       3.50     2\n"
      "-0.5 -10\n"
      "0.5 10\n"
      "12 3\n"
      "-1 -5\n0 0\n1 5\n"
      "0 0 2\n"
      // Problem 3: stopped before its pressure block.
      "0 0 2\n";
  EXPECT_EQ(summariseRunTexts(report, plot),
            "Problem 1: closed after 7 iterations\n"
            "  largest deflection:     -2.25 in at depth 0.50 ft\n"
            "  largest bending moment: 4.8e+05 lb-in at depth 1.00 ft\n"
            "  tie-back 1 (station 1): -2500 lb per tie-back\n"
            "  tie-back 2 (station 2): -4800 lb per tie-back\n"
            "Problem 2: maximum allowable deflection exceeded at 14 stations (after 12 iterations)\n"
            "Problem 3: ended without results: ERROR STOP -- STATIONS NOT IN ORDER\n");
}

struct OutcomeCase {
  const char* name;
  std::string body;
  std::string expectedLine;
};

// Shown by name: gtest's fallback prints the raw bytes of the case, the
// unused parts of the string buffers included, which are never written.
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class RunSummaryOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RunSummaryOutcome, OutcomeLineOfTheProblem) {
  const OutcomeCase& c = GetParam();
  const std::string summary = summariseRunTexts(reportSection(c.body), "0 0 2\n");
  EXPECT_EQ(summary, "Problem 1: " + c.expectedLine + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RunSummaryOutcome,
    ::testing::Values(
        OutcomeCase{"SinglePass", resultsHeading("  0"), "single pass (no iteration)"},
        OutcomeCase{"IterationLimit",
                    resultsHeading("100") +
                        "\n     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****\n"
                        "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****\n",
                    "not closed: iteration limit of 100 iterations reached"},
        OutcomeCase{"IterationsOverflowTheirField", resultsHeading("***"), "closed after more than 999 iterations"},
        OutcomeCase{"StorageRefusal", "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n",
                    "ended without results: TOO MUCH DATA FOR AVAILABLE STORAGE"},
        OutcomeCase{"NoMessage", "\n", "ended without results"},
        // A title is written one column further in than a refusal.
        OutcomeCase{"TitleIsNotTheReason", "      TRIAL-AND-ERROR WALL\n      ERROR STOP -- IN A TITLE\n",
                    "ended without results"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST(RunSummary, BrokenPlotFileStillGivesTheOutcomes) {
  const std::string report = reportSection(resultsHeading("  5")) + reportSection(resultsHeading("  6"));
  // The station rows announced are missing.
  EXPECT_EQ(summariseRunTexts(report, "0\n0 4 2\n    0.0000E+00    1.0E+00\n"),
            "Problem 1: closed after 5 iterations\nProblem 2: closed after 6 iterations\n");
  EXPECT_EQ(summariseRunTexts("", ""), "No problem was analysed.\n");
}

TEST(RunSummary, ReadsTheFilesByPath) {
  const std::filesystem::path directory = std::filesystem::temp_directory_path() / ("keldan-summary-" + std::to_string(getpid()));
  std::filesystem::create_directories(directory);
  std::ofstream(directory / "a.rpt") << reportSection(resultsHeading("  3"));
  std::ofstream(directory / "a.plt") << "0\n0 1 2\n 0.0 2.0E-02 -5.0E+01 0 0 1.0E+05 0\n0\n";
  const std::string summary = summariseRun(directory / "a.rpt", directory / "a.plt", directory / "a.mon");
  std::filesystem::remove_all(directory);
  EXPECT_EQ(summary,
            "Problem 1: closed after 3 iterations\n"
            "  largest deflection:     0.02 m at depth 0.00 m\n"
            "  largest bending moment: -50 kN-m at depth 0.00 m\n");
}


// Reads the value and the depth that follow `label` on a summary line.
std::pair<double, double> valueAndDepth(const std::string& summary, const std::string& label) {
  const std::size_t at = summary.find(label);
  if (at == std::string::npos) return {0.0, -1.0};
  const char* text = summary.c_str() + at + label.size();
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  const std::size_t depthAt = summary.find("at depth ", at);
  return {value, std::strtod(summary.c_str() + depthAt + 9, nullptr)};
}

// The English tied-back example through the engine: the summary, read from the plot
// file, must name the same extremes as the report's station table.
TEST(RunSummary, AgreesWithTheReportOfTheBundledExample) {
  const std::filesystem::path example =
      std::filesystem::path(KELDAN_SOURCE_DIR) / "examples" / "tied_back_sheet_pile_english.dat";
  std::ifstream in(example);
  ASSERT_TRUE(in.good()) << example;
  const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const keldan::testing::EngineRun run = keldan::testing::runEngine(input);
  ASSERT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;

  // Rows of the first station table: STA, X, DEFL., SLOPE, MOMENT, ...
  const std::vector<std::string> lines = keldan::testing::splitLines(run.report);
  auto row = std::find_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("   ------    ----", 0) == 0; });
  ASSERT_NE(row, lines.end());
  double deflection = 0.0, deflectionDepth = 0.0, moment = 0.0, momentDepth = 0.0;
  for (++row; row != lines.end() && !row->empty(); ++row) {
    double v[9];
    ASSERT_EQ(std::sscanf(row->c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4],
                          &v[5], &v[6], &v[7], &v[8]),
              9);
    if (std::abs(v[2]) > std::abs(deflection)) deflection = v[2], deflectionDepth = v[1];
    if (std::abs(v[4]) > std::abs(moment)) moment = v[4], momentDepth = v[1];
  }
  const std::string summary = summariseRunTexts(run.report, run.plot);
  const auto [shownDeflection, shownDeflectionDepth] = valueAndDepth(summary, "largest deflection:");
  const auto [shownMoment, shownMomentDepth] = valueAndDepth(summary, "largest bending moment:");
  EXPECT_NEAR(shownDeflection, deflection, 1e-3 * std::abs(deflection)) << summary;
  EXPECT_NEAR(shownDeflectionDepth, deflectionDepth, 0.005) << summary;
  EXPECT_NEAR(shownMoment, moment, 1e-3 * std::abs(moment)) << summary;
  EXPECT_NEAR(shownMomentDepth, momentDepth, 0.005) << summary;
  EXPECT_EQ(summary.rfind("Problem 1: closed after ", 0), 0u) << summary;
}

}  // namespace
}  // namespace keldan::host
