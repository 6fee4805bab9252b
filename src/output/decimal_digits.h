// Decimal digits of whole numbers laid into text, for the number fields and
// the free-form reals.
#ifndef KELDAN_OUTPUT_DECIMAL_DIGITS_H
#define KELDAN_OUTPUT_DECIMAL_DIGITS_H

#include <cstdint>
#include <cstring>

namespace keldan {

// The two digits of 0 to 99, one pair after the other.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The low `count` digits of a whole number, with leading zeros, at `first`,
// two at a time from a table (half the dependent divisions); returns what
// is left of the number above them. Inlined, so that a constant count
// unrolls the loop.
[[gnu::always_inline]] inline std::uint64_t putDigits(std::uint64_t value, int count, char* first) {
  char* p = first + count;
  for (; count >= 2; count -= 2, value /= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * (value % 100), 2);
  }
  if (count == 1) {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return value;
}

}  // namespace keldan

#endif
