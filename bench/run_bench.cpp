// Timing of whole runs of bundled examples, files included.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "keldan/keldan.h"

namespace {

namespace fs = std::filesystem;

// A scratch directory with the control file and one bundled example.
class ExampleRunDirectory {
 public:
  explicit ExampleRunDirectory(const char* example) {
    std::string pattern = (fs::temp_directory_path() / "keldan-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory_ = pattern;
    fs::copy_file(fs::path(KELDAN_SOURCE_DIR) / "examples" / example, directory_ / "input.dat");
    std::ofstream(directory_ / "NAMES.dat")
        << "BENCH 1.0   \n\n\n0\ninput.dat\nreport.rpt\nplot.plt\nmonitor.mon\npy.tmp\npressure.tmp\n";
  }
  ~ExampleRunDirectory() {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
  const fs::path& path() const { return directory_; }

 private:
  fs::path directory_;
};

// One whole run of a bundled example, its files included.
void runExample(benchmark::State& bench, const char* example) {
  const ExampleRunDirectory directory(example);
  const fs::path previous = fs::current_path();
  fs::current_path(directory.path());
  int32_t result = KELDAN_RESULT_COMPLETED;
  for (auto _ : bench) {
    result = IKELDAN(KELDAN_GUARD, KELDAN_GUARD);
    benchmark::DoNotOptimize(result);
  }
  fs::current_path(previous);
  if (result != KELDAN_RESULT_COMPLETED) bench.SkipWithError("the example run did not complete");
}

// A free-standing wall on a given diagram and user curves.
void BM_ExampleRun(benchmark::State& bench) { runExample(bench, "cantilever_sheet_pile.dat"); }
BENCHMARK(BM_ExampleRun)->Unit(benchmark::kMillisecond);

// A tied-back wall whose active pressure the engine generates from layered
// sand with water and a strip surcharge (the pressure hand-off file included).
void BM_GeneratedPressureExampleRun(benchmark::State& bench) {
  runExample(bench, "generated_pressure_english.dat");
}
BENCHMARK(BM_GeneratedPressureExampleRun)->Unit(benchmark::kMillisecond);

}  // namespace
