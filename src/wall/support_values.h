// The support depths that the apparent-pressure diagrams need, taken from the
// rows of table 8 and table 9 as they are read.
#ifndef KELDAN_WALL_SUPPORT_VALUES_H
#define KELDAN_WALL_SUPPORT_VALUES_H

#include <cstdint>

#include "keldan/state/wall_state.h"

namespace keldan {

// Where a row stands in its support sequence (the load rows form one
// sequence, the restraint rows followed by the tie-backs another).
struct SupportRowPlace {
  bool FirstOfSequence = false;  // position 1 of its sequence
  bool LastOfGroup = false;      // the last load row, last restraint row or last tie-back
};

// A row on a single station gives d1 when it opens its sequence and dn when
// it closes its group; a later row replaces what an earlier one set.
void noteSupportRow(SupportValues& support, const SupportRowPlace& place, int32_t from, int32_t to,
                    double incrementLength);

}  // namespace keldan

#endif
