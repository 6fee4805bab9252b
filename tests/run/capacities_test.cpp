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
// given pressure diagram and user p-y curves. Soil layers turn the curves
// into generated ones (table 12, excavation at 15 ft); surcharges then also
// have the pressure generated from the soil instead of given.
struct Sizes {
  int increments = 60;
  int pressurePoints = 4;
  int curves = 4;
  int pointsPerCurve = 5;
  int restraintRows = 1;
  int tieBacks = 1;
  int wallSections = 2;
  int crossSections = 2;
  int loadRows = 1;
  bool coupleOnLastLoadRow = false;
  int eiSets = 0;             // user sets; with any, the upper section follows set 1
  int userEiPoints = 3;       // points of every user set
  int eiThrusts = 0;          // generated thrusts of the upper section
  int thrustEiPoints = 3;     // points of every generated thrust table
  int pyModificationRows = 0;
  int layersAboveExcavation = 0;  // soil layers; none: no soil table
  int layersBelowExcavation = 0;
  int surcharges = 0;

  bool soilTable() const { return layersAboveExcavation + layersBelowExcavation > 0; }
  bool generatedPressure() const { return surcharges > 0; }
};

std::string number(double value) {
  std::ostringstream out;
  out.precision(12);
  out << value;
  return out.str();
}

std::string controlLine(const Sizes& s) {
  const int pressureCode = s.generatedPressure() ? 2 : 1;
  const int curveCode = s.soilTable() ? 2 : 1;
  const int userCurves = s.soilTable() ? 0 : s.curves;
  std::string text = "1 0";
  for (const int value : {s.wallSections, s.crossSections, s.pyModificationRows, pressureCode, curveCode, userCurves,
                          0, s.eiSets, s.tieBacks, 0}) {
    text += ' ';
    text += std::to_string(value);
  }
  return text += '\n';
}

// Equal slices of the 30 ft wall: the upper half on section 1, the rest on 2.
std::string wallSections(const Sizes& s) {
  std::string text;
  for (int k = 0; k < s.wallSections; ++k) {
    const std::string section = 2 * k < s.wallSections ? "1" : "2";
    text += number(30.0 * k / s.wallSections) + " " + number(30.0 * (k + 1) / s.wallSections) + " " + section + "\n";
  }
  return text;
}

// The user-defined nonlinear panel: every group empty but the type (10) and
// the set it follows (O4 = 1).
const std::string kUserEiSectionRecords =
    "0 0 10 1\n'USER EI PANEL'\n18.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29.0E6\n"
    "10 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0 0 0 0 0\nNONE\n"
    "0 0 0 0 0 0.0 0.0 0.0 0.0 0.0 0\n0 0 0 0 0 0 0.0 0.0 0.0 0.0\n"
    "0 0 0 0 0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0 0 0 0.0 0.0\n0 0 0 1 0 0 0 0.0 0.0 0.0 0.0\n0 0 0 0 0.0 0.0\n";

std::string crossSections(const Sizes& s) {
  std::string text = s.eiSets > 0 ? kUserEiSectionRecords : "1 1 6 0\n'PZ27 UPPER SECTION'\n" + kSheetPileSectionRecords;
  for (int k = 2; k <= s.crossSections; ++k) {
    text += std::to_string(k) + " " + std::to_string(k) + " 6 0\n'PZ22 LOWER SECTION'\n"
            "12.0 0.0 22.0 9.0 0.0 0.0 0.375 0.375\n"
            "0.0 0.0 0.0 84.7 0.0 0.0 0.0 0.0 29.0E6 0.0 0.0 0\n0 0 0.0 0 0\nPZ22\n";
  }
  return text;
}

// A stiffening moment-curvature table (moment then curvature per record) of
// the given number of points, from the origin to 2.0E5 lb-in at 3.0E-5 1/in.
std::string momentCurvatureTable(int points) {
  std::string text = "0 " + std::to_string(points) + "\n";
  for (int j = 0; j < points; ++j) {
    const double share = static_cast<double>(j) / (points - 1);
    text += number(2.0E5 * share * (2.0 - share)) + " " + number(3.0E-5 * share) + "\n";
  }
  return text;
}

std::string nonlinearEiTables(const Sizes& s) {
  std::string text;
  if (s.eiSets > 0) {
    text += "0\n";
    for (int k = 0; k < s.eiSets; ++k) text += "0.0\n" + momentCurvatureTable(s.userEiPoints);
  }
  text += "0 " + std::to_string(s.eiThrusts) + "\n";
  for (int j = 0; j < s.eiThrusts; ++j) text += number(1000.0 * j) + " 0.0\n" + momentCurvatureTable(s.thrustEiPoints);
  for (int k = 2; k <= s.crossSections; ++k) text += "0 0\n";
  return text;
}

// Point loads down the wall, from the top again after the tip; only the last
// row may carry a couple.
std::string loadRows(const Sizes& s) {
  std::string text = std::to_string(s.loadRows) + "\n";
  for (int k = 1; k <= s.loadRows; ++k) {
    const std::string station = std::to_string((k - 1) % (s.increments + 1));
    const bool couple = s.coupleOnLastLoadRow && k == s.loadRows;
    text += "1 " + station + " " + station + " " + (k == 1 ? "200.0" : "1.0") + (couple ? " 50.0" : " 0.0") + " 0.0\n";
  }
  return text;
}

std::string pyModificationRows(const Sizes& s) {
  if (s.pyModificationRows == 0) return "";
  std::string text = "1\n";
  for (int k = 0; k < s.pyModificationRows; ++k) text += number(360.0 * k / s.pyModificationRows) + " 1.0 1.0\n";
  return text;
}

std::string pressureTable(const Sizes& s) {
  if (s.generatedPressure()) return "";
  std::string text = std::to_string(s.pressurePoints) + "\n";
  for (int i = 0; i < s.pressurePoints; ++i) {
    const double share = static_cast<double>(i) / (s.pressurePoints - 1);
    text += number(360.0 * share) + " " + number(100.0 * share) + "\n";
  }
  return text;
}

// Sand throughout: layers share the backfill above the 180 in excavation level
// and the ground from there to 400 in, below the toe.
std::string soilTable(const Sizes& s) {
  if (!s.soilTable()) return "";
  std::string text = "180.0 12.0 12.0 400.0 400.0 1.0 0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n";
  text += std::to_string(s.surcharges) + "\n";
  for (int k = 1; k <= s.surcharges; ++k) text += "2 10.0 " + number(12.0 * k) + " 0.0 0.0 1.0\n";
  text += std::to_string(s.layersAboveExcavation + s.layersBelowExcavation) + " 1 0.0\n";
  const std::string properties = "0.069 0.0 32.0 0.0 0.0 0.0\n";
  for (int k = 1; k <= s.layersAboveExcavation; ++k) {
    text += "4 " + number(180.0 * k / s.layersAboveExcavation) + "\n" + properties + properties;
  }
  for (int k = 1; k <= s.layersBelowExcavation; ++k) {
    text += "4 " + number(180.0 + 220.0 * k / s.layersBelowExcavation) + "\n" + properties + properties;
  }
  return text;
}

std::string userCurves(const Sizes& s) {
  if (s.soilTable()) return "";
  std::string text;
  for (int k = 1; k <= s.curves; ++k) {
    text += std::to_string(k * s.increments / (s.curves + 1)) + " " + std::to_string(s.pointsPerCurve) + " 1.0 1.0\n";
    for (int j = 0; j < s.pointsPerCurve; ++j) {
      const double y = -2.0 + 4.0 * j / (s.pointsPerCurve - 1);
      text += number(y) + " " + number(-200.0 * y) + "\n";
    }
  }
  return text;
}

std::string wallInput(const Sizes& s) {
  const double h = 360.0 / s.increments;
  std::string text = "TIED-BACK SHEET-PILE WALL AT A CAPACITY\n" + controlLine(s);
  text += std::to_string(s.increments) + " " + number(h) + " 10.0 1.0E-4 180.0 12.0 360.0 100 0 0\n";
  text += wallSections(s) + crossSections(s) + nonlinearEiTables(s) + loadRows(s);
  text += std::to_string(s.restraintRows) + "\n";
  for (int k = 0; k < s.restraintRows; ++k) {
    const std::string station = std::to_string(s.increments / 2 + k);
    text += station + " " + station + " 1 500.0 0.0\n";
  }
  for (int k = 1; k <= s.tieBacks; ++k) text += number(0.5 * k) + " 1.5 29.0E6 20.0 15.0 8.0 40000.0\n";
  text += pyModificationRows(s) + pressureTable(s) + soilTable(s) + userCurves(s);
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
        CapacityCase{"tie-backs", kMaxTieBacks, [](Sizes& s, int n) { s.tieBacks = n; }},
        CapacityCase{"wall sections", kMaxWallSections, [](Sizes& s, int n) { s.wallSections = n; }},
        CapacityCase{"cross sections", kMaxCrossSections, [](Sizes& s, int n) { s.crossSections = n; }},
        CapacityCase{"nonlinear EI sets", kMaxEiSets, [](Sizes& s, int n) { s.eiSets = n; }},
        CapacityCase{"points of a nonlinear EI set", kMaxEiPoints,
                     [](Sizes& s, int n) {
                       s.eiSets = 1;
                       s.userEiPoints = n;
                     }},
        CapacityCase{"axial thrusts of a cross section", kMaxEiThrusts, [](Sizes& s, int n) { s.eiThrusts = n; }},
        CapacityCase{"points of an axial-thrust table", kMaxEiPoints,
                     [](Sizes& s, int n) {
                       s.eiThrusts = 1;
                       s.thrustEiPoints = n;
                     }},
        CapacityCase{"load row carrying a couple", kMaxCoupleCorrections,
                     [](Sizes& s, int n) {
                       s.loadRows = n;
                       s.coupleOnLastLoadRow = true;
                     }},
        CapacityCase{"load records", kMaxLoadRecords, [](Sizes& s, int n) { s.loadRows = n; }},
        CapacityCase{"p-y modification rows", kMaxPyModificationRows,
                     [](Sizes& s, int n) {
                       s.layersBelowExcavation = 1;
                       s.pyModificationRows = n;
                     }},
        CapacityCase{"soil layers", kMaxSoilLayers,
                     [](Sizes& s, int n) {
                       s.layersBelowExcavation = kMaxPyLayers;
                       s.layersAboveExcavation = n - kMaxPyLayers;
                     }},
        CapacityCase{"layers below the excavation", kMaxPyLayers,
                     [](Sizes& s, int n) {
                       s.layersAboveExcavation = 1;
                       s.layersBelowExcavation = n;
                     }},
        CapacityCase{"surcharges", kMaxSurcharges,
                     [](Sizes& s, int n) {
                       s.layersAboveExcavation = 1;
                       s.layersBelowExcavation = 1;
                       s.surcharges = n;
                     }}),
    NamedByWhat());

}  // namespace
}  // namespace keldan::testing
