// One point of the pressure diagram: every column at one depth of a layer.
#ifndef KELDAN_PRESSURE_DIAGRAM_POINT_H
#define KELDAN_PRESSURE_DIAGRAM_POINT_H

#include "keldan/state/pressure_state.h"
#include "keldan/state/soil_tables.h"
#include "pressure/diagram_layer_terms.h"

namespace keldan {

// What a point needs beyond its layer's terms.
struct DiagramSetting {
  double H = 0.0;              // free height (small length unit)
  double DWE = 0.0;            // excavation-side water depth below the wall top (small length unit)
  double GAMW = 0.0;           // unit weight of water (force per volume)
  double WL = 0.0;             // wall length, the grid of the listed surcharges (small length unit)
  int EarthPressureCode = 0;   // 3 leaves the listed surcharges out of the total
  const SoilTables* Soil = nullptr;  // the listed surcharges
};

// A point of the diagram and its net soil pressure after the cut-off,
// uniform share included, which the soil resultant sums.
struct DiagramPoint {
  PressureRecord Row{};
  double Soil = 0.0;
};

// Point number `index` (the first point below the wall top is 2) at depth
// `dz` below the top of its layer, whose top is at `layerTop`.
DiagramPoint diagramPoint(const DiagramSetting& setting, const DiagramLayerTerms& terms, bool belowWaterTable,
                          double layerTop, double dz, int index);

}  // namespace keldan

#endif
