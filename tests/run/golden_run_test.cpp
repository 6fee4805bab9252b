// Complete runs compared character by character with reviewed report,
// plot-data and monitoring texts. The numbers of the stored texts were
// checked against tools/reference_model.py (see tools/README.md).
//
// two_problems: English units, then SI units, tied back, with couples, axial
// and continued loads, a restraint range, specified deflections and slopes, a
// given pressure diagram and user p-y curves above and below the excavation.
//
// nonlinear_and_outcomes: a tied-back English wall whose upper panel follows a
// user-defined moment-curvature set (its secant EI changes between passes,
// one station beyond the last point of the table) with hinges at the lower
// tie-backs; an SI wall of rectangular concrete piles analysed in a single
// pass (maximum of 0 iterations) with the generated table of its first
// thrust; a cantilever that exceeds the allowed deflection in pass 1; the
// same cantilever stopped by the iteration limit before it closes.
//
// stages_and_paths: three staged problems (stage codes 2, 3, 3; the
// continuation values 4 and 9 go on, the last equals the stage code and ends
// the run). The first runs in UnitCode 3 with the generic unit labels, has no
// earth pressure and no curves, and echoes general, circular pipe, I, H and
// AISC W and PIPE sections, some tapered; the second, in SI units, echoes
// round shafts (manual bars with confinement, casing with an embedded pipe),
// a prestressed pile with strands, steel pipe, H and AISC piles, uses the
// secant EI of the pipe pile and has no curves (PyCurveCode 3); the third,
// UnitCode 3 keeping the SI labels, has no wall sections (EI zero, zero
// pivots), and curves whose tangent lines send the deflection back and forth
// between 0 and 5: the relaxation at pass 41 (factor 0.5, to 2.5) falls back
// into the flip, the one at pass 45 (factor 0.25, to 1.25) reaches the
// segment whose tangent leads to 1.5 itself, and the iteration closes at
// pass 47.
//
// generated_pressure: four walls whose active pressure the engine generates.
// English, cantilever: sand over a clay in tension (the positive part carried
// by PA4), the backfill water table inside the clay above the excavation, a
// clay with an optional coefficient below the water table, excavation-side
// water, a uniform pressure and point, line and strip surcharges. SI, one
// tie-back, apparent pressure of an anchored wall: a 15 degree backfill slope
// (the slope warning for the clay, the sloped coefficient in the sands), a
// strip load and a point load with a vertical distance and a factor.
// English, two tie-backs, apparent pressure with optional coefficients in
// every layer and the water table on a layer boundary. SI, one strut, soft
// clay on top under the apparent-pressure option with its flat peak, water
// at the surface, excavation-side water above the excavation level.
//
// generated_curves: walls on curves the engine generates. English, generated
// pressure: soldier piles (WA/WP = 2) in two soft clays under static loading,
// the backfill water table inside the upper curve layer, the equivalent depth
// of the lower clay, a modification table that keeps the group reduction.
// SI, given diagram: closely spaced elements acting as a continuous wall in
// cyclic soft clay with a 5 degree excavation slope, over weak rock. English,
// no earth pressure, a load at the top: the excavation level on a layer
// bottom (that layer is dropped), strong rock with E50 0 below.
//
// layered_curves: the frictional and stiff-clay models. English drilled
// shafts (WA/WP = 2) with generated pressure in sand over stiff clay with free
// water over sand below the excavation, the water table inside the upper
// sand, a modification table without the group reduction. SI cantilever sheet
// pile acting as a continuous wall in two sands under cyclic loading with a
// negative excavation slope. SI closely spaced shafts: a sand fill above the
// excavation, cyclic stiff clay without free water (20 cycles) over silt, with
// two of the silt's curve shapes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/engine_run.h"

namespace {

namespace fs = std::filesystem;
using keldan::testing::EngineRun;
using keldan::testing::EngineSetup;
using keldan::testing::runEngine;
using keldan::testing::splitLines;

const fs::path kGoldenDirectory = fs::path(KELDAN_SOURCE_DIR) / "tests" / "run" / "golden";

// 2023-11-14 22:13:20 UTC: the date line of the stored report.
constexpr const char* kFixedEpoch = "1700000000";

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reports the first line where the two texts part, with both versions.
::testing::AssertionResult sameText(const std::string& expected, const std::string& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  const std::vector<std::string> want = splitLines(expected);
  const std::vector<std::string> got = splitLines(actual);
  for (std::size_t line = 0; line < std::max(want.size(), got.size()); ++line) {
    const std::string* w = line < want.size() ? &want[line] : nullptr;
    const std::string* g = line < got.size() ? &got[line] : nullptr;
    if (w && g && *w == *g) continue;
    return ::testing::AssertionFailure() << "first difference at line " << line + 1 << "\n  expected: "
                                         << (w ? "[" + *w + "]" : "<end of text>") << "\n  actual:   "
                                         << (g ? "[" + *g + "]" : "<end of text>");
  }
  return ::testing::AssertionFailure() << "texts differ only in their final line end";
}

// With KELDAN_GOLDEN_OUT set, the run's texts are also written there for a
// reviewer to inspect; the stored expectations are never rewritten.
void keepForReview(const EngineRun& run, const std::string& stem) {
  const char* directory = std::getenv("KELDAN_GOLDEN_OUT");
  if (directory == nullptr) return;
  const fs::path out(directory);
  fs::create_directories(out);
  std::ofstream(out / (stem + ".rpt"), std::ios::binary) << run.report;
  std::ofstream(out / (stem + ".plt"), std::ios::binary) << run.plot;
  std::ofstream(out / (stem + ".mon"), std::ios::binary) << run.monitor;
}

class GoldenRun : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenRun, MatchesTheReviewedTexts) {
  const std::string stem = GetParam();
  EngineSetup setup;
  setup.input = readText(kGoldenDirectory / (stem + ".dat"));
  setup.sourceDateEpoch = kFixedEpoch;
  const EngineRun run = runEngine(setup);
  keepForReview(run, stem);
  EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED);
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(sameText(readText(kGoldenDirectory / (stem + ".rpt")), run.report)) << "report";
  EXPECT_TRUE(sameText(readText(kGoldenDirectory / (stem + ".plt")), run.plot)) << "plot data";
  EXPECT_TRUE(sameText(readText(kGoldenDirectory / (stem + ".mon")), run.monitor)) << "monitoring file";
}

INSTANTIATE_TEST_SUITE_P(ReferenceRuns, GoldenRun, ::testing::Values("two_problems", "nonlinear_and_outcomes",
                                                                   "stages_and_paths", "generated_pressure",
                                                                   "generated_curves", "layered_curves"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
