// The user guide's command lines, run as a reader would type them.
//
// Every line of a ```sh block in docs/guide/*.md that starts with `keldan `
// (or `$ keldan `) is a command the guide promises to work. Each guide file
// runs its lines in order, in a scratch directory that holds a copy of the
// bundled examples under examples/, with the built host first on PATH as
// `keldan`. A line states its expected exit status as a trailing comment
// `# exit N`; without one it must exit 0.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/command_runs.h"

namespace keldan::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kGuide = fs::path(KELDAN_SOURCE_DIR) / "docs" / "guide";

struct Shown {
  int line = 0;             // line of the guide file, for messages
  std::string command;      // as the reader types it, prompt removed
  int expectedExit = 0;     // from a trailing `# exit N`, else 0
};

// The status a shown line promises: `# exit N` at its end, else success.
int expectedExitOf(const std::string& command) {
  const std::size_t hash = command.rfind('#');
  if (hash == std::string::npos) return 0;
  std::istringstream comment(command.substr(hash + 1));
  std::string word, rest;
  int status = 0;
  if (!(comment >> word) || word != "exit" || !(comment >> status) || (comment >> rest)) return 0;
  return status;
}

// Lines of ```sh blocks that start with `tool ` (after an optional `$ `
// prompt). Blocks of any other language are shown, never run.
std::vector<Shown> shownLines(const std::string& text, const std::string& tool) {
  std::vector<Shown> lines;
  std::istringstream in(text);
  bool inBlock = false;
  bool runnable = false;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent != std::string::npos && line.compare(indent, 3, "```") == 0) {
      runnable = !inBlock && line.substr(indent + 3) == "sh";
      inBlock = !inBlock;
      continue;
    }
    if (!inBlock || !runnable || indent == std::string::npos) continue;
    std::string command = line.substr(indent);
    if (command.rfind("$ ", 0) == 0) command.erase(0, 2);
    if (command.rfind(tool + " ", 0) == 0) lines.push_back({number, command, expectedExitOf(command)});
  }
  return lines;
}

std::vector<std::string> guideFiles() {
  std::vector<std::string> names;
  if (!fs::is_directory(kGuide)) return names;
  for (const auto& entry : fs::directory_iterator(kGuide)) {
    if (entry.path().extension() == ".md") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

fs::path makeDirectory(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// A reader's working directory: the bundled examples under examples/, and
// beside it (in tools/) the built host as `keldan` for PATH and the files of
// the command being run. The temporary directory of the runs lies inside it
// too, so that a scratch directory kept by `--keep-scratch` goes with it.
struct Workplace {
  fs::path root = makeDirectory("keldan-guide");
  fs::path work = root / "work";
  fs::path tools = root / "tools";
  fs::path temporary = root / "tmp";

  Workplace() {
    fs::create_directories(work / "examples");
    fs::create_directories(tools);
    fs::create_directories(temporary);
    for (const auto& entry : fs::directory_iterator(fs::path(KELDAN_SOURCE_DIR) / "examples")) {
      fs::copy_file(entry.path(), work / "examples" / entry.path().filename());
    }
    fs::create_symlink(KELDAN_CLI, tools / "keldan");
  }
  ~Workplace() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  Workplace(const Workplace&) = delete;
  Workplace& operator=(const Workplace&) = delete;

  // Runs one command line through the shell in the working directory.
  CommandOutcome run(const std::string& command) const {
    std::ofstream(tools / "command.sh") << command << "\n";
    const std::string line = "cd '" + work.string() + "' && TMPDIR='" + temporary.string() + "' PATH='" +
                             tools.string() + "':\"$PATH\" sh '" +
                             (tools / "command.sh").string() + "' </dev/null >'" + (tools / "out").string() +
                             "' 2>'" + (tools / "err").string() + "'";
    const int status = std::system(line.c_str());
    CommandOutcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = fileText(tools / "out");
    outcome.err = fileText(tools / "err");
    return outcome;
  }
};

TEST(GuideLines, ExitStatusComesFromTheTrailingComment) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"keldan run examples/wall.dat", 0},
      {"keldan run missing.dat   # exit 1", 1},
      {"keldan batch examples/ -j 0  #exit 2", 2},
      {"keldan check examples/wall.dat  # exit code shown below", 0},
  };
  for (const auto& [command, status] : cases) EXPECT_EQ(expectedExitOf(command), status) << command;
}

TEST(GuideLines, OnlyShellBlocksAreRun) {
  const std::string text =
      "keldan run prose.dat\n"
      "```sh\n$ keldan run a.dat\nkeldan check a.dat  # exit 1\nls out/\n```\n"
      "```console\nkeldan run shown-only.dat\n```\n"
      "  ```sh\n  keldan results a.plt\n  ```\n";
  const std::vector<Shown> lines = shownLines(text, "keldan");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].command, "keldan run a.dat");
  EXPECT_EQ(lines[1].expectedExit, 1);
  EXPECT_EQ(lines[2].command, "keldan results a.plt");
  EXPECT_EQ(lines[2].line, 11);
}

// The guide shows every command of the host at least once, so that a
// command whose example goes stale fails here rather than for a reader.
TEST(GuideLines, ShowEveryCommand) {
  std::set<std::string> shown;
  for (const std::string& name : guideFiles()) {
    for (const Shown& line : shownLines(fileText(kGuide / name), "keldan")) {
      std::istringstream words(line.command);
      std::string tool, command;
      words >> tool >> command;
      shown.insert(command);
    }
  }
  for (const char* command : {"run", "check", "results", "batch", "plot", "--help", "--version"}) {
    EXPECT_EQ(shown.count(command), 1u) << "no command line of the guide uses `keldan " << command << "`";
  }
}

class GuideFile : public ::testing::TestWithParam<std::string> {};

TEST_P(GuideFile, EveryCommandLineEndsAsTheGuideSays) {
  const Workplace place;
  for (const Shown& line : shownLines(fileText(kGuide / GetParam()), "keldan")) {
    const CommandOutcome outcome = place.run(line.command);
    EXPECT_EQ(outcome.exitCode, line.expectedExit)
        << GetParam() << ":" << line.line << ": " << line.command << "\n" << outcome.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideFile, ::testing::ValuesIn(guideFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return caseName(info.param); });

TEST(HostHelp, PointsToTheGuide) {
  const Workplace place;
  const CommandOutcome help = place.run("keldan --help");
  EXPECT_EQ(help.exitCode, 0) << help.err;
  EXPECT_NE(help.out.find("docs/guide/index.md"), std::string::npos) << help.out;
}

// The one-machine GNU parallel line of the scaling page: one output
// directory per input, each with its report, plot-data and monitoring file.
TEST(GuideScaling, ParallelLineAnalysesEveryInput) {
  const Workplace place;
  if (place.run("command -v parallel").exitCode != 0) GTEST_SKIP() << "GNU parallel is not installed";
  const std::vector<Shown> lines = shownLines(fileText(kGuide / "scaling.md"), "parallel");
  ASSERT_EQ(lines.size(), 1u) << "scaling.md shows one GNU parallel line to run on this machine";
  const CommandOutcome outcome = place.run(lines[0].command);
  ASSERT_EQ(outcome.exitCode, 0) << lines[0].command << "\n" << outcome.err;
  int inputs = 0;
  for (const auto& entry : fs::directory_iterator(place.work / "examples")) {
    const std::string stem = entry.path().stem().string();
    ++inputs;
    for (const char* extension : {".rpt", ".plt", ".mon"}) {
      const fs::path output = place.work / "out" / stem / (stem + extension);
      EXPECT_TRUE(fs::is_regular_file(output)) << output;
      EXPECT_GT(fs::exists(output) ? fs::file_size(output) : 0, 0u) << output;
    }
    EXPECT_NE(fileText(place.work / "out" / stem / (stem + ".rpt")).find("END OF ANALYSIS"), std::string::npos)
        << stem;
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace keldan::testing
