// The shared library's exports and the command-line host, run as programs.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine_stop.h"
#include "run_test_inputs.h"
#include "support/case_names.h"
#include "support/command_runs.h"
#include "support/engine_run.h"

namespace keldan::testing {
namespace {

namespace fs = std::filesystem;

// Makes a fresh directory under the system temporary directory. mkdtemp replaces the trailing six
// X characters of the pattern in place and creates the directory with that unique name. On failure
// it throws rather than returning an unusable path. The caller owns the directory and must remove
// it.
fs::path makeDirectory(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Lists only the names of the directory's direct entries, not their full paths, and does not
// descend into subdirectories. Sorting makes comparisons with literal vectors independent of the
// order the filesystem happens to return.
std::vector<std::string> entriesOf(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The version that the project's build file declares.
std::string projectVersion() {
  // Reads the version from the `project(...)` call in the source tree's CMakeLists.txt. It returns
  // "?" when the marker is absent, so the version case then expects "keldan ?\n". Otherwise the
  // result is the text right after the marker, up to the first character that is neither a digit
  // nor a dot.
  const std::string cmake = fileText(fs::path(KELDAN_SOURCE_DIR) / "CMakeLists.txt");
  const std::string marker = "project(keldan VERSION ";
  const std::size_t start = cmake.find(marker);
  if (start == std::string::npos) return "?";
  const std::size_t first = start + marker.size();
  return cmake.substr(first, cmake.find_first_not_of("0123456789.", first) - first);
}

// Lists the defined dynamic symbols of the built shared library. It expects exactly one, IKELDAN,
// so that any other exported function or object fails the test.
TEST(SharedLibrary, ExportsOnlyTheEntry) {
  const fs::path scratch = makeDirectory("keldan-nm");
  // The library path is wrapped in single quotes so the shell passes it as one word even if it
  // contains spaces.
  const CommandOutcome nm = runShell(std::string("nm -D --defined-only '") + KELDAN_SHARED_LIB + "'", scratch);
  // The scratch directory is removed before the first assertion, because a failing ASSERT returns
  // from the test and would otherwise leave it behind.
  fs::remove_all(scratch);
  ASSERT_EQ(nm.exitCode, 0) << nm.err;
  std::vector<std::string> symbols;
  std::istringstream lines(nm.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string address, type, name;
    // Only lines that yield three whitespace-separated fields (address, type letter, name) are
    // counted. Shorter lines are skipped rather than pushing an empty name.
    if (fields >> address >> type >> name) symbols.push_back(name);
  }
  EXPECT_EQ(symbols, std::vector<std::string>{"IKELDAN"});
}

// One command-line case. `what` names the instance and heads each failure message. The two
// `Contains` strings are substrings the output streams must hold; an empty one always matches,
// because find("") returns 0.
struct HostCase {
  const char* what;
  std::string arguments;
  int exitCode;
  std::string outContains;
  std::string errContains;
};

// Lets gtest print a case by its description instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const HostCase& c) { return out << c.what; }

class HostOptions : public ::testing::TestWithParam<HostCase> {};

// Runs the host once with the case's arguments, giving runShell a fresh scratch directory that is
// removed right after the run. All three checks are EXPECTs, so every mismatch of one case is
// reported together.
TEST_P(HostOptions, AnswerAsDocumented) {
  const HostCase& c = GetParam();
  const fs::path scratch = makeDirectory("keldan-cli");
  // The arguments are appended unquoted so the shell splits them into separate words. An empty
  // string runs the host with no arguments at all.
  const CommandOutcome outcome = runShell(std::string("'") + KELDAN_CLI + "' " + c.arguments, scratch);
  fs::remove_all(scratch);
  EXPECT_EQ(outcome.exitCode, c.exitCode) << c.what << "\n" << outcome.err;
  EXPECT_NE(outcome.out.find(c.outContains), std::string::npos) << c.what << "\n" << outcome.out;
  EXPECT_NE(outcome.err.find(c.errContains), std::string::npos) << c.what << "\n" << outcome.err;
}

// Usage mistakes (no arguments, an unknown command, conflicting flags) are expected to exit with
// 2. Missing files exit with 1 and name the full path given. The version case ties the host's
// output to the build file through projectVersion, so a version bump needs no change here.
INSTANTIATE_TEST_SUITE_P(
    Options, HostOptions,
    ::testing::Values(HostCase{"help", "--help", 0, "run", ""},
                      HostCase{"help of run", "run --help", 0, "--keep-scratch", ""},
                      HostCase{"version", "--version", 0, "keldan " + projectVersion() + "\n", ""},
                      HostCase{"no arguments: the usage", "", 2, "", "Usage: keldan"},
                      HostCase{"unknown command", "analyse wall.dat", 2, "", "keldan: "},
                      HostCase{"results and csv exclude each other", "results a.plt --json --csv", 2, "", "keldan: "},
                      HostCase{"results of a missing plot file", "results /nonexistent/keldan/wall.plt", 1, "",
                               "keldan: plot-data file not found: /nonexistent/keldan/wall.plt"},
                      HostCase{"check of a missing input", "check /nonexistent/keldan/wall.dat", 1, "",
                               "keldan: input file not found: /nonexistent/keldan/wall.dat"},
                      HostCase{"missing input", "run /nonexistent/keldan/wall.dat", 1, "",
                               "keldan: input file not found: /nonexistent/keldan/wall.dat"}),
    NamedByWhat());

// Soil tables of table 12 whose layers the earth-pressure generation cannot
// split. Ground record: H 180 in, WA = WP = 12 in, backfill water at 125 in,
// excavation water at 400 in.
std::string soilTableWithLayers(const std::vector<double>& bottoms) {
  // Builds the input text. The first line is the ground record described above, followed by fixed
  // records and then a line holding the layer count. Each layer adds its bottom line and two
  // identical property lines, so layers differ only in depth. std::to_string writes six decimals,
  // e.g. "100.000000".
  std::string text = "180.0 12.0 12.0 125.0 400.0 1.0 0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0\n";
  text += std::to_string(bottoms.size()) + " 1 0.0\n";
  for (double bottom : bottoms) {
    text += "4 " + std::to_string(bottom) + "\n";
    text += "0.0694 0.0 32.0 0.0 90.0 0.0\n0.0694 0.0 32.0 0.0 90.0 0.0\n";
  }
  return text;
}

// One stop through the library entry. The expected result is KELDAN_RESULT_GENERATOR_STOP plus
// stopCode, so stopCode 2 expects the base plus 2.
struct GeneratorStopCase {
  const char* what;
  std::vector<double> bottoms;  // layer bottoms (in)
  int stopCode;
};

std::ostream& operator<<(std::ostream& out, const GeneratorStopCase& c) { return out << c.what; }

class GeneratorStopThroughTheEntry : public ::testing::TestWithParam<GeneratorStopCase> {};

// A stop ends the run at once: the information echo is the report's last
// section, no closing line follows in any file, and the plot file holds only
// what came before the generation.
TEST_P(GeneratorStopThroughTheEntry, EndsTheRunWithoutAnotherLine) {
  // The unreadable tail appended after the problem is input lying beyond the stop. The run must
  // report no errors, so nothing after the stop may have been read.
  const GeneratorStopCase& c = GetParam();
  const EngineRun run = runEngine(generatedPressureProblem(soilTableWithLayers(c.bottoms)) + kUnreadableTail);
  EXPECT_EQ(run.result, KELDAN_RESULT_GENERATOR_STOP + c.stopCode);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.report.find(kEndOfAnalysis), std::string::npos);
  EXPECT_EQ(run.monitor.find(kEndOfAnalysis), std::string::npos);
  // The soil echo is present but the overburden-stress output is absent: the stop falls after the
  // echo and before the generated pressures.
  EXPECT_NE(run.report.find("*                SOIL INFORMATION                *"), std::string::npos);
  EXPECT_EQ(run.report.find("EFFECTIVE OVERBURDEN STRESS"), std::string::npos);
  // An empty plot string means nothing reached the plot file before the generation step stopped
  // the run.
  EXPECT_EQ(run.plot, "");
}

// Counts from 1, so the first bottom is one thickness down rather than at the surface.
// evenBottoms(21, 10.0) gives 10, 20, …, 210 inches.
std::vector<double> evenBottoms(int count, double thickness) {
  std::vector<double> bottoms;
  for (int i = 1; i <= count; ++i) bottoms.push_back(i * thickness);
  return bottoms;
}

INSTANTIATE_TEST_SUITE_P(
    Stops, GeneratorStopThroughTheEntry,
    ::testing::Values(
        // The profile ends at 150 in, above the excavation level at 180 in.
        GeneratorStopCase{"excavation level below the profile", {100.0, 150.0}, 1},
        // 21 layers of 10 in: the splits at 125 and 180 in need 23 layers.
        GeneratorStopCase{"more than 21 pressure layers", evenBottoms(21, 10.0), 2}),
    NamedByWhat());

// Runs the host from an empty working directory with its own temporary
// directory, so that every file it leaves behind can be seen.
class HostRun : public ::testing::Test {
 protected:
  // Creates three separate subdirectories: work as the empty working directory, tmp as the host's
  // TMPDIR, and jobs for the input. Leftovers can then be looked for in each one independently.
  void SetUp() override {
    base_ = makeDirectory("keldan-host");
    for (const char* sub : {"work", "tmp", "jobs"}) fs::create_directory(base_ / sub);
  }
  // Removes the whole tree, including outputs of tests that failed part way.
  void TearDown() override { fs::remove_all(base_); }

  // Changes into work and sets TMPDIR for this one command only. Relative arguments such as
  // ../jobs/wall.dat therefore resolve from work. Paths built here are single-quoted; the
  // arguments are not, so the shell splits them.
  CommandOutcome host(const std::string& arguments) {
    return runShell("cd '" + (base_ / "work").string() + "' && TMPDIR='" + (base_ / "tmp").string() + "' '" +
                          KELDAN_CLI + "' " + arguments,
                      base_);
  }
  // Always writes jobs/wall.dat, replacing any earlier input. Binary mode keeps bytes such as \x81
  // and the newlines exactly as given. The temporary stream is closed at the end of the statement,
  // before the host is run.
  void writeInput(const std::string& text) { std::ofstream(base_ / "jobs" / "wall.dat", std::ios::binary) << text; }

  fs::path base_;
};

TEST_F(HostRun, WritesOutputsBesideTheInputAndRemovesItsScratch) {
  writeInput(bareProblem("HOST RUN", 0, -1, 0));
  const CommandOutcome outcome = host("run ../jobs/wall.dat");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  // Exactly four entries: the input plus monitor, plot and report files sharing its stem, and
  // nothing else beside it.
  EXPECT_EQ(entriesOf(base_ / "jobs"), (std::vector<std::string>{"wall.dat", "wall.mon", "wall.plt", "wall.rpt"}));
  EXPECT_TRUE(entriesOf(base_ / "work").empty());
  EXPECT_TRUE(entriesOf(base_ / "tmp").empty());
  const std::string report = fileText(base_ / "jobs" / "wall.rpt");
  // The report records the input's directory as an absolute path with a trailing slash, even
  // though the host was given a relative path.
  EXPECT_NE(report.find("     Path to file locations      : " + (base_ / "jobs").string() + "/\n"), std::string::npos);
  EXPECT_NE(report.find("     Name of output file         : wall.rpt\n"), std::string::npos);
  EXPECT_NE(report.find(kEndOfAnalysis), std::string::npos);
  EXPECT_NE(outcome.out.find((base_ / "jobs" / "wall.rpt").string()), std::string::npos) << outcome.out;
}

TEST_F(HostRun, KeepsItsScratchOnRequestAndWritesToTheOutputDirectory) {
  writeInput(bareProblem("HOST RUN", 0, -1, 0));
  // The output directory is not created by the test; it exists afterwards only if the host creates
  // it.
  const CommandOutcome outcome = host("run ../jobs/wall.dat --out-dir ../results --keep-scratch");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(entriesOf(base_ / "results"), (std::vector<std::string>{"wall.mon", "wall.plt", "wall.rpt"}));
  // With --keep-scratch, the temporary directory keeps exactly one subdirectory, the run's
  // scratch, holding the NAMES.dat control file.
  const std::vector<std::string> kept = entriesOf(base_ / "tmp");
  ASSERT_EQ(kept.size(), 1u);
  const std::vector<std::string> control = splitLines(fileText(base_ / "tmp" / kept[0] / "NAMES.dat"));
  ASSERT_EQ(control.size(), 10u);
  EXPECT_EQ(control[4], (base_ / "jobs" / "wall.dat").string());
  EXPECT_EQ(control[5], (base_ / "results" / "wall.rpt").string());
  EXPECT_EQ(control[8].rfind((base_ / "tmp" / kept[0]).string(), 0), 0u);
}

// The same unsplittable layers as the first stop case, run through the host. The host's exit code
// is the engine's result, and the stop code is spelled out on stderr.
TEST_F(HostRun, SaysWhichStopEndedTheRun) {
  writeInput(generatedPressureProblem(soilTableWithLayers({100.0, 150.0})));
  const CommandOutcome outcome = host("run ../jobs/wall.dat");
  EXPECT_EQ(outcome.exitCode, KELDAN_RESULT_GENERATOR_STOP + 1);
  EXPECT_NE(outcome.err.find("keldan: the run was stopped by the engine with stop code 1"), std::string::npos)
      << outcome.err;
  EXPECT_EQ(fileText(base_ / "jobs" / "wall.rpt").find(kEndOfAnalysis), std::string::npos);
  // Scratch is removed even when the engine stops the run.
  EXPECT_TRUE(entriesOf(base_ / "tmp").empty());
}

TEST_F(HostRun, PassesAFatalResultOnWithItsMeaning) {
  writeInput("BAD WALL\n1 0 0 X\n");
  const CommandOutcome outcome = host("run ../jobs/wall.dat");
  EXPECT_EQ(outcome.exitCode, KELDAN_RESULT_FATAL_ERROR);
  EXPECT_NE(outcome.err.find("keldan: " + (base_ / "jobs" / "wall.dat").string() + ":2: "), std::string::npos)
      << outcome.err;
  EXPECT_NE(outcome.err.find("engine result 2"), std::string::npos) << outcome.err;
  EXPECT_TRUE(entriesOf(base_ / "tmp").empty());
}

// One engine result and the stderr line expected for it. std::nullopt means engineStopLine must
// give no line.
struct StopLineCase {
  const char* what;
  int result;
  std::optional<std::string> line;
};

std::ostream& operator<<(std::ostream& out, const StopLineCase& c) { return out << c.what; }

class EngineStopLine : public ::testing::TestWithParam<StopLineCase> {};

// Only results of 10 and above are stops by a generator; the code is what
// the engine added to 10.
TEST_P(EngineStopLine, NamesTheStopCodeOfAGeneratorStopOnly) {
  const StopLineCase& c = GetParam();
  // The optionals are compared directly, so a result that should give no line fails if any text is
  // returned, and the other way round.
  EXPECT_EQ(host::engineStopLine(c.result), c.line) << c.what;
}

// The plain literals 14 and 22 also pin the stop base to 10. For example, 22 minus 10 gives stop
// code 12. The value 9, together with the non-stop results, must give no line.
INSTANTIATE_TEST_SUITE_P(
    Results, EngineStopLine,
    ::testing::Values(
        StopLineCase{"stop without a code", KELDAN_RESULT_GENERATOR_STOP,
                     "keldan: the run was stopped by the engine without a stop code"},
        StopLineCase{"stop code 1", KELDAN_RESULT_GENERATOR_STOP + 1,
                     "keldan: the run was stopped by the engine with stop code 1"},
        StopLineCase{"stop code 4", 14, "keldan: the run was stopped by the engine with stop code 4"},
        StopLineCase{"stop code 12", 22, "keldan: the run was stopped by the engine with stop code 12"},
        StopLineCase{"completed", KELDAN_RESULT_COMPLETED, std::nullopt},
        StopLineCase{"fatal error", KELDAN_RESULT_FATAL_ERROR, std::nullopt},
        StopLineCase{"no control file", KELDAN_RESULT_NO_CONTROL_FILE, std::nullopt},
        StopLineCase{"just below a stop", 9, std::nullopt}),
    NamedByWhat());


// Collects the .dat files directly under the source tree's examples directory, sorted so the tests
// visit them in a fixed order.
std::vector<fs::path> bundledExamples() {
  std::vector<fs::path> examples;
  for (const auto& entry : fs::directory_iterator(fs::path(KELDAN_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() == ".dat") examples.push_back(entry.path());
  }
  std::sort(examples.begin(), examples.end());
  return examples;
}

// Each example in turn is copied to wall.dat and checked. A check must succeed, print a summary
// starting with "Problem 1: " that says it "would run", and leave neither outputs beside the input
// nor scratch behind.
TEST_F(HostRun, ChecksEveryBundledExampleWithoutWritingBesideIt) {
  const std::vector<fs::path> examples = bundledExamples();
  ASSERT_FALSE(examples.empty());
  for (const fs::path& example : examples) {
    writeInput(fileText(example));
    const CommandOutcome outcome = host("check ../jobs/wall.dat");
    EXPECT_EQ(outcome.exitCode, 0) << example << "\n" << outcome.err;
    EXPECT_EQ(outcome.out.rfind("Problem 1: ", 0), 0u) << example << "\n" << outcome.out;
    EXPECT_NE(outcome.out.find("would run"), std::string::npos) << example;
    EXPECT_EQ(entriesOf(base_ / "jobs"), std::vector<std::string>{"wall.dat"}) << example;
    EXPECT_TRUE(entriesOf(base_ / "tmp").empty()) << example;
  }
}

// The summary says what the engine will generate, from the echo of each
// problem's generation switches.
TEST_F(HostRun, CheckSummarySaysWhatIsGenerated) {
  // Each case pairs an example with the layer-count text and the generation text its summary must
  // contain.
  const struct {
    const char* example;
    const char* layers;  // two sands split at the water table in the SI example
    const char* generation;
  } cases[] = {
      {"cantilever_sheet_pile.dat", "soil layers 0", "earth pressure: input; p-y curves: input, user curves 4"},
      {"generated_pressure_si.dat", "pressure layers 3",
       "earth pressure: generated; p-y curves: input, user curves 4"},
      {"cantilever_sand_si.dat", "soil layers 1", "earth pressure: generated; p-y curves: generated, user curves 0"},
  };
  for (const auto& c : cases) {
    writeInput(fileText(fs::path(KELDAN_SOURCE_DIR) / "examples" / c.example));
    const CommandOutcome outcome = host("check ../jobs/wall.dat");
    EXPECT_NE(outcome.out.find(c.layers), std::string::npos) << c.example << "\n" << outcome.out;
    EXPECT_NE(outcome.out.find(c.generation), std::string::npos) << c.example << "\n" << outcome.out;
  }
}

// The example has one load record (a shear at the top), one restraint (a
// spring at the tip) and one tie-back, besides its two wall sections.
TEST_F(HostRun, CheckSummaryCountsLoadRowsAndSupports) {
  // Both the load record and the restraint are counted together as "load records and restraints
  // 2".
  writeInput(fileText(fs::path(KELDAN_SOURCE_DIR) / "examples" / "tied_back_sheet_pile_english.dat"));
  const CommandOutcome outcome = host("check ../jobs/wall.dat");
  EXPECT_NE(outcome.out.find("load records and restraints 2, tie-backs 1,"), std::string::npos) << outcome.out;
}

// One input the check must refuse, and the message expected right after "/jobs/wall.dat:".
struct BrokenInputCase {
  const char* what;
  std::string input;
  std::string errContains;  // after the input's path
};

std::ostream& operator<<(std::ostream& out, const BrokenInputCase& c) { return out << c.what; }

// Takes the scratch directories and host() from HostRun and adds a parameter, so each broken input
// runs in its own fresh tree.
class HostCheckRefuses : public HostRun, public ::testing::WithParamInterface<BrokenInputCase> {};

// The first fault is named by file and line, with any unprintable byte of the
// input escaped rather than written raw to the terminal.
TEST_P(HostCheckRefuses, NamesTheFirstFault) {
  const BrokenInputCase& c = GetParam();
  writeInput(c.input);
  const CommandOutcome outcome = host("check ../jobs/wall.dat");
  EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
  EXPECT_NE(outcome.err.find("/jobs/wall.dat:" + c.errContains), std::string::npos) << outcome.err;
  // The raw byte must not appear anywhere on stderr. The expected message instead holds the four
  // characters \x81 inside quotes.
  EXPECT_EQ(outcome.err.find('\x81'), std::string::npos) << outcome.err;
  // A refused check leaves nothing beside the input.
  EXPECT_EQ(entriesOf(base_ / "jobs"), std::vector<std::string>{"wall.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostCheckRefuses,
    ::testing::Values(BrokenInputCase{"input ends after the title", "A WALL\n", "2: expected "},
                      BrokenInputCase{"unprintable byte in a count", "A WALL\n1 \x81 0\n",
                                      "2: expected an integer (SpecPointCount), found \"\\x81\""}),
    NamedByWhat());

// A result row of the report's station table: STA, X (ft), DEFL., SLOPE,
// MOMENT, SHEAR, SOIL_REACT, NET_FORCE/STA, EI.
std::vector<std::vector<double>> reportStationRows(const std::string& report) {
  // Finds the first line that starts with the dashed rule under the station table's headings.
  // Every following line up to the first empty one is read as a row of numbers. It returns no rows
  // if there is no such rule.
  const std::vector<std::string> lines = splitLines(report);
  auto row = std::find_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("   ------    ----", 0) == 0; });
  std::vector<std::vector<double>> rows;
  if (row == lines.end()) return rows;
  for (++row; row != lines.end() && !row->empty(); ++row) {
    std::istringstream fields(*row);
    std::vector<double> values;
    // Extraction stops at the first field that is not a number, so a row with text in it yields
    // fewer than nine values and fails the size check below.
    for (double v = 0.0; fields >> v;) values.push_back(v);
    rows.push_back(values);
  }
  return rows;
}

// The JSON of a run, read back, holds the numbers of the report's results
// table: x is in inches where the report shows feet.
TEST_F(HostRun, ResultsAsJsonAgreeWithTheReport) {
  writeInput(fileText(fs::path(KELDAN_SOURCE_DIR) / "examples" / "tied_back_sheet_pile_english.dat"));
  // --quiet is only used to produce the plot file; this run's output is not examined.
  ASSERT_EQ(host("run ../jobs/wall.dat --quiet").exitCode, 0);
  const CommandOutcome outcome = host("results ../jobs/wall.plt --json");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const nlohmann::json results = nlohmann::json::parse(outcome.out);
  ASSERT_EQ(results["problems"].size(), 1u);
  const nlohmann::json& problem = results["problems"][0];
  EXPECT_EQ(problem["unit_system"], "English");
  // get<std::string> is used because rfind needs a string. The check is that the outcome text
  // starts with "closed after ".
  EXPECT_EQ(problem["outcome"].get<std::string>().rfind("closed after ", 0), 0u) << problem["outcome"];
  const std::vector<std::vector<double>> rows = reportStationRows(fileText(base_ / "jobs" / "wall.rpt"));
  ASSERT_EQ(problem["stations"].size(), rows.size());
  for (std::size_t s = 0; s < rows.size(); ++s) {
    ASSERT_EQ(rows[s].size(), 9u) << s;
    const nlohmann::json& station = problem["stations"][s];
    // The report shows X in feet and the JSON in inches, so 2.5 ft in the report must appear as
    // 30.0.
    EXPECT_NEAR(station["x"].get<double>(), rows[s][1] * 12.0, 1e-3) << s;
    // The tolerance is relative, plus a tiny absolute term so that a zero shown in the report
    // still allows rounding in the JSON.
    EXPECT_NEAR(station["deflection"].get<double>(), rows[s][2], 1e-3 * std::abs(rows[s][2]) + 1e-9) << s;
    EXPECT_NEAR(station["moment"].get<double>(), rows[s][4], 1e-3 * std::abs(rows[s][4]) + 1e-6) << s;
    EXPECT_NEAR(station["shear"].get<double>(), rows[s][5], 1e-3 * std::abs(rows[s][5]) + 1e-6) << s;
  }
  ASSERT_EQ(problem["tie_backs"].size(), 1u);
  const std::string report = fileText(base_ / "jobs" / "wall.rpt");
  const std::size_t table = report.find("FORCE/TIE BACK");
  ASSERT_NE(table, std::string::npos);
  // The row after the units and the dashes: N, STA, X, HOR.FORCE/STA., FORCE/STA., FORCE/TIE BACK.
  std::istringstream after(report.substr(table));
  std::string line;
  // Four reads from the heading: the rest of the heading line, the units, the dashes, and then the
  // first data row, which is left in `line`.
  for (int skip = 0; skip < 4; ++skip) std::getline(after, line);
  double n = 0, station = 0, x = 0, horizontal = 0, perStation = 0, perTieBack = 0;
  ASSERT_TRUE(std::istringstream(line) >> n >> station >> x >> horizontal >> perStation >> perTieBack) << line;
  // The station is read from the report as a double and truncated to compare with the JSON's
  // integer.
  EXPECT_EQ(problem["tie_backs"][0]["station"].get<int>(), static_cast<int>(station));
  EXPECT_NEAR(problem["tie_backs"][0]["force_per_tie_back"].get<double>(), perTieBack, 1e-3 * std::abs(perTieBack));
  // The tie-back's depth stands as input, in feet like the report's X.
  EXPECT_NEAR(problem["tie_backs"][0]["depth"].get<double>(), x, 1e-3 * std::abs(x));
  EXPECT_EQ(problem["units"]["tie_back_length"], "ft");

  const CommandOutcome csv = host("results ../jobs/wall.plt --csv");
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  const std::vector<std::string> csvLines = splitLines(csv.out);
  // Each CSV block starts with a "#" line naming the table and unit system. The next line holds
  // the column headings, which are checked as prefixes.
  const auto header = std::find(csvLines.begin(), csvLines.end(), "# stations, English units");
  ASSERT_NE(header, csvLines.end()) << csv.out;
  EXPECT_EQ(header[1].rfind("problem,x (in),deflection (in),moment (lb-in),", 0), 0u) << header[1];
  const auto tieBackHeader = std::find(csvLines.begin(), csvLines.end(), "# tie_backs, English units");
  ASSERT_NE(tieBackHeader, csvLines.end()) << csv.out;
  EXPECT_EQ(tieBackHeader[1].rfind("problem,number,station,depth (ft),spacing (ft),area (in2),", 0), 0u)
      << tieBackHeader[1];
  // Lines starting with "1," after the stations heading include the tie-back rows as well, hence
  // at least, not exactly, the number of report rows.
  EXPECT_EQ(std::count_if(header + 2, csvLines.end(), [](const std::string& l) { return l.rfind("1,", 0) == 0; }) >=
                static_cast<long>(rows.size()),
            true);
}

// The rows of a batch table without its last column, the wall time, which is
// the only part that may differ between two batches of the same inputs.
std::vector<std::string> rowsWithoutWallTime(const std::string& table) {
  // The column where "wall time" starts in the first row is used to cut every row at that column.
  // The closing count line, which contains " runs, ", is kept whole. If the header has no "wall
  // time", find gives npos and rows stay whole.
  std::vector<std::string> rows = splitLines(table);
  if (rows.empty()) return rows;
  const std::size_t wallTime = rows.front().find("wall time");
  for (std::string& row : rows) {
    if (row.find(" runs, ") == std::string::npos) row = row.substr(0, wallTime);
  }
  return rows;
}

std::string rowOf(const std::vector<std::string>& rows, const std::string& file) {
  for (const std::string& row : rows) {
    // The trailing space keeps "a.dat" from matching a row for "a.dat2".
    if (row.rfind(file + " ", 0) == 0) return row;
  }
  // A placeholder that never equals a real row, so a missing input shows up readably in the
  // failing comparison.
  return "(no row for " + file + ")";
}

TEST_F(HostRun, BatchRunsEveryInputDespiteABrokenOneAndNamesTheFailure) {
  const std::vector<fs::path> examples = bundledExamples();
  ASSERT_FALSE(examples.empty());
  // Every example is copied under its own name, and a broken input is added. Outputs therefore go
  // to per-stem files in the output directories.
  for (const fs::path& example : examples) fs::copy_file(example, base_ / "jobs" / example.filename());
  std::ofstream(base_ / "jobs" / "broken.dat", std::ios::binary) << "BAD WALL\n1 0 0 X\n";

  // The same inputs are run with one worker and with four, into separate directories, so results
  // and tables can be compared.
  const CommandOutcome one = host("batch ../jobs --out-dir ../out1 -j 1");
  const CommandOutcome four = host("batch ../jobs --out-dir ../out4 -j 4");
  for (const CommandOutcome* outcome : {&one, &four}) {
    // One failed input makes the batch exit with 1, yet every other input still runs.
    EXPECT_EQ(outcome->exitCode, 1) << outcome->err;
    // Not on a terminal: one progress line per finished run.
    const std::vector<std::string> progress = splitLines(outcome->err);
    EXPECT_EQ(progress.size(), examples.size() + 1) << outcome->err;
  }
  const std::vector<std::string> rows = rowsWithoutWallTime(one.out);
  // With the wall time removed, the tables of one and four workers must match row for row, so
  // neither row order nor contents may depend on the worker count.
  EXPECT_EQ(rows, rowsWithoutWallTime(four.out)) << one.out << "\n" << four.out;
  ASSERT_EQ(rows.size(), examples.size() + 3) << one.out;  // header, broken.dat, the examples, the count
  EXPECT_EQ(rows.back(), std::to_string(examples.size() + 1) + " runs, 1 failed");

  const std::string broken = rowOf(rows, "../jobs/broken.dat");
  EXPECT_NE(broken.find("failed (exit 2): keldan: " + (base_ / "jobs" / "broken.dat").string() + ":2: "),
            std::string::npos)
      << broken;
  for (const fs::path& example : examples) {
    const std::string stem = example.stem().string();
    std::istringstream row(rowOf(rows, "../jobs/" + example.filename().string()));
    std::string file, problems, outcome;
    // The first three whitespace-separated fields of a row are the file, the problem count and the
    // outcome word.
    row >> file >> problems >> outcome;
    EXPECT_EQ(problems + " " + outcome, "1 completed") << one.out;
    for (const char* out : {"out1", "out4"}) {
      // Each example's report, in both output directories, must reach the end-of-analysis line.
      EXPECT_NE(fileText(base_ / out / (stem + ".rpt")).find(kEndOfAnalysis), std::string::npos) << out << stem;
    }
  }
  EXPECT_TRUE(entriesOf(base_ / "tmp").empty());
}

// The batch table's extremes agree with the summary of the same input run alone.
TEST_F(HostRun, BatchShowsTheLargestDeflectionAndMomentOfTheRunSummary) {
  writeInput(fileText(fs::path(KELDAN_SOURCE_DIR) / "examples" / "tied_back_sheet_pile_english.dat"));
  // The single-run summary on stdout gives the extremes. They are then compared as printed text
  // with the batch row for the same input.
  const CommandOutcome alone = host("run ../jobs/wall.dat --out-dir ../alone");
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  const CommandOutcome batch = host("batch ../jobs/wall.dat --out-dir ../batch");
  ASSERT_EQ(batch.exitCode, 0) << batch.err;
  const std::string row = rowOf(splitLines(batch.out), "../jobs/wall.dat");
  for (const std::string label : {"largest deflection:     ", "largest bending moment: "}) {
    const std::size_t at = alone.out.find(label);
    ASSERT_NE(at, std::string::npos) << alone.out;
    // The value is the text between the label and " at depth". Its length is the position of " at
    // depth" minus the label's end.
    const std::string value = alone.out.substr(at + label.size(), alone.out.find(" at depth", at) - at - label.size());
    // Two spaces on each side make the value match a whole column, not part of a longer number.
    EXPECT_NE(row.find("  " + value + "  "), std::string::npos) << value << "\n" << row;
  }
}

// A batch command the host must refuse, with its exit code and a stderr fragment.
struct BatchRefusal {
  const char* what;
  std::string arguments;
  int exitCode;
  std::string errContains;
};

std::ostream& operator<<(std::ostream& out, const BatchRefusal& c) { return out << c.what; }

class HostBatchRefuses : public ::testing::TestWithParam<BatchRefusal> {};

// Uses its own scratch tree instead of HostRun: an empty directory, plus a and b each holding a
// wall.dat. The host runs with the tree as its working directory.
TEST_P(HostBatchRefuses, BeforeStartingAnyRun) {
  const BatchRefusal& c = GetParam();
  const fs::path scratch = makeDirectory("keldan-batch");
  fs::create_directory(scratch / "empty");
  fs::create_directory(scratch / "a");
  fs::create_directory(scratch / "b");
  std::ofstream(scratch / "a" / "wall.dat") << "X\n";
  std::ofstream(scratch / "b" / "wall.dat") << "X\n";
  const CommandOutcome outcome =
      runShell("cd '" + scratch.string() + "' && '" + std::string(KELDAN_CLI) + "' " + c.arguments, scratch);
  // The top-level entries are taken before removal. They must still be exactly a, b and empty, so
  // a refusal may create no output directory or files.
  const std::vector<std::string> left = entriesOf(scratch);
  fs::remove_all(scratch);
  EXPECT_EQ(outcome.exitCode, c.exitCode) << c.what << "\n" << outcome.err;
  EXPECT_NE(outcome.err.find(c.errContains), std::string::npos) << c.what << "\n" << outcome.err;
  // Stdout must be empty: a refusal prints no table rows.
  EXPECT_EQ(outcome.out, "") << c.what;
  EXPECT_EQ(left, (std::vector<std::string>{"a", "b", "empty"})) << c.what;
}

// Exit 2 covers missing or invalid arguments. Exit 1 covers inputs that are found but unusable: an
// empty directory, and two inputs, or one path named twice, mapping to the same output files.
INSTANTIATE_TEST_SUITE_P(
    Batch, HostBatchRefuses,
    ::testing::Values(
        BatchRefusal{"no inputs", "batch", 2, "keldan: "},
        BatchRefusal{"zero workers", "batch a -j 0", 2, "keldan: "},
        BatchRefusal{"directory without inputs", "batch empty", 1, "keldan: no input files (.dat) in empty"},
        BatchRefusal{"two inputs writing the same outputs", "batch a b --out-dir out", 1,
                     "keldan: a/wall.dat and b/wall.dat would both write "},
        BatchRefusal{"one input named twice", "batch a/wall.dat a/./wall.dat", 1, " would both write "}),
    NamedByWhat());

TEST_F(HostRun, RunAsJsonPrintsOnlyTheJson) {
  writeInput(fileText(fs::path(KELDAN_SOURCE_DIR) / "examples" / "cantilever_sand_si.dat"));
  // Parsing the whole of stdout must succeed, so the JSON cannot be mixed with a summary or
  // progress text on that stream.
  const CommandOutcome outcome = host("run ../jobs/wall.dat --json");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const nlohmann::json results = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(results["problems"][0]["unit_system"], "SI");
  EXPECT_TRUE(results["problems"][0]["has_results"].get<bool>());
}

}  // namespace
}  // namespace keldan::testing
