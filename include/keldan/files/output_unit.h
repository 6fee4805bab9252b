// One output channel of the run: a text file written line by line, or an
// in-memory text for tests. Lines are assembled in memory and written through
// a buffer; close() ends a line left open and flushes everything written.
#ifndef KELDAN_OUTPUT_OUTPUT_UNIT_H
#define KELDAN_OUTPUT_OUTPUT_UNIT_H

#include <cstdio>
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
    buffer_.append(chars);
    lineOpen_ = true;
  }
  void put(char c, int count) {
    if (!open_) return;
    if (count > 0) buffer_.append(static_cast<std::size_t>(count), c);
    lineOpen_ = true;
  }
  // Ends the current line.
  void endLine();
  // True while a line has been started and not ended.
  bool lineOpen() const;

  // Everything written so far (in-memory units only).
  const std::string& text() const;

 private:
  void flushBuffer();
  void noteWriteFailure();

  std::FILE* file_ = nullptr;
  bool inMemory_ = false;
  bool standardOutput_ = false;  // file_ is stdout, which this unit does not own
  bool open_ = false;
  bool lineOpen_ = false;
  int writeError_ = 0;  // see writeError()
  std::string buffer_;  // pending text (file) or the whole text (in memory)
};

}  // namespace keldan

#endif
