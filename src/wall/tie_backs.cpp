#include "wall/tie_backs.h"

#include <cmath>

#include "wall/range_rule.h"

namespace keldan {
namespace {

constexpr double kPi = static_cast<double>(3.1416f);  // the engine's pi, a single-precision constant
constexpr double kInchesPerFoot = 12.0;

}  // namespace

// English input gives depth, unbonded length and spacing in feet while the
// wall model works in inches; hence the factors of 12. A tie-back carries the
// wall over its spacing s, the model over the width b, so both the spring and
// the prestress are scaled by b/s. The prestress is negative: it pulls the
// wall towards the backfill.
void deriveTieBack(TieBack& tieBack, const TieBackFrame& frame) {
  const double h = frame.IncrementLength;
  const double b = frame.WallWidth;
  const double s = tieBack.Spacing;
  tieBack.AngleRadians = tieBack.AngleDegrees * kPi / 180.0;
  const double cosine = std::cos(tieBack.AngleRadians);
  if (frame.UnitCode == 1) {
    tieBack.Station = nearestInteger(kInchesPerFoot * tieBack.Depth / h);
    tieBack.Stb = tieBack.Area * tieBack.Modulus * cosine /
                  (kInchesPerFoot * tieBack.UnbondedLength * (kInchesPerFoot * s / b));
    tieBack.Qtb = -(b / (kInchesPerFoot * s)) * tieBack.Prestress * cosine;
  } else {
    tieBack.Station = nearestInteger(tieBack.Depth / h);
    tieBack.Stb = tieBack.Area * tieBack.Modulus * cosine / ((s / b) * tieBack.UnbondedLength);
    tieBack.Qtb = -(b / s) * tieBack.Prestress * cosine;
  }
}

}  // namespace keldan
