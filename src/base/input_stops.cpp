/*
 * Writes one refusal line to the report, then throws RunEndsEarly so the run still goes through
 * its normal closing. Every stop goes through stopWithLine and differs only in its layout and the
 * values filled in.
 */
#include "base/input_stops.h"

#include "output/layout.h"
#include "base/run_events.h"

namespace keldan {

void stopWithLine(OutputUnit& report, std::string_view layout, std::initializer_list<LayoutValue> values) {
  writeLayout(report, layout, values);
  // The throw comes after the write, so the line is already in the report when the unwind reaches
  // the closing of the files.
  throw RunEndsEarly{};
}

void stopStationsNotInOrder(OutputUnit& report) {
  stopWithLine(report, "(/, /, '     ERROR STOP -- STATIONS NOT IN ORDER')");
}

void stopStationOutsideModel(OutputUnit& report) {
  stopWithLine(report, "(/, /, '     ERROR STOP -- STATION OUTSIDE THE WALL MODEL')");
}

void stopTooMuchData(OutputUnit& report) {
  stopWithLine(report, "(/, /, '     TOO MUCH DATA FOR AVAILABLE STORAGE', /, /)");
}

void stopTieBackSpacingNotAboveZero(OutputUnit& report, int tieBack, double spacing) {
  // Tie-back 3 with spacing -2 shows "TIE BACK  3: ANCHOR SPACING =-2.000E+00 MUST BE ABOVE ZERO",
  // since I2 pads 3 to " 3" and 1P E10.3 fills ten columns.
  stopWithLine(report, "(/, /, '     ERROR STOP -- TIE BACK ', I2, ': ANCHOR SPACING =', 1P, E10.3, ' MUST BE ABOVE ZERO')",
               {tieBack, spacing});
}

void stopTieBackUnbondedLengthNotAboveZero(OutputUnit& report, int tieBack, double length) {
  stopWithLine(report, "(/, /, '     ERROR STOP -- TIE BACK ', I2, ': UNBONDED LENGTH =', 1P, E10.3, ' MUST BE ABOVE ZERO')",
               {tieBack, length});
}

void stopTieBackSpringNotFinite(OutputUnit& report, int tieBack) {
  // Writes two report lines: the refusal, then a hint naming the inputs to check.
  stopWithLine(report,
               "(/, /, '     ERROR STOP -- TIE BACK ', I2, ': SPRING OR PRESTRESS LOAD IS NOT A FINITE NUMBER', /, "
               "'     CHECK ITS AREA, MODULUS AND PRESTRESS FORCE FOR VALUES OUT OF RANGE')",
               {tieBack});
}

void stopPressurePointNotFinite(OutputUnit& report, int point) {
  stopWithLine(report,
               "(/, /, '     ERROR STOP -- GENERATED EARTH PRESSURE AT POINT ', I5, ' IS NOT A FINITE NUMBER', /, "
               "'     CHECK THE SOIL, WATER AND SURCHARGE DATA FOR VALUES OUT OF RANGE')",
               {point});
}

void stopWallWidthNotAboveZero(OutputUnit& report, double width) {
  // The two quoted pieces join into one report line, with the width shown before the tie-back
  // condition.
  stopWithLine(report, "(/, /, '     ERROR STOP -- GEOMETRY LINE: WALL WIDTH =', 1P, E10.3, ' MUST BE ABOVE ZERO', "
               "' WITH TIE BACKS')", {width});
}

}  // namespace keldan
