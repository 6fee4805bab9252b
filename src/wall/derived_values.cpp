#include "wall/derived_values.h"

#include <algorithm>

namespace keldan {
namespace {

// An applied couple makes the moment jump at its station; the central
// differences of the moment would turn that jump into a spurious shear and a
// spurious pair of net forces around the couple. The stored correction
// c = T/(2h) removes exactly that share again.
void correctForCouples(const WallState& wall, int station, double& shear, double& netForce) {
  const int positions = std::clamp(wall.LoadRowCount, 0, kMaxCoupleCorrections);
  for (int k = 0; k < positions; ++k) {
    const CoupleCorrection& couple = wall.Couples[static_cast<std::size_t>(k)];
    if (!couple.Present) continue;
    if (couple.Station == station) {
      shear -= couple.Value;
    } else if (couple.Station == station - 1) {
      shear -= 0.5 * couple.Value;
      netForce += couple.Value;
    } else if (couple.Station == station + 1) {
      shear -= 0.5 * couple.Value;
      netForce -= couple.Value;
    }
  }
}

}  // namespace

void deriveStationResults(WallState& wall, const GeometryControls& geometry) {
  const int n = geometry.IncrementCount;
  const double h = geometry.IncrementLength;
  const double hSquared = h * h;
  const double twoH = 2.0 * h;
  StationArray<double>& w = wall.Stations.W;
  const StationArray<double>& ei = wall.Stations.EI;
  ResultsState& results = wall.Results;

  w[-2] = 2.0 * w[-1] - w[0];
  w[n + 2] = 2.0 * w[n + 1] - w[n];

  // The moment runs one station ahead of the other values, so that station
  // s = k - 1 finds M(s - 1), M(s) and M(s + 1) ready.
  results.M[-2] = 0.0;
  results.M[-1] = 0.0;
  for (int k = 0; k <= n + 2; ++k) {
    results.M[k] = ei[k] * (w[k - 1] - 2.0 * w[k] + w[k + 1]) / hSquared;
    const int s = k - 1;
    results.X[s] = s * h;
    results.Slope[s] = (w[s + 1] - w[s - 1]) / twoH;
    results.V[s] = (results.M[s + 1] - results.M[s - 1]) / twoH;
    results.NET[s] = (results.M[s - 1] - 2.0 * results.M[s] + results.M[s + 1]) / h;
    correctForCouples(wall, s, results.V[s], results.NET[s]);
  }
  results.LastStation = n + 1;
}

}  // namespace keldan
