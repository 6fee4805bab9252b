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

// Unit weight of water in SI (kN/m^3) and in every other unit system
// (lb/in^3), single-precision literals widened to double.
inline constexpr double kWaterUnitWeightSi = static_cast<double>(9.81f);
inline constexpr double kWaterUnitWeightEnglish = static_cast<double>(0.036f);

// A depth as the report shows it: English depths are stored in inches and
// shown in feet; every other unit system shows them as stored.
inline constexpr double reportedDepth(double depth, int unitCode) {
  return unitCode == 1 ? depth / kInchesPerFoot : depth;
}

}  // namespace keldan

#endif
