#include "output/number_fields.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/powers_of_ten.h"
#include "output/decimal_digits.h"

namespace keldan {

std::string_view renderOverflow(FieldBuffer& out, int width) {
  out.clear();
  out.append('*', width);
  return out.view();
}

namespace {

// Pads on the left to `width` and appends `sign` plus the pieces, or writes
// asterisks when they do not fit.
std::string_view justify(FieldBuffer& out, int width, bool negative, std::string_view first,
                         std::string_view second = {}, std::string_view third = {}) {
  const auto length = static_cast<int>(negative + first.size() + second.size() + third.size());
  if (length > width) return renderOverflow(out, width);
  out.clear();
  out.append(' ', width - length);
  if (negative) out.append('-');
  out.append(first);
  out.append(second);
  out.append(third);
  return out.view();
}

// Non-finite values never reach a correct report, but a diverging solution can
// produce them; they are shown the way common Fortran run-times show them
// (NaN, Infinity or Inf, right-justified; asterisks when even that does not fit).
std::string_view renderNonFinite(FieldBuffer& out, double value, int width) {
  if (std::isnan(value)) return justify(out, width, false, "NaN");
  const bool negative = value < 0.0;
  const int signWidth = negative ? 1 : 0;
  if (width >= 8 + signWidth) return justify(out, width, negative, "Infinity");
  return justify(out, width, negative, "Inf");
}

// A value that is exactly zero (also -0.0) is shown without a sign.
bool showsMinus(double value) { return value < 0.0; }

}  // namespace

std::string_view renderIntegerField(FieldBuffer& out, long long value, int width, int minDigits) {
  const bool negative = value < 0;
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::array<char, 24> digits;  // filled by to_chars
  auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
  std::string_view text(digits.data(), static_cast<std::size_t>(end - digits.data()));
  if (magnitude == 0 && minDigits == 0) text = {};  // Iw.0 shows a zero as blanks only
  const int zeroCount = std::clamp(minDigits - static_cast<int>(text.size()), 0, kMaxFieldWidth);
  const int length = negative + zeroCount + static_cast<int>(text.size());
  if (width == 0) width = length;
  if (length > width) return renderOverflow(out, width);
  out.clear();
  out.append(' ', width - length);
  if (negative) out.append('-');
  out.append('0', zeroCount);
  out.append(text);
  return out.view();
}

namespace {

// Correctly rounded decimal digits of a non-negative value: the value is
// 0.d1d2...dn times 10^point. std::to_chars works on the exact binary value
// and rounds exact ties to even, as the common Fortran run-times do.
struct DecimalDigits {
  std::array<char, 1400> chars;  // valid up to `count`
  int count = 0;
  int point = 0;

  char at(int index) const { return chars[static_cast<std::size_t>(index)]; }
};

// Gathers the digits of a to_chars text ("123.45" or "1.2345e+02").
bool collectDigits(const char* text, const char* end, DecimalDigits& digits) {
  digits.count = 0;
  int integerDigits = -1;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.')
      integerDigits = digits.count;
    else
      digits.chars[static_cast<std::size_t>(digits.count++)] = *p;
  }
  if (integerDigits < 0) integerDigits = digits.count;
  digits.point = integerDigits;
  if (p == end) return true;
  // to_chars writes the exponent as a sign and two or three digits.
  const char* q = p + 1;
  if (q == end) return false;
  const bool negative = *q == '-';
  if (*q == '-' || *q == '+') ++q;
  if (q == end) return false;
  int exponent = 0;
  for (; q != end; ++q) {
    if (*q < '0' || *q > '9') return false;
    exponent = exponent * 10 + (*q - '0');
  }
  digits.point = (negative ? -exponent : exponent) + 1;
  return true;
}

// The shortest digits that read back as the value (std::to_chars without a
// precision); far cheaper than a conversion to a given precision.
bool shortestDigits(double magnitude, DecimalDigits& digits) {
  std::array<char, 32> text;  // filled by to_chars
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::scientific);
  return ec == std::errc{} && collectDigits(text.data(), end, digits);
}

// Up to this many significant digits the shortest digits of a normal double
// lie so close to its exact value (within 2^-53 of it, relative) that no
// rounding boundary of the kept digits can fall between the two. Subnormal
// values are spaced more coarsely and always take the exact conversion.
constexpr int kMaxShortcutDigits = 15;

bool shortcutApplies(double magnitude) { return magnitude >= std::numeric_limits<double>::min(); }

// Rounds the shortest digits to their first `keep` digits (1 <= keep <=
// kMaxShortcutDigits), as rounding the exact value would. False when the
// shortest digits stop exactly at a halfway point: the exact value may lie
// on either side of it, so only the exact conversion can tell.
bool roundShortest(DecimalDigits& digits, int keep) {
  if (digits.count <= keep) {
    std::fill(digits.chars.begin() + digits.count, digits.chars.begin() + keep, '0');
    digits.count = keep;
    return true;
  }
  if (digits.count == keep + 1 && digits.at(keep) == '5') return false;
  const bool up = digits.at(keep) >= '5';
  digits.count = keep;
  if (!up) return true;
  int i = keep - 1;
  for (; i >= 0 && digits.at(i) == '9'; --i) digits.chars[static_cast<std::size_t>(i)] = '0';
  if (i >= 0) {
    ++digits.chars[static_cast<std::size_t>(i)];
  } else {
    digits.chars[0] = '1';  // 9.99 became 10.0: one more integer digit
    ++digits.point;
  }
  return true;
}

// The value rounded to `significant` digits from the shortest digits; false
// where that shortcut is not exact.
bool significantDigitsFromShortest(double magnitude, int significant, DecimalDigits& digits) {
  if (significant < 1 || significant > kMaxShortcutDigits || !shortcutApplies(magnitude)) return false;
  return shortestDigits(magnitude, digits) && roundShortest(digits, significant);
}

// The same digits as the fixed conversion gives ("0.0012" is 0, 0, 0, 1, 2
// with the point after the first): from the rounded significant digits, with
// a zero before the point of a value below one and zeros up to the last
// decimal.
bool fixedDigitsFromShortest(double magnitude, int decimals, DecimalDigits& digits) {
  if (!shortcutApplies(magnitude) || decimals < 0) return false;
  if (!shortestDigits(magnitude, digits)) return false;
  const int keep = digits.point + decimals;
  if (keep < 1 || keep > kMaxShortcutDigits || !roundShortest(digits, keep)) return false;
  if (digits.point >= 1) {
    const int count = digits.point + decimals;
    std::fill(digits.chars.begin() + digits.count, digits.chars.begin() + count, '0');
    digits.count = count;
    return true;
  }
  const int leadingZeros = 1 - digits.point;  // the zero before the point and those after it
  std::copy_backward(digits.chars.begin(), digits.chars.begin() + digits.count,
                     digits.chars.begin() + digits.count + leadingZeros);
  std::fill_n(digits.chars.begin(), leadingZeros, '0');
  digits.count += leadingZeros;
  std::fill(digits.chars.begin() + digits.count, digits.chars.begin() + 1 + decimals, '0');
  digits.count = 1 + decimals;
  digits.point = 1;
  return true;
}

// magnitude * 10^shift from one product (or quotient) with an exact power of
// ten: within half an ulp of the exact value. False where the power is not exact.
bool scaledByPowerOfTen(double magnitude, int shift, double& scaled) {
  if (shift > kMaxExactPowerOfTen || shift < -kMaxExactPowerOfTen) return false;
  const double power = kExactPowersOfTen[static_cast<std::size_t>(std::abs(shift))];
  scaled = shift >= 0 ? magnitude * power : magnitude / power;
  return true;
}

// A scaled value (see scaledByPowerOfTen) rounded to the nearest integer as
// the exact value would be. Rounding a product keeps its order with every
// double, and every halfway point n + 0.5 below 2^52 is a double: a product
// above (below) a halfway point comes from an exact value above (below) it.
// Only a product that is itself a halfway point leaves the side in doubt; it
// takes the exact conversion, as does a value too large to hold its
// fraction. Most fields of a report have 3 to 7 digits and take this path,
// which costs a fraction of a shortest conversion.
//
// Adding 2^52 leaves no bits below the units, so the sum is the scaled value
// rounded to a whole number (to nearest, the rounding mode the entry sets for
// every run), and taking 2^52 off again is exact. That takes no jump on the
// fraction, which for varied values is above a half as often as below it,
// so that a jump there was mispredicted on about every other field. The difference of the rounded and the
// scaled value is exact (at most a half, and Sterbenz's lemma from 0.5 on),
// so a halfway point is seen as it is.
bool roundedScaled(double scaled, double& rounded) {
  if (!(scaled < 0x1p52)) return false;
  const double nearest = (scaled + 0x1p52) - 0x1p52;
  if (std::fabs(nearest - scaled) == 0.5) return false;
  rounded = nearest;
  return true;
}

// A rounded scaled value (below 2^52, see roundedScaled) as a whole number.
// Through a signed integer: one conversion instruction, where a conversion
// straight to an unsigned one needs a branch around the sign bit.
std::uint64_t wholeNumber(double rounded) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded)); }

// The number of decimal digits of a whole number (1 for zero).
int digitCount(std::uint64_t whole) {
  int count = 1;
  for (; whole >= 10; whole /= 10) ++count;
  return count;
}

// A value rounded to `significant` digits: the digits as one whole number of
// exactly that many digits, the value being 0.digits times 10^point.
struct ScaledDigits {
  std::uint64_t digits = 0;
  int point = 0;
};

// The value rounded to `significant` digits by scaling; false where that is
// not certain to be exact (see roundedScaled). Inlined, so that a caller
// with a constant digit count gets the powers of ten as constants.
[[gnu::always_inline]] inline bool scaledSignificantDigits(double magnitude, int significant, ScaledDigits& result) {
  if (significant < 1 || significant > kMaxShortcutDigits || !shortcutApplies(magnitude)) return false;
  const double lowest = kExactPowersOfTen[static_cast<std::size_t>(significant - 1)];
  // The decimal exponent of the leading digit, from the binary one: a value
  // of [2^b, 2^(b+1)) has floor(b log10(2)) or one more, which the range
  // test of the scaled value settles (78913 / 2^18 is log10(2) to within
  // 2e-7, exact enough for |b| < 1100).
  const int binaryExponent = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
  int exponent = (binaryExponent * 78913) >> 18;
  for (int attempt = 0; attempt < 2; ++attempt) {
    double scaled = 0.0;
    if (!scaledByPowerOfTen(magnitude, significant - 1 - exponent, scaled)) return false;
    if (scaled >= lowest * 10.0) {
      ++exponent;
      continue;
    }
    double rounded = 0.0;
    if (scaled < lowest || !roundedScaled(scaled, rounded)) return false;
    result.digits = wholeNumber(rounded);
    result.point = exponent + 1;
    // 9.996 to 3 digits is 1000 of the scaled units: 100, the point one
    // place further on.
    if (rounded == lowest * 10.0) {
      result.digits /= 10;
      ++result.point;
    }
    return true;
  }
  return false;
}

bool significantDigitsByScaling(double magnitude, int significant, DecimalDigits& digits) {
  ScaledDigits scaled;
  if (!scaledSignificantDigits(magnitude, significant, scaled)) return false;
  putDigits(scaled.digits, significant, digits.chars.data());
  digits.count = significant;
  digits.point = scaled.point;
  return true;
}

// The value times 10^decimals rounded to a whole number by scaling; false
// where that is not certain to be exact (see roundedScaled).
bool wholeByScaling(double magnitude, int decimals, std::uint64_t& whole) {
  if (decimals < 0 || !shortcutApplies(magnitude)) return false;
  double scaled = 0.0;
  double rounded = 0.0;
  if (!scaledByPowerOfTen(magnitude, decimals, scaled) || !roundedScaled(scaled, rounded)) return false;
  whole = wholeNumber(rounded);
  return true;
}

// The value rounded to `decimals` digits after the point by scaling, as the
// fixed conversion gives them (see fixedDigitsFromShortest); false where that
// is not certain to be exact.
bool fixedDigitsByScaling(double magnitude, int decimals, DecimalDigits& digits) {
  std::uint64_t whole = 0;
  if (!wholeByScaling(magnitude, decimals, whole)) return false;
  // Zeros up to one before the point ("0.0012" is 00012): putDigits pads.
  digits.count = std::max(digitCount(whole), decimals + 1);
  putDigits(whole, digits.count, digits.chars.data());
  digits.point = digits.count - decimals;
  return true;
}

// The value rounded to `decimals` digits after the point.
bool fixedDigits(double magnitude, int decimals, DecimalDigits& digits) {
  if (magnitude == 0.0 && decimals >= 0) {
    std::fill_n(digits.chars.begin(), 1 + decimals, '0');
    digits.count = 1 + decimals;
    digits.point = 1;
    return true;
  }
  if (fixedDigitsByScaling(magnitude, decimals, digits)) return true;
  if (fixedDigitsFromShortest(magnitude, decimals, digits)) return true;
  std::array<char, 1400> text;  // filled by to_chars
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::fixed, decimals);
  return ec == std::errc{} && collectDigits(text.data(), end, digits);
}

// The value rounded to `significant` digits; zero gives zeros and point 0.
bool significantDigits(double magnitude, int significant, DecimalDigits& digits) {
  if (magnitude == 0.0) {
    std::fill_n(digits.chars.begin(), significant, '0');
    digits.count = significant;
    digits.point = 0;
    return true;
  }
  if (significantDigitsByScaling(magnitude, significant, digits)) return true;
  if (significantDigitsFromShortest(magnitude, significant, digits)) return true;
  std::array<char, 640> text;  // filled by to_chars
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::scientific, significant - 1);
  return ec == std::errc{} && collectDigits(text.data(), end, digits);
}

// The leading `count` blanks of a field of `width` characters at `to`, and
// where its text starts. A field of 8 to 16 characters is blanked whole by
// two overlapping word stores, which its text then overwrites: cheaper than
// a call to fill a few blanks, and most fields are of that size.
char* blanksBefore(char* to, int width, int count) {
  if (width >= 8 && width <= 16) {
    constexpr std::uint64_t kEightBlanks = 0x2020202020202020;
    std::memcpy(to, &kEightBlanks, 8);
    std::memcpy(to + width - 8, &kEightBlanks, 8);
    return to + count;
  }
  return std::fill_n(to, count, ' ');
}

}  // namespace

// The F fields of the reports (no scale factor, up to 15 decimals) composed
// from the value rounded by scaling; false where that rounding is not
// certain to be exact, for the general path to take.
bool composeFixedField(char* to, double value, int width, int decimals, int scale) {
  if (!std::isfinite(value) || width < 1 || scale != 0 || decimals < 0 || decimals > kMaxShortcutDigits) return false;
  const double magnitude = std::fabs(value);
  std::uint64_t whole = 0;  // the value times 10^d, rounded
  if (magnitude != 0.0 && !wholeByScaling(magnitude, decimals, whole)) return false;
  const std::uint64_t power = kWholePowersOfTen[static_cast<std::size_t>(decimals)];
  const std::uint64_t integerPart = whole / power;
  const int integerLength = integerPart == 0 ? 0 : digitCount(integerPart);
  // The zero before the point: required with no decimals ("0."), otherwise
  // written only when the field has room for it.
  const bool negative = showsMinus(value);
  const bool zeroInteger = integerLength == 0;
  const int length = negative + integerLength + 1 + decimals + (zeroInteger && decimals == 0);
  if (length > width) {
    std::fill_n(to, width, '*');
    return true;
  }
  const bool optionalZero = zeroInteger && decimals > 0 && length < width;
  char* p = blanksBefore(to, width, width - length - optionalZero);
  if (negative) *p++ = '-';
  if (zeroInteger && (decimals == 0 || optionalZero)) *p++ = '0';
  putDigits(integerPart, integerLength, p);
  p += integerLength;
  *p++ = '.';
  putDigits(whole % power, decimals, p);
  return true;
}

std::string_view renderFixedField(FieldBuffer& out, double value, int width, int decimals,
                                  int scale) {
  if (width >= 1 && width <= kMaxFieldWidth) {
    out.clear();
    if (composeFixedField(out.extend(static_cast<std::size_t>(width)), value, width, decimals, scale)) return out.view();
  }
  if (!std::isfinite(value)) return renderNonFinite(out, value, width);
  double shown = std::fabs(value);
  int shift = scale;
  if (decimals + scale < 0) {
    // Rounding left of the decimal point: rare enough (a negative scale
    // factor larger than d) that scaling in binary is accepted here.
    shown *= std::pow(10.0, scale);
    shift = 0;
  }
  // Far too large for the field: spare the conversion of hundreds of digits.
  if (shown != 0.0 && std::log10(shown) + shift > width + 1) return renderOverflow(out, width);
  // Rounded to d + k decimals, the point then moves k places right (kP
  // multiplies by 10^k) and exactly d digits follow it.
  DecimalDigits digits;
  if (!fixedDigits(shown, decimals + shift, digits)) return renderOverflow(out, width);
  const int point = digits.point + shift;
  int first = 0;
  while (first < point && digits.at(first) == '0') ++first;
  const int integerLength = std::max(point - first, 0);

  // The zero before the point: required with no decimals ("0."), otherwise
  // written only when the field has room for it.
  const bool negative = showsMinus(value);
  const bool zeroInteger = integerLength == 0;
  const int length = negative + integerLength + 1 + decimals + (zeroInteger && decimals == 0);
  if (length > width) return renderOverflow(out, width);
  const bool optionalZero = zeroInteger && decimals > 0 && length < width;
  out.clear();
  out.append(' ', width - length - optionalZero);
  if (negative) out.append('-');
  if (zeroInteger && (decimals == 0 || optionalZero)) out.append('0');
  out.append(std::string_view(digits.chars.data() + first, static_cast<std::size_t>(integerLength)));
  out.append('.');
  for (int i = point; i < point + decimals; ++i) out.append(i < 0 ? '0' : digits.at(i));
  return out.view();
}

namespace {

// The exponent part: E+dd, +ddd for three digits, or E+e..e for Ew.dEe;
// empty when the exponent does not fit (the field then overflows).
std::string_view exponentText(std::array<char, 8>& buffer, int exponent, int exponentDigits,
                              char letter) {
  const int magnitude = std::abs(exponent);
  int digits = exponentDigits;
  int length = 0;
  if (exponentDigits > 0) {
    int limit = 1;
    for (int i = 0; i < exponentDigits && limit <= 1000; ++i) limit *= 10;
    if (magnitude >= limit) return {};
    buffer[static_cast<std::size_t>(length++)] = letter;
  } else if (magnitude <= 99) {
    digits = 2;
    buffer[static_cast<std::size_t>(length++)] = letter;
  } else if (magnitude <= 999) {
    digits = 3;
  } else {
    return {};
  }
  buffer[static_cast<std::size_t>(length++)] = exponent < 0 ? '-' : '+';
  if (length + digits > static_cast<int>(buffer.size())) return {};
  for (int i = digits - 1, rest = magnitude; i >= 0; --i, rest /= 10)
    buffer[static_cast<std::size_t>(length + i)] = static_cast<char>('0' + rest % 10);
  return {buffer.data(), static_cast<std::size_t>(length + digits)};
}

// The mantissa under kP: "0." then -k zeros then the digits for k <= 0,
// else k digits, the point and the rest.
std::string_view mantissaText(std::array<char, 640>& buffer, const DecimalDigits& digits,
                              int scale) {
  std::size_t length = 0;
  const auto put = [&](char c) { buffer[length++] = c; };
  if (scale <= 0) {
    put('0');
    put('.');
    for (int i = 0; i < -scale; ++i) put('0');
    for (int i = 0; i < digits.count; ++i) put(digits.at(i));
  } else {
    for (int i = 0; i < scale; ++i) put(digits.at(i));
    put('.');
    for (int i = scale; i < digits.count; ++i) put(digits.at(i));
  }
  return {buffer.data(), length};
}

// An E field of `significant` digits under no scale factor or 1P, with a
// two-digit exponent: see composeExponentField. Inlined into it once for
// each common digit count, where the count is a constant.
[[gnu::always_inline]] inline bool composeShortExponentField(char* to, double value, int width, int significant,
                                                             int scale, char letter) {
  const double magnitude = std::fabs(value);
  ScaledDigits scaled;  // zero: digits 0, exponent 0
  if (magnitude != 0.0) {
    if (!scaledSignificantDigits(magnitude, significant, scaled)) return false;
    scaled.point -= scale;
  }
  const int exponent = scaled.point;
  if (exponent > 99 || exponent < -99) return false;

  // [blanks][-][0].ddd or [blanks][-]d.ddd, then E+dd. The zero before the
  // point goes only when the field would otherwise overflow. The sign and
  // the zero are stored and then passed over or kept, without a jump on
  // the value.
  const bool negative = showsMinus(value);
  const int shortest = negative + significant + 1 + 4;
  if (shortest > width) {
    std::fill_n(to, width, '*');
    return true;
  }
  const bool leadingZero = scale == 0 && shortest < width;
  char* p = blanksBefore(to, width, width - shortest - leadingZero);
  *p = '-';
  p += negative;
  if (scale == 0) {
    *p = '0';
    p += leadingZero;
    *p++ = '.';
    putDigits(scaled.digits, significant, p);
    p += significant;
  } else {
    // d.ddd: the digits after the point first, then the one before it, so
    // that no digit is read back from the field just written.
    p[0] = static_cast<char>('0' + putDigits(scaled.digits, significant - 1, p + 2));
    p[1] = '.';
    p += significant + 1;
  }
  const int magnitudeOfExponent = exponent < 0 ? -exponent : exponent;
  p[0] = letter;
  p[1] = exponent < 0 ? '-' : '+';
  std::memcpy(p + 2, kDigitPairs + 2 * magnitudeOfExponent, 2);
  return true;
}

}  // namespace

// The E fields that fill the reports and hand-off files (no scale factor or
// 1P, a two-digit exponent, up to 15 digits) composed from the scaled
// digits; false for any other field, and where the digits need the exact
// conversion, which the general path then makes. The digit counts of the
// engine's layouts (3 to 7 significant digits) each have their own copy
// of the composition, with the count a constant.
bool composeExponentField(char* to, double value, int width, int digits, int exponentDigits, int scale,
                          char letter) {
  if (!std::isfinite(value) || width < 1 || exponentDigits != 0 || scale < 0 || scale > 1) return false;
  const int significant = scale == 0 ? digits : digits + 1;
  switch (significant) {
    case 3: return composeShortExponentField(to, value, width, 3, scale, letter);
    case 4: return composeShortExponentField(to, value, width, 4, scale, letter);
    case 5: return composeShortExponentField(to, value, width, 5, scale, letter);
    case 6: return composeShortExponentField(to, value, width, 6, scale, letter);
    case 7: return composeShortExponentField(to, value, width, 7, scale, letter);
    default:
      if (significant < 1) return false;
      return composeShortExponentField(to, value, width, significant, scale, letter);
  }
}

std::string_view renderExponentField(FieldBuffer& out, double value, int width, int digits,
                                     int exponentDigits, int scale, char letter) {
  if (!std::isfinite(value)) return renderNonFinite(out, value, width);
  // kP with k <= 0 keeps d + k significant digits after "0."; with k > 0 it
  // shows k digits before the point and d - k + 1 after. Other k have no form.
  const int significant = scale <= 0 ? digits + scale : digits + 1;
  const bool hasForm = scale <= 0 ? significant > 0 : scale < digits + 2;
  if (!hasForm) return renderOverflow(out, width);
  if (width >= 1 && width <= kMaxFieldWidth) {
    out.clear();
    if (composeExponentField(out.extend(static_cast<std::size_t>(width)), value, width, digits, exponentDigits, scale,
                             letter))
      return out.view();
  }

  const double magnitude = std::fabs(value);
  DecimalDigits decimal;
  if (!significantDigits(magnitude, significant, decimal)) return renderOverflow(out, width);
  const int exponent = magnitude == 0.0 ? 0 : decimal.point - scale;
  std::array<char, 8> exponentBuffer{};
  const std::string_view exponentPart = exponentText(exponentBuffer, exponent, exponentDigits, letter);
  if (exponentPart.empty()) return renderOverflow(out, width);

  std::array<char, 640> mantissaBuffer;  // filled by mantissaText
  std::string_view mantissa = mantissaText(mantissaBuffer, decimal, scale);
  const bool negative = showsMinus(value);
  // The zero before the point goes only when the field would otherwise overflow.
  if (scale <= 0 && negative + mantissa.size() + exponentPart.size() > static_cast<std::size_t>(width))
    mantissa.remove_prefix(1);
  return justify(out, width, negative, mantissa, exponentPart);
}

std::string_view renderLogicalField(FieldBuffer& out, bool value, int width) {
  return justify(out, width, false, value ? "T" : "F");
}

}  // namespace keldan
