// Field writers: each appends one field to the current line and leaves it open.
#ifndef KELDAN_OUTPUT_FIELD_WRITERS_H
#define KELDAN_OUTPUT_FIELD_WRITERS_H

#include <string_view>

#include "keldan/files/output_unit.h"

namespace keldan {

// `value` in a field of `width` columns with `digits` significant digits,
// in fixed or exponent form by the number writer's rule.
void writeNumber(OutputUnit& unit, int width, int digits, double value);
// `value` in Iw form.
void writeInteger(OutputUnit& unit, int width, int value);
// `count` blanks (nothing when count < 1).
void writeBlanks(OutputUnit& unit, int count);
// The first 1, 2 or 3 characters of `text` (A1, A2, A3).
void writeText1(OutputUnit& unit, std::string_view text);
void writeText2(OutputUnit& unit, std::string_view text);
void writeText3(OutputUnit& unit, std::string_view text);
// One blank, then the end of the line.
void writeEndLine(OutputUnit& unit);

}  // namespace keldan

#endif
