#include "output/output_unit.h"

// Placeholder until the output channel is written.
namespace keldan {
OutputUnit::~OutputUnit() { close(); }
bool OutputUnit::open(const std::string&) { return false; }
void OutputUnit::openInMemory() { inMemory_ = open_ = true; }
void OutputUnit::close() { open_ = false; }
bool OutputUnit::isOpen() const { return open_; }
void OutputUnit::put(std::string_view chars) { buffer_.append(chars); }
void OutputUnit::put(char c, int count) { if (count > 0) buffer_.append(static_cast<std::size_t>(count), c); }
void OutputUnit::endLine() { buffer_.push_back('\n'); }
bool OutputUnit::lineOpen() const { return lineOpen_; }
const std::string& OutputUnit::text() const { return buffer_; }
void OutputUnit::flushBuffer() {}
}  // namespace keldan
