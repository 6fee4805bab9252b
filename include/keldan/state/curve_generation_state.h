// Working tables of the p-y curve generation: the layers below the excavation
// level, their property profiles, the curve depths and the values that a soil
// model shares with the equivalent-depth method. Rebuilt for every problem.
#ifndef KELDAN_STATE_CURVE_GENERATION_STATE_H
#define KELDAN_STATE_CURVE_GENERATION_STATE_H

#include <array>
#include <cstdint>

#include "keldan/capacities.h"

namespace keldan {

// One soil layer below the excavation level. Depths from the excavation level.
struct PyLayer {
  int32_t Type = 0;                 // soil type code of the input layer
  double Top = 0.0;                 // depth of the top (small length unit)
  double Bottom = 0.0;              // depth of the bottom, cut back to the generation limit (small length unit)
  int32_t FirstCurve = 0;           // number of the first curve in the layer (0: none)
  int32_t LastCurveBefore = 0;      // number of the last curve above the layer
  double XEQ = 0.0;                 // equivalent depth at the top of the layer (small length unit)
  double LayerResistanceSum = 0.0;  // integral of the ultimate resistance over the layer (force)
  double KPY = 0.0;                 // modulus of subgrade reaction, the layer's top value (force per volume)
};

// One point of the strength profile. Depth from the excavation level.
struct StrengthPoint {
  double X = 0.0;      // depth (small length unit)
  double S = 0.0;      // strength: cohesion, undrained or uniaxial strength (pressure)
  double PHI = 0.0;    // friction angle (radians once the walk is done; degrees before)
  double E50 = 0.0;    // strain at half the strength; strain factor for weak rock
  double KPY = 0.0;    // modulus of subgrade reaction (force per volume)
  double Sixth = 0.0;  // sixth property: RQD in percent for weak rock
};

// Values of the curve being made, shared by a soil model and the
// equivalent-depth method.
struct CurveWorkingValues {
  double b = 0.0;         // element width (small length unit)
  double c = 0.0;         // strength at the curve depth (pressure)
  double CAVG = 0.0;      // average strength of the layer down to the curve depth (pressure)
  double GammaAvg = 0.0;  // average effective unit weight down to the curve depth (force per volume)
  double phi = 0.0;       // friction angle at the curve depth (radians)
  double alpha = 0.0;     // phi/2 (radians)
  double beta = 0.0;      // 45 degrees + phi/2 (radians)
  double K0 = 0.0;        // at-rest coefficient
  double Ka = 0.0;        // active coefficient tan^2(45 - phi/2)
  double Kp = 0.0;        // passive coefficient tan^2(beta)
};

struct CurveGenerationState {
  std::array<PyLayer, kMaxPyLayers> Layers{};            // kept layer k at k-1
  int32_t KeptLayerCount = 0;                            // n: layers below the excavation level
  int32_t K = 0;                                         // layers down to the generation limit (they get curves)
  std::array<double, kMaxProfilePoints> WeightX{};       // unit-weight profile depths (small length unit)
  std::array<double, kMaxProfilePoints> WeightW{};       // effective unit weights (force per volume)
  int32_t WeightPointCount = 0;                          // n_w
  std::array<StrengthPoint, 2 * kMaxPyLayers> Strength{};  // strength profile, two points per layer
  int32_t StrengthPointCount = 0;                        // n_s
  std::array<double, kCurvesPerLayer * kMaxPyLayers> CurveDepth{};  // curve j at j-1, depth below the excavation level
  int32_t GeneratedCurveCount = 0;                       // 5K
  double GenerationLimit = 0.0;                          // X_lim = L - H + 2h (small length unit)
  double GAMW = 0.0;                                     // unit weight of water (force per volume)
  double DepthOffset = 0.0;                              // delta of the first and last curve depth (small length unit)
  double Cycles = 0.0;                                   // number of cycles as the models use it
  CurveWorkingValues Working;                            // the curve being made
};

}  // namespace keldan

#endif
