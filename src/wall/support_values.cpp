#include "wall/support_values.h"

namespace keldan {

// A problem in which no row qualifies sets nothing, so the pressure generation
// sees the depths of the problem before (0 in the first problem of a run).
// That is how the support depths have always been carried; a problem that
// depends on them should give its supports on single stations.
void noteSupportRow(SupportValues& support, const SupportRowPlace& place, int32_t from, int32_t to,
                    double incrementLength) {
  if (from != to) return;
  const double depth = from * incrementLength;
  if (place.FirstOfSequence) support.d1 = depth;
  if (place.LastOfGroup) support.dn = depth;
}

}  // namespace keldan
