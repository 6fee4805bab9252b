// The active-pressure table of the wall (given or generated) and the working
// tables of the earth-pressure generation.
#ifndef KELDAN_STATE_PRESSURE_STATE_H
#define KELDAN_STATE_PRESSURE_STATE_H

#include <array>
#include <cstdint>

#include "keldan/capacities.h"

namespace keldan {

// Columns of one pressure record (all pressures per unit area of wall until
// the read-back scales them by a width).
enum PressureColumn : int {
  kZ = 0,     // depth below the wall top (small length unit)
  kPAT,       // total active pressure; after the read-back PRS, the pressure per station used for the wall
  kPAW,       // soil and water active pressure without surcharges
  kPSUR,      // surcharge pressure: uniform share plus listed surcharges
  kPPAS,      // passive pressure (plus listed surcharges)
  kPREST,     // at-rest pressure (plus listed surcharges)
  kPSOIL,     // net active soil pressure without the uniform share
  kPWAT,      // net water pressure
  kPUNI,      // uniform-surcharge share of the active pressure
  kPLOAD,     // pressure of the listed surcharges
  kPAPP,      // apparent-pressure ordinate (options 3 and 5)
  kPNET,      // total active pressure used as load
  kPressureColumns
};

// One row of the pressure table.
using PressureRecord = std::array<double, kPressureColumns>;

// The pressure table of the wall model, as read back or given.
struct PressureProfile {
  std::array<PressureRecord, kMaxPressurePoints> Rows{};  // record i at i-1
  int32_t RowCount = 0;           // NP
  double CurrentWidth = 0.0;      // width that scales the read-back (WA, then WP below H)
  int32_t RowsWritten = 0;        // rows 1..RowsWritten may hold values of this run (bound of the clearing)
};

// One pressure layer: an input soil layer after the splits at the excavation
// level and the backfill water table, with its coefficients and resultants.
struct PressureLayer {
  double THK = 0.0;       // thickness (small length unit)
  double ZTOP = 0.0;      // depth of the top below the backfill top (small length unit)
  double COH = 0.0;       // cohesion or undrained strength (pressure)
  double PHI = 0.0;       // friction angle (degrees)
  double GAM = 0.0;       // total unit weight (force per volume)
  double KOPT = 0.0;      // optional earth-pressure coefficient, 0 when not given
  bool DRAINED = false;   // input type code 4 or more
  bool BELOWWT = false;   // top at or below the backfill water table
  double FM = 0.0;        // active-pressure modification factor
  double SIGVP = 0.0;     // vertical stress at the top (pressure); effective, total for KOPT clays below water
  double KA = 0.0;        // active coefficient used for the pressure
  double SQKA = 0.0;      // multiplier of the cohesion term
  double KP = 0.0;        // passive coefficient
  double SQKP = 0.0;      // square root of the passive coefficient
  double K0 = 0.0;        // at-rest coefficient
  double PA1 = 0.0;       // resultant of the uniform part plus surcharges (force per width)
  double Z1 = 0.0;        // depth of PA1 and PW1 (small length unit)
  double PA2 = 0.0;       // resultant of the self-weight part (force per width)
  double Z2 = 0.0;        // depth of PA2 and PW2 (small length unit)
  double PA3 = 0.0;       // resultant of the cohesion reduction (force per width, negative)
  double PA4 = 0.0;       // positive part when the net pressure at the top is negative (force per width)
  double Z3 = 0.0;        // depth of PA4 (small length unit)
  double ZH = 0.0;        // height of the positive-pressure zone above the layer bottom (small length unit)
  double PW1 = 0.0;       // water resultant, uniform part, negative (force per width)
  double PW2 = 0.0;       // water resultant, triangular part, negative (force per width)
};

// The surcharge that the layer resultants work with: the wall data's single
// surcharge, overwritten by each listed surcharge as it is echoed.
struct CurrentSurcharge {
  double X = 0.0;           // horizontal distance from the wall (strip: to its middle)
  double PointLoad = 0.0;   // force
  double LineLoad = 0.0;    // force per length
  double StripLoad = 0.0;   // pressure
  double StripWidth = 0.0;  // width of the strip
};

// Working tables of the earth-pressure generation, rebuilt for every problem.
struct PressureGenerationState {
  std::array<PressureLayer, kMaxPressureLayers + 1> Layers{};  // layer L at L-1; ZTOP of slot NLAYER is the profile bottom
  int32_t NLAYER = 0;           // number of pressure layers
  int32_t LEXC = 0;             // layer whose top is at the excavation level (0: none)
  int32_t LWAT = 0;             // layer whose top is at the backfill water table (0: none)
  bool Overflow = false;        // the split needed more than kMaxPressureLayers layers
  double GAMW = 0.0;            // unit weight of water (force per volume)
  double H = 0.0;               // working copy of the free height (small length unit)
  double DWB = 0.0;             // working copy of the backfill water depth (small length unit)
  double DWE = 0.0;             // working copy of the excavation-side water depth (small length unit)
  double QUNI = 0.0;            // working copy of the uniform surface pressure (pressure)
  int32_t PressureOption = 0;   // working copy of the diagram option; 1 when water stands above H
  CurrentSurcharge Surcharge;   // surcharge of the layer resultants
  std::array<PressureRecord, kMaxGeneratedPressurePoints> Points{};  // generated rows, point k at k-1
  int32_t PointCount = 0;       // rows generated
  int32_t PointsWritten = 0;    // points 1..PointsWritten may hold values of this run (bound of the clearing)
  int32_t HandoffCount = 0;     // N: rows the read-back takes from the hand-off file
  int32_t LastPointAboveExcavation = 0;  // kx: last point generated above the excavation level (1: none)
  double FA = 0.0;              // resultant of the total active pressure above the excavation level (force per width)
  double FS = 0.0;              // resultant of the net soil pressure above the excavation level (force per width)
};

}  // namespace keldan

#endif
