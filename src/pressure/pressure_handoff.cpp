/*
 * Writes the pressure hand-off file: open it, write the row count as a free-form record, write
 * each diagram row in a fixed layout, then close it. Open and close failures are thrown with the
 * file's name.
 */
#include "pressure/pressure_handoff.h"

#include <cerrno>

#include "base/file_failures.h"
#include "output/free_form.h"
#include "output/layout.h"

namespace keldan {

void openPressureHandoff(OutputUnit& unit, const std::string& name) {
  // Cleared so that the errno passed to openFailure comes from this open and not from an earlier
  // call.
  errno = 0;
  if (unit.open(name)) return;
  throw openFailure("pressure hand-off file", name, errno);
}

void closePressureHandoff(OutputUnit& unit, const std::string& name) {
  closeWrittenFile(unit, "pressure hand-off file", name);
}

void writeHandoffCount(OutputUnit& unit, int count) { writeFreeFormRecord(unit, {count}); }

void writeHandoffRow(OutputUnit& unit, const PressureRecord& row) {
  // The order of these twelve values is the column order of each row in the file.
  writeLayout(unit, "(12(1X, E10.3))",
              {row[kZ], row[kPAT], row[kPAW], row[kPSUR], row[kPPAS], row[kPREST], row[kPSOIL], row[kPWAT],
               row[kPUNI], row[kPLOAD], row[kPAPP], row[kPNET]});
}

}  // namespace keldan
