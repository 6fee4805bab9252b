#include "pressure/pressure_handoff.h"

#include <cerrno>
#include <cstring>

#include "base/run_events.h"
#include "output/free_form.h"
#include "output/layout.h"

namespace keldan {

void openPressureHandoff(OutputUnit& unit, const std::string& name) {
  errno = 0;
  if (unit.open(name)) return;
  const int error = errno;
  const std::string reason = error != 0 ? std::strerror(error) : "the file cannot be opened";
  throw FatalRunError{"cannot open the pressure hand-off file \"" + name + "\": " + reason};
}

void writeHandoffCount(OutputUnit& unit, int count) { writeFreeFormRecord(unit, {count}); }

void writeHandoffRow(OutputUnit& unit, const PressureRecord& row) {
  writeLayout(unit, "(12(1X, E10.3))",
              {row[kZ], row[kPAT], row[kPAW], row[kPSUR], row[kPPAS], row[kPREST], row[kPSOIL], row[kPWAT],
               row[kPUNI], row[kPLOAD], row[kPAPP], row[kPNET]});
}

}  // namespace keldan
