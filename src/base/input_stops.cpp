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

}  // namespace keldan
