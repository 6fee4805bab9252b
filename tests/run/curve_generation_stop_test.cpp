// A stop of the curve generation ends the run at once through the entry:
// weak rock given no strength stops it at the layer's second curve, after the
// first curve of the layer has been written, with no stop code.
#include <gtest/gtest.h>

#include <string>

#include "run_test_inputs.h"
#include "support/engine_run.h"

namespace keldan::testing {
namespace {

// SI sheet pile, given diagram, generated curves in soft clay over weak rock
// whose uniaxial strength is 0 at its top and bottom.
const std::string kWeakRockWithoutStrength =
    "SHEET PILE WALL, SOFT CLAY OVER WEAK ROCK WITHOUT STRENGTH\n"
    "2 0 1 1 0 1 2 0 0 0 0 0\n"
    "32 0.25 0.5 1.0E-6 4.0 1.0 8.0 100 0 0\n"
    "0.0 8.0 1\n"
    "1 1 6 0\n'SHEET PILE'\n"
    "600.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
    "0.0 0.0 0.0 2.5E8 0.0 0.0 0.0 0.0 2.0E8 0.0 0.0 0\n"
    "0 0 0.0 0 0\nNONE\n0 0\n"
    "0\n0\n"
    "3\n0.0 0.0\n4.0 30.0\n8.0 30.0\n"
    "4.0 1.0 1.0 5.0 20.0 1.0 0 0.0 0.0\n"
    "0.0 0.0 0.0 0.0 0.0 0.0\n"
    "0\n"
    "3 1 0.0\n"
    "4 3.0\n18.0 0.0 32.0 0.0 0.0 0.0\n18.0 0.0 32.0 0.0 0.0 0.0\n"
    "1 6.0\n17.0 12.0 0.0 0.02 0.0 0.0\n17.0 16.0 0.0 0.02 0.0 0.0\n"
    "7 12.0\n22.0 0.0 0.0 0.0005 150000.0 40.0\n22.0 0.0 0.0 0.0005 150000.0 60.0\n"
    "1\n";

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(CurveGenerationStop, WeakRockWithoutStrengthStopsWithoutACode) {
  const EngineRun run = runEngine(kWeakRockWithoutStrength + kUnreadableTail);
  EXPECT_EQ(run.result, KELDAN_RESULT_GENERATOR_STOP);
  EXPECT_EQ(run.errors, "");
  EXPECT_NE(run.console.find("THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT"), std::string::npos)
      << run.console;
  EXPECT_EQ(run.report.find(kEndOfAnalysis), std::string::npos);
  EXPECT_EQ(run.monitor.find(kEndOfAnalysis), std::string::npos);
  // Five soft-clay curves and the first weak-rock curve, each with both halves.
  EXPECT_EQ(count(run.report, "AT THE EXCAVATION SIDE"), 6);
  EXPECT_EQ(count(run.report, "AT THE BACKFILL SIDE"), 6);
  EXPECT_EQ(run.report.find("NUMBER OF ITERATIONS :"), std::string::npos);
}

}  // namespace
}  // namespace keldan::testing
