// The records of one cross section (C1, C2, E1-E6 or N1-N14) and of the
// nonlinear EI tables (U1-U4, G1-G4).
#ifndef KELDAN_INPUT_SECTION_RECORDS_H
#define KELDAN_INPUT_SECTION_RECORDS_H

#include "keldan/run_state.h"

namespace keldan {

// Reads one cross-section entry into `section`, which the caller has cleared.
// Rebar and strand counts above their capacity are refused before any record
// of them is read.
void readCrossSectionEntry(RunState& state, CrossSection& section);

// Reads U1, then U2-U4 for every set 1..NonlinearEiSetCount.
void readUserEiSets(RunState& state);

// Reads G1-G4 of one cross section.
void readGeneratedEiGroup(RunState& state, CrossSection& section);

}  // namespace keldan

#endif
