// Input checks that end the run: each writes its line to the report (after
// two empty lines) and ends the run through its normal closing.
#ifndef KELDAN_BASE_INPUT_STOPS_H
#define KELDAN_BASE_INPUT_STOPS_H

#include "keldan/files/output_unit.h"

namespace keldan {

// "ERROR STOP -- STATIONS NOT IN ORDER": a range or a list whose stations go backwards.
[[noreturn]] void stopStationsNotInOrder(OutputUnit& report);

// A row naming a station beyond the station arrays cannot be placed; it is
// refused in the style of the order check rather than clipped.
[[noreturn]] void stopStationOutsideModel(OutputUnit& report);

// "TOO MUCH DATA FOR AVAILABLE STORAGE" (two empty lines after it too): a
// count that its table cannot hold, refused before the table is touched.
[[noreturn]] void stopTooMuchData(OutputUnit& report);

}  // namespace keldan

#endif
