// How the batch runner reads the end of each child: exit status, signal and
// first message, with stand-in programs instead of the host.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "batch_command.h"
#include "batch_table.h"
#include "support/case_names.h"

namespace keldan::testing {
namespace {

namespace fs = std::filesystem;

struct ChildCase {
  const char* what;
  std::string script;  // body of the stand-in program
  int exitCode;
  int signal;
  std::string outcome;  // what the outcome column starts with
};

std::ostream& operator<<(std::ostream& out, const ChildCase& c) { return out << c.what; }

class BatchChildEnd : public ::testing::TestWithParam<ChildCase> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "keldan-batch-runs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
  }
  void TearDown() override { fs::remove_all(base_); }

  fs::path standIn(const std::string& body) {
    const fs::path program = base_ / "stand-in.sh";
    std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(program, fs::perms::owner_all);
    return program;
  }

  fs::path base_;
};

// Every input gets the same end; two workers run three inputs so that a
// worker is reused after each kind of end.
TEST_P(BatchChildEnd, IsRecordedForEveryInputInOrder) {
  const ChildCase& c = GetParam();
  const std::vector<fs::path> inputs{base_ / "a.dat", base_ / "b.dat", base_ / "c.dat"};
  std::ostringstream progress;
  const std::vector<host::BatchRun> runs = host::runBatch(standIn(c.script), inputs, "", 2, progress, false);
  ASSERT_EQ(runs.size(), inputs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].Input, inputs[i]) << c.what;
    EXPECT_EQ(runs[i].ExitCode, c.exitCode) << c.what;
    EXPECT_EQ(runs[i].Signal, c.signal) << c.what;
    EXPECT_EQ(host::batchOutcome(runs[i]).rfind(c.outcome, 0), 0u) << c.what << ": " << host::batchOutcome(runs[i]);
  }
  const std::string lines = progress.str();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3) << lines;
  // The children's message files are gone with the batch.
  EXPECT_EQ(std::distance(fs::directory_iterator(base_), fs::directory_iterator()), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BatchChildEnd,
    ::testing::Values(
        ChildCase{"completed", "exit 0", 0, 0, "completed"},
        ChildCase{"failed with a message", "echo \"keldan: $3 is bad\" >&2; echo more >&2; exit 2", 2, 0,
                  "failed (exit 2): keldan: "},
        ChildCase{"failed silently", "exit 13", 13, 0, "failed (exit 13)"},
        ChildCase{"crashed", "kill -SEGV $$", -1, SIGSEGV, "crashed (signal " + std::to_string(SIGSEGV)},
        ChildCase{"aborted", "kill -ABRT $$", -1, SIGABRT, "crashed (signal " + std::to_string(SIGABRT)}),
    NamedByWhat());

// The first message names the input the child was given, not another one.
TEST(BatchChildArguments, ReachTheChildAsTheHostsRunCommand) {
  std::string pattern = (fs::temp_directory_path() / "keldan-batch-args-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path base = pattern;
  const fs::path program = base / "echo-arguments.sh";
  std::ofstream(program) << "#!/bin/sh\necho \"$*\" >&2\nexit 1\n";
  fs::permissions(program, fs::perms::owner_all);
  std::ostringstream progress;
  const std::vector<host::BatchRun> runs =
      host::runBatch(program, {base / "x.dat", base / "y.dat"}, "results", 1, progress, false);
  fs::remove_all(base);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].FirstMessage, "run " + (base / "x.dat").string() + " --out-dir results --quiet");
  EXPECT_EQ(runs[1].FirstMessage, "run " + (base / "y.dat").string() + " --out-dir results --quiet");
}

}  // namespace
}  // namespace keldan::testing
