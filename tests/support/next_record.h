// The record that follows a table in a test's input, to show where the
// reading of the table stopped.
#ifndef KELDAN_TESTS_SUPPORT_NEXT_RECORD_H
#define KELDAN_TESTS_SUPPORT_NEXT_RECORD_H

#include <cstdint>

#include "keldan/files/free_format_reader.h"

namespace keldan::testing {

// The one integer of the next record (-99 if the record leaves it empty).
inline int32_t nextRecordInteger(FreeFormatReader& input) {
  int32_t value = -99;
  input.beginRecord();
  input.readInteger(value, "marker");
  input.endRecord();
  return value;
}

}  // namespace keldan::testing

#endif
