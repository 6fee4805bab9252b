#include "run/report_header.h"

namespace keldan {

void writeReportHeader(RunState& state) {
  (void)state;
}

void writeTitleLine(RunState& state, OutputUnit& unit, int emptyLinesBefore) {
  (void)unit;
  (void)emptyLinesBefore;
  (void)state;
}

}  // namespace keldan
