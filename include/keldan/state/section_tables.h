// Tables 5 to 7: wall sections, cross sections and nonlinear EI tables.
#ifndef KELDAN_STATE_SECTION_TABLES_H
#define KELDAN_STATE_SECTION_TABLES_H

#include <array>
#include <cstdint>

#include "keldan/capacities.h"

namespace keldan {

inline constexpr int kSectionNameWidth = 80;  // characters kept of a section name
inline constexpr int kPropertyColumns = 39;   // columns 1..39 of a property row
inline constexpr int kBarValues = 5;          // reals per rebar or strand record

// A name as read: blank-padded to its full width, not NUL-terminated.
using SectionName = std::array<char, kSectionNameWidth>;

// One wall section: a depth range and its cross section.
struct WallSectionRow {
  double Top = 0.0;          // depth of the top (ft English, m SI)
  double Bottom = 0.0;       // depth of the bottom (same unit)
  int32_t CrossSection = 0;  // cross-section number 1..CrossSectionCount
};

// A moment-curvature table; point j (1-based) is held at index j - 1.
struct MomentCurvatureTable {
  int32_t PointCount = 0;                         // points in use (0 when the count read was below 1)
  std::array<double, kMaxEiPoints> Moment{};      // moment (force*length)
  std::array<double, kMaxEiPoints> Curvature{};   // curvature (1/length)
};

// One user-defined nonlinear EI set (records U2 to U4).
struct UserEiSet {
  double Thrust = 0.0;         // axial thrust of the set (force)
  int32_t UnusedU3 = 0;        // first integer of U3, read and not used
  MomentCurvatureTable Table;  // the set's points
};

// One internally generated table of a cross section (records G2 to G4). The
// stiffness and the echo use the first thrust's points only, so the points of
// the later thrusts are read (and their counts checked) but not kept: holding
// 100 x 100 tables per section would make the run's tables sixty times larger.
struct GeneratedEiTable {
  double Thrust = 0.0;         // axial thrust (force)
  double SecondValue = 0.0;    // second value of G2, stored with the thrust
  int32_t UnusedG3 = 0;        // first integer of G3, read and not used
  int32_t PointCount = 0;      // points of this thrust's table
};

// The groups of a nonlinear cross section (records N2 to N13); names follow
// the input groups, index k - 1 holds member k (Q1 at Q[0]).
struct NonlinearGroups {
  int32_t Type = 0;                    // 1..10 nonlinear section type
  std::array<double, 10> Q{};          // shape group: widths, diameters, thicknesses (section length unit)
  std::array<double, 6> M{};           // material group: pipe thickness, FC, casing/steel moduli and yields
  std::array<int32_t, 4> S{};          // steel group: embedded kind, I/H, AISC family, unused
  std::array<int32_t, 5> B{};          // reinforcement group: B2 layout, B5 rebar count
  std::array<double, 5> R{};           // rebar area, diameter, cover, modulus, yield stress
  int32_t Confinement = 0;             // above 0: confined section
  std::array<int32_t, 6> T{};          // transverse group: T1 type, T4 bars, T5/T6 legs
  std::array<double, 4> V{};           // transverse area, diameter, spacing, yield stress
  std::array<int32_t, 5> P{};          // strand group: P3 layout, P5 strand count
  std::array<double, 5> W{};           // strand diameter, area, cover, FU, initial force
  std::array<int32_t, 7> O{};          // option group: O3 inertia column, O4 EI set, O5 diameter line
  double UnusedO = 0.0;                // first real of N12, read and not used
  double Esh = 0.0;                    // strain-hardening value ESH (no unit)
  double Esu = 0.0;                    // strain-hardening value ESU (no unit)
  double FuOverFy = 0.0;               // FU/FY ratio (no unit)
  int32_t StrainHardening = 0;         // first integer of N13: above 0 shows the model
};

// One cross section (elastic or nonlinear).
struct CrossSection {
  int32_t NonlinearFlag = 0;  // 0 elastic, other nonlinear
  double ITop = 0.0;          // moment of inertia at the top, as handed to the stiffness (SI: /1e12)
  double IBottom = 0.0;       // moment of inertia at the bottom
  double ETop = 0.0;          // Young's modulus at the top
  double EBottom = 0.0;       // Young's modulus at the bottom
  int32_t Identifier = 0;     // second value of C1 (the first is read into it and overwritten)
  int32_t ElasticType = 0;    // 0 general .. 6 sheet piling (elastic sections only)
  SectionName Name{};         // C2 name
  std::array<double, kPropertyColumns + 1> Property{};  // property row, index = column (0 unused)
  int32_t TaperedFlag = 0;    // above 0: tapered (bottom columns read, not copied)
  int32_t AiscFamily = 0;     // E5 value 1: 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE
  int32_t UnusedE5Second = 0; // E5 value 2, read and not used
  double AiscThickness = 0.0; // E5 value 3: wall thickness of an AISC pipe (section length unit)
  int32_t DiameterLabel = 0;  // E5 value 4: 0 "EQUIVALENT DIAMETER", other "EXTERNAL DIAMETER"
  int32_t UnusedE5Fifth = 0;  // E5 value 5, read and not used
  SectionName ShapeName{};    // E6 (elastic) or N4 (nonlinear) AISC or sheet-pile name
  NonlinearGroups Groups;     // nonlinear groups (N2 to N13)
  std::array<std::array<double, kBarValues>, kMaxRebars> Rebars{};   // N7 values per rebar
  std::array<std::array<double, kBarValues>, kMaxStrands> Strands{}; // N9 values per strand
  int32_t UnusedG1 = 0;       // first integer of G1, read and not used
  int32_t ThrustCount = 0;    // generated tables in use (0 when the count read was below 1)
  std::array<GeneratedEiTable, kMaxEiThrusts> Generated{};  // generated tables, thrust j at j - 1
  MomentCurvatureTable FirstThrustTable;  // points of the first thrust's generated table
  MomentCurvatureTable EiTable;  // table the stiffness uses: set O4 (type 10) or the first thrust
};

struct SectionTables {
  std::array<WallSectionRow, kMaxWallSections> WallSections{};    // wall sections 1..20 at 0..19
  std::array<CrossSection, kMaxCrossSections> CrossSections{};    // cross sections 1..100 at 0..99
  int32_t UnusedU1 = 0;                                           // U1, read and not used
  std::array<UserEiSet, kMaxEiSets> UserSets{};                   // user-defined sets 1..100 at 0..99
  int32_t CrossSectionsWritten = 0;  // entries 0..n-1 of CrossSections that a problem of the run has written
  int32_t UserSetsWritten = 0;       // entries 0..n-1 of UserSets that a problem of the run has written
};

}  // namespace keldan

#endif
