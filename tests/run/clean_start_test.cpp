// Several runs in one process: each must give what it gives alone, and the
// same input run again gives the same bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_run.h"

namespace keldan::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFixedEpoch = "1700000000";

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<fs::path> inputsIn(std::initializer_list<const char*> directories) {
  std::vector<fs::path> inputs;
  for (const char* directory : directories) {
    for (const auto& entry : fs::directory_iterator(fs::path(KELDAN_SOURCE_DIR) / directory)) {
      if (entry.path().extension() == ".dat") inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

// The bundled examples and the inputs of the reference runs.
std::vector<fs::path> runInputs() { return inputsIn({"examples", "tests/run/golden"}); }

// Runs that leave tables the others do not fill (tests/run/earlier_runs:
// a listed surcharge that a later given diagram must not receive) go first
// as well.
std::vector<fs::path> earlierInputs() { return inputsIn({"examples", "tests/run/golden", "tests/run/earlier_runs"}); }

EngineRun runAt(const fs::path& input) {
  EngineSetup setup;
  setup.input = readText(input);
  setup.sourceDateEpoch = kFixedEpoch;
  return runEngine(setup);
}

// The run of `input` in a child process that has run nothing else: the
// outputs travel back through files in `scratch`.
EngineRun runAloneInChild(const fs::path& input, const fs::path& scratch) {
  const pid_t child = fork();
  if (child == 0) {
    const EngineRun run = runAt(input);
    writeText(scratch / "result", std::to_string(run.result));
    writeText(scratch / "report", run.report);
    writeText(scratch / "plot", run.plot);
    writeText(scratch / "monitor", run.monitor);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EngineRun run;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  run.result = std::stoi(readText(scratch / "result"));
  run.report = readText(scratch / "report");
  run.plot = readText(scratch / "plot");
  run.monitor = readText(scratch / "monitor");
  return run;
}

class LaterRun : public ::testing::TestWithParam<fs::path> {};

// Every other input, run first in this process, must leave nothing that
// changes a byte of the later run's outputs.
TEST_P(LaterRun, GivesWhatItGivesAlone) {
  const fs::path later = GetParam();
  const fs::path scratch = fs::temp_directory_path() / ("keldan-clean-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  const EngineRun alone = runAloneInChild(later, scratch);
  fs::remove_all(scratch);
  ASSERT_EQ(alone.result, KELDAN_RESULT_COMPLETED) << "the run alone did not complete";
  for (const fs::path& earlier : earlierInputs()) {
    SCOPED_TRACE("after " + earlier.filename().string());
    runAt(earlier);
    const EngineRun run = runAt(later);
    EXPECT_EQ(run.result, alone.result);
    EXPECT_TRUE(run.report == alone.report) << "report differs";
    EXPECT_TRUE(run.plot == alone.plot) << "plot data differ";
    EXPECT_TRUE(run.monitor == alone.monitor) << "monitoring file differs";
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, LaterRun, ::testing::ValuesIn(runInputs()),
                         [](const ::testing::TestParamInfo<fs::path>& info) { return info.param.stem().string(); });

class RepeatedRun : public ::testing::TestWithParam<fs::path> {};

// With the clock fixed, nothing else (addresses, leftovers of the first run,
// values read before they are written) may reach a byte of the outputs: the
// same input run twice in a row gives the same files and messages.
TEST_P(RepeatedRun, GivesTheSameBytes) {
  const EngineRun first = runAt(GetParam());
  const EngineRun second = runAt(GetParam());
  ASSERT_EQ(first.result, KELDAN_RESULT_COMPLETED);
  ASSERT_FALSE(first.report.empty());
  EXPECT_EQ(second.result, first.result);
  EXPECT_TRUE(second.report == first.report) << "report differs";
  EXPECT_TRUE(second.plot == first.plot) << "plot data differ";
  EXPECT_TRUE(second.monitor == first.monitor) << "monitoring file differs";
  EXPECT_EQ(second.errors, first.errors);
  EXPECT_EQ(second.console, first.console);
}

INSTANTIATE_TEST_SUITE_P(Inputs, RepeatedRun, ::testing::ValuesIn(runInputs()),
                         [](const ::testing::TestParamInfo<fs::path>& info) { return info.param.stem().string(); });

}  // namespace
}  // namespace keldan::testing
