// One output channel of the run: a text file written line by line, or an
// in-memory text for tests. Lines are assembled in memory and written through
// a buffer; close() ends a line left open and flushes everything written.
#ifndef KELDAN_OUTPUT_OUTPUT_UNIT_H
#define KELDAN_OUTPUT_OUTPUT_UNIT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace keldan {

class OutputUnit {
 public:
  OutputUnit() = default;
  OutputUnit(const OutputUnit&) = delete;
  OutputUnit& operator=(const OutputUnit&) = delete;
  ~OutputUnit();

  // Creates or truncates the file; false when it cannot be opened.
  bool open(const std::string& path);
  // Collects the text in memory instead of a file (see text()).
  void openInMemory();
  // Writes to the process's standard output (the console). Every line goes
  // out as soon as it ends, so that a message shows while the run goes on;
  // close() flushes but leaves standard output itself open.
  void openStandardOutput();
  // True for a file or the console: a number that is not finite must not be
  // written there (the layout writer throws NonFiniteNumber instead). An
  // in-memory unit renders it by the field rules (NaN, Infinity), which the
  // tests of those rules read, unless asked to refuse it as a file does (a
  // caller that runs the engine with its outputs in memory).
  bool refusesNonFiniteNumbers() const { return refusesNonFinite_; }
  void refuseNonFiniteNumbers() { refusesNonFinite_ = true; }
  // Ends an open line, flushes and closes. Safe to call twice.
  void close();
  bool isOpen() const;
  // The errno of the first write, flush or close of the file that failed
  // since it was opened (EIO when the library left none); 0 while every
  // byte has gone out. Text written after a failure is dropped.
  int writeError() const;

  // Appends characters to the current line. An empty piece still starts a
  // line: a statement that wrote nothing but asked not to advance leaves a
  // line open that close() must end. Inline: every field of a run comes here.
  void put(std::string_view chars) {
    if (!open_) return;
    copyShort(room(chars.size()), chars.data(), chars.size());
    lineOpen_ = true;
  }
  void put(char c, int count) {
    if (!open_) return;
    if (count == 1) {
      *room(1) = c;  // the 1X before most fields
    } else if (count > 1 && count <= 16) {
      // The nX of a layout: two word stores into room for 16, of which
      // `count` are kept, instead of a call of the library's fill.
      const std::uint64_t word = 0x0101010101010101ULL * static_cast<unsigned char>(c);
      char* to = tail(16);
      std::memcpy(to, &word, 8);
      std::memcpy(to + 8, &word, 8);
      size_ += static_cast<std::size_t>(count);
    } else if (count > 16) {
      std::memset(room(static_cast<std::size_t>(count)), c, static_cast<std::size_t>(count));
    }
    lineOpen_ = true;
  }
  // Room for `count` characters after the text, for a caller that renders a
  // piece in place; commit(count) then adds them to the current line. A
  // field rendered elsewhere and copied here would be read back right after
  // its bytes were stored, which stalls the processor on every field.
  char* tail(std::size_t count) {
    if (count > capacity_ - size_) grow(count);
    return pending_.get() + size_;
  }
  void commit(std::size_t count) {
    if (!open_) return;
    size_ += count;
    lineOpen_ = true;
  }
  // Ends the current line.
  void endLine();
  // True while a line has been started and not ended.
  bool lineOpen() const;

  // Everything written so far (in-memory units only).
  std::string text() const;

 private:
  // The next `count` characters of the pending text, for the caller to fill.
  char* room(std::size_t count) {
    char* first = tail(count);
    size_ += count;
    return first;
  }
  // Most pieces are fields of 8 to 16 characters or short texts: two
  // overlapping word copies, inline, instead of a call of the library's
  // general copy.
  static void copyShort(char* to, const char* from, std::size_t count) {
    if (count >= 8 && count <= 16) {
      copyOverlapping<std::uint64_t>(to, from, count);
    } else if (count >= 4 && count < 8) {
      copyOverlapping<std::uint32_t>(to, from, count);
    } else if (count > 16) {
      std::memcpy(to, from, count);
    } else {
      for (std::size_t i = 0; i < count; ++i) to[i] = from[i];  // 0 to 3; an empty piece may have no characters
    }
  }
  // `count` characters (one to two words of type Word) as the first and the
  // last word, which overlap where count is below two words.
  template <typename Word>
  static void copyOverlapping(char* to, const char* from, std::size_t count) {
    Word head;
    Word last;
    std::memcpy(&head, from, sizeof(Word));
    std::memcpy(&last, from + count - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + count - sizeof(Word), &last, sizeof(Word));
  }
  void grow(std::size_t count);
  void flushBuffer();
  void noteWriteFailure();

  std::FILE* file_ = nullptr;
  bool inMemory_ = false;
  bool standardOutput_ = false;  // file_ is stdout, which this unit does not own
  bool open_ = false;
  bool lineOpen_ = false;
  bool refusesNonFinite_ = false;  // see refusesNonFiniteNumbers()
  int writeError_ = 0;  // see writeError()
  // The pending text (file) or the whole text (in memory), [0, size_) of a
  // block of capacity_ characters kept from one file of the unit to the next.
  std::unique_ptr<char[]> pending_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace keldan

#endif
