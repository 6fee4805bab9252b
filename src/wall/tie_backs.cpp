#include "wall/tie_backs.h"

#include <cmath>

#include "base/constants.h"
#include "base/stations.h"

namespace keldan {

// English input gives depth, unbonded length and spacing in feet while the
// wall model works in inches; hence the factors of 12. A tie-back carries the
// wall over its spacing s, the model over the width b, so both the spring and
// the prestress are scaled by b/s. The prestress is negative: it pulls the
// wall towards the backfill.
void deriveTieBack(TieBack& tieBack, const TieBackFrame& frame) {
  const double h = frame.IncrementLength;
  const double b = frame.WallWidth;
  const double s = tieBack.Spacing;
  tieBack.AngleRadians = tieBack.AngleDegrees * kEnginePi / 180.0;
  const double cosine = std::cos(tieBack.AngleRadians);
  if (frame.UnitCode == 1) {
    tieBack.Station = stationOfTableDepth(frame.UnitCode, tieBack.Depth, h);
    tieBack.Stb = tieBack.Area * tieBack.Modulus * cosine /
                  (kInchesPerFoot * tieBack.UnbondedLength * (kInchesPerFoot * s / b));
    tieBack.Qtb = -(b / (kInchesPerFoot * s)) * tieBack.Prestress * cosine;
  } else {
    tieBack.Station = stationOfTableDepth(frame.UnitCode, tieBack.Depth, h);
    tieBack.Stb = tieBack.Area * tieBack.Modulus * cosine / ((s / b) * tieBack.UnbondedLength);
    tieBack.Qtb = -(b / s) * tieBack.Prestress * cosine;
  }
}

}  // namespace keldan
