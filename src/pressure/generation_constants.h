// Constants shared by the routines of the earth-pressure generation. The
// decimal literals have always been single-precision values; they are widened
// to double here so that every routine sees the same numbers.
#ifndef KELDAN_PRESSURE_GENERATION_CONSTANTS_H
#define KELDAN_PRESSURE_GENERATION_CONSTANTS_H

#include "base/constants.h"

namespace keldan {

// Two depths closer than this are the same depth (split depths, key layers,
// the water table).
inline constexpr double kDepthTolerance = static_cast<double>(1.0e-5f);

// An optional earth-pressure coefficient at or below this counts as not given.
inline constexpr double kOptionalCoefficientThreshold = static_cast<double>(1.0e-7f);

}  // namespace keldan

#endif
