#include "keldan/files/output_unit.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace keldan {

namespace {
// Text gathered before it goes to the file; large, so that a whole report
// needs only a handful of writes.
constexpr std::size_t kFlushThreshold = std::size_t{1} << 16;
}  // namespace

OutputUnit::~OutputUnit() { close(); }

bool OutputUnit::open(const std::string& path) {
  close();
  size_ = 0;
  inMemory_ = false;
  standardOutput_ = false;
  lineOpen_ = false;
  writeError_ = 0;
  refusesNonFinite_ = true;
  file_ = std::fopen(path.c_str(), "w");
  open_ = file_ != nullptr;
  if (open_ && capacity_ < 2 * kFlushThreshold) grow(2 * kFlushThreshold);
  return open_;
}

void OutputUnit::openInMemory() {
  close();
  size_ = 0;
  inMemory_ = true;
  standardOutput_ = false;
  lineOpen_ = false;
  refusesNonFinite_ = false;
  writeError_ = 0;
  open_ = true;
}

void OutputUnit::openStandardOutput() {
  close();
  size_ = 0;
  inMemory_ = false;
  standardOutput_ = true;
  lineOpen_ = false;
  refusesNonFinite_ = true;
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
  *room(1) = '\n';
  lineOpen_ = false;
  if (standardOutput_) {
    flushBuffer();
    std::fflush(file_);
  } else if (!inMemory_ && size_ >= kFlushThreshold) {
    flushBuffer();
  }
}

int OutputUnit::writeError() const { return writeError_; }

bool OutputUnit::lineOpen() const { return lineOpen_; }

std::string OutputUnit::text() const { return size_ == 0 ? std::string() : std::string(pending_.get(), size_); }

// Grows geometrically, so that an in-memory text of any length costs few
// allocations; what is pending is kept.
void OutputUnit::grow(std::size_t count) {
  const std::size_t capacity = std::max({2 * capacity_, size_ + count, std::size_t{256}});
  auto larger = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(larger.get(), pending_.get(), size_);
  pending_ = std::move(larger);
  capacity_ = capacity;
}

void OutputUnit::flushBuffer() {
  if (file_ == nullptr || size_ == 0) return;
  if (writeError_ == 0) {
    errno = 0;
    if (std::fwrite(pending_.get(), 1, size_, file_) != size_) noteWriteFailure();
  }
  size_ = 0;
}

// Only the first failure is kept: it is the one that explains the loss.
void OutputUnit::noteWriteFailure() {
  if (writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
}

}  // namespace keldan
