// The free-format reader of the input data file. A record starts on a new
// line; its values are separated by blanks or commas; it may span lines; an
// empty value or a slash leaves targets unchanged; repeat counts n*v and n*;
// quoted or bare texts; integers; reals with E or D exponents. A value that
// does not fit its type, and the end of the file inside a record, throw
// FatalRunError ("FILE:LINE: expected an integer (NAME), found \"1O\"").
#ifndef KELDAN_INPUT_FREE_FORMAT_READER_H
#define KELDAN_INPUT_FREE_FORMAT_READER_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace keldan {

class FreeFormatReader {
 public:
  FreeFormatReader() = default;
  FreeFormatReader(const FreeFormatReader&) = delete;
  FreeFormatReader& operator=(const FreeFormatReader&) = delete;
  ~FreeFormatReader();

  // Opens a file; `displayName` names it in error messages. False on failure.
  bool open(const std::string& path, const std::string& displayName);
  // Reads from a text held in memory (tests, fuzzing).
  void openText(std::string_view text, const std::string& displayName);
  void close();
  bool isOpen() const;

  // Reads the next line as a fixed-width text: its first `take` characters
  // into `dest` (width `width`, blank-padded, not NUL-terminated beyond width).
  // `what` names the record in the message when the file has ended.
  void readFixedText(char* dest, int width, int take, const char* what);

  // A record: beginRecord(), then one read per target, then endRecord(), which
  // drops whatever is left on the last line used.
  void beginRecord();
  void readInteger(int32_t& target, const char* name);
  void readReal(double& target, const char* name);
  void readText(char* target, int width, const char* name);  // blank-padded
  void endRecord();

  // True when nothing but blanks and line ends is left: asked between
  // records by readers that must tell a file cut short from a bad record.
  bool atEnd() const;

  // Line number (1-based) of the line last read from, for messages.
  int lineNumber() const;
  const std::string& displayName() const;

 private:
  // One item of a record: a value (its text in token_), an empty value, or
  // the end of the record by a slash.
  enum class Item { Value, Empty, Ended };

  void startText(const std::string& displayName);
  bool takeExactProduct(double& target);
  Item nextItem(const char* expected, const char* name);
  Item scanItem(const char* expected, const char* name);
  bool skipBlanks();
  void scanToken(const char* expected, const char* name);
  void scanQuoted(const char* expected, const char* name);
  bool takeRepeatCount(const char* expected, const char* name);
  void skipRestOfLine();
  [[noreturn]] void fail(const char* expected, const char* name) const;
  [[noreturn]] void failAtEnd(const char* expected, const char* name) const;

  std::string text_;          // the whole input, '\r' before line ends removed
  std::string name_;          // display name for messages
  bool open_ = false;
  std::size_t pos_ = 0;       // next character to look at
  int line_ = 1;              // line of pos_ (1-based)
  int valueLine_ = 0;         // line of the last value met (messages)
  bool afterItem_ = false;    // an item of this record has been taken
  bool ended_ = false;        // the record was ended by a slash
  int repeatsLeft_ = 0;       // further copies of the repeated item
  bool repeatEmpty_ = false;  // the repeated item is an empty value
  // Text of the current value (quotes removed): a bare value is a view of
  // text_, a quoted one of quoted_, so that reading a number copies nothing.
  std::string_view token_;
  std::string quoted_;        // a quoted value with its doubled quotes made single
  char tokenDelimiter_ = 0;   // quote that enclosed the current value, 0 for bare
  std::string scratch_;       // number text prepared for conversion
};

}  // namespace keldan

#endif
