// A cantilever sheet pile in sand through the entry, with generated earth
// pressure and generated p-y curves: the run closes normally and no file shows
// a value that is not a number.
#include <gtest/gtest.h>

#include <string>

#include "keldan/run_state.h"
#include "pycurves/curve_generation.h"
#include "run/run_test_inputs.h"
#include "support/curve_problem.h"
#include "support/engine_run.h"

namespace keldan {
namespace {

using keldan::testing::EngineRun;

// English units: excavation 15 ft, 30 ft of piling in 6 in increments, one
// sand layer 40 ft deep (phi = 32 degrees, 0.0694 lb/in^3, k = 90 lb/in^3),
// water far below; WA = WP = 12 in, so the piles act as a continuous wall.
std::string cantileverInSand() {
  std::string soilTable = "180.0 12.0 12.0 1000.0 400.0 1.0 0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0\n";
  soilTable += "1 1 0.0\n4 480.0\n0.0694 0.0 32.0 0.0 90.0 0.0\n0.0694 0.0 32.0 0.0 90.0 0.0\n";
  std::string input = keldan::testing::generatedPressureProblem(soilTable);
  const std::string pressureOnly = "1 0 1 1 0 2 3 0 0 0 0 0\n";
  input.replace(input.find(pressureOnly), pressureOnly.size(), "1 0 1 1 0 2 2 0 0 0 0 0\n");
  return input;
}

// The field writers render a value that is not a number or infinite as
// "NaN" or "Infinity" (report words such as INFORMATION must not count).
bool showsNonNumber(const std::string& text) {
  return text.find("NaN") != std::string::npos || text.find("Infinity") != std::string::npos;
}

TEST(SandThroughTheEntry, CantileverWithGeneratedPressureAndCurvesCloses) {
  const EngineRun run = keldan::testing::runEngine(cantileverInSand());
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_NE(run.report.find(keldan::testing::kEndOfAnalysis), std::string::npos);
  EXPECT_NE(run.report.find("THE SOIL IS A SAND"), std::string::npos);
  EXPECT_NE(run.report.find("DEPTH BELOW GS DIAM PHI GAMMA AVG    A    B      PC "), std::string::npos);
  for (const std::string* text : {&run.report, &run.plot, &run.monitor}) EXPECT_FALSE(showsNonNumber(*text));
}

// The generation alone, on sand over silt with the water table in the sand,
// elements set apart on one side and closely spaced on the other, static and
// cyclic: every curve record announces 34 points and holds finite numbers.
TEST(SandAndSiltGeneration, EveryCurveOfLayeredSoilIsFinite) {
  struct Case {
    const char* name;
    double WA;
    int loading;
  };
  const Case cases[] = {{"set apart, static", 36, 1}, {"closely spaced, cyclic", 12, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keldan::testing::CurveProblem p(1);
    p.soil().H = 120;
    p.soil().DWB = 200;
    p.soil().WA = c.WA;
    p.soil().WP = 12;
    p.soil().LoadingCode = c.loading;
    p.setWall(40, 6.0);
    p.addLayer(4, 240, {0.07, 0, 34, 0, 90, 0});
    p.addLayer(5, 480, {0.065, 3, 28, 0, 60, 0});
    p.useHandoffFile();
    generatePyCurves(*p.state);
    const std::vector<std::string> lines = keldan::testing::splitLines(p.handoffText());
    ASSERT_EQ(lines.size(), 1u + 10u * 35u);
    EXPECT_EQ(lines[0], " 10");
    for (int curve = 0; curve < 10; ++curve) {
      const std::string& header = lines[1 + 35 * curve];
      EXPECT_EQ(header.substr(header.size() - 3), " 34") << header;
    }
    EXPECT_FALSE(showsNonNumber(p.handoffText()));
    EXPECT_FALSE(showsNonNumber(p.state->Files.Report.text()));
    EXPECT_NE(p.state->Files.Report.text().find("THE SOIL IS A SILT"), std::string::npos);
    EXPECT_GT(p.layer(2).XEQ, 0.0);
  }
}

}  // namespace
}  // namespace keldan
