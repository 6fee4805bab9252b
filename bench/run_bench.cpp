// Whole runs of every bundled example and reference input, files included,
// each beside a baseline that writes the same bytes with plain buffered I/O:
// BM_Run/<name> against BM_Run_Baseline/<name>. The ratio of the two is what
// the run costs beyond writing what it writes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "keldan/keldan.h"
#include "write_recorder.h"

namespace {

namespace fs = std::filesystem;
namespace recorder = keldan::bench;

constexpr char kControlFile[] =
    "BENCH 1.0   \n\n\n0\ninput.dat\nreport.rpt\nplot.plt\nmonitor.mon\npy.tmp\npressure.tmp\n";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch directory in the temporary directory, removed with its files.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "keldan-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory_ = pattern;
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
  const fs::path& path() const { return directory_; }

 private:
  fs::path directory_;
};

// Runs from `directory` while it lives; the previous directory comes back.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;
  ~WorkingDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// Sends standard output (the run's console lines) to `file` while it lives,
// so that they cost what writing a file costs and stay out of the report.
class ConsoleToFile {
 public:
  explicit ConsoleToFile(const fs::path& file) {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (saved_ < 0 || fd < 0) throw std::runtime_error("cannot redirect standard output");
    dup2(fd, STDOUT_FILENO);
    close(fd);
  }
  ConsoleToFile(const ConsoleToFile&) = delete;
  ConsoleToFile& operator=(const ConsoleToFile&) = delete;
  ~ConsoleToFile() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_ = -1;
};

constexpr char kConsoleFile[] = "console.txt";

// A run directory holding the control file and `input` as input.dat.
class RunDirectory : public ScratchDirectory {
 public:
  explicit RunDirectory(const std::string& input) {
    std::ofstream(path() / "NAMES.dat", std::ios::binary) << kControlFile;
    std::ofstream(path() / "input.dat", std::ios::binary) << input;
  }
};

int32_t runOnce() { return IKELDAN(KELDAN_GUARD, KELDAN_GUARD); }

// The processor time of the measuring thread split into its time in the
// program (user) and in the kernel on its behalf (system): what a run adds
// to writing its bytes is nearly all user time, its file work the same
// system time as the baseline's. Shown per iteration as the counters
// user_us and system_us.
class ThreadTimes {
 public:
  ThreadTimes() : start_(now()) {}

  void report(benchmark::State& bench) const {
    const rusage end = now();
    bench.counters["user_us"] = perIteration(start_.ru_utime, end.ru_utime);
    bench.counters["system_us"] = perIteration(start_.ru_stime, end.ru_stime);
  }

 private:
  static rusage now() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage;
  }

  static benchmark::Counter perIteration(const timeval& start, const timeval& end) {
    const auto microseconds = [](const timeval& time) {
      return 1e6 * static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec);
    };
    return benchmark::Counter(microseconds(end) - microseconds(start), benchmark::Counter::kAvgIterations);
  }

  rusage start_;
};

// Every write of a real run of `input`, its console lines included.
std::vector<recorder::WriteStep> writesOf(const std::string& input) {
  const RunDirectory directory(input);
  const ScratchDirectory consoleDirectory;
  const WorkingDirectory inside(directory.path());
  const ConsoleToFile console(consoleDirectory.path() / kConsoleFile);
  recorder::startRecordingWrites();
  const int32_t result = runOnce();
  std::vector<recorder::WriteStep> steps = recorder::stopRecordingWrites();
  if (result != KELDAN_RESULT_COMPLETED) throw std::runtime_error("the run did not complete");
  const bool createdFiles = std::any_of(steps.begin(), steps.end(), [](const recorder::WriteStep& step) {
    return step.kind == recorder::WriteStep::Kind::Create;
  });
  if (!createdFiles) throw std::runtime_error("no file of the run was seen: is the benchmark linked with the wrapped calls?");
  return steps;
}

void BM_Run(benchmark::State& bench, const std::string& input) {
  const RunDirectory directory(input);
  const WorkingDirectory inside(directory.path());
  const ConsoleToFile console(kConsoleFile);
  int32_t result = KELDAN_RESULT_COMPLETED;
  const ThreadTimes times;
  for (auto _ : bench) {
    result = runOnce();
    benchmark::DoNotOptimize(result);
  }
  times.report(bench);
  if (result != KELDAN_RESULT_COMPLETED) bench.SkipWithError("the run did not complete");
}

// The baseline of a run: the same bytes written with plain buffered I/O to
// the same kind of files, step by step as the run wrote them. A hand-off
// file that the run writes again for every problem is created and written
// again as often, and the console lines go to the same kind of file.
void BM_Run_Baseline(benchmark::State& bench, const std::string& input) {
  const std::vector<recorder::WriteStep> steps = writesOf(input);
  const RunDirectory directory(input);
  const WorkingDirectory inside(directory.path());
  const ConsoleToFile console(kConsoleFile);
  bool written = true;
  const ThreadTimes times;
  for (auto _ : bench) {
    written = recorder::replayWrites(steps);
    benchmark::DoNotOptimize(written);
  }
  times.report(bench);
  if (!written) bench.SkipWithError("the files could not be written");
}

// --- Scaling: run time against the number of problems and of stations ---

const fs::path kSource(KELDAN_SOURCE_DIR);

// A bundled example of one problem without its closing continuation record.
std::string problemOf(const char* example) {
  std::string text = readFile(kSource / "examples" / example);
  const std::size_t last = text.find_last_not_of("\n");
  const std::size_t recordStart = text.rfind('\n', last) + 1;
  if (text.substr(recordStart, last + 1 - recordStart) != "0") throw std::runtime_error("no closing record");
  return text.substr(0, recordStart);
}

// `count` copies of one problem, each but the last followed by the
// continuation record 1 (another problem follows), the last by 0.
std::string manyProblems(const std::string& problem, int count) {
  std::string input;
  input.reserve(problem.size() * static_cast<std::size_t>(count) + 2 * static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) input += problem + (i < count ? "1\n" : "0\n");
  return input;
}

// A free-standing sheet pile on a given diagram and user curves: one problem
// of the 10,000-problem input that bench.sh times (a run of ~250 MB of output).
void BM_ManyProblems(benchmark::State& bench) {
  BM_Run(bench, manyProblems(problemOf("cantilever_sheet_pile.dat"), static_cast<int>(bench.range(0))));
}
BENCHMARK(BM_ManyProblems)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The 8 m sand wall with generated pressure and curves on `increments`
// stations: the geometry record's increment count and length (8 m / N) set,
// every other depth given in metres.
std::string wallOnStations(int increments) {
  std::string problem = problemOf("cantilever_sand_si.dat");
  const std::size_t geometryStart = problem.find('\n', problem.find('\n') + 1) + 1;
  const std::size_t lengthEnd = problem.find(' ', problem.find(' ', geometryStart) + 1);
  std::array<char, 40> length{};
  const auto written = std::to_chars(length.data(), length.data() + length.size(), 8.0 / increments);
  const std::string fields = std::to_string(increments) + " " + std::string(length.data(), written.ptr);
  return problem.replace(geometryStart, lengthEnd - geometryStart, fields) + "0\n";
}

void BM_Stations(benchmark::State& bench) { BM_Run(bench, wallOnStations(static_cast<int>(bench.range(0)))); }
BENCHMARK(BM_Stations)->Arg(50)->Arg(100)->Arg(200)->Arg(409)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The bundled examples and the reference inputs, by file stem.
std::vector<std::pair<std::string, fs::path>> runInputs() {
  std::vector<std::pair<std::string, fs::path>> inputs;
  for (const fs::path& folder : {kSource / "examples", kSource / "tests" / "run" / "golden"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".dat") inputs.emplace_back(entry.path().stem().string(), entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

// Each pair is registered side by side so that the two run under the same
// load of the machine.
const bool kRegistered = [] {
  for (const auto& [name, path] : runInputs()) {
    const std::string input = readFile(path);
    benchmark::RegisterBenchmark(("BM_Run/" + name).c_str(), BM_Run, input)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_Run_Baseline/" + name).c_str(), BM_Run_Baseline, input)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace
