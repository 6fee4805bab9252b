// Rendering of single fields (Iw, Iw.m, Fw.d, Ew.d, Dw.d, kP, Lw) into a
// fixed buffer, right-justified in their width or as w asterisks on overflow.
#ifndef KELDAN_OUTPUT_NUMBER_FIELDS_H
#define KELDAN_OUTPUT_NUMBER_FIELDS_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace keldan {

// Widest field a layout may ask for; the layout parser refuses wider ones.
inline constexpr int kMaxFieldWidth = 255;

// Holds one rendered field; no heap use, so fields are cheap to render.
class FieldBuffer {
 public:
  void clear() { size_ = 0; }
  // Both append only what fits; inline, as a field is a few short pieces.
  void append(char c, int count = 1) {
    const std::size_t n = std::min(data_.size() - size_, static_cast<std::size_t>(std::max(count, 0)));
    std::fill_n(data_.begin() + static_cast<std::ptrdiff_t>(size_), n, c);
    size_ += n;
  }
  void append(std::string_view chars) {
    const std::size_t n = std::min(data_.size() - size_, chars.size());
    std::copy_n(chars.begin(), n, data_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += n;
  }
  // The next `count` characters, for the caller to fill; fewer when the
  // buffer is full, so `count` must not exceed what room() says.
  char* extend(std::size_t count) {
    char* first = data_.data() + size_;
    size_ += std::min(count, room());
    return first;
  }
  std::size_t room() const { return data_.size() - size_; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {data_.data(), size_}; }

 private:
  // Room for the widest field plus the digits of the largest double in fixed
  // notation before the overflow test has cut it down.
  std::array<char, 1024> data_;  // valid up to size_
  std::size_t size_ = 0;
};

// Iw (width > 0) or I0 (width 0: as many columns as needed); minDigits < 0
// means no .m part.
std::string_view renderIntegerField(FieldBuffer& out, long long value, int width, int minDigits);

// Fw.d with the scale factor `scale` (kP) in force.
std::string_view renderFixedField(FieldBuffer& out, double value, int width, int decimals,
                                  int scale);

// Ew.d / Dw.d (letter 'E' or 'D') with the scale factor `scale`;
// exponentDigits 0 means the default exponent (two digits, or three digits
// without the letter), otherwise Ew.dEe.
std::string_view renderExponentField(FieldBuffer& out, double value, int width, int digits,
                                     int exponentDigits, int scale, char letter);

// The common forms of Fw.d (no scale factor, d <= 15) and Ew.d / Dw.d (no
// scale factor or 1P, the default exponent), composed straight into `width`
// characters at `to`, so that a field can be written in place in its line.
// False, with `to` left in any state, for every other field and value: the
// render functions above then take them.
bool composeFixedField(char* to, double value, int width, int decimals, int scale);
bool composeExponentField(char* to, double value, int width, int digits, int exponentDigits, int scale,
                          char letter);

// Lw: T or F after width - 1 blanks.
std::string_view renderLogicalField(FieldBuffer& out, bool value, int width);

// w asterisks.
std::string_view renderOverflow(FieldBuffer& out, int width);

}  // namespace keldan

#endif
