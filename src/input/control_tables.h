// Title-free first tables of a problem: control line, geometry line, specified deflections and slopes, with their echo.
#ifndef KELDAN_INPUT_CONTROL_TABLES_H
#define KELDAN_INPUT_CONTROL_TABLES_H

#include "keldan/run_state.h"

namespace keldan {

// Reads the twelve integers of the control line.
void readControlLine(RunState& state);

// Writes the PROGRAM CONTROL PARAMETERS block.
void writeControlParameterEcho(RunState& state);

// Reads and echoes the geometry line; throws RunEndsEarly when MaxIterations is below 0.
void readGeometryLine(RunState& state);

// Table 4 with its echo and checks (throws RunEndsEarly on refusal).
void readSpecifiedPoints(RunState& state);

}  // namespace keldan

#endif
