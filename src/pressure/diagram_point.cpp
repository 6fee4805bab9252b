#include "pressure/diagram_point.h"

#include <algorithm>

#include "pressure/surcharge_pressure.h"

namespace keldan {
namespace {

// A pressure that the diagram clips is not set to zero but to a tiny value
// that grows with the point number, formed in single precision.
double tinyPressure(int index) {
  return static_cast<double>(static_cast<float>(index) * 1.0e-12f);
}

// Water in front of the wall below the excavation-side water table: `full`
// at the depth itself, `toExcavation` taken at most down to the excavation
// level and never negative.
struct FrontWater {
  double full = 0.0;
  double toExcavation = 0.0;
};

FrontWater frontWater(const DiagramSetting& setting, double z) {
  FrontWater water;
  if (z > setting.DWE) water.full = (z - setting.DWE) * setting.GAMW;
  water.toExcavation = std::max((std::min(z, setting.H) - setting.DWE) * setting.GAMW, 0.0);
  return water;
}

// Soil cannot pull on the wall: a negative net soil pressure first uses up
// the water pressure at the point; what is left of either is clipped.
void cutOffTension(double& soil, double& water, double tiny) {
  if (soil >= kDiagramPressureFloor) return;
  if (water <= kDiagramPressureFloor) {
    soil = tiny;
    return;
  }
  water += soil;
  if (water >= kDiagramPressureFloor) {
    soil = tiny;
  } else {
    water = tiny;
    soil = tiny;
  }
}

// Net soil pressure. Down to the excavation level an undrained layer's pore
// water is taken out of the soil part, since the water column carries it.
// The point at the excavation level belongs to the part above it even when
// the split left its depth a rounding error below the free height, hence the
// depth tolerance.
double soilPressure(const DiagramSetting& setting, const DiagramLayerTerms& t, double z, double dz) {
  if (z <= setting.H + kDiagramDepthTolerance) {
    return t.s0 - t.f * t.gU * t.w0 + (t.ks - t.f * t.gU) * dz;
  }
  return t.s0 + t.ks * dz;
}

}  // namespace

DiagramPoint diagramPoint(const DiagramSetting& setting, const DiagramLayerTerms& t, bool belowWaterTable,
                          double layerTop, double dz, int index) {
  const double z = layerTop + dz;
  const double tiny = tinyPressure(index);
  DiagramPoint point;
  PressureRecord& row = point.Row;
  double soil = soilPressure(setting, t, z, dz);

  row[kZ] = z;
  row[kPAT] = t.t0 + t.kt * dz;
  row[kPAW] = row[kPAT];
  row[kPWAT] = t.f * t.gWater * (t.w0 + dz);
  row[kPPAS] = t.p0 + t.kp * dz;
  row[kPREST] = t.r0 + t.kr * dz;
  row[kPAPP] = 0.0;

  const double load = surchargePressureAt(*setting.Soil, setting.WL, z);
  // Under the anchored-wall option the total leaves the listed surcharges
  // out; the load column carries them into the net load.
  if (setting.EarthPressureCode != 3) row[kPAT] += load;
  row[kPPAS] += load;
  row[kPREST] += load;
  row[kPLOAD] = load;

  const FrontWater water = frontWater(setting, z);
  row[kPWAT] -= t.f * water.full;
  if (belowWaterTable) {
    row[kPAT] -= t.f * water.toExcavation;
    row[kPAW] -= t.f * water.toExcavation;
  }

  if (row[kPAT] < kDiagramPressureFloor) row[kPAT] = tiny;
  if (row[kPAW] < kDiagramPressureFloor) row[kPAW] = tiny;
  cutOffTension(soil, row[kPWAT], tiny);

  row[kPUNI] = t.q;
  row[kPSOIL] = soil - t.q;
  row[kPAW] -= t.q;
  row[kPSUR] = t.q + load;
  row[kPNET] = soil + load + row[kPWAT];
  point.Soil = soil;
  return point;
}

}  // namespace keldan
