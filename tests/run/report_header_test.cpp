/*
 * Checks the heading written at the start of each problem: writeReportHeader writes into in-memory
 * report and monitoring units, and writeTitleLine writes into a unit of its own. The fixture fills
 * in the control file's names and version. Each case then sets the problem number, stage code,
 * titles and SOURCE_DATE_EPOCH before the call. The whole report is compared line by line, so any
 * change of spacing or order fails, and the monitoring text must be exactly two empty lines and
 * the title.
 */
#include "base/title_line.h"
#include "run/report_header.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/engine_run.h"

namespace keldan {
namespace {

using keldan::testing::splitLines;

const std::string kEquals(73, '=');
const std::string kHyphens(73, '-');

std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// Cuts text longer than width and pads shorter text with blanks, so the result is exactly width
// characters.
std::string padded(const std::string& text, std::size_t width) {
  std::string out = text;
  out.resize(width, ' ');
  return out;
}

// Fills the whole 80-character title, padding short text with blanks, so no characters of an
// earlier title stay behind.
void setTitle(std::array<char, 80>& target, const std::string& text) {
  const std::string full = padded(text, target.size());
  std::copy(full.begin(), full.end(), target.begin());
}

struct HeaderCase {
  const char* what;
  int problemNumber;
  int stageCode;
  std::string epoch;     // SOURCE_DATE_EPOCH
  std::string dateLine;  // the date line written from that instant
  std::string titleLine;
};

std::ostream& operator<<(std::ostream& out, const HeaderCase& c) { return out << c.what; }

const std::string kFirst = "CANTILEVER SHEET-PILE WALL, 15 FT EXCAVATION";
const std::string kOwn = "SECOND STAGE OF THE SAME WALL";

class ReportHeader : public ::testing::TestWithParam<HeaderCase> {
 protected:
  // The expected header shows the input's drive and directory as the path, its name as
  // "wall.inpu", and the report as "wall.rpt" without its directory.
  void SetUp() override {
    state_ = std::make_unique<RunState>();
    state_->Files.Report.openInMemory();
    state_->Files.Monitor.openInMemory();
    ControlFile& names = state_->Run.Names;
    const std::string version = "TEST 1.0    ";
    std::copy(version.begin(), version.end(), names.VersionText.begin());
    names.InputName = "C:\\walls\\job 7\\wall.input";
    names.ReportName = "out/wall.rpt";
    names.PlotName = "wall";
  }
  // Each test sets the epoch, so unsetting it here keeps later tests from reading a fixed instant.
  void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }

  std::unique_ptr<RunState> state_;
};

TEST_P(ReportHeader, WritesBannerFilesDateAndTitle) {
  const HeaderCase& c = GetParam();
  state_->Run.ProblemNumber = c.problemNumber;
  state_->Input.Control.StageCode = c.stageCode;
  setTitle(state_->Run.FirstTitle, kFirst);
  // Later problems get a title of their own, yet every expected title line holds kFirst, because
  // the heading shows the first problem's title.
  setTitle(state_->Run.Title, c.problemNumber == 1 ? kFirst : kOwn);
  setenv("SOURCE_DATE_EPOCH", c.epoch.c_str(), 1);

  writeReportHeader(*state_);

  std::vector<std::string> expected;
  // Headers after the first problem begin with two empty lines before the rule.
  if (c.problemNumber > 1) expected = {"", ""};
  const std::vector<std::string> header = {
      blanks(5) + kEquals,
      "",
      blanks(20) + "  KELDAN for Windows, Version TEST 1.0    ",
      "",
      blanks(20) + "   A Program for the Analysis of ",
      blanks(20) + "   Flexible Retaining Walls ",
      "",
      blanks(5) + kEquals,
      "",
      "",
      "     Path to file locations      : C:\\walls\\job 7\\",
      "     Name of input data file     : wall.inpu",
      "     Name of output file         : wall.rpt",
      "     Name of plot output file    : wall",
      "",
      blanks(5) + kHyphens,
      blanks(26) + "Time and Date of Analysis",
      blanks(5) + kHyphens,
      "",
      blanks(15) + c.dateLine,
      "",
      "",
      c.titleLine};
  expected.insert(expected.end(), header.begin(), header.end());
  EXPECT_EQ(splitLines(state_->Files.Report.text()), expected) << c.what;
  EXPECT_EQ(splitLines(state_->Files.Monitor.text()), (std::vector<std::string>{"", "", c.titleLine})) << c.what;
}

// Stage code 0 gives the plain title and code 1 a "Long Term :" prefix. Codes 2 and 3 give "Stage
// No :" with the problem number right-aligned in two columns, so 1 shows as " 1", 12 as "12" and
// 100 as "**".
INSTANTIATE_TEST_SUITE_P(
    TitleForms, ReportHeader,
    ::testing::Values(
        HeaderCase{"first problem", 1, 0, "1797269155", "Date:  December 14, 2026     Time:  17:25:55",
                   blanks(6) + padded(kFirst, 70)},
        HeaderCase{"later ordinary problem", 2, 1, "1772683629", "Date:  March 05, 2026     Time:  04:07:09",
                   blanks(6) + "Long Term :  " + padded(kFirst, 70)},
        HeaderCase{"first staged problem", 1, 2, "1772683629", "Date:  March 05, 2026     Time:  04:07:09",
                   blanks(6) + "Stage No : 1  " + padded(kFirst, 70)},
        HeaderCase{"later staged problem", 12, 3, "1797269155", "Date:  December 14, 2026     Time:  17:25:55",
                   blanks(6) + "Stage No :12  " + padded(kFirst, 70)},
        HeaderCase{"stage number beyond two digits", 100, 2, "1797269155",
                   "Date:  December 14, 2026     Time:  17:25:55", blanks(6) + "Stage No :**  " + padded(kFirst, 70)}),
    ::keldan::testing::NamedByWhat());

// With a count of 1, the unit holds one empty line, then the title padded to 70 columns after six
// blanks, with no prefix for stage code 0.
TEST(TitleLineAgain, FollowsTheGivenNumberOfEmptyLines) {
  auto state = std::make_unique<RunState>();
  OutputUnit unit;
  unit.openInMemory();
  state->Run.ProblemNumber = 1;
  state->Input.Control.StageCode = 0;
  setTitle(state->Run.Title, "WALL");
  writeTitleLine(*state, unit, 1);
  EXPECT_EQ(splitLines(unit.text()), (std::vector<std::string>{"", blanks(6) + padded("WALL", 70)}));
}

}  // namespace
}  // namespace keldan
