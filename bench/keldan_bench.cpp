// Timing of one solution pass of a long wall and of a whole run of the
// bundled example, files included.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "keldan/keldan.h"
#include "keldan/run_state.h"
#include "wall/curve_linearisation.h"
#include "wall/solver.h"

namespace {

namespace fs = std::filesystem;

constexpr int kIncrements = 409;
constexpr int kCurves = 50;
constexpr int kCurvePoints = 21;

// A 409-increment wall embedded below station 200, with a chain of 50
// continued curves every 4 stations, deflected so that the curves are read on
// different segments along the chain.
std::unique_ptr<keldan::RunState> longWall() {
  auto state = std::make_unique<keldan::RunState>();
  keldan::GeometryControls& g = state->Input.Geometry;
  g.IncrementCount = kIncrements;
  g.IncrementLength = 6.0;
  g.ModelLength = kIncrements * g.IncrementLength;
  g.MaxDeflection = 1.0e6;
  g.ClosureTolerance = 1.0e-5;
  keldan::WallStation& st = state->Wall.Stations;
  st.Code.fill(1);
  for (int s = 0; s <= kIncrements; ++s) {
    st.EI[s] = 5.3e10;
    st.Q[s] = s < 200 ? 300.0 : 0.0;
    st.W[s] = 0.5 * std::cos(s / 40.0);
  }
  keldan::CurveState& curves = state->Curves;
  curves.CurveCount = kCurves;
  for (int k = 0; k < kCurves; ++k) {
    keldan::PyCurve& c = curves.Curves[static_cast<std::size_t>(k)];
    c.PointCount = kCurvePoints;
    for (int j = 0; j < kCurvePoints; ++j) {
      const double y = -1.0 + 0.1 * j;
      c.Y[static_cast<std::size_t>(j)] = y;
      c.P[static_cast<std::size_t>(j)] = -(500.0 + 40.0 * k) * std::tanh(4.0 * y);
    }
    c.StartStation = 210 + 4 * k;
    c.EndStation = c.StartStation;
    c.Continued = k + 1 < kCurves ? 1 : 0;
  }
  return state;
}

// One pass as the iteration makes it: per-pass arrays from the station
// loads and springs, the curves linearised at the current deflections, the
// solution. The starting deflections are restored first so that every pass
// does the same work.
void BM_SolutionPass(benchmark::State& bench) {
  const std::unique_ptr<keldan::RunState> state = longWall();
  keldan::WallStation& st = state->Wall.Stations;
  const keldan::StationArray<double> start = st.W;
  for (auto _ : bench) {
    st.W = start;
    for (int s = -1; s <= kIncrements + 1; ++s) {
      st.QT[s] = st.Q[s];
      st.ST[s] = st.S[s];
      st.SOILR[s] = 0.0;
    }
    keldan::lineariseCurves(*state);
    keldan::solvePass(*state);
    benchmark::DoNotOptimize(st.W[0]);
  }
}
BENCHMARK(BM_SolutionPass)->Unit(benchmark::kMicrosecond);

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

BENCHMARK_MAIN();
