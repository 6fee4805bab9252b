// Title, control line, geometry line and specified deflections of a problem.
#ifndef KELDAN_STATE_PROBLEM_CONTROLS_H
#define KELDAN_STATE_PROBLEM_CONTROLS_H

#include <array>
#include <cstdint>

#include "keldan/capacities.h"

namespace keldan {

// The twelve integers of the control line.
struct ControlParameters {
  int32_t UnitCode = 0;             // 1 English (in, lb), 2 SI (m, kN), other: generic labels
  int32_t SpecPointCount = 0;       // specified deflection/slope points (table 4)
  int32_t WallSectionCount = 0;     // wall sections (table 5); 0: tables 6 to 12 absent
  int32_t CrossSectionCount = 0;    // cross sections (table 6)
  int32_t NPYMOD = 0;               // rows of the p-y modification factor table (table 10)
  int32_t EarthPressureCode = 0;    // 0 none, 1 given (table 11), 2+ generated
  int32_t PyCurveCode = 0;          // 2 generated (+ user), below 2 user only, above 2 none
  int32_t UserPyCurveCount = 0;     // user p-y curve records (table 13)
  int32_t StageCode = 0;            // 0/1 ordinary problem, 2+ staged problem
  int32_t NonlinearEiSetCount = 0;  // user-defined nonlinear EI sets (table 7)
  int32_t TieBackCount = 0;         // tie-backs (table 9)
  int32_t HingeOption = 0;          // 1: zero moment at every tie-back but the top one
};

// The ten values of the geometry line and the model length formed from it.
struct GeometryControls {
  int32_t IncrementCount = 0;     // N: increments of the wall model
  double IncrementLength = 0.0;   // h: length of one increment (small length unit)
  double MaxDeflection = 0.0;     // maximum allowable deflection (small length unit)
  double ClosureTolerance = 0.0;  // deflection closure tolerance (small length unit)
  double ExcavationDepth = 0.0;   // depth of the excavation below the wall top (small length unit)
  double WallWidth = 0.0;         // b: width of wall the model represents (small length unit)
  double WallHeight = 0.0;        // height of the wall, echo only (small length unit)
  int32_t MaxIterations = 0;      // iteration limit; below 0 ends the run; 0 a single pass
  int32_t Unused9 = 0;            // ninth value, read and not used
  int32_t Unused10 = 0;           // tenth value, read and not used
  double ModelLength = 0.0;       // N*h (small length unit)
};

// One specified deflection and/or slope (table 4).
struct SpecifiedPoint {
  int32_t CaseCode = 0;     // below 2 deflection, 2 slope, 3+ both
  int32_t Station = 0;      // station where the condition holds
  double Deflection = 0.0;  // specified deflection (small length unit)
  double Slope = 0.0;       // specified slope (radians)
};

struct SpecifiedPointTable {
  std::array<SpecifiedPoint, kMaxSpecifiedPoints> Points{};  // positions 1..20 held at 0..19
};

}  // namespace keldan

#endif
