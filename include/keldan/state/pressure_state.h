// The active-pressure table of the wall (given or generated).
#ifndef KELDAN_STATE_PRESSURE_STATE_H
#define KELDAN_STATE_PRESSURE_STATE_H

#include <array>
#include <cstdint>

#include "keldan/capacities.h"

namespace keldan {

// Columns of one pressure record.
enum PressureColumn : int {
  kZ = 0,     // depth (small length unit)
  kPAT,       // column 2, replaced by PRS, the pressure used for the wall
  kPAW,       // active earth pressure
  kPSUR,      // surcharge pressure
  kPPAS,      // passive pressure
  kPREST,     // at-rest pressure
  kPSOIL,     // soil pressure
  kPWAT,      // water pressure
  kPUNI,      // uniform-load pressure
  kPLOAD,     // load pressure
  kPAPP,      // apparent pressure
  kPNET,      // net pressure
  kPressureColumns
};

struct PressureProfile {
  std::array<std::array<double, kPressureColumns>, kMaxPressurePoints> Rows{};  // record i at i-1
  int32_t RowCount = 0;           // NP
  double CurrentWidth = 0.0;      // width that scales the read-back (WA, then WP below H)
};

}  // namespace keldan

#endif
