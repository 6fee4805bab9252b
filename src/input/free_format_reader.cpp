#include "input/free_format_reader.h"

// Placeholder until the reader is written.
namespace keldan {
struct FreeFormatReader::State {};
FreeFormatReader::~FreeFormatReader() { close(); }
bool FreeFormatReader::open(const std::string&, const std::string&) { return false; }
void FreeFormatReader::openText(std::string_view, const std::string&) {}
void FreeFormatReader::close() {}
bool FreeFormatReader::isOpen() const { return false; }
void FreeFormatReader::readFixedText(char*, int, int, const char*) {}
void FreeFormatReader::beginRecord() {}
void FreeFormatReader::readInteger(int32_t&, const char*) {}
void FreeFormatReader::readReal(double&, const char*) {}
void FreeFormatReader::readText(char*, int, const char*) {}
void FreeFormatReader::endRecord() {}
int FreeFormatReader::lineNumber() const { return 0; }
const std::string& FreeFormatReader::displayName() const { static const std::string none; return none; }
}  // namespace keldan
