// Input checks that end the run: each writes its line to the report (after
// two empty lines) and ends the run through its normal closing.
#ifndef KELDAN_BASE_INPUT_STOPS_H
#define KELDAN_BASE_INPUT_STOPS_H

#include <initializer_list>
#include <string_view>

#include "keldan/files/output_unit.h"
#include "output/layout.h"

namespace keldan {

// Writes the refusal `layout` with `values` to the report and ends the run
// through its normal closing: what every check below, and the checks of the
// subsystems, do once they have found their value.
[[noreturn]] void stopWithLine(OutputUnit& report, std::string_view layout,
                               std::initializer_list<LayoutValue> values = {});

// "ERROR STOP -- STATIONS NOT IN ORDER": a range or a list whose stations go backwards.
[[noreturn]] void stopStationsNotInOrder(OutputUnit& report);

// A row naming a station beyond the station arrays cannot be placed; it is
// refused in the style of the order check rather than clipped.
[[noreturn]] void stopStationOutsideModel(OutputUnit& report);

// "TOO MUCH DATA FOR AVAILABLE STORAGE" (two empty lines after it too): a
// count that its table cannot hold, refused before the table is touched.
[[noreturn]] void stopTooMuchData(OutputUnit& report);

// A value that a formula of the wall model divides by (a length, a spacing,
// a width) and that the input gave as zero or below: one line naming the
// table, its row and the value as read, e.g.
// "     ERROR STOP -- TIE BACK  1: ANCHOR SPACING = 0.000E+00 MUST BE ABOVE ZERO".
[[noreturn]] void stopTieBackSpacingNotAboveZero(OutputUnit& report, int tieBack, double spacing);
[[noreturn]] void stopTieBackUnbondedLengthNotAboveZero(OutputUnit& report, int tieBack, double length);
[[noreturn]] void stopWallWidthNotAboveZero(OutputUnit& report, double width);

// A point of the generated earth-pressure diagram (1-based) that is not a
// finite number, found before its row is written to the hand-off file: soil,
// water or surcharge values far beyond any site.
[[noreturn]] void stopPressurePointNotFinite(OutputUnit& report, int point);

// A tie-back whose values give its spring or its prestress load no finite
// value (an area of 1E300 times a modulus of 2E8): refused before its row.
[[noreturn]] void stopTieBackSpringNotFinite(OutputUnit& report, int tieBack);

}  // namespace keldan

#endif
