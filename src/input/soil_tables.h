// Tables 10 and 12: p-y modification factors; soil, water, slope and surcharge data.
#ifndef KELDAN_INPUT_SOIL_TABLES_H
#define KELDAN_INPUT_SOIL_TABLES_H

#include "keldan/run_state.h"

namespace keldan {

// Table 10 (only when NPYMOD is above 0).
void readPyModificationFactors(RunState& state);

// Table 12.
void readSoilData(RunState& state);

}  // namespace keldan

#endif
