// Constants of the p-y curve generation. The decimal literals have always
// been single-precision values; they are widened to double here so that the
// driver and every lookup see the same numbers.
#ifndef KELDAN_PYCURVES_CURVE_GENERATION_CONSTANTS_H
#define KELDAN_PYCURVES_CURVE_GENERATION_CONSTANTS_H

#include "base/constants.h"

namespace keldan {

// Offset of the first and last curve depth of a layer from its top and bottom,
// so that neither curve sits exactly on an interface.
inline constexpr double kCurveDepthOffsetSi = static_cast<double>(0.01f);
inline constexpr double kCurveDepthOffsetEnglish = static_cast<double>(0.1f);

// A layer whose bottom lies within this of the generation limit is cut there.
inline constexpr double kGenerationLimitTolerance = static_cast<double>(1.0e-8f);

// Depths closer than this are one depth (the average strength near a top).
inline constexpr double kCurveDepthTolerance = static_cast<double>(1.0e-5f);

// Lengths below this count as zero (averages, thin segments), and an E50 at or
// below it counts as not given in the echo; the number of cycles below it is
// taken as not given.
inline constexpr double kCurveLengthTolerance = static_cast<double>(1.0e-6f);

// A property below this counts as not given at a layer interface.
inline constexpr double kNotGivenThreshold = static_cast<double>(1.0e-20f);

// Cycles assumed for cyclic loading when the input gives none.
inline constexpr double kDefaultCycles = 100.0;

// Closely-spaced elements: below kCloselySpacedRatio the wall acts as a
// continuous wall, from kIsolatedRatio on the elements act alone; in between
// the p-multiplier is kGroupFactor * R^kGroupExponent.
inline constexpr double kCloselySpacedRatio = static_cast<double>(1.1f);
inline constexpr double kIsolatedRatio = static_cast<double>(3.1f);
inline constexpr double kGroupFactor = static_cast<double>(0.5292f);
inline constexpr double kGroupExponent = static_cast<double>(0.5659f);

}  // namespace keldan

#endif
