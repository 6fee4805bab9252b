// Depths and stations: the nearest-integer rule by which every depth becomes
// a station of the wall model.
#ifndef KELDAN_BASE_STATIONS_H
#define KELDAN_BASE_STATIONS_H

#include <cstdint>

namespace keldan {

// Nearest integer, halves away from zero. Values that no station could have
// (beyond +-1e9, or not a number) come back as a huge number that every
// station check refuses, so that no conversion overflows.
int32_t nearestInteger(double value);

// Station nearest to `depth` (small length unit) on increments of length `h`.
int32_t stationOfDepth(double depth, double h);

// Station nearest to a depth of the wall-section or tie-back tables: such
// depths are in feet when `unitCode` is 1 (so 12*depth/h), in the model's
// length unit otherwise.
int32_t stationOfTableDepth(int32_t unitCode, double depth, double h);

}  // namespace keldan

#endif
