#include "keldan/files/output_unit.h"

#include <cerrno>

namespace keldan {

namespace {
// Text gathered before it goes to the file; large, so that a whole report
// needs only a handful of writes.
constexpr std::size_t kFlushThreshold = std::size_t{1} << 16;
}  // namespace

OutputUnit::~OutputUnit() { close(); }

bool OutputUnit::open(const std::string& path) {
  close();
  buffer_.clear();
  inMemory_ = false;
  standardOutput_ = false;
  lineOpen_ = false;
  writeError_ = 0;
  file_ = std::fopen(path.c_str(), "w");
  open_ = file_ != nullptr;
  if (open_) buffer_.reserve(2 * kFlushThreshold);
  return open_;
}

void OutputUnit::openInMemory() {
  close();
  buffer_.clear();
  inMemory_ = true;
  standardOutput_ = false;
  lineOpen_ = false;
  writeError_ = 0;
  open_ = true;
}

void OutputUnit::openStandardOutput() {
  close();
  buffer_.clear();
  inMemory_ = false;
  standardOutput_ = true;
  lineOpen_ = false;
  writeError_ = 0;
  file_ = stdout;
  open_ = true;
}

void OutputUnit::close() {
  if (!open_) return;
  if (lineOpen_) endLine();
  flushBuffer();
  if (standardOutput_) {
    std::fflush(file_);
  } else if (file_ != nullptr) {
    // The library's own buffer goes out here: a full disk or a file-size
    // limit may show only now.
    errno = 0;
    if (std::fclose(file_) != 0) noteWriteFailure();
  }
  file_ = nullptr;
  open_ = false;
}

bool OutputUnit::isOpen() const { return open_; }

void OutputUnit::endLine() {
  if (!open_) return;
  buffer_.push_back('\n');
  lineOpen_ = false;
  if (standardOutput_) {
    flushBuffer();
    std::fflush(file_);
  } else if (!inMemory_ && buffer_.size() >= kFlushThreshold) {
    flushBuffer();
  }
}

int OutputUnit::writeError() const { return writeError_; }

bool OutputUnit::lineOpen() const { return lineOpen_; }

const std::string& OutputUnit::text() const { return buffer_; }

void OutputUnit::flushBuffer() {
  if (file_ == nullptr || buffer_.empty()) return;
  if (writeError_ == 0) {
    errno = 0;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) noteWriteFailure();
  }
  buffer_.clear();
}

// Only the first failure is kept: it is the one that explains the loss.
void OutputUnit::noteWriteFailure() {
  if (writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
}

}  // namespace keldan
