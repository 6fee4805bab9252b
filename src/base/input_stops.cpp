#include "base/input_stops.h"

#include "output/layout.h"
#include "base/run_events.h"

namespace keldan {

void stopStationsNotInOrder(OutputUnit& report) {
  writeLayout(report, "(/, /, '     ERROR STOP -- STATIONS NOT IN ORDER')");
  throw RunEndsEarly{};
}

void stopStationOutsideModel(OutputUnit& report) {
  writeLayout(report, "(/, /, '     ERROR STOP -- STATION OUTSIDE THE WALL MODEL')");
  throw RunEndsEarly{};
}

void stopTooMuchData(OutputUnit& report) {
  writeLayout(report, "(/, /, '     TOO MUCH DATA FOR AVAILABLE STORAGE', /, /)");
  throw RunEndsEarly{};
}

void stopTieBackSpacingNotAboveZero(OutputUnit& report, int tieBack, double spacing) {
  writeLayout(report, "(/, /, '     ERROR STOP -- TIE BACK ', I2, ': ANCHOR SPACING =', 1P, E10.3, ' MUST BE ABOVE ZERO')",
              {tieBack, spacing});
  throw RunEndsEarly{};
}

void stopTieBackUnbondedLengthNotAboveZero(OutputUnit& report, int tieBack, double length) {
  writeLayout(report, "(/, /, '     ERROR STOP -- TIE BACK ', I2, ': UNBONDED LENGTH =', 1P, E10.3, ' MUST BE ABOVE ZERO')",
              {tieBack, length});
  throw RunEndsEarly{};
}

void stopTieBackSpringNotFinite(OutputUnit& report, int tieBack) {
  writeLayout(report,
              "(/, /, '     ERROR STOP -- TIE BACK ', I2, ': SPRING OR PRESTRESS LOAD IS NOT A FINITE NUMBER', /, "
              "'     CHECK ITS AREA, MODULUS AND PRESTRESS FORCE FOR VALUES OUT OF RANGE')",
              {tieBack});
  throw RunEndsEarly{};
}

void stopPressurePointNotFinite(OutputUnit& report, int point) {
  writeLayout(report,
              "(/, /, '     ERROR STOP -- GENERATED EARTH PRESSURE AT POINT ', I5, ' IS NOT A FINITE NUMBER', /, "
              "'     CHECK THE SOIL, WATER AND SURCHARGE DATA FOR VALUES OUT OF RANGE')",
              {point});
  throw RunEndsEarly{};
}

void stopWallWidthNotAboveZero(OutputUnit& report, double width) {
  writeLayout(report, "(/, /, '     ERROR STOP -- GEOMETRY LINE: WALL WIDTH =', 1P, E10.3, ' MUST BE ABOVE ZERO', "
              "' WITH TIE BACKS')", {width});
  throw RunEndsEarly{};
}

}  // namespace keldan
