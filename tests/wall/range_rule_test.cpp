// Spreading rows over station ranges: cases 1-4, half values at range ends,
// chained runs and refused ranges.
#include "wall/range_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace keldan {
namespace {

struct RangeCase {
  const char* name;
  std::vector<RangeRow> rows;
  std::map<int, double> expected;  // station -> value of the first target; all others must stay 0
};

// Shown by name: gtest's fallback prints the raw bytes of the case, the
// padding between its fields included, which is never written.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class RangeRuleTable : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeRuleTable, SpreadsRowsOverTheirStations) {
  auto values = std::make_unique<StationArray<double>>();
  // Only the first target exists here; every case's rows must still be placed with the other two
  // targets null.
  RangeSequence sequence({values.get(), nullptr, nullptr});
  for (const RangeRow& row : GetParam().rows) ASSERT_EQ(sequence.place(row), RangeOutcome::Placed);
  // Stations -3 to 30 are compared one by one, fictitious stations below the wall included, so any
  // station a row should not reach must still read 0.
  for (int station = -3; station <= 30; ++station) {
    const auto it = GetParam().expected.find(station);
    const double expected = it == GetParam().expected.end() ? 0.0 : it->second;
    EXPECT_DOUBLE_EQ((*values)[station], expected) << "station " << station;
  }
}

// Takes the continuation code first, while the RangeRow itself is ordered start, end, code,
// values; only the first of the three values is set.
RangeRow row(int contd, int from, int to, double value) { return {from, to, contd, {value, 0.0, 0.0}}; }

// A continued pair spans from the first row's start to the second row's end. In
// ContinuedPairInterpolates, stations 0 to 10 run linearly from 4 to 8 (4 + 0.4 s), with the ends
// halved to 2 and 4; the 99 and the -50 play no part. A chain meets at its middle row with the
// full value, 8 at station 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeRuleTable,
    ::testing::Values(
        RangeCase{"SingleStationTakesFullValue", {row(1, 5, 5, 8.0)}, {{5, 8.0}}},
        RangeCase{"OrdinaryRangeHalvesItsEnds", {row(1, 2, 4, 10.0)}, {{2, 5.0}, {3, 10.0}, {4, 5.0}}},
        RangeCase{"AdjacentRangesGiveSharedStationFullValue",
                  {row(1, 0, 2, 6.0), row(1, 2, 4, 6.0)},
                  {{0, 3.0}, {1, 6.0}, {2, 6.0}, {3, 6.0}, {4, 3.0}}},
        RangeCase{"ContinuedPairInterpolates",
                  {row(2, 0, 99, 4.0), row(1, -50, 10, 8.0)},
                  {{0, 2.0}, {1, 4.4}, {2, 4.8}, {3, 5.2}, {4, 5.6}, {5, 6.0}, {6, 6.4}, {7, 6.8}, {8, 7.2},
                   {9, 7.6}, {10, 4.0}}},
        RangeCase{"ChainOfThreeMeetsAtFullValue",
                  {row(2, 0, 0, 0.0), row(2, 0, 4, 8.0), row(1, 0, 8, 0.0)},
                  {{1, 2.0}, {2, 4.0}, {3, 6.0}, {4, 8.0}, {5, 6.0}, {6, 4.0}, {7, 2.0}}},
        RangeCase{"ContinuedRowAloneAddsNothing", {row(2, 3, 6, 9.0)}, {}},
        RangeCase{"CodesOtherThanTwoDoNotContinue",
                  {row(3, 1, 1, 5.0), row(0, 2, 2, 7.0), row(1, 4, 4, 9.0)},
                  {{1, 5.0}, {2, 7.0}, {4, 9.0}}},
        RangeCase{"FictitiousStationsAccepted", {row(1, -3, -3, 1.5), row(1, 23, 23, 2.5)},
                  {{-3, 1.5}, {23, 2.5}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each target takes its own value from one row. Over stations 1 to 3, the first target gets half
// of 2 at station 1, the second the full -4 at interior station 2, and the third half of 6 at
// station 3. A single-station row gives each target its full value: 1 + 1 + 1 = 3.
TEST(RangeRule, EveryTargetGetsItsOwnValue) {
  auto q = std::make_unique<StationArray<double>>();
  auto t = std::make_unique<StationArray<double>>();
  auto p = std::make_unique<StationArray<double>>();
  RangeSequence sequence({q.get(), t.get(), p.get()});
  ASSERT_EQ(sequence.place({1, 3, 1, {2.0, -4.0, 6.0}}), RangeOutcome::Placed);
  EXPECT_DOUBLE_EQ((*q)[1], 1.0);
  EXPECT_DOUBLE_EQ((*t)[2], -4.0);
  EXPECT_DOUBLE_EQ((*p)[3], 3.0);
  ASSERT_EQ(sequence.place({5, 5, 1, {1.0, 1.0, 1.0}}), RangeOutcome::Placed);
  EXPECT_DOUBLE_EQ((*q)[5] + (*t)[5] + (*p)[5], 3.0);
}

TEST(RangeRule, RangesEndingAboveTheirStartAreRefusedUntouched) {
  // The last row of each list ends above the start of the range it would add.
  const std::vector<std::vector<RangeRow>> refusals = {
      {row(1, 5, 3, 1.0)},
      {row(2, 6, 6, 1.0), row(1, 0, 4, 1.0)},
      {row(2, 0, 0, 1.0), row(2, 0, 6, 1.0), row(1, 0, 5, 1.0)},
  };
  // Each list starts on a fresh array and sequence, so a continuation left open by one list cannot
  // reach the next.
  for (const std::vector<RangeRow>& rows : refusals) {
    auto values = std::make_unique<StationArray<double>>();
    RangeSequence sequence({values.get(), nullptr, nullptr});
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) ASSERT_EQ(sequence.place(rows[i]), RangeOutcome::Placed);
    // The whole array is copied so that the check shows a refused row wrote no station at all, not
    // even a half value at its start.
    const auto before = values->slots;
    EXPECT_EQ(sequence.place(rows.back()), RangeOutcome::StationsNotInOrder);
    EXPECT_EQ(values->slots, before);
  }
}

// For huge, NaN or infinite input only the outcome is checked: whatever integer nearestInteger
// returns must not be a model station of a 400-increment wall.
TEST(RangeRule, NearestIntegerRoundsHalvesAwayFromZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::pair<double, int32_t>> cases = {
      {20.6, 21}, {20.4, 20}, {2.5, 3}, {-2.5, -3}, {-0.4, 0}, {0.0, 0}, {-7.6, -8}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(nearestInteger(value), expected) << value;
  for (double wild : {1.0e12, -1.0e12, nan, std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(isModelStation(400, nearestInteger(wild))) << wild;
  }
}

// The last two pairs bound the index itself: 412 is accepted with N = 409, yet 413 is refused even
// with N = 600.
TEST(RangeRule, ModelStationsRunFromMinusThreeToNPlusThree) {
  const std::vector<std::tuple<int32_t, int32_t, bool>> cases = {
      {10, -3, true}, {10, -4, false}, {10, 13, true}, {10, 14, false}, {409, 412, true}, {600, 413, false}};
  for (const auto& [n, station, expected] : cases) {
    EXPECT_EQ(isModelStation(n, station), expected) << "N " << n << " station " << station;
  }
}

}  // namespace
}  // namespace keldan
