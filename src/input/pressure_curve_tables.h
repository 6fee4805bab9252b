// Tables 11 and 13: the specified active earth pressure and the user p-y curves.
#ifndef KELDAN_INPUT_PRESSURE_CURVE_TABLES_H
#define KELDAN_INPUT_PRESSURE_CURVE_TABLES_H

#include "keldan/run_state.h"

namespace keldan {

// Table 11 and its echo.
void readSpecifiedPressure(RunState& state);

// Table 13 and its echo, by the path that PyCurveCode selects.
void readUserPyCurves(RunState& state);

}  // namespace keldan

#endif
