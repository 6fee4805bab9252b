// Tables 10 and 12: p-y modification factors, ground, water, slopes,
// surcharges and soil layers.
#ifndef KELDAN_STATE_SOIL_TABLES_H
#define KELDAN_STATE_SOIL_TABLES_H

#include <array>
#include <cstdint>

#include "keldan/capacities.h"

namespace keldan {

struct PyModificationRow {
  double Depth = 0.0;    // depth of the row (small length unit)
  double PFactor = 0.0;  // multiplies the resistance of generated curves
  double YFactor = 0.0;  // multiplies the deflection of generated curves
};

// One listed surcharge load.
struct Surcharge {
  int32_t Type = 0;                // 1 point, 2 line, 3 strip
  double Magnitude = 0.0;          // load value
  double HorizontalDistance = 0.0; // wall to load (strip: its middle), metres in SI after conversion
  double StripWidth = 0.0;         // width of a strip load
  double VerticalDistance = 0.0;   // vertical distance between wall and load
  double Factor = 0.0;             // factor for the load
};

// One input soil layer; properties at its top [0] and bottom [1].
struct SoilLayer {
  int32_t Type = 0;               // 1 soft clay ... 7 weak rock, other: soft clay
  double BottomDepth = 0.0;       // depth of the layer bottom
  double Thickness = 0.0;         // bottom less the previous bottom
  std::array<std::array<double, 6>, 2> Properties{};  // unit weight, S, PHI, E50, KPY, sixth
};

struct SoilTables {
  int32_t GroupReductionOption = 0;                                // table 10 record 1
  std::array<PyModificationRow, kMaxPyModificationRows> PyModification{};  // table 10 rows
  double H = 0.0;          // free height: excavation level below the backfill top
  double WA = 0.0;         // width for earth pressure
  double WP = 0.0;         // width for soil resistance
  double DWB = 0.0;        // water table depth, backfill side
  double DWE = 0.0;        // water table depth, excavation side
  double FMOD = 0.0;       // modification factor of the active pressure
  int32_t PressureOption = 0;  // option of the pressure diagram
  double BETA = 0.0;       // backfill slope (degrees)
  double BETAE = 0.0;      // excavation slope (degrees)
  double QUNI = 0.0;       // uniform surface pressure
  std::array<double, 5> FirstSurcharge{};  // distance, point load, line load, strip load, strip width
  int32_t NSUR = 0;                                   // listed surcharges (kept when table 12 is absent)
  std::array<Surcharge, kMaxSurcharges> Surcharges{}; // listed surcharges
  int32_t NL = 0;                                     // soil layers
  int32_t LoadingCode = 0;                            // 1 static, 0 cyclic
  double Cycles = 0.0;                                // number of cycles
  std::array<SoilLayer, kMaxSoilLayers> Layers{};     // layers from the top
  int32_t ContinuousWallFlag = 0;                     // set to 1 once table 12 is read; never cleared
  double ContinuousWallWidth = 0.0;                   // one foot in the problem's units
};

}  // namespace keldan

#endif
