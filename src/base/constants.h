// Constants shared by every subsystem of the engine.
#ifndef KELDAN_BASE_CONSTANTS_H
#define KELDAN_BASE_CONSTANTS_H

namespace keldan {

// English depths are entered and shown in feet while the model works in inches.
inline constexpr double kInchesPerFoot = 12.0;

// The engine's pi: the single-precision literal 3.1416 widened to double, as
// every formula of the engine has always used it.
inline constexpr double kEnginePi = static_cast<double>(3.1416f);

// Degrees per radian as the pressure generator converts angles (a
// single-precision literal widened to double).
inline constexpr double kDegreesPerRadian = static_cast<double>(57.2958f);

}  // namespace keldan

#endif
