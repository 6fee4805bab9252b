// The station model: reset and condition codes, wall sections on the stations,
// and the refusal of data beyond the tip.
#include "wall/station_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "support/engine_run.h"

namespace keldan {
namespace {

using keldan::testing::splitLines;

// Tests the station model on a 20-increment wall with h = 0.5 in units code 2, with the report
// kept in memory. Helpers append specified points, wall sections and cross sections to the input.
// Each test calls resetStationModel first, because reset clears the station arrays and lays down
// the condition codes that placeWallSections and checkDataBeyondTip then work on. A refusal is
// seen as a RunEndsEarly throw, and the report then holds two blank lines followed by the message.
class StationModel : public ::testing::Test {
 protected:
  void SetUp() override {
    state->Files.Report.openInMemory();
    state->Input.Control.UnitCode = 2;
    state->Input.Geometry.IncrementCount = 20;
    state->Input.Geometry.IncrementLength = 0.5;
  }

  // Points are stored in input order at the current count, which matters because a later point
  // overwrites the codes of an earlier one; deflection and slope stay zero since only codes are
  // checked here.
  void addSpecPoint(int32_t caseCode, int32_t station) {
    auto& count = state->Input.Control.SpecPointCount;
    state->Input.SpecPoints.Points[static_cast<std::size_t>(count)] = {caseCode, station, 0.0, 0.0};
    ++count;
  }

  void addSection(double top, double bottom, int32_t crossSection) {
    auto& count = state->Input.Control.WallSectionCount;
    state->Input.Sections.WallSections[static_cast<std::size_t>(count)] = {top, bottom, crossSection};
    ++count;
  }

  // Cross sections are numbered from 1 and stored at number - 1, and the count only grows, so
  // setting section 1 after section 2 leaves the count at 2.
  void setCrossSection(int number, double eTop, double iTop, double eBottom, double iBottom) {
    CrossSection& cross = state->Input.Sections.CrossSections[static_cast<std::size_t>(number - 1)];
    cross.ETop = eTop;
    cross.ITop = iTop;
    cross.EBottom = eBottom;
    cross.IBottom = iBottom;
    state->Input.Control.CrossSectionCount = std::max(state->Input.Control.CrossSectionCount, number);
  }

  // Runs `step`, expects the run to end early, returns the report's lines.
  template <typename Step>
  std::vector<std::string> expectRunEnds(Step step) {
    EXPECT_THROW(step(*state), RunEndsEarly);
    return splitLines(state->Files.Report.text());
  }

  // Held by pointer so a looping test can swap in a fresh RunState and call SetUp again, giving
  // each case empty counts.
  std::unique_ptr<RunState> state = std::make_unique<RunState>();
};

TEST_F(StationModel, ResetClearsTheLastProblemButKeepsSupportDepths) {
  WallState& wall = state->Wall;
  // Every array is filled with 7 and every code with 9, so any element that reset leaves untouched
  // shows up as nonzero.
  for (StationArray<double>* a : {&wall.Stations.EI, &wall.Stations.Q, &wall.Stations.S, &wall.Stations.T,
                                  &wall.Stations.R, &wall.Stations.P, &wall.Solver.A, &wall.Solver.B,
                                  &wall.Solver.C}) {
    a->fill(7.0);
  }
  wall.Stations.Code.fill(9);
  wall.RestraintCount = 4;
  wall.LoadRowCount = 6;
  wall.Couples[3] = {5, 1.0, true};
  wall.Support = {1.0, 8, 111.0, 222.0};

  resetStationModel(*state);

  // Stations -3 through N+3 = 23 must all be cleared and given the ordinary code 1.
  for (int s = -3; s <= 23; ++s) {
    EXPECT_EQ(wall.Stations.EI[s] + wall.Stations.Q[s] + wall.Stations.S[s] + wall.Stations.T[s] +
                  wall.Stations.R[s] + wall.Stations.P[s],
              0.0)
        << s;
    EXPECT_EQ(wall.Stations.Code[s], 1) << s;
  }
  for (int s : {-3, -2}) EXPECT_EQ(wall.Solver.A[s] + wall.Solver.B[s] + wall.Solver.C[s], 0.0);
  EXPECT_EQ(wall.RestraintCount, 0);
  EXPECT_EQ(wall.LoadRowCount, 0);
  EXPECT_FALSE(wall.Couples[3].Present);
  // WL comes back as the wall length N*h = 20 * 0.5 = 10 and na as 0, while the depths d1 and dn
  // survive the reset.
  EXPECT_DOUBLE_EQ(wall.Support.WL, 10.0);
  EXPECT_EQ(wall.Support.na, 0);
  EXPECT_EQ(wall.Support.d1, 111.0);
  EXPECT_EQ(wall.Support.dn, 222.0);
}

TEST_F(StationModel, SpecifiedPointsSetConditionCodes) {
  struct CodeCase {
    int32_t caseCode;
    int32_t station;
    std::vector<std::pair<int, int>> codes;  // station, code
  };
  // Codes 0 and 1 mark only their station with 2. Code 2 marks j-1 with 3 and j+1 with 5 but
  // leaves j at 1. Codes 3 and above, such as 7, also mark j with 4. Station -1 is accepted and
  // puts a code on -2.
  const std::vector<CodeCase> cases = {
      {1, 20, {{19, 1}, {20, 2}, {21, 1}}},
      {0, 0, {{-1, 1}, {0, 2}, {1, 1}}},
      {2, 6, {{5, 3}, {6, 1}, {7, 5}}},
      {3, 0, {{-1, 3}, {0, 4}, {1, 5}}},
      {7, 10, {{9, 3}, {10, 4}, {11, 5}}},
      {2, -1, {{-2, 3}, {-1, 1}, {0, 5}}},
  };
  for (const CodeCase& c : cases) {
    // Only one point is present per case, and the reset clears the codes left by the case before.
    state->Input.Control.SpecPointCount = 0;
    addSpecPoint(c.caseCode, c.station);
    resetStationModel(*state);
    for (const auto& [station, code] : c.codes) {
      EXPECT_EQ(state->Wall.Stations.Code[station], code) << "case " << c.caseCode << " station " << station;
    }
  }
}

TEST_F(StationModel, LaterSpecifiedPointsOverwriteEarlierCodes) {
  addSpecPoint(3, 5);  // 3, 4, 5 at 4, 5, 6
  addSpecPoint(1, 6);  // 2 at 6
  resetStationModel(*state);
  EXPECT_EQ(state->Wall.Stations.Code[4], 3);
  EXPECT_EQ(state->Wall.Stations.Code[5], 4);
  EXPECT_EQ(state->Wall.Stations.Code[6], 2);
}

TEST_F(StationModel, SpecifiedPointBeyondTheModelIsRefused) {
  addSpecPoint(2, 23);  // its code 5 would fall on N+4
  const auto lines = expectRunEnds(resetStationModel);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "", "     ERROR STOP -- STATION OUTSIDE THE WALL MODEL"}));
}

TEST_F(StationModel, WallSectionsAddToFullValuesAtSharedStations) {
  // SI, h = 0.5 m: section 1 from 0 to 2 m (stations 0..4), section 2 from 2 to 5 m (4..10), tapered.
  setCrossSection(1, 2.0e8, 1.0e-3, 2.0e8, 1.0e-3);  // EI 2e5 throughout
  setCrossSection(2, 1.0e8, 1.0e-3, 1.0e8, 4.0e-3);  // EI 1e5 at its top, 4e5 at its bottom
  addSection(0.0, 2.0, 1);
  addSection(2.0, 5.0, 2);
  resetStationModel(*state);
  placeWallSections(*state);
  const StationArray<double>& ei = state->Wall.Stations.EI;
  // Section 1 has EI 2e5 and section 2 runs linearly from 1e5 to 4e5, and each end station of a
  // section takes half. Station 0 gets half of 2e5, and shared station 4 gets 1e5 + 0.5e5. Station
  // 7, halfway down section 2, gets 2.5e5, and station 10 gets half of 4e5.
  EXPECT_DOUBLE_EQ(ei[0], 1.0e5);
  EXPECT_DOUBLE_EQ(ei[2], 2.0e5);
  EXPECT_DOUBLE_EQ(ei[4], 1.0e5 + 0.5e5);
  EXPECT_DOUBLE_EQ(ei[7], 2.5e5);
  EXPECT_DOUBLE_EQ(ei[10], 2.0e5);
  EXPECT_EQ(ei[11], 0.0);
  EXPECT_EQ(ei[-1], 0.0);
}

TEST_F(StationModel, EnglishSectionDepthsAreFeet) {
  // h = 6 in: a section from 0 to 5 ft covers stations 0..10; 5.24 ft rounds to station 10 as well.
  state->Input.Control.UnitCode = 1;
  state->Input.Geometry.IncrementLength = 6.0;
  setCrossSection(1, 3.0e7, 100.0, 3.0e7, 100.0);
  addSection(0.0, 5.24, 1);
  resetStationModel(*state);
  placeWallSections(*state);
  // EI = 3e7 * 100 = 3e9, halved at the end stations. The bottom is 5.24 ft = 62.88 in, and 62.88
  // / 6 = 10.48 rounds to station 10.
  EXPECT_DOUBLE_EQ(state->Wall.Stations.EI[0], 1.5e9);
  EXPECT_DOUBLE_EQ(state->Wall.Stations.EI[9], 3.0e9);
  EXPECT_DOUBLE_EQ(state->Wall.Stations.EI[10], 1.5e9);
  EXPECT_EQ(state->Wall.Stations.EI[11], 0.0);
}

TEST_F(StationModel, BadWallSectionsEndTheRun) {
  struct BadSection {
    double top;
    double bottom;
    int32_t crossSection;
    const char* message;
  };
  // The first case has its top below its bottom. The second has its bottom at 12 / 0.5 = station
  // 24, which is past N+3 = 23. The third names cross section 2 while only one is set.
  const std::vector<BadSection> cases = {
      {3.0, 1.0, 1, "     ERROR STOP -- STATIONS NOT IN ORDER"},
      {0.0, 12.0, 1, "     ERROR STOP -- STATION OUTSIDE THE WALL MODEL"},  // station 24 > N+3
      {0.0, 1.0, 2, "     ERROR STOP -- CROSS SECTION NUMBER OUT OF RANGE"},
  };
  for (const BadSection& c : cases) {
    state = std::make_unique<RunState>();
    SetUp();
    setCrossSection(1, 1.0, 1.0, 1.0, 1.0);
    addSection(c.top, c.bottom, c.crossSection);
    resetStationModel(*state);
    const auto lines = expectRunEnds(placeWallSections);
    EXPECT_EQ(lines, (std::vector<std::string>{"", "", c.message}));
  }
}

TEST_F(StationModel, DataBeyondTheTipIsRefused) {
  using Field = StationArray<double> WallStation::*;
  struct BeyondCase {
    Field field;
    int offset;  // station N + offset
    bool refused;
  };
  // At N+1 every array is refused. At N+2, Q and S may still be nonzero but EI, T, R and P may
  // not. EI is allowed at N+3, and any value at the tip N itself is allowed.
  const std::vector<BeyondCase> cases = {
      {&WallStation::EI, 1, true}, {&WallStation::Q, 1, true},  {&WallStation::S, 1, true},
      {&WallStation::T, 1, true},  {&WallStation::R, 1, true},  {&WallStation::P, 1, true},
      {&WallStation::EI, 2, true}, {&WallStation::T, 2, true},  {&WallStation::R, 2, true},
      {&WallStation::P, 2, true},  {&WallStation::Q, 2, false}, {&WallStation::S, 2, false},
      {&WallStation::EI, 3, false}, {&WallStation::Q, 0, false},
  };
  for (const BeyondCase& c : cases) {
    state = std::make_unique<RunState>();
    SetUp();
    resetStationModel(*state);
    (state->Wall.Stations.*c.field)[20 + c.offset] = -3.0;
    if (c.refused) {
      EXPECT_EQ(expectRunEnds(checkDataBeyondTip),
                (std::vector<std::string>{"", "", "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END"}));
    } else {
      EXPECT_NO_THROW(checkDataBeyondTip(*state));
      // An accepted case leaves the report empty.
      EXPECT_EQ(state->Files.Report.text(), "");
    }
  }
}

TEST_F(StationModel, CancellingValuesBeyondTheTipAreStillRefused) {
  resetStationModel(*state);
  // Each array is checked on its own, so +5 and -5 at station 21 do not cancel into an accepted
  // zero.
  state->Wall.Stations.Q[21] = 5.0;
  state->Wall.Stations.P[21] = -5.0;
  EXPECT_THROW(checkDataBeyondTip(*state), RunEndsEarly);
}

}  // namespace
}  // namespace keldan
