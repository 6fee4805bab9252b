// The wall model on its stations: loads, springs, stiffness, tie-backs,
// restraint rows, the solver's working arrays, the iteration and the results.
#ifndef KELDAN_STATE_WALL_STATE_H
#define KELDAN_STATE_WALL_STATE_H

#include <array>
#include <cstdint>

#include "keldan/capacities.h"
#include "keldan/state/station_array.h"

namespace keldan {

// Per-station arrays of the wall model (stations -4 .. N+3).
struct WallStation {
  StationArray<double> EI;     // flexural rigidity (force*length^2)
  StationArray<double> Q;      // transverse load per station (force)
  StationArray<double> S;      // transverse spring stiffness per station (force/length)
  StationArray<double> T;      // applied couple per station (force*length)
  StationArray<double> R;      // rotational restraint stiffness (force*length/radian)
  StationArray<double> P;      // axial load per station, input sign reversed (force)
  StationArray<int32_t> Code;  // condition code 1..5 of the solver
  StationArray<double> QT;     // total transverse load of the current pass (force)
  StationArray<double> ST;     // total spring stiffness of the current pass (force/length)
  StationArray<double> SOILR;  // soil reaction per unit length at the current deflections (force/length)
  StationArray<double> W;      // deflection of the current pass (small length unit)
  StationArray<double> W1;     // deflection one pass back
  StationArray<double> W2;     // deflection two passes back
  StationArray<double> W3;     // deflection three passes back
};

// Working arrays and pass outputs of the finite-difference solver.
struct SolverState {
  StationArray<double> A;        // recursion coefficient of W(s+1)
  StationArray<double> B;        // recursion coefficient of W(s+2)
  StationArray<double> C;        // recursion constant
  double SavedA = 0.0;           // A' saved at the station above a slope condition
  double SavedB = 0.0;           // B'
  double SavedC = 0.0;           // C'
  double SavedG = 0.0;           // G'
  double MaxChange = 0.0;        // largest |new - old| deflection over stations 0..N (length)
  int32_t OverTolerance = 0;     // stations 0..N whose change exceeds ClosureTolerance
  int32_t OverMaxDeflection = 0; // stations 0..N whose |W| exceeds MaxDeflection
};

// One restraint row of table 9, kept for the restraint results.
struct RestraintRow {
  int32_t From = 0;   // first station
  int32_t To = 0;     // last station
  int32_t Contd = 1;  // continuation code
  double S = 0.0;     // transverse restraint stiffness (force/length)
  double R = 0.0;     // rotational restraint stiffness (force*length/radian)
};

// One tie-back of table 9 with what the station model derives from it.
struct TieBack {
  double Depth = 0.0;           // depth as input (ft English, m SI)
  double Area = 0.0;            // tendon area (in^2 / m^2)
  double Modulus = 0.0;         // tendon elastic modulus (psi / kN/m^2)
  double UnbondedLength = 0.0;  // free length as input (ft / m)
  double AngleDegrees = 0.0;    // horizontal angle (degrees)
  double Spacing = 0.0;         // anchor spacing as input (ft / m)
  double Prestress = 0.0;       // prestressing force per tie-back (lb / kN)
  double AngleRadians = 0.0;    // angle * 3.1416f / 180
  int32_t Station = 0;          // nearest station of the depth
  double Stb = 0.0;             // spring per modelled width (force/length)
  double Qtb = 0.0;             // prestress load per modelled width (force), negative pulls to the backfill
};

// A couple correction of the results: station and T/(2h).
struct CoupleCorrection {
  int32_t Station = 0;  // FROM station of the load row
  double Value = 0.0;   // T / (2h) (force)
  bool Present = false; // load rows with T = 0 leave their position empty
};

// Support values that the apparent-pressure diagrams need.
struct SupportValues {
  double WL = 0.0;   // length of the wall model N*h
  int32_t na = 0;    // load rows + restraint rows + tie-backs
  double d1 = 0.0;   // depth of the uppermost support (kept from the problem before when unset)
  double dn = 0.0;   // depth of the lowest support (kept from the problem before when unset)
};

// How the iteration ended.
enum class IterationOutcome { Closed, DeflectionExceeded, IterationLimit, SinglePass };

struct IterationState {
  int32_t Iterations = 0;          // number of iterations reported with the results
  IterationOutcome Outcome = IterationOutcome::Closed;
  int32_t StationsOverMax = 0;     // stations over MaxDeflection when that ended it
  int32_t LastOverTolerance = 0;   // stations over the tolerance in the last pass
  int32_t OscillationCount = 0;    // c: relaxations made so far
  int32_t RelaxationDivisor = 0;   // d
};

// What the end of a problem shows: the results tables, or one of the two
// failure messages of the iteration that replace them.
enum class ResultsOutcome {
  NotReached,          // the problem ended before its iteration (or it has not run yet)
  Tables,              // derived values computed; report tables and plot rows follow
  DeflectionExceeded,  // stations beyond the allowed deflection ended the iteration
  NotClosed,           // the iteration limit came with stations over the tolerance
};

// Everything the report's results and the plot file's results block show,
// computed once after the iteration and before either file is written.
struct ResultsState {
  ResultsOutcome Outcome = ResultsOutcome::NotReached;  // tables or failure message of the problem
  StationArray<double> X;      // depth s*h, not converted (small length unit)
  StationArray<double> W;      // final deflection, stations -2..N+2 (small length unit)
  StationArray<double> Slope;  // theta (radians)
  StationArray<double> M;      // bending moment (force*length)
  StationArray<double> V;      // shear (force)
  StationArray<double> NET;    // net transverse force per station (force)
  StationArray<double> SOILR;  // soil reaction per unit length at the final deflections (force/length)
  StationArray<double> EI;     // flexural rigidity held at the end of the iteration (force*length^2)
  int32_t LastStation = 0;     // N+1
  std::array<StationArray<double>, kMaxRestraintRows> RestraintForce{};   // S*W per row and station (force)
  std::array<StationArray<double>, kMaxRestraintRows> RestraintMoment{};  // R*theta per row and station (force*length)
  int32_t RestraintRowsWritten = 0;  // rows of the two tables above written in this run (bound of the clearing)
  std::array<double, kMaxTieBacks> HOR{};   // horizontal force per station (force)
  std::array<double, kMaxTieBacks> FSTA{};  // force per station along the tie-back (force)
  std::array<double, kMaxTieBacks> FTB{};   // force per tie-back (force)
  std::array<double, kMaxSpecifiedPoints> NodeReaction{};  // net force at each specified point's station (force)
};

struct WallState {
  WallStation Stations;                                        // the station arrays
  SolverState Solver;                                          // solver working arrays
  std::array<RestraintRow, kMaxRestraintRows> Restraints{};    // restraint rows in input order
  int32_t RestraintCount = 0;                                  // NR
  int32_t LoadRowCount = 0;                                    // load records of table 8
  std::array<TieBack, kMaxTieBacks> TieBacks{};                // tie-backs in input order
  std::array<CoupleCorrection, kMaxCoupleCorrections> Couples{};  // position k = load row k
  SupportValues Support;                                       // for the pressure generation
  IterationState Iteration;                                    // outcome of the iteration
  ResultsState Results;                                        // results for the report and the plot file
};

}  // namespace keldan

#endif
