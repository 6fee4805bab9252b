// A per-station array indexed by station number (-4 .. N+3).
#ifndef KELDAN_STATE_STATION_ARRAY_H
#define KELDAN_STATE_STATION_ARRAY_H

#include <array>
#include <cassert>

#include "keldan/capacities.h"

namespace keldan {

template <typename T>
struct StationArray {
  std::array<T, kStationSlots> slots{};  // slot kStationOffset + s holds station s

  T& operator[](int station) {
    assert(station >= -kStationOffset && station + kStationOffset < kStationSlots);
    return slots[static_cast<std::size_t>(station + kStationOffset)];
  }
  const T& operator[](int station) const {
    assert(station >= -kStationOffset && station + kStationOffset < kStationSlots);
    return slots[static_cast<std::size_t>(station + kStationOffset)];
  }
  void fill(const T& value) { slots.fill(value); }
};

}  // namespace keldan

#endif
