// A wall section as rows of the range rule: a continued row at its top
// station with E*I of the cross section's top, then a closing row at its
// bottom station with E*I of its bottom.
#ifndef KELDAN_WALL_WALL_SECTION_ROWS_H
#define KELDAN_WALL_WALL_SECTION_ROWS_H

#include <cstdint>

#include "keldan/run_state.h"
#include "wall/range_rule.h"

namespace keldan {

struct WallSectionRows {
  RangeRow Top;     // continued row at the top station
  RangeRow Bottom;  // closing row at the bottom station
};

// Station nearest to a depth of the wall-section or tie-back tables (feet for
// UnitCode 1, so 12*depth/h; the model's length unit otherwise).
int32_t stationOfTableDepth(const RunState& state, double depth);

// The two rows of wall section `index` (0-based, below kMaxWallSections).
WallSectionRows wallSectionRows(const RunState& state, int index);

}  // namespace keldan

#endif
