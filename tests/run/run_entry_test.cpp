// The entry's results and the files a run leaves, end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "run_test_inputs.h"
#include "support/case_names.h"
#include "support/engine_run.h"

namespace keldan::testing {
namespace {

using Files = std::vector<std::string>;
namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The two console lines that a refused control file leaves.
const std::string kControlFileMessage =
    " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n BEFORE COMPUTATION.  TRY IT AGAIN!\n";

// Builds a ten-record control file: the version, two empty records, a 0, then the input, report,
// plot and monitoring names, then two more file names. Record 5 is therefore the input name.
std::string controlFileNaming(const std::string& input, const std::string& report, const std::string& monitor) {
  return "TEST 1.0\n\n\n0\n" + input + "\n" + report + "\nplot.plt\n" + monitor + "\npy.tmp\npressure.tmp\n";
}

// Counts whole lines equal to line, not lines that merely contain it.
long countOf(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

// The two guard values handed to the entry. In every case below at least one of them differs from
// KELDAN_GUARD, including equal pairs that are not KELDAN_GUARD.
struct GuardCase {
  int guardA;
  int guardB;
};

std::ostream& operator<<(std::ostream& out, const GuardCase& c) { return out << c.guardA << ", " << c.guardB; }

class GuardMismatch : public ::testing::TestWithParam<GuardCase> {};

// No report, plot or monitoring file may appear, so the mismatch must be found before any output
// file is opened.
TEST_P(GuardMismatch, ReturnsOneAndTouchesNothing) {
  EngineSetup setup;
  setup.input = bareProblem("WALL", 0, -1, 0);
  setup.guardA = GetParam().guardA;
  setup.guardB = GetParam().guardB;
  const EngineRun run = runEngine(setup);
  EXPECT_EQ(run.result, KELDAN_RESULT_GUARD_MISMATCH);
  EXPECT_EQ(run.files, (Files{"NAMES.dat", "input.dat"}));
  EXPECT_EQ(run.console, "");
  EXPECT_EQ(run.errors, "");
}

INSTANTIATE_TEST_SUITE_P(Guards, GuardMismatch,
                         ::testing::Values(GuardCase{0, KELDAN_GUARD}, GuardCase{KELDAN_GUARD, 0},
                                           GuardCase{KELDAN_GUARD + 1, KELDAN_GUARD + 1},
                                           GuardCase{-KELDAN_GUARD, -KELDAN_GUARD}),
                         [](const ::testing::TestParamInfo<GuardCase>& info) {
                           return "guards_" + signedName(info.param.guardA) + "_" + signedName(info.param.guardB);
                         });

// An empty optional means no control file exists at all, which leaves only the input file
// afterwards.
struct ControlFileCase {
  const char* what;
  std::optional<std::string> controlFile;
  Files filesAfter;
};

std::ostream& operator<<(std::ostream& out, const ControlFileCase& c) { return out << c.what; }

class ControlFileRefused : public ::testing::TestWithParam<ControlFileCase> {};

TEST_P(ControlFileRefused, ReturnsThreeWithTheConsoleLinesAndOpensNothing) {
  const ControlFileCase& c = GetParam();
  EngineSetup setup;
  setup.input = bareProblem("WALL", 0, -1, 0);
  setup.controlFile = c.controlFile;
  const EngineRun run = runEngine(setup);
  EXPECT_EQ(run.result, KELDAN_RESULT_NO_CONTROL_FILE) << c.what;
  EXPECT_EQ(run.console, kControlFileMessage) << c.what;
  EXPECT_EQ(run.errors, "") << c.what;
  EXPECT_EQ(run.files, c.filesAfter) << c.what;
}

// A control file that ends after eight records is refused just like an empty one; the file stays
// in place, but no output is opened.
INSTANTIATE_TEST_SUITE_P(
    ControlFiles, ControlFileRefused,
    ::testing::Values(ControlFileCase{"missing", std::nullopt, Files{"input.dat"}},
                      ControlFileCase{"ends after record 8", "V\n\n\n0\ninput.dat\nreport.rpt\nplot.plt\nmonitor.mon\n",
                                      Files{"NAMES.dat", "input.dat"}},
                      ControlFileCase{"empty", "", Files{"NAMES.dat", "input.dat"}}),
    NamedByWhat());

// What a run ending in a fatal error must leave: one message line on standard error, the files
// present, and whether the first header and any plot blocks survive.
struct FatalCase {
  const char* what;
  std::string controlFile;
  std::string input;
  std::string message;      // the line on standard error (a prefix when `messagePrefixOnly`)
  bool messagePrefixOnly;
  Files filesAfter;
  bool headerWritten;       // the report and the monitoring file keep the first header
  bool plotWritten;         // the plot file keeps the blocks of the problem before the error
};

std::ostream& operator<<(std::ostream& out, const FatalCase& c) { return out << c.what; }

const Files kAllFiles = {"NAMES.dat", "input.dat", "monitor.mon", "plot.plt", "report.rpt"};
const std::string kGoodNames = defaultControlFile();

class FatalRun : public ::testing::TestWithParam<FatalCase> {};

// Whatever was written before the error stays, but the end-of-analysis line never appears in the
// report or the monitoring file.
TEST_P(FatalRun, ReturnsTwoWithOneMessageAndKeepsWhatWasWritten) {
  const FatalCase& c = GetParam();
  EngineSetup setup;
  setup.input = c.input;
  setup.controlFile = c.controlFile;
  const EngineRun run = runEngine(setup);
  EXPECT_EQ(run.result, KELDAN_RESULT_FATAL_ERROR) << c.what;
  const std::vector<std::string> errorLines = splitLines(run.errors);
  ASSERT_EQ(errorLines.size(), 1u) << c.what << ": " << run.errors;
  if (c.messagePrefixOnly) {
    // rfind at position 0 matches only when the line starts with the message, so a prefix case
    // passes whatever line number and detail follow.
    EXPECT_EQ(errorLines[0].rfind(c.message, 0), 0u) << c.what << ": " << errorLines[0];
  } else {
    EXPECT_EQ(errorLines[0], c.message) << c.what;
  }
  EXPECT_EQ(run.files, c.filesAfter) << c.what;
  EXPECT_EQ(run.report.find("END OF ANALYSIS"), std::string::npos) << c.what;
  EXPECT_EQ(run.monitor.find("END OF ANALYSIS"), std::string::npos) << c.what;
  // The report's date heading and the monitor's title, six blanks then the case's title, show
  // whether the first header was written.
  EXPECT_EQ(run.report.find("Time and Date of Analysis") != std::string::npos, c.headerWritten) << c.what;
  EXPECT_EQ(run.monitor.find("      FAULTY WALL") != std::string::npos, c.headerWritten) << c.what;
  EXPECT_EQ(run.plot.empty(), !c.plotWritten) << c.what;
}

const std::string kBadGeometry = "FAULTY WALL\n1 0 0 0 0 0 0 0 0 0 0 0\n1O 1.0 10.0 0.001 2.0 12.0 48.0 5 0 0\n";

// The files left behind show the opening order: a missing input or report directory leaves no
// output file, while a missing monitoring directory leaves the report and plot, so the monitoring
// file is opened last. The last case continues after its first problem (stage code 0, continuation
// 5) into a title that is absent, after that problem's header and plot blocks were written.
INSTANTIATE_TEST_SUITE_P(
    FatalErrors, FatalRun,
    ::testing::Values(
        FatalCase{"input file missing", controlFileNaming("absent.dat", "report.rpt", "monitor.mon"), "",
                  "keldan: cannot open the input data file \"absent.dat\": No such file or directory", false,
                  Files{"NAMES.dat", "input.dat"}, false, false},
        FatalCase{"record 5 empty", controlFileNaming("", "report.rpt", "monitor.mon"), "",
                  "keldan: cannot open the input data file \"\": No such file or directory", false,
                  Files{"NAMES.dat", "input.dat"}, false, false},
        FatalCase{"report directory missing", controlFileNaming("input.dat", "no-dir/report.rpt", "monitor.mon"),
                  "", "keldan: cannot open the report file \"no-dir/report.rpt\": No such file or directory", false,
                  Files{"NAMES.dat", "input.dat"}, false, false},
        FatalCase{"monitoring directory missing", controlFileNaming("input.dat", "report.rpt", "no-dir/m.mon"), "",
                  "keldan: cannot open the monitoring file \"no-dir/m.mon\": No such file or directory", false,
                  Files{"NAMES.dat", "input.dat", "plot.plt", "report.rpt"}, false, false},
        FatalCase{"letter in an integer", kGoodNames, kBadGeometry,
                  "keldan: input.dat:3: expected an integer (IncrementCount), found \"1O\"", false, kAllFiles, true, false},
        FatalCase{"input ends inside the control line", kGoodNames, "FAULTY WALL\n1 0 0 0\n", "keldan: input.dat:",
                  true, kAllFiles, false, false},
        FatalCase{"input empty", kGoodNames, "", "keldan: input.dat:", true, kAllFiles, false, false},
        FatalCase{"input ends where the next title belongs", kGoodNames, bareProblem("FAULTY WALL", 0, 1, 5),
                  "keldan: input.dat:", true, kAllFiles, true, true}),
    NamedByWhat());

// The labels of a run's first problem are the generic set when its UnitCode
// chooses none, whatever an earlier run of the same process chose.
TEST(UnitLabelsOfARun, StartGenericInEveryRun) {
  // The first run uses UnitCode 1, so any labels kept between runs would be that code's labels.
  const std::string englishRun = bareProblem("ENGLISH WALL", 0, 5, 0);
  std::string otherUnits = bareProblem("OTHER UNITS", 0, 5, 0);
  // The first line beginning "1 " is the control line, whose first field is UnitCode; it becomes
  // 3, a code that chooses no named labels.
  otherUnits.replace(otherUnits.find("\n1 ") + 1, 1, "3");
  // Generic labels end in a bare L, and each of these lines must appear exactly once.
  const std::vector<std::string> expected = {
      "      HEIGHT OF WALL                                     =     48.000  L",
      "      INCREMENT LENGTH                                   =      1.000  L",
      "      MAXIMUM ALLOWABLE DEFLECTION                       =     10.000  L"};
  // The UnitCode 1 run goes first in the same process, so labels left over from it would show in
  // the second report.
  ASSERT_EQ(runEngine(englishRun).result, KELDAN_RESULT_COMPLETED);
  const EngineRun run = runEngine(otherUnits);
  ASSERT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;
  const std::vector<std::string> report = splitLines(run.report);
  for (const std::string& line : expected) EXPECT_EQ(countOf(report, line), 1) << line;
}

// A host that rounds otherwise gets the run a host in the default mode gets,
// and its rounding mode back. The reference run with generated pressure and
// curves writes thousands of fields and iterates to its solution.
TEST(HostRoundingMode, ChangesNothingInTheRunAndIsKept) {
  EngineSetup setup;
  setup.input = readFile(fs::path(KELDAN_SOURCE_DIR) / "tests" / "run" / "golden" / "layered_curves.dat");
  setup.sourceDateEpoch = "1765800000";  // one date and time in every report, however slow the runs
  const EngineRun expected = runEngine(setup);
  ASSERT_EQ(expected.result, KELDAN_RESULT_COMPLETED) << expected.errors;
  // Each directed mode must give report, plot and monitoring text byte for byte equal to the
  // default-mode run.
  for (const int mode : {FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD}) {
    // fesetround returns 0 on success, so a host that lacks a mode fails here rather than
    // comparing two default-mode runs.
    ASSERT_EQ(std::fesetround(mode), 0);
    const EngineRun run = runEngine(setup);
    // The mode is read straight after the run and reset to nearest before any check. This way a
    // failing expectation never leaves the next pass or a later test in a directed mode, and the
    // run itself must hand the mode back unchanged.
    const int modeAfter = std::fegetround();
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(modeAfter, mode);
    EXPECT_EQ(run.result, expected.result) << "rounding mode " << mode;
    EXPECT_EQ(run.report, expected.report) << "rounding mode " << mode;
    EXPECT_EQ(run.plot, expected.plot) << "rounding mode " << mode;
    EXPECT_EQ(run.monitor, expected.monitor) << "rounding mode " << mode;
  }
}

// kUnreadableTail would end the run fatally if it were read, so completing proves that a limit of
// -1 stops reading after the geometry.
TEST(NegativeIterationLimit, EndsTheRunAfterTheGeometryEcho) {
  const EngineRun run = runEngine(bareProblem("SHORT RUN", 0, -1, 0) + kUnreadableTail);
  ASSERT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;
  EXPECT_EQ(run.errors, "");
  const std::vector<std::string> report = splitLines(run.report);
  const auto lastEcho = std::find_if(report.begin(), report.end(), [](const std::string& line) {
    return line.rfind("      INCREMENT LENGTH ", 0) == 0;
  });
  ASSERT_NE(lastEcho, report.end());
  // After the last geometry echo line come exactly two empty lines and the end-of-analysis line,
  // with no results between them.
  EXPECT_EQ(std::vector<std::string>(lastEcho + 1, report.end()), (std::vector<std::string>{"", "", kEndOfAnalysis}));
  // The title is padded to 70 columns after six blanks: the 9 characters of SHORT RUN plus 61
  // blanks.
  const std::string title = "      SHORT RUN" + std::string(61, ' ');
  EXPECT_EQ(splitLines(run.monitor), (std::vector<std::string>{"", "", title, "", "", kEndOfAnalysis}));
  // The plot file holds only the no-results record (0, 0, UnitCode).
  std::istringstream plot(run.plot);
  std::vector<int> values;
  for (int value; plot >> value;) values.push_back(value);
  // eof shows that the loop stopped at the end of the text, not at a token that is not an integer.
  EXPECT_TRUE(plot.eof());
  EXPECT_EQ(values, (std::vector<int>{0, 0, 1}));
}

// problemsAnalysed is how many headers the run must write, given the first problem's stage code
// and continuation record.
struct ContinuationCase {
  int firstStageCode;
  int firstContinuation;
  int problemsAnalysed;
};

std::ostream& operator<<(std::ostream& out, const ContinuationCase& c) { return out << "stage " << c.firstStageCode << ", continuation " << c.firstContinuation; }

class ContinuationRecord : public ::testing::TestWithParam<ContinuationCase> {};

// The second problem, when there is one, is staged (code 3) and ends the run
// with its own stage code; the text after it would be fatal if it were read.
TEST_P(ContinuationRecord, EndsTheRunOnZeroOrTheStageCode) {
  const ContinuationCase& c = GetParam();
  // The second problem's continuation equals its stage code 3, which ends the run before the tail.
  const std::string input = bareProblem("FIRST WALL", c.firstStageCode, 0, c.firstContinuation) +
                            bareProblem("SECOND WALL", 3, 0, 3) + kUnreadableTail;
  const EngineRun run = runEngine(input);
  ASSERT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;
  const std::vector<std::string> report = splitLines(run.report);
  const std::vector<std::string> monitor = splitLines(run.monitor);
  // Each analysed problem writes a banner with this version line, so counting it counts the
  // problems.
  const std::string version = std::string(20, ' ') + "  KELDAN for Windows, Version TEST 1.0    ";
  EXPECT_EQ(countOf(report, version), c.problemsAnalysed);
  EXPECT_EQ(countOf(report, kEndOfAnalysis), 1);
  EXPECT_EQ(countOf(monitor, kEndOfAnalysis), 1);
  EXPECT_EQ(run.report.find("SECOND WALL"), std::string::npos) << "later problems show the first title";
  if (c.problemsAnalysed == 2) {
    // Stage number 2 with the first title: FIRST WALL's 10 characters plus 60 blanks fill the 70
    // columns.
    const std::string secondTitle = "      Stage No : 2  FIRST WALL" + std::string(60, ' ');
    EXPECT_GE(countOf(report, secondTitle), 1);
    EXPECT_EQ(countOf(monitor, secondTitle), 1);
    // The search starts again just past the first banner, to find the second problem's banner.
    const auto secondBanner = std::find(std::find(report.begin(), report.end(), version) + 1, report.end(), version);
    ASSERT_NE(secondBanner, report.end());
    // The second header opens with two empty lines and then the rule, which sits two lines above
    // the version line.
    EXPECT_EQ(std::vector<std::string>(secondBanner - 4, secondBanner - 1),
              (std::vector<std::string>{"", "", "     " + std::string(73, '=')}));
  }
}

// A zero continuation ends the run, as does one equal to the stage code (2 after code 2). Other
// values (5 after code 2, 9 after code 1) go on to the second problem.
INSTANTIATE_TEST_SUITE_P(Codes, ContinuationRecord,
                         ::testing::Values(ContinuationCase{0, 0, 1}, ContinuationCase{2, 2, 1},
                                           ContinuationCase{2, 0, 1}, ContinuationCase{2, 5, 2},
                                           ContinuationCase{1, 9, 2}),
                         [](const ::testing::TestParamInfo<ContinuationCase>& info) {
                           return "stage_" + signedName(info.param.firstStageCode) + "_continuation_" +
                                  signedName(info.param.firstContinuation);
                         });

}  // namespace
}  // namespace keldan::testing
