#include "wall/range_rule.h"

#include <algorithm>

#include "keldan/capacities.h"

namespace keldan {

// The input defines codes 1 and 2 only. Any other code is placed as a row that
// does not continue (the echo still shows it as read): a run is opened only by
// an explicit request, and a stray code can never leave values unplaced.
bool continuesRun(int32_t contd) { return contd == 2; }

bool isModelStation(int32_t incrementCount, int32_t station) {
  const int32_t lastIncrement = std::min(incrementCount, kMaxIncrements);
  return station >= -3 && station <= lastIncrement + 3;
}

RangeOutcome RangeSequence::place(const RangeRow& row) {
  const bool continued = continuesRun(row.Contd);
  if (!previousContinued_ && continued) {
    runStart_ = row.From;
    runValues_ = row.Values;
  } else {
    const int32_t first = previousContinued_ ? runStart_ : row.From;
    const auto& startValues = previousContinued_ ? runValues_ : row.Values;
    if (row.To < first) return RangeOutcome::StationsNotInOrder;
    addRange(first, row.To, startValues, row.Values);
    if (continued) {
      runStart_ = row.To;
      runValues_ = row.Values;
    }
  }
  previousContinued_ = continued;
  return RangeOutcome::Placed;
}

// Linear values from the first to the last station; a range of more than one
// station then takes half of its own value back at both ends, so that two
// ranges meeting at a station give it the full value once.
void RangeSequence::addRange(int32_t first, int32_t last,
                             const std::array<double, kMaxRangeValues>& startValues,
                             const std::array<double, kMaxRangeValues>& endValues) {
  const int32_t span = last - first;
  for (int v = 0; v < kMaxRangeValues; ++v) {
    StationArray<double>* target = targets_[static_cast<std::size_t>(v)];
    if (target == nullptr) continue;
    const double va = startValues[static_cast<std::size_t>(v)];
    const double vb = endValues[static_cast<std::size_t>(v)];
    auto valueAt = [&](int32_t m) {
      return span == 0 ? va : va + (static_cast<double>(m) / static_cast<double>(span)) * (vb - va);
    };
    for (int32_t m = 0; m <= span; ++m) (*target)[first + m] += valueAt(m);
    if (span > 0) {
      (*target)[first] += -0.5 * valueAt(0);
      (*target)[last] += -0.5 * valueAt(span);
    }
  }
}

}  // namespace keldan
