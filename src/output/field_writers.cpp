#include "output/field_writers.h"

// Placeholder until the field writers are written.
namespace keldan {
void writeNumber(OutputUnit&, int, int, double) {}
void writeInteger(OutputUnit&, int, int) {}
void writeBlanks(OutputUnit&, int) {}
void writeText1(OutputUnit&, std::string_view) {}
void writeText2(OutputUnit&, std::string_view) {}
void writeText3(OutputUnit&, std::string_view) {}
void writeEndLine(OutputUnit&) {}
}  // namespace keldan
