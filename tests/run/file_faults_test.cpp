// Faults of the run's files through the entry: each ends with its own result
// and at most one line on standard error, never a crash, and the files that
// were written keep what they hold.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "run_test_inputs.h"
#include "support/case_names.h"
#include "support/engine_run.h"

namespace keldan::testing {
namespace {

const std::string kControlFileMessage =
    " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n BEFORE COMPUTATION.  TRY IT AGAIN!\n";

std::string goldenInput(const std::string& name) {
  std::ifstream in(std::filesystem::path(KELDAN_SOURCE_DIR) / "tests" / "run" / "golden" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// NAMES.dat with every record given; records 5 to 10 in order.
std::string namesFile(const std::string& input, const std::string& report, const std::string& plot,
                      const std::string& monitor, const std::string& py, const std::string& pressure) {
  return "TEST 1.0\n\n\n0\n" + input + "\n" + report + "\n" + plot + "\n" + monitor + "\n" + py + "\n" +
         pressure + "\n";
}

std::string namesWith(int record, const std::string& value) {
  std::string fields[] = {"input.dat", "report.rpt", "plot.plt", "monitor.mon", "py.tmp", "pressure.tmp"};
  fields[record - 5] = value;
  return namesFile(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

// What a run left that the cases judge; sent from a forked child as text.
struct Outcome {
  int result = -1;
  std::string errors;
  std::string console;
  std::size_t reportSize = 0;
  std::string monitor;
};

std::string serialise(const Outcome& o) {
  std::ostringstream out;
  out << o.result << ' ' << o.reportSize << ' ' << o.errors.size() << ' ' << o.console.size() << ' '
      << o.monitor.size() << '\n'
      << o.errors << o.console << o.monitor;
  return out.str();
}

Outcome deserialise(const std::string& text) {
  std::istringstream in(text);
  Outcome o;
  std::size_t errors = 0, console = 0, monitor = 0;
  in >> o.result >> o.reportSize >> errors >> console >> monitor;
  in.get();
  auto take = [&in](std::size_t n) {
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    return s;
  };
  o.errors = take(errors);
  o.console = take(console);
  o.monitor = take(monitor);
  return o;
}

Outcome outcomeOf(const EngineRun& run) {
  return Outcome{run.result, run.errors, run.console, run.report.size(), run.monitor};
}

// Runs the engine in a child process whose files may not grow beyond
// `sizeLimit` bytes; SIGXFSZ is ignored, so that a write past the limit fails
// with EFBIG instead of killing the process.
Outcome runWithFileSizeLimit(const EngineSetup& setup, rlim_t sizeLimit) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{sizeLimit, sizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string text = serialise(outcomeOf(runEngine(setup)));
    std::size_t sent = 0;
    while (sent < text.size()) {
      const ssize_t n = write(channel[1], text.data() + sent, text.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(channel[1]);
  std::string text;
  char block[4096];
  for (ssize_t n; (n = read(channel[0], block, sizeof block)) > 0;) text.append(block, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return deserialise(text);
}

struct FileFaultCase {
  const char* what;
  std::optional<std::string> names;  // NAMES.dat; nullopt: none
  std::string input;                 // written as input.dat
  rlim_t sizeLimit;                  // largest file the run may write (0: no limit)
  int result;
  std::string errorLine;             // the one line on standard error ("": none)
  std::string console;               // everything on standard output
  bool completeRun;                  // the report and the monitoring file end with the closing line
};

std::ostream& operator<<(std::ostream& out, const FileFaultCase& c) { return out << c.what; }

const std::string kBare = bareProblem("FILE FAULTS", 0, 0, 0);
const std::string kPressure = goldenInput("generated_pressure.dat");
const std::string kCurves = goldenInput("generated_curves.dat");
const std::string kNoSuchFile = "No such file or directory";
const std::string kCurvesConsole = " READ SOIL DATA....\n";
constexpr rlim_t kNoLimit = 0;
constexpr rlim_t kSmallLimit = 1024;

class FileFault : public ::testing::TestWithParam<FileFaultCase> {};

TEST_P(FileFault, EndsWithItsResultAndItsMessage) {
  const FileFaultCase& c = GetParam();
  EngineSetup setup;
  setup.input = c.input;
  setup.controlFile = c.names;
  const Outcome run = c.sizeLimit == kNoLimit ? outcomeOf(runEngine(setup)) : runWithFileSizeLimit(setup, c.sizeLimit);
  EXPECT_EQ(run.result, c.result) << run.errors;
  EXPECT_EQ(run.errors, c.errorLine.empty() ? "" : c.errorLine + "\n");
  EXPECT_EQ(run.console.rfind(c.console, 0), 0u) << run.console;
  const bool monitorClosed =
      run.monitor.size() >= kEndOfAnalysis.size() + 1 &&
      run.monitor.compare(run.monitor.size() - kEndOfAnalysis.size() - 1, std::string::npos, kEndOfAnalysis + "\n") == 0;
  EXPECT_EQ(monitorClosed, c.completeRun);
  // The report that hit the limit holds what fitted, up to the limit.
  if (c.sizeLimit != kNoLimit && c.errorLine.find("report file") != std::string::npos) {
    EXPECT_EQ(run.reportSize, c.sizeLimit);
  }
}

std::string longName(const std::string& name, std::size_t width) { return name + std::string(width - name.size(), 'x'); }

INSTANTIATE_TEST_SUITE_P(
    Files, FileFault,
    ::testing::Values(
        // Outputs that cannot be created.
        FileFaultCase{"plot file in a missing directory", namesWith(7, "no-dir/plot.plt"), kBare, kNoLimit, 2,
                      "keldan: cannot open the plot file \"no-dir/plot.plt\": " + kNoSuchFile, "", false},
        FileFaultCase{"pressure hand-off in a missing directory", namesWith(10, "no-dir/pressure.tmp"), kPressure,
                      kNoLimit, 2, "keldan: cannot open the pressure hand-off file \"no-dir/pressure.tmp\": " + kNoSuchFile,
                      "", false},
        FileFaultCase{"p-y hand-off in a missing directory", namesWith(9, "no-dir/py.tmp"), kCurves, kNoLimit, 2,
                      "keldan: cannot open the p-y hand-off file \"no-dir/py.tmp\": " + kNoSuchFile, "", false},
        // Outputs that cannot be written in full: the run does not pass for complete.
        FileFaultCase{"report beyond the file-size limit", defaultControlFile(), kBare, kSmallLimit, 2,
                      "keldan: cannot write the report file \"report.rpt\": File too large", "", true},
        FileFaultCase{"pressure hand-off beyond the file-size limit", defaultControlFile(), kPressure, kSmallLimit, 2,
                      "keldan: cannot write the pressure hand-off file \"pressure.tmp\": File too large", "", false},
        // Inputs that cannot be read.
        FileFaultCase{"input ends inside the geometry line", defaultControlFile(),
                      "FILE FAULTS\n1 0 0 0 0 0 0 0 0 0 0 0\n4 1.0 10.0\n", kNoLimit, 2,
                      "keldan: input.dat:4: expected a real number (ClosureTolerance), found end of file", "", false},
        FileFaultCase{"input data file is a directory", namesWith(5, "."), kBare, kNoLimit, 2,
                      "keldan: cannot open the input data file \".\": Is a directory", "", false},
        FileFaultCase{"input is not text", defaultControlFile(), std::string("\x7f" "ELF\x02\x01\x01\0\0\0\n\x03\0>\0\x01\0", 17),
                      kNoLimit, 2, "keldan: input.dat:2: expected an integer (UnitCode), found \"\\x03\\x00>\\x00\\x01\\x00\"",
                      "", false},
        // NAMES.dat.
        FileFaultCase{"NAMES.dat missing", std::nullopt, kBare, kNoLimit, 3, "", kControlFileMessage, false},
        FileFaultCase{"NAMES.dat of nine records", "TEST 1.0\n\n\n0\ninput.dat\nreport.rpt\nplot.plt\nmonitor.mon\npy.tmp\n",
                      kBare, kNoLimit, 3, "", kControlFileMessage, false},
        FileFaultCase{"NAMES.dat of three records", "TEST 1.0\n\n\n", kBare, kNoLimit, 3, "", kControlFileMessage, false},
        // Characters beyond a name's 255 are not part of it; the version
        // text and the free records may be longer than they are taken.
        FileFaultCase{"over-long records cut to their width",
                      std::string(40, 'V') + "\n" + std::string(300, 'a') + "\n" + std::string(300, 'b') + "\n0\n" +
                          "input.dat" + std::string(246, ' ') + "IGNORED\nreport.rpt\nplot.plt\nmonitor.mon\npy.tmp\npressure.tmp\n",
                      kBare, kNoLimit, 0, "", "", true},
        FileFaultCase{"over-long input name opens its first 255 characters", namesWith(5, longName("in", 300)), kBare,
                      kNoLimit, 2, "keldan: cannot open the input data file \"" + longName("in", 255) + "\": " + kNoSuchFile,
                      "", false}),
    NamedByWhat());

// An input data file that cannot be opened ends the run at once: the outputs
// are not opened, and an earlier run's files keep what they hold.
TEST(FileFaultOutputs, OutputsAreLeftAsTheyWereWhenTheInputCannotBeOpened) {
  EngineSetup setup;
  setup.input = kBare;
  setup.controlFile = namesWith(5, "missing.dat");
  setup.earlierFiles = {{"report.rpt", "AN EARLIER REPORT\n"}, {"plot.plt", "1 2 3\n"}, {"monitor.mon", "OLD\n"}};
  const EngineRun run = runEngine(setup);
  EXPECT_EQ(run.result, KELDAN_RESULT_FATAL_ERROR);
  EXPECT_EQ(run.errors, "keldan: cannot open the input data file \"missing.dat\": " + kNoSuchFile + "\n");
  EXPECT_EQ(run.report, "AN EARLIER REPORT\n");
  EXPECT_EQ(run.plot, "1 2 3\n");
  EXPECT_EQ(run.monitor, "OLD\n");
}

}  // namespace
}  // namespace keldan::testing
