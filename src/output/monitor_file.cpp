/*
 * Writes the iteration-monitoring lines, each call being one writeLayout statement that ends its
 * last line.
 */
#include "output/monitor_file.h"

#include "output/layout.h"

namespace keldan {

void writeMonitorHeading(OutputUnit& unit, bool singlePass) {
  writeLayout(unit,
              "(/, /, '     ITERATION MONITORING', /, '     --------------------', /, /, "
              "'    ITER     NODES      MAX. CHANGE     DEF.  ', '      DEF.        DEF.        DEF. ', "
              "/, '            EXC. TOL.    DEFLECTION    NODE 0 ', '     NODE 1      NODE 2      NODE 3', "
              "/, '    ----    ---------   -----------    ------ ', '     ------      ------      ------')");
  // The '/' gives the empty line, and the closing end of line completes the line of blanks.
  if (singlePass) writeLayout(unit, "(/, '                    ')");
}

void writeMonitorPassLine(OutputUnit& unit, int pass, int overTolerance, double largestChange,
                          const std::array<double, 4>& deflections) {
  // The two integers fill the I4 fields and the four deflections and the largest change fill the
  // five-fold E12.3 repeat; under 1P each shows one digit before the point.
  writeLayout(unit, "(3X, I4, 6X, I4, 6X, 1P, 5E12.3)",
              {pass, overTolerance, largestChange, deflections[0], deflections[1], deflections[2],
               deflections[3]});
}

void writeMonitorDeflectionExceeded(OutputUnit& unit, int stationCount) {
  writeLayout(unit, "(/, '     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***', I4, '  *** STATIONS *****')",
              {stationCount});
}

void writeMonitorIterationLimit(OutputUnit& unit) {
  writeLayout(unit,
              "(/, '     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****', /, "
              "'     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED', ' TOLERANCE *****')");
}

}  // namespace keldan
