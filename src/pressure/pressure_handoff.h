// The pressure hand-off file: the number of rows the wall analysis is to read,
// then the diagram one row of twelve values per point.
#ifndef KELDAN_PRESSURE_PRESSURE_HANDOFF_H
#define KELDAN_PRESSURE_PRESSURE_HANDOFF_H

#include <string>

#include "keldan/state/pressure_state.h"
#include "keldan/files/output_unit.h"

namespace keldan {

// Opens (creates or rewrites) the file; a file that cannot be opened ends
// the run with FatalRunError.
void openPressureHandoff(OutputUnit& unit, const std::string& name);

// Closes the file; one that lost text ends the run with FatalRunError rather
// than be read back short.
void closePressureHandoff(OutputUnit& unit, const std::string& name);

// Record 1: the row count in free form.
void writeHandoffCount(OutputUnit& unit, int count);

// One diagram row: "(12(1X, E10.3))".
void writeHandoffRow(OutputUnit& unit, const PressureRecord& row);

}  // namespace keldan

#endif
