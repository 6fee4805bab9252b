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

// Stations that a wall model of any size can have: -3 .. kMaxIncrements + 3.
// A station read from the input may lie beyond the problem's own tip (a curve
// below the tip still shapes the interpolation above it), but one beyond
// every model is refused before any arithmetic on it: interval lengths and
// fractions then stay far inside the integer range.
bool isStationOfAnyModel(int32_t station);

}  // namespace keldan

#endif
