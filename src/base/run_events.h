// Ways a run ends other than by its last continuation record. They unwind to
// the entry (or to the problem loop), which closes every file it opened.
#ifndef KELDAN_BASE_RUN_EVENTS_H
#define KELDAN_BASE_RUN_EVENTS_H

#include <string>

namespace keldan {

// An input record that cannot be read as its values, the end of the input
// inside a record, or a file that cannot be opened. Entry result 2.
// `message` reads "FILE:LINE: expected ..., found ..." (no program prefix).
struct FatalRunError {
  std::string message;
};

// A generator stopped the run; `code` is its stop code (0 for none).
// Entry result 10 + code.
struct GeneratorStop {
  int code = 0;
};

// An input or set-up check wrote its message to the report (or the input asked
// for the end, e.g. a negative MaxIterations): the run ends through its normal
// closing (closing lines, the problem's plot results block, which is then the
// no-results record). Entry result 0.
struct RunEndsEarly {};

// A number about to be written to a file of the run is Infinity or not a
// number: an overflow that no check of the model caught. Nothing of it is
// written; the problem ends with a line on the report and the run closes as
// after RunEndsEarly. Entry result 0.
struct NonFiniteNumber {};

}  // namespace keldan

#endif
