// Tables 5 to 7: wall sections, cross sections, nonlinear EI tables, read and echoed.
#ifndef KELDAN_INPUT_SECTION_TABLES_H
#define KELDAN_INPUT_SECTION_TABLES_H

#include "keldan/run_state.h"

namespace keldan {

// Table 5 and its echo.
void readWallSections(RunState& state);

// Table 6, its echo and the cross-section properties.
void readCrossSections(RunState& state);

// Table 7 (user sets, then one generated group per cross section) and its echo.
void readNonlinearEiTables(RunState& state);

}  // namespace keldan

#endif
