// Fixed capacities of the run's tables. Every count read from the input is
// checked against these before any array is touched; a count that does not fit
// is refused with the storage message and the run ends through its normal
// closing.
#ifndef KELDAN_CAPACITIES_H
#define KELDAN_CAPACITIES_H

namespace keldan {

inline constexpr int kMaxIncrements = 409;            // N: stations 0..N, fictitious -4..-1, N+1..N+3
inline constexpr int kStationOffset = 4;              // index of station 0 in a station array
inline constexpr int kStationSlots = kMaxIncrements + 3 + kStationOffset + 1;  // stations -4..N+3

inline constexpr int kMaxSpecifiedPoints = 20;        // table 4
inline constexpr int kMaxWallSections = 20;           // table 5
inline constexpr int kMaxCrossSections = 100;         // table 6
inline constexpr int kMaxEiSets = 100;                // user-defined nonlinear EI sets
inline constexpr int kMaxEiThrusts = 100;             // axial thrusts per cross section
inline constexpr int kMaxEiPoints = 100;              // points of one moment-curvature table
inline constexpr int kMaxRestraintRows = 20;          // restraint rows of table 9
inline constexpr int kMaxTieBacks = 20;               // tie-backs of table 9
inline constexpr int kMaxCoupleCorrections = 50;      // load rows that may carry a couple
// Load records are kept by their number, so that an empty value keeps the
// same record's value of an earlier problem; the table is given room for more
// than twice the stations of the largest wall model.
inline constexpr int kMaxLoadRecords = 1000;          // load records of table 8
inline constexpr int kMaxPyModificationRows = 51;     // table 10 rows
inline constexpr int kMaxSurcharges = 20;             // listed surcharges of table 12
inline constexpr int kMaxSoilLayers = 21;             // soil layers of table 12
inline constexpr int kMaxPressurePoints = 1999;       // rows of the pressure table
inline constexpr int kMaxPressureLayers = 21;         // pressure layers after the splits
inline constexpr int kMaxGeneratedPressurePoints = 2112;  // rows the pressure generation builds
inline constexpr int kMaxUserCurveCount = 400;        // UserPyCurveCount accepted by the reader
inline constexpr int kMaxCurves = 263;                // curves of the wall model
inline constexpr int kMaxCurvePoints = 34;            // points of one curve in the wall model
inline constexpr int kMaxPyLayers = 10;               // soil layers below the excavation level that get curves
inline constexpr int kMaxProfilePoints = 2 * kMaxPyLayers + 2;  // unit-weight profile: two per layer and one extra pair
inline constexpr int kCurvesPerLayer = 5;             // generated curves per layer
inline constexpr int kHalfCurvePoints = 17;           // points of one half of a generated curve
inline constexpr int kMaxRebars = 100;                // rebar records (B5) of one nonlinear cross section
inline constexpr int kMaxStrands = 100;               // strand records (P5) of one nonlinear cross section

}  // namespace keldan

#endif
