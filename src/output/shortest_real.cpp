#include "output/shortest_real.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/powers_of_ten.h"
#include "output/decimal_digits.h"

namespace keldan {
namespace {

// A decimal of at most 15 significant digits: `digits` x 10^`exponent`,
// without trailing zeros in `digits`.
struct ShortDecimal {
  std::uint64_t digits = 0;
  int exponent = 0;
  int length = 0;  // number of digits
};

constexpr double kExactIntegers = 9007199254740992.0;  // 2^53

template <int Zeros>
void stripZeros(std::uint64_t& digits, int& exponent, int& length) {
  constexpr std::uint64_t kPower = kWholePowersOfTen[Zeros];
  if (digits % kPower == 0) {
    digits /= kPower;
    exponent += Zeros;
    length -= Zeros;
  }
}

// The decimal of at most 15 significant digits that reads back as `value`
// (positive and finite), if there is one.
//
// Any two decimals of at most 15 significant digits read as two different
// doubles, so such a decimal is the only one of its length or shorter that
// reads back as `value`: it is the shortest round trip, and the closest of
// its length. Most reals the engine writes in this form were themselves
// read from a short field ("0.307E+01"), and are found so with one product,
// one rounding and one exact check, where the general shortest conversion
// searches the digits.
//
// The value is scaled to about 15 whole digits by an exact power of ten and
// rounded to a whole number. The scaling is one rounded operation, far
// within half a unit of the whole number; the check that this number, scaled
// back by one correctly rounded operation, is `value` again decides alone.
// A wrong guess of the scale only makes the check fail: the general
// conversion then takes the value.
bool shortDecimalOf(double value, ShortDecimal& decimal) {
  // The binary exponent e of a normal value, 2^e <= value < 2^(e+1); a
  // subnormal value is far below the range of exact scales and fails below.
  const int binaryExponent = static_cast<int>((std::bit_cast<std::uint64_t>(value) >> 52) & 0x7ff) - 1023;
  // floor(log10(value)) or one less.
  const int decimalExponent = (binaryExponent * 78913) >> 18;
  // value x 10^scale has 14 or 15 whole digits: a decimal of 15 digits is
  // missed when it gets 14, and goes to the general conversion.
  const int scale = 13 - decimalExponent;
  // Only exact powers of ten scale: values below about 1e-9 (and above
  // about 1e35, which the caller's 2^53 bound keeps out) go to the general
  // conversion.
  if (scale > kMaxExactPowerOfTen || scale < -kMaxExactPowerOfTen) return false;
  const double power = kExactPowersOfTen[static_cast<unsigned>(scale < 0 ? -scale : scale)];
  const double scaled = scale < 0 ? value / power : value * power;
  // scaled + 0.5 is exact below 2^52: truncation rounds half up, and a tie
  // that goes the wrong way fails the check below.
  std::uint64_t digits = static_cast<std::uint64_t>(scaled + 0.5);
  const auto exactWhole = static_cast<double>(digits);
  const double back = scale < 0 ? exactWhole * power : exactWhole / power;
  if (back != value || digits == 0) return false;
  // At most 10^15: 16 digits only for 10^15 itself, whose 15 zeros go.
  int length = digits >= kWholePowersOfTen[15] ? 16 : digits >= kWholePowersOfTen[14] ? 15 : 14;
  int exponent = -scale;
  // The trailing zeros (at most 15) go by 8, 4, 2 and 1, each a division by
  // a constant: a run of divisions by ten would cost more than all the rest.
  stripZeros<8>(digits, exponent, length);
  stripZeros<4>(digits, exponent, length);
  stripZeros<2>(digits, exponent, length);
  stripZeros<1>(digits, exponent, length);
  decimal = {digits, exponent, length};
  return true;
}

char* putRun(char* at, char c, int count) {
  std::memset(at, c, static_cast<std::size_t>(count));
  return at + count;
}

char* putText(char* at, const char* text, int count) {
  std::memcpy(at, text, static_cast<std::size_t>(count));
  return at + count;
}

// Lays out the decimal in the shorter of the fixed form and the form with
// an exponent ("d.ddde+XX", at least two exponent digits), fixed on a tie.
char* layOut(char* at, const ShortDecimal& decimal) {
  char digits[16];
  const int length = decimal.length;
  putDigits(decimal.digits, length, digits);
  const int leading = length - 1 + decimal.exponent;  // decimal exponent of the first digit
  const int magnitude = leading < 0 ? -leading : leading;
  const int exponentDigits = magnitude >= 100 ? 3 : 2;
  const int exponentForm = length + (length > 1 ? 1 : 0) + 2 + exponentDigits;
  if (decimal.exponent >= 0) {  // a whole number: the digits and zeros
    if (length + decimal.exponent <= exponentForm) {
      at = putText(at, digits, length);
      return putRun(at, '0', decimal.exponent);
    }
  } else if (leading >= 0) {  // the point among the digits
    if (length + 1 <= exponentForm) {
      at = putText(at, digits, leading + 1);
      *at++ = '.';
      return putText(at, digits + leading + 1, length - leading - 1);
    }
  } else if (length + 1 - leading <= exponentForm) {  // "0." and zeros before the digits
    at = putText(at, "0.", 2);
    at = putRun(at, '0', -leading - 1);
    return putText(at, digits, length);
  }
  *at++ = digits[0];
  if (length > 1) {
    *at++ = '.';
    at = putText(at, digits + 1, length - 1);
  }
  *at++ = 'e';
  *at++ = leading < 0 ? '-' : '+';
  putDigits(static_cast<std::uint64_t>(magnitude), exponentDigits, at);
  return at + exponentDigits;
}

}  // namespace

char* writeShortestReal(char* first, double value) {
  const double magnitude = std::fabs(value);
  ShortDecimal decimal;
  // Whole numbers from 2^53 up are written by the general conversion, whose
  // fixed form gives their exact digits rather than zeros after the short ones.
  if (magnitude > 0.0 && magnitude < kExactIntegers && shortDecimalOf(magnitude, decimal)) {
    if (std::signbit(value)) *first++ = '-';
    return layOut(first, decimal);
  }
  return std::to_chars(first, first + kShortestRealRoom, value).ptr;
}

}  // namespace keldan
