// Rows given over a range of stations (FROM .. TO) with a continuation code,
// spread over the station arrays. Three sequences use it: the wall sections'
// EI, the load rows of table 8 and the restraint rows followed by the tie-backs.
#ifndef KELDAN_WALL_RANGE_RULE_H
#define KELDAN_WALL_RANGE_RULE_H

#include <array>
#include <cstdint>

#include "base/stations.h"
#include "keldan/state/station_array.h"

namespace keldan {

inline constexpr int kMaxRangeValues = 3;  // values one row carries (Q, T, -P / S, R, Q / EI)

// One row of a sequence: its stations, its continuation code and its values,
// in the order of the sequence's target arrays.
struct RangeRow {
  int32_t From = 0;
  int32_t To = 0;
  int32_t Contd = 1;
  std::array<double, kMaxRangeValues> Values{};
};

enum class RangeOutcome { Placed, StationsNotInOrder };

// The station arrays that one sequence adds to; unused slots stay null.
using RangeTargets = std::array<StationArray<double>*, kMaxRangeValues>;

// One sequence of rows, starting afresh (the previous row counts as not continued).
class RangeSequence {
 public:
  explicit RangeSequence(const RangeTargets& targets) : targets_(targets) {}

  // Spreads one row by its case; the caller has checked that FROM and TO are
  // stations of the model. Nothing is added when the range is out of order.
  RangeOutcome place(const RangeRow& row);

 private:
  void addRange(int32_t first, int32_t last, const std::array<double, kMaxRangeValues>& startValues,
                const std::array<double, kMaxRangeValues>& endValues);

  RangeTargets targets_;
  bool previousContinued_ = false;
  int32_t runStart_ = 0;                               // start station of an open continued run
  std::array<double, kMaxRangeValues> runValues_{};    // values at runStart_
};

// Only code 2 continues a distribution into the next row.
bool continuesRun(int32_t contd);

// Stations a row may name: -3 .. N+3 (never beyond the arrays, whatever N says).
bool isModelStation(int32_t incrementCount, int32_t station);

}  // namespace keldan

#endif
