// A tie-back as the wall model sees it: the station nearest to its depth, a
// spring and a prestress load per modelled wall width.
#ifndef KELDAN_WALL_TIE_BACKS_H
#define KELDAN_WALL_TIE_BACKS_H

#include <cstdint>

#include "keldan/state/wall_state.h"

namespace keldan {

// The geometry a tie-back is converted with.
struct TieBackFrame {
  int32_t UnitCode = 0;          // 1 English (depths, lengths and spacings in feet), other SI
  double IncrementLength = 0.0;  // h (in / m)
  double WallWidth = 0.0;        // b, the width the station equations represent (in / m)
};

// Fills AngleRadians, Station, Stb and Qtb from the input values of `tieBack`.
void deriveTieBack(TieBack& tieBack, const TieBackFrame& frame);

}  // namespace keldan

#endif
