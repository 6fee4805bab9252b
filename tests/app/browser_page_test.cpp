// The charts page of every bundled example opened in headless Chromium, with
// no network: it loads without console errors, every chart has its curves,
// and a screenshot of each page is kept under the build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "support/command_runs.h"
#include "app/page_text.h"
#include "plot_file.h"
#include "support/case_names.h"

namespace keldan::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChromium = "/usr/bin/chromium";
// A page of a few hundred kilobytes loads in well under a second; the
// limit only keeps a hung browser from hanging the suite.
constexpr int kBrowserSeconds = 90;

std::vector<std::string> bundledExamples() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(KELDAN_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() == ".dat") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Headless and offline: no network service, no component or sync traffic,
// a profile of its own in the scratch directory.
std::string chromium(const fs::path& profile, const std::string& arguments, const fs::path& page) {
  return "timeout " + std::to_string(kBrowserSeconds) + " " + kChromium +
         " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking"
         " --disable-component-update --disable-sync --user-data-dir=" + quotedPath(profile) + " " + arguments +
         " " + quotedPath("file://" + page.string());
}

std::vector<std::string> consoleLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find("CONSOLE") != std::string::npos || line.find("Uncaught") != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

struct DrawnChart {
  std::string name;
  std::vector<std::size_t> seriesPoints;  // points of each drawn series
};

// The charts of one problem's section of the DOM, in order.
std::vector<DrawnChart> chartsIn(const std::string& section) {
  std::vector<DrawnChart> charts;
  for (const std::string& svg : textsBetween(section, "<svg data-chart=\"", "</svg>")) {
    DrawnChart chart{svg.substr(0, svg.find('"')), {}};
    for (const std::string& points : seriesPoints(svg)) {
      chart.seriesPoints.push_back(static_cast<std::size_t>(std::count(points.begin(), points.end(), ',')));
    }
    charts.push_back(chart);
  }
  return charts;
}

std::vector<std::string> problemSections(const std::string& dom) {
  std::vector<std::string> sections;
  const std::string start = "<section class=\"problem\"";
  for (std::size_t at = dom.find(start); at != std::string::npos;) {
    const std::size_t next = dom.find(start, at + 1);
    sections.push_back(dom.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return sections;
}

// What each problem must show, from the plot-data file: the four result
// charts with one curve each when there are results, the pressure chart when
// the file has pressure rows, and one curve per p-y curve.
void expectChartsOf(const host::PlotProblem& problem, const std::vector<DrawnChart>& charts) {
  std::vector<std::string> expected;
  if (problem.hasResults) expected = {"deflection", "moment", "shear", "soil-reaction"};
  if (!problem.pressure.empty()) expected.push_back("pressure");
  if (!problem.pyCurves.empty()) expected.push_back("py-curves");
  std::vector<std::string> names;
  for (const DrawnChart& c : charts) names.push_back(c.name);
  ASSERT_EQ(names, expected);
  for (const DrawnChart& chart : charts) {
    ASSERT_FALSE(chart.seriesPoints.empty()) << chart.name;
    if (chart.name == "py-curves") {
      ASSERT_EQ(chart.seriesPoints.size(), problem.pyCurves.size());
      for (std::size_t k = 0; k < problem.pyCurves.size(); ++k) {
        EXPECT_EQ(chart.seriesPoints[k], problem.pyCurves[k].points.size()) << "curve " << k + 1;
      }
    } else if (chart.name == "pressure") {
      for (std::size_t points : chart.seriesPoints) EXPECT_EQ(points, problem.pressure.size());
    } else {
      ASSERT_EQ(chart.seriesPoints.size(), 1u) << chart.name;
      EXPECT_EQ(chart.seriesPoints[0], problem.stations.size()) << chart.name;
    }
  }
}

class BrowserPage : public ::testing::TestWithParam<std::string> {};

TEST_P(BrowserPage, LoadsCleanlyWithEveryCurve) {
  if (!fs::exists(kChromium)) GTEST_SKIP() << "Chromium is not installed (" << kChromium << ")";
  const std::string name = GetParam();
  ScratchDirectory scratch("keldan-browser");
  const fs::path input = fs::path(KELDAN_SOURCE_DIR) / "examples" / (name + ".dat");
  const CommandOutcome run =
      runShell(keldan("run " + quotedPath(input) + " --out-dir " + quotedPath(scratch.path()) + " --html --quiet"),
               scratch.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const fs::path page = scratch.path() / (name + ".html");
  ASSERT_TRUE(fs::exists(page));

  const CommandOutcome dom = runShell(
      chromium(scratch.path() / "profile-dom", "--enable-logging=stderr --v=0 --dump-dom", page), scratch.path());
  ASSERT_EQ(dom.exitCode, 0) << "Chromium failed or timed out:\n" << dom.err;
  EXPECT_EQ(consoleLines(dom.err), std::vector<std::string>{});

  const std::vector<host::PlotProblem> problems = host::readPlotFile(scratch.path() / (name + ".plt"));
  const std::vector<std::string> sections = problemSections(dom.out);
  ASSERT_EQ(sections.size(), problems.size());
  ASSERT_FALSE(problems.empty());
  for (std::size_t p = 0; p < problems.size(); ++p) {
    SCOPED_TRACE("problem " + std::to_string(p + 1));
    expectChartsOf(problems[p], chartsIn(sections[p]));
  }

  const fs::path artifacts = KELDAN_ARTIFACT_DIR;
  fs::create_directories(artifacts);
  const fs::path screenshot = artifacts / (name + ".png");
  fs::remove(screenshot);
  const CommandOutcome shot = runShell(
      chromium(scratch.path() / "profile-shot", "--screenshot=" + quotedPath(screenshot) + " --window-size=1280,4000",
               page),
      scratch.path());
  ASSERT_EQ(shot.exitCode, 0) << shot.err;
  ASSERT_TRUE(fs::exists(screenshot));
  EXPECT_GT(fs::file_size(screenshot), 0u);
  std::cout << "screenshot: " << screenshot.string() << '\n';
}

INSTANTIATE_TEST_SUITE_P(Examples, BrowserPage, ::testing::ValuesIn(bundledExamples()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return caseName(info.param); });

}  // namespace
}  // namespace keldan::testing
