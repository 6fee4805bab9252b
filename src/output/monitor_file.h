// Lines of the monitoring file that follow the iteration: the table heading,
// one line per pass and the outcome lines (shared with the report, so both
// files show them alike).
#ifndef KELDAN_OUTPUT_MONITOR_FILE_H
#define KELDAN_OUTPUT_MONITOR_FILE_H

#include <array>

#include "keldan/files/output_unit.h"

namespace keldan {

// The ITERATION MONITORING heading; a single-pass run (no pass lines) gets an
// empty line and a line of 20 blanks below it.
void writeMonitorHeading(OutputUnit& unit, bool singlePass);

// One pass: pass number, stations over the tolerance, largest change and the
// deflections of the four stations below the top.
void writeMonitorPassLine(OutputUnit& unit, int pass, int overTolerance, double largestChange,
                          const std::array<double, 4>& deflections);

// "MAX ALLOWABLE DEFLECTION EXCEEDED AT" with the number of stations.
void writeMonitorDeflectionExceeded(OutputUnit& unit, int stationCount);

// "MAXIMUM NUMBER OF ITERATIONS REACHED" and "SOLUTION NOT CLOSED".
void writeMonitorIterationLimit(OutputUnit& unit);

}  // namespace keldan

#endif
