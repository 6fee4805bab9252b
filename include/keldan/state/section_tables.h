// Tables 5 to 7: wall sections, cross sections and nonlinear EI tables.
#ifndef KELDAN_STATE_SECTION_TABLES_H
#define KELDAN_STATE_SECTION_TABLES_H

#include <array>
#include <cstdint>

#include "keldan/capacities.h"

namespace keldan {

// One wall section: a depth range and its cross section.
struct WallSectionRow {
  double Top = 0.0;          // depth of the top (ft English, m SI)
  double Bottom = 0.0;       // depth of the bottom (same unit)
  int32_t CrossSection = 0;  // cross-section number 1..CrossSectionCount
};

// One cross section (elastic or nonlinear).
struct CrossSection {
  int32_t NonlinearFlag = 0;  // 0 elastic, other nonlinear
  double ITop = 0.0;          // moment of inertia at the top, as handed to the stiffness (SI: /1e12)
  double IBottom = 0.0;       // moment of inertia at the bottom
  double ETop = 0.0;          // Young's modulus at the top
  double EBottom = 0.0;       // Young's modulus at the bottom
};

struct SectionTables {
  std::array<WallSectionRow, kMaxWallSections> WallSections{};    // wall sections 1..20 at 0..19
  std::array<CrossSection, kMaxCrossSections> CrossSections{};    // cross sections 1..100 at 0..99
};

}  // namespace keldan

#endif
