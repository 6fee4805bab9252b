// EI of the stations from the wall sections: depth cases, linear variation
// over a section, unit handling of the depths, and the secant stiffness of
// nonlinear sections.
#include "wall/assign_ei.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace keldan {
namespace {

void setElastic(CrossSection& s, double e, double iTop, double iBottom) {
  s.NonlinearFlag = 0;
  s.ETop = s.EBottom = e;
  s.ITop = iTop;
  s.IBottom = iBottom;
}

struct DepthCase {
  int unitCode;
  double h;
  int station;
  double expectedEi;
};

// Section 1 from depth 2 to 10 with EI 1e5 at its top and 3e5 at its
// bottom, section 2 from 10 to 20 with 1e5 and 2e5 (feet or metres).
TEST(AssignEi, ElasticEiByDepth) {
  const std::vector<DepthCase> cases = {
      {1, 12.0, 0, 1.0e5},   // above the first top: its top values
      {1, 12.0, 2, 1.0e5},   // at the first top
      {1, 12.0, 6, 2.0e5},   // halfway down section 1
      {1, 12.0, 10, 3.0e5},  // shared depth: the first section whose bottom reaches it
      {1, 12.0, 15, 1.5e5},  // halfway down section 2
      {1, 12.0, 20, 2.0e5},  // at the last bottom: its bottom values
      {1, 12.0, 30, 2.0e5},  // below the last bottom
      {1, 6.0, 12, 2.0e5},   // 12 stations of 6 in are 6 ft
      {2, 0.5, 12, 2.0e5},   // SI: 12 stations of 0.5 m are 6 m
      {2, 0.5, 4, 1.0e5},    // SI: 2 m, the first top
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unitCode << " h " << c.h << " station " << c.station);
    auto state = std::make_unique<RunState>();
    state->Input.Control = {.UnitCode = c.unitCode, .WallSectionCount = 2, .CrossSectionCount = 2};
    state->Input.Geometry.IncrementCount = 40;
    state->Input.Geometry.IncrementLength = c.h;
    auto& walls = state->Input.Sections.WallSections;
    walls[0] = {2.0, 10.0, 1};
    walls[1] = {10.0, 20.0, 2};
    setElastic(state->Input.Sections.CrossSections[0], 1000.0, 100.0, 300.0);
    setElastic(state->Input.Sections.CrossSections[1], 2000.0, 50.0, 100.0);
    assignStationEi(*state);
    EXPECT_DOUBLE_EQ(state->Wall.Stations.EI[c.station], c.expectedEi);
  }
}

struct CurvatureCase {
  const char* name;
  double h;
  double wAbove, wAt, wBelow;  // W at stations 4, 5, 6
  double expectedEi;
};

// One nonlinear section over the whole wall (SI); its table starts at
// (M 10, phi 0), so the secant below the first segment differs from M2/phi2.
TEST(AssignEi, SecantStiffnessOfANonlinearSection) {
  const double m1 = 10.0, m2 = 100.0, m3 = 150.0;
  const double c2 = 0.001, c3 = 0.003;
  const double aboveThreshold = 1.0e-8;  // above 1.0E-8 in single precision (9.99999994E-9)
  const std::vector<CurvatureCase> cases = {
      {"zero curvature: M2/phi2", 1.0, 0.0, 0.0, 0.0, m2 / c2},
      {"curvature at the single-precision threshold", 1.0, 0.0, 0.0, static_cast<double>(1.0e-8f), m2 / c2},
      {"just above the threshold: first segment", 1.0, 0.0, 0.0, aboveThreshold,
       (m1 + aboveThreshold * (m2 - m1) / c2) / aboveThreshold},
      {"inside the second segment", 1.0, 0.0, 0.0, 0.002,
       (m2 + (0.002 - c2) * (m3 - m2) / (c3 - c2)) / 0.002},
      {"at the last point", 1.0, 0.0, 0.0, c3, m3 / c3},
      {"beyond the last point", 1.0, 0.0, 0.0, 0.01, m3 / c3},
      {"negative second difference over h squared", 2.0, 0.0, 0.002, 0.0, m2 / c2},
  };
  for (const CurvatureCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = std::make_unique<RunState>();
    state->Input.Control = {.UnitCode = 2, .WallSectionCount = 1, .CrossSectionCount = 1};
    state->Input.Geometry.IncrementCount = 10;
    state->Input.Geometry.IncrementLength = c.h;
    state->Input.Sections.WallSections[0] = {0.0, 100.0, 1};
    CrossSection& s = state->Input.Sections.CrossSections[0];
    s.NonlinearFlag = 1;
    s.EiTable.PointCount = 3;
    s.EiTable.Moment = {m1, m2, m3};
    s.EiTable.Curvature = {0.0, c2, c3};
    state->Wall.Stations.W[4] = c.wAbove;
    state->Wall.Stations.W[5] = c.wAt;
    state->Wall.Stations.W[6] = c.wBelow;
    assignStationEi(*state);
    EXPECT_DOUBLE_EQ(state->Wall.Stations.EI[5], c.expectedEi);
  }
}

// Tables that define no stiffness at the station's curvature leave its EI.
TEST(AssignEi, TablesWithoutStiffnessKeepThePreviousEi) {
  struct Case {
    const char* name;
    int points;
    double curvature;  // curvature of the station
  };
  const std::vector<Case> cases = {
      {"no points", 0, 0.002},
      {"one point, curvature below it", 1, 0.002},
      {"one point, zero curvature", 1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = std::make_unique<RunState>();
    state->Input.Control = {.UnitCode = 2, .WallSectionCount = 1, .CrossSectionCount = 1};
    state->Input.Geometry.IncrementCount = 10;
    state->Input.Geometry.IncrementLength = 1.0;
    state->Input.Sections.WallSections[0] = {0.0, 100.0, 1};
    CrossSection& s = state->Input.Sections.CrossSections[0];
    s.NonlinearFlag = 1;
    s.EiTable.PointCount = c.points;
    s.EiTable.Moment[0] = 50.0;
    s.EiTable.Curvature[0] = 0.005;
    state->Wall.Stations.W[6] = c.curvature;
    state->Wall.Stations.EI[5] = 777.0;
    assignStationEi(*state);
    EXPECT_EQ(state->Wall.Stations.EI[5], 777.0);
  }
}

}  // namespace
}  // namespace keldan
