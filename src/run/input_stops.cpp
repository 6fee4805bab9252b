/*
 * Each stop writes its message to the report through writeLayout, then throws RunEndsEarly, which
 * the problem loop catches to end the run without reading the continuation record.
 */
#include "run/input_stops.h"

#include "output/layout.h"
#include "run/run_errors.h"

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

}  // namespace keldan
