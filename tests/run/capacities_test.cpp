// Every table the input fills has a fixed capacity: a problem that fills one
// to its limit runs to its end, one entry more is refused with the storage
// message before anything is placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "keldan/capacities.h"
#include "run_test_inputs.h"
#include "support/case_names.h"
#include "support/engine_run.h"

namespace keldan::testing {
namespace {

const std::string kStorageMessage = "     TOO MUCH DATA FOR AVAILABLE STORAGE";

// The sizes of a tied-back sheet pile, 30 ft (360 in), English units, with a
// given pressure diagram and user p-y curves.
struct Sizes {
  int increments = 60;
  int pressurePoints = 4;
  int curves = 4;
  int pointsPerCurve = 5;
  int restraintRows = 1;
  int tieBacks = 1;
};

std::string number(double value) {
  std::ostringstream out;
  out.precision(12);
  out << value;
  return out.str();
}

std::string wallInput(const Sizes& s) {
  const double h = 360.0 / s.increments;
  std::string text = "TIED-BACK SHEET-PILE WALL AT A CAPACITY\n";
  text += "1 0 2 2 0 1 1 " + std::to_string(s.curves) + " 0 0 " + std::to_string(s.tieBacks) + " 0\n";
  text += std::to_string(s.increments) + " " + number(h) + " 10.0 1.0E-4 180.0 12.0 360.0 100 0 0\n";
  text += "0.0 15.0 1\n15.0 30.0 2\n";
  text += "1 1 6 0\n'PZ27 UPPER SECTION'\n" + kSheetPileSectionRecords;
  text += "2 2 6 0\n'PZ22 LOWER SECTION'\n12.0 0.0 22.0 9.0 0.0 0.0 0.375 0.375\n"
          "0.0 0.0 0.0 84.7 0.0 0.0 0.0 0.0 29.0E6 0.0 0.0 0\n0 0 0.0 0 0\nPZ22\n";
  text += "0 0\n0 0\n";
  text += "1\n1 0 0 200.0 0.0 0.0\n";
  text += std::to_string(s.restraintRows) + "\n";
  for (int k = 0; k < s.restraintRows; ++k) {
    const std::string station = std::to_string(s.increments / 2 + k);
    text += station + " " + station + " 1 500.0 0.0\n";
  }
  for (int k = 1; k <= s.tieBacks; ++k) text += number(0.5 * k) + " 1.5 29.0E6 20.0 15.0 8.0 40000.0\n";
  text += std::to_string(s.pressurePoints) + "\n";
  for (int i = 0; i < s.pressurePoints; ++i) {
    const double share = static_cast<double>(i) / (s.pressurePoints - 1);
    text += number(360.0 * share) + " " + number(100.0 * share) + "\n";
  }
  for (int k = 1; k <= s.curves; ++k) {
    text += std::to_string(k * s.increments / (s.curves + 1)) + " " + std::to_string(s.pointsPerCurve) + " 1.0 1.0\n";
    for (int j = 0; j < s.pointsPerCurve; ++j) {
      const double y = -2.0 + 4.0 * j / (s.pointsPerCurve - 1);
      text += number(y) + " " + number(-200.0 * y) + "\n";
    }
  }
  text += "0\n";
  return text;
}

struct CapacityCase {
  const char* what;
  int capacity;
  std::function<void(Sizes&, int)> fill;  // sets the table's size to the given count
};

std::ostream& operator<<(std::ostream& out, const CapacityCase& c) { return out << c.what; }

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(Capacity, AtTheLimitRunsOnePastIsRefused) {
  const CapacityCase& c = GetParam();
  for (const int count : {c.capacity, c.capacity + 1}) {
    Sizes sizes;
    c.fill(sizes, count);
    const EngineRun run = runEngine(wallInput(sizes) + kUnreadableTail);
    const std::vector<std::string> report = splitLines(run.report);
    const bool refused = std::find(report.begin(), report.end(), kStorageMessage) != report.end();
    EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED) << count << ": " << run.errors;
    EXPECT_EQ(run.errors, "") << count;
    EXPECT_EQ(refused, count > c.capacity) << count;
    EXPECT_NE(std::find(report.begin(), report.end(), kEndOfAnalysis), report.end()) << count;
    if (count == c.capacity) {
      EXPECT_NE(run.report.find("NUMBER OF ITERATIONS"), std::string::npos) << "the analysis ran at " << count;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Capacity,
    ::testing::Values(
        CapacityCase{"increments", kMaxIncrements, [](Sizes& s, int n) { s.increments = n; }},
        CapacityCase{"pressure points", kMaxPressurePoints, [](Sizes& s, int n) { s.pressurePoints = n; }},
        CapacityCase{"user curves", kMaxCurves,
                     [](Sizes& s, int n) {
                       s.increments = 300;
                       s.curves = n;
                     }},
        CapacityCase{"points per curve", kMaxCurvePoints, [](Sizes& s, int n) { s.pointsPerCurve = n; }},
        CapacityCase{"restraint rows", kMaxRestraintRows, [](Sizes& s, int n) { s.restraintRows = n; }},
        CapacityCase{"tie-backs", kMaxTieBacks, [](Sizes& s, int n) { s.tieBacks = n; }}),
    NamedByWhat());

}  // namespace
}  // namespace keldan::testing
