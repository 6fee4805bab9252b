// Tables 8 and 9: stiffness and load data, restraints and tie-backs, read and
// echoed; each record is handed to the wall model for placement before its echo.
#ifndef KELDAN_INPUT_LOAD_TABLES_H
#define KELDAN_INPUT_LOAD_TABLES_H

#include "keldan/run_state.h"

namespace keldan {

// Heading, one row per wall section, then table 8.
void readStiffnessAndLoadData(RunState& state);

// Table 9 and the tie-back echo.
void readRestraintsAndTieBacks(RunState& state);

}  // namespace keldan

#endif
