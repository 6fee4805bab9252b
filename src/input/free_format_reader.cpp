#include "keldan/files/free_format_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "base/powers_of_ten.h"
#include "base/run_events.h"

namespace keldan {
namespace {

constexpr char kLineEnd = '\n';
// Long values are shortened in messages so that one bad line cannot flood
// the console.
constexpr std::size_t kShownValueLength = 60;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool endsBareValue(char c) { return isBlank(c) || c == ',' || c == '/' || c == kLineEnd; }
bool isQuote(char c) { return c == '\'' || c == '"'; }

// Files written on Windows end their lines with "\r\n"; the '\r' is no part
// of the line.
void dropCarriageReturns(std::string& text) {
  if (text.find('\r') == std::string::npos) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool atLineEnd = i + 1 == text.size() || text[i + 1] == kLineEnd;
    if (text[i] == '\r' && atLineEnd) continue;
    text[kept++] = text[i];
  }
  text.resize(kept);
}

// Optional sign and digits, within the range of a 32-bit integer.
bool parseInteger(std::string_view token, int32_t& value) {
  std::size_t i = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) i = 1;
  if (i == token.size()) return false;
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  int64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    if (!isDigit(token[i])) return false;
    magnitude = magnitude * 10 + (token[i] - '0');
    if (magnitude > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

// The parts of a real number as written: [sign] digits [. digits] [exponent].
struct RealParts {
  bool negative = false;
  std::string_view whole;     // digits before the point
  std::string_view fraction;  // digits after the point
  int64_t exponent = 0;       // decimal exponent, saturated far beyond any double
};

std::string_view takeDigits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  return text.substr(start, i - start);
}

// The exponent is a letter E or D with an optional sign, or a sign alone:
// the number fields write an exponent of three digits without its letter
// ("0.307+101", "1.000-120"), and the hand-off files written so must read
// back. Input in the same form reads as it would in the language of those
// field rules.
bool takeExponent(std::string_view text, std::size_t& i, int64_t& exponent) {
  if (i == text.size()) return true;
  const char letter = text[i];
  const bool signOnly = letter == '+' || letter == '-';
  if (!signOnly && letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return false;
  if (!signOnly) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view digits = takeDigits(text, i);
  if (digits.empty()) return false;
  constexpr int64_t kSaturation = 1'000'000'000;
  for (char d : digits) exponent = std::min(kSaturation, exponent * 10 + (d - '0'));
  if (negative) exponent = -exponent;
  return true;
}

bool splitReal(std::string_view text, RealParts& parts) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) parts.negative = text[i++] == '-';
  parts.whole = takeDigits(text, i);
  if (i < text.size() && text[i] == '.') {
    ++i;
    parts.fraction = takeDigits(text, i);
  }
  if (parts.whole.empty() && parts.fraction.empty()) return false;
  return takeExponent(text, i, parts.exponent) && i == text.size();
}

// Decimal exponent of the first significant digit; decides whether a value
// beyond the range of a double is too large (an error) or too small (zero).
int64_t leadingDigitExponent(const RealParts& parts) {
  const std::size_t firstWhole = parts.whole.find_first_not_of('0');
  if (firstWhole != std::string_view::npos) {
    return parts.exponent + static_cast<int64_t>(parts.whole.size() - firstWhole) - 1;
  }
  const std::size_t firstFraction = parts.fraction.find_first_not_of('0');
  return parts.exponent - static_cast<int64_t>(firstFraction) - 1;
}

// A value that std::from_chars reads as it stands: no sign '+', digits before
// any point, an E exponent (not D) of a size that no saturation touches.
bool readsAsItStands(std::string_view token, const RealParts& parts) {
  constexpr int64_t kPlainExponent = 400;
  return token[0] != '+' && !parts.whole.empty() && token.find_first_of("Dd") == std::string_view::npos &&
         parts.exponent >= -kPlainExponent && parts.exponent <= kPlainExponent;
}

// The value rewritten for std::from_chars: a 0 before a bare point, the
// exponent letter E and the saturated exponent.
std::string_view rewrittenReal(const RealParts& parts, std::string& scratch) {
  scratch.clear();
  if (parts.negative) scratch += '-';
  scratch += parts.whole.empty() ? std::string_view("0") : parts.whole;
  if (!parts.fraction.empty()) {
    scratch += '.';
    scratch += parts.fraction;
  }
  char exponent[24];
  const auto written = std::to_chars(exponent, exponent + sizeof exponent, parts.exponent);
  scratch += 'e';
  scratch.append(exponent, written.ptr);
  return scratch;
}

// The digits from `p` on, appended to `mantissa`; returns where they stop.
// A run of more digits than the caller accepts wraps harmlessly (the sum is
// unsigned) and is refused by it afterwards.
const char* takeMantissaDigits(const char* p, const char* const end, std::uint64_t& mantissa) {
  for (; p != end && isDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  return p;
}

// The forms of the values of the hand-off files, "0.dddE+dd" and (under a
// scale factor 1P) "d.dddE+dd", E10.3 fields, after their sign: read at
// fixed places, where the general loop below costs a test and a jump per
// character. Returns where the value stops, or nullptr for any other form
// (more digits, another exponent, the end of the text), which the general
// loop then reads. The value is the one the loop gives: the same four
// digits times or over the same power of ten.
const char* handoffFieldAt(const char* p, const char* const end, bool negative, double& value) {
  constexpr std::ptrdiff_t kLength = 9;  // d.dddE+dd
  if (end - p < kLength || p[1] != '.' || p[5] != 'E' || (p[6] != '+' && p[6] != '-')) return nullptr;
  if (!isDigit(p[0]) || !isDigit(p[2]) || !isDigit(p[3]) || !isDigit(p[4]) || !isDigit(p[7]) || !isDigit(p[8]))
    return nullptr;
  if (end - p > kLength && isDigit(p[kLength])) return nullptr;
  const int mantissa = (p[0] - '0') * 1000 + (p[2] - '0') * 100 + (p[3] - '0') * 10 + (p[4] - '0');
  const int written = (p[7] - '0') * 10 + (p[8] - '0');
  const int exponent = (p[6] == '-' ? -written : written) - 3;
  if (exponent > kMaxExactPowerOfTen || exponent < -kMaxExactPowerOfTen) return nullptr;
  const double power = kExactPowersOfTen[static_cast<std::size_t>(exponent < 0 ? -exponent : exponent)];
  const auto whole = static_cast<double>(mantissa);
  const double magnitude = exponent < 0 ? whole / power : whole * power;
  value = negative ? -magnitude : magnitude;
  return p + kLength;
}

// A value of at most 2^53 in its digits, with a decimal exponent of at most
// 22 either way, is one product or quotient of two exact doubles, which is
// correctly rounded: most values of an input or hand-off file ("0.307E+01")
// are read so, in one pass over the text and without a general conversion.
// Reads such a number from the start of [p, end) and returns where it
// stops; nullptr where the text does not start with one, which the general
// reading then takes. The caller decides whether the stop ends the value.
const char* exactProductAt(const char* p, const char* const end, double& value) {
  constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
  // 19 digits stay below 2^64; a longer mantissa (leading zeros included)
  // goes to the general reading, which gives the same correctly rounded value.
  constexpr std::ptrdiff_t kMaxDigits = 19;
  constexpr int kLargestExponent = 400;  // far beyond the exact range, below any overflow
  // The signs are taken as flags, without a jump on them: they vary from
  // value to value, and a mispredicted jump costs more than the arithmetic.
  const bool signedValue = p != end && (*p == '-') | (*p == '+');
  const bool negative = signedValue && *p == '-';
  p += signedValue;
  if (const char* const stop = handoffFieldAt(p, end, negative, value)) return stop;
  std::uint64_t mantissa = 0;
  const char* const wholeEnd = takeMantissaDigits(p, end, mantissa);
  std::ptrdiff_t digits = wholeEnd - p;
  int fractionDigits = 0;
  p = wholeEnd;
  if (p != end && *p == '.') {
    const char* const fractionStart = p + 1;
    p = takeMantissaDigits(fractionStart, end, mantissa);
    fractionDigits = static_cast<int>(p - fractionStart);
    digits += fractionDigits;
  }
  if (digits == 0 || digits > kMaxDigits || mantissa > kExactMantissa) return nullptr;
  int exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
    ++p;
    const bool signedExponent = p != end && (*p == '+') | (*p == '-');
    const bool negativeExponent = signedExponent && *p == '-';
    p += signedExponent;
    if (p == end || !isDigit(*p)) return nullptr;
    for (; p != end && isDigit(*p); ++p) {
      exponent = exponent * 10 + (*p - '0');
      if (exponent > kLargestExponent) return nullptr;
    }
    exponent = negativeExponent ? -exponent : exponent;
  }
  exponent -= fractionDigits;
  if (exponent > kMaxExactPowerOfTen || exponent < -kMaxExactPowerOfTen) return nullptr;
  const double power = kExactPowersOfTen[static_cast<std::size_t>(exponent < 0 ? -exponent : exponent)];
  const auto whole = static_cast<double>(mantissa);
  const double magnitude = exponent < 0 ? whole / power : whole * power;
  value = negative ? -magnitude : magnitude;
  return p;
}

bool readsAsExactProduct(std::string_view token, double& value) {
  const char* const end = token.data() + token.size();
  return exactProductAt(token.data(), end, value) == end;
}

// Converts through the locale-independent, correctly rounded std::from_chars;
// a plain value is read as it stands, anything else (and anything the plain
// reading does not take whole) as rewritten.
bool parseReal(std::string_view token, std::string& scratch, double& value) {
  if (readsAsExactProduct(token, value)) return true;
  RealParts parts;
  if (!splitReal(token, parts)) return false;
  double converted = 0.0;
  if (readsAsItStands(token, parts)) {
    const auto plain = std::from_chars(token.data(), token.data() + token.size(), converted);
    if (plain.ec == std::errc() && plain.ptr == token.data() + token.size()) {
      value = converted;
      return true;
    }
  }
  const std::string_view text = rewrittenReal(parts, scratch);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), converted);
  if (result.ec == std::errc::result_out_of_range) {
    if (leadingDigitExponent(parts) > 0) return false;
    converted = parts.negative ? -0.0 : 0.0;
  } else if (result.ec != std::errc()) {
    return false;
  }
  value = converted;
  return true;
}

}  // namespace

FreeFormatReader::~FreeFormatReader() { close(); }

bool FreeFormatReader::open(const std::string& path, const std::string& displayName) {
  close();
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  // Read straight into the text, sized once from the file's length: a
  // hand-off file is read back once per problem, and copies through a second
  // buffer or a growing one would cost as much as the reading, as would the
  // extra calls into the kernel of a buffered stream. A file that grows
  // meanwhile, and what is no regular file, is still read to its end.
  struct stat status {};
  const bool regular = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
  const std::size_t expected = regular && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
  constexpr std::size_t kBlock = 4096;
  text_.resize(expected + kBlock);
  std::size_t size = 0;
  bool failed = false;
  for (;;) {
    if (size == text_.size()) text_.resize(size + kBlock);
    const ssize_t got = ::read(file, text_.data() + size, text_.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      failed = got < 0;
      break;
    }
    size += static_cast<std::size_t>(got);
  }
  const int readError = errno;
  ::close(file);
  if (failed) {
    text_.clear();
    errno = readError;
    return false;
  }
  text_.resize(size);
  startText(displayName);
  return true;
}

void FreeFormatReader::openText(std::string_view text, const std::string& displayName) {
  close();
  text_.assign(text);
  startText(displayName);
}

void FreeFormatReader::startText(const std::string& displayName) {
  dropCarriageReturns(text_);
  name_ = displayName;
  open_ = true;
}

void FreeFormatReader::close() {
  token_ = {};
  text_.clear();
  open_ = false;
  pos_ = 0;
  line_ = 1;
  valueLine_ = 0;
  afterItem_ = false;
  ended_ = false;
  repeatsLeft_ = 0;
}

bool FreeFormatReader::isOpen() const { return open_; }

void FreeFormatReader::readFixedText(char* dest, int width, int take, const char* what) {
  if (pos_ >= text_.size()) failAtEnd("a text", what);
  valueLine_ = line_;
  std::size_t lineEnd = text_.find(kLineEnd, pos_);
  if (lineEnd == std::string::npos) lineEnd = text_.size();
  const std::size_t available = lineEnd - pos_;
  const std::size_t wanted = static_cast<std::size_t>(std::max(0, std::min(take, width)));
  const std::size_t copied = std::min(wanted, available);
  std::copy_n(text_.data() + pos_, copied, dest);
  std::fill(dest + copied, dest + std::max(0, width), ' ');
  pos_ = lineEnd;
  skipRestOfLine();
}

void FreeFormatReader::beginRecord() {
  afterItem_ = false;
  ended_ = false;
  repeatsLeft_ = 0;
}

void FreeFormatReader::readInteger(int32_t& target, const char* name) {
  static constexpr const char* kExpected = "an integer";
  if (nextItem(kExpected, name) != Item::Value) return;
  int32_t value = 0;
  if (tokenDelimiter_ != 0 || !parseInteger(token_, value)) fail(kExpected, name);
  target = value;
}

void FreeFormatReader::readReal(double& target, const char* name) {
  static constexpr const char* kExpected = "a real number";
  if (takeExactProduct(target)) return;
  if (nextItem(kExpected, name) != Item::Value) return;
  double value = 0.0;
  if (tokenDelimiter_ != 0 || !parseReal(token_, scratch_, value)) fail(kExpected, name);
  target = value;
}

void FreeFormatReader::readText(char* target, int width, const char* name) {
  if (nextItem("a text", name) != Item::Value || width <= 0) return;
  const std::size_t copied = std::min(token_.size(), static_cast<std::size_t>(width));
  std::copy_n(token_.data(), copied, target);
  std::fill(target + copied, target + width, ' ');
}

// What is left of the last line used, and copies of a repeated value not yet
// taken, belong to no target.
void FreeFormatReader::endRecord() {
  skipRestOfLine();
  beginRecord();
}

bool FreeFormatReader::atEnd() const {
  for (std::size_t i = pos_; i < text_.size(); ++i) {
    if (text_[i] != kLineEnd && !isBlank(text_[i])) return false;
  }
  return true;
}

int FreeFormatReader::lineNumber() const { return valueLine_ > 0 ? valueLine_ : line_; }

const std::string& FreeFormatReader::displayName() const { return name_; }

// The common case of a hand-off file or an input table, taken in one pass:
// a bare number that reads as an exact product (see exactProductAt), after
// blanks and line ends only. Anything else (a comma, a slash, a repeat
// count, a quote, a value the general reading must convert or refuse, a
// pending repeat) is left where it was for nextItem, with at most the
// blanks before it passed over, as nextItem would pass them.
bool FreeFormatReader::takeExactProduct(double& target) {
  if (ended_ || repeatsLeft_ > 0 || !skipBlanks()) return false;
  const char* const first = text_.data() + pos_;
  const char* const end = text_.data() + text_.size();
  double value = 0.0;
  const char* const stop = exactProductAt(first, end, value);
  if (stop == nullptr || (stop != end && !endsBareValue(*stop))) return false;
  valueLine_ = line_;
  afterItem_ = true;
  token_ = std::string_view(first, static_cast<std::size_t>(stop - first));
  tokenDelimiter_ = 0;
  pos_ = static_cast<std::size_t>(stop - text_.data());
  target = value;
  return true;
}

FreeFormatReader::Item FreeFormatReader::nextItem(const char* expected, const char* name) {
  if (ended_) return Item::Ended;
  if (repeatsLeft_ > 0) {
    --repeatsLeft_;
    return repeatEmpty_ ? Item::Empty : Item::Value;
  }
  return scanItem(expected, name);
}

// A separator is blanks (line ends count as blanks), or one comma with blanks
// around it. A comma met where a value should start is an empty value; it
// stays in place to serve as the separator before the next item.
FreeFormatReader::Item FreeFormatReader::scanItem(const char* expected, const char* name) {
  if (!skipBlanks()) failAtEnd(expected, name);
  if (afterItem_ && text_[pos_] == ',') {
    ++pos_;
    if (!skipBlanks()) failAtEnd(expected, name);
  }
  valueLine_ = line_;
  afterItem_ = true;
  const char c = text_[pos_];
  if (c == ',') return Item::Empty;
  if (c == '/') {
    ++pos_;
    ended_ = true;
    return Item::Ended;
  }
  if (takeRepeatCount(expected, name)) {
    --repeatsLeft_;
    return repeatEmpty_ ? Item::Empty : Item::Value;
  }
  scanToken(expected, name);
  return Item::Value;
}

// Moves to the next character that is not a blank or a line end; false at the
// end of the text.
bool FreeFormatReader::skipBlanks() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == kLineEnd) {
      ++line_;
    } else if (!isBlank(c)) {
      return true;
    }
    ++pos_;
  }
  return false;
}

void FreeFormatReader::scanToken(const char* expected, const char* name) {
  if (isQuote(text_[pos_])) {
    scanQuoted(expected, name);
    return;
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !endsBareValue(text_[pos_])) ++pos_;
  token_ = std::string_view(text_).substr(start, pos_ - start);
  tokenDelimiter_ = 0;
}

// A quoted text may hold blanks, commas and slashes; a doubled delimiter
// stands for one. It may go on over a line end, which is no part of it.
void FreeFormatReader::scanQuoted(const char* expected, const char* name) {
  const char delimiter = text_[pos_++];
  quoted_.clear();
  tokenDelimiter_ = delimiter;
  for (;;) {
    if (pos_ >= text_.size()) failAtEnd(expected, name);
    const char c = text_[pos_++];
    if (c == kLineEnd) {
      ++line_;
    } else if (c != delimiter) {
      quoted_ += c;
    } else if (pos_ < text_.size() && text_[pos_] == delimiter) {
      quoted_ += delimiter;
      ++pos_;
    } else {
      token_ = quoted_;
      return;
    }
  }
}

// "n*v" stands for n copies of v, "n*" for n empty values. Only digits
// followed by '*' make a repeat count; n must be a positive 32-bit integer.
bool FreeFormatReader::takeRepeatCount(const char* expected, const char* name) {
  std::size_t star = pos_;
  while (star < text_.size() && isDigit(text_[star])) ++star;
  if (star == pos_ || star >= text_.size() || text_[star] != '*') return false;
  int32_t count = 0;
  const bool countFits = parseInteger(std::string_view(text_).substr(pos_, star - pos_), count);
  if (!countFits || count < 1) {
    scanToken(expected, name);
    fail(expected, name);
  }
  pos_ = star + 1;
  repeatEmpty_ = pos_ >= text_.size() || endsBareValue(text_[pos_]);
  if (!repeatEmpty_) scanToken(expected, name);
  repeatsLeft_ = count;
  return true;
}

void FreeFormatReader::skipRestOfLine() {
  while (pos_ < text_.size() && text_[pos_] != kLineEnd) ++pos_;
  if (pos_ < text_.size()) {
    ++pos_;
    ++line_;
  }
}

namespace {

// A file that is not text puts control bytes, NULs among them, into the
// value; shown as they stand they would cut the message short or garble the
// console, so every byte outside printable ASCII is shown as \xHH.
std::string printable(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0x0F];
    }
  }
  return shown;
}

}  // namespace

void FreeFormatReader::fail(const char* expected, const char* name) const {
  std::string shown = printable(token_.substr(0, kShownValueLength));
  if (token_.size() > kShownValueLength) shown += "...";
  if (tokenDelimiter_ != 0) shown = tokenDelimiter_ + shown + tokenDelimiter_;
  throw FatalRunError{name_ + ":" + std::to_string(valueLine_) + ": expected " + expected + " (" +
                      name + "), found \"" + shown + "\""};
}

void FreeFormatReader::failAtEnd(const char* expected, const char* name) const {
  throw FatalRunError{name_ + ":" + std::to_string(line_) + ": expected " + expected + " (" + name +
                      "), found end of file"};
}

}  // namespace keldan
