// Each field form rendered alone, against texts worked out from the field
// rules by hand.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "output/layout.h"

namespace keldan {
namespace {

struct FieldCase {
  const char* layout;
  LayoutValue value;
  const char* expected;  // the line without its end
};

void expectFields(const std::vector<FieldCase>& cases) {
  for (const FieldCase& c : cases) {
    EXPECT_EQ(renderLayout(c.layout, {c.value}), std::string(c.expected) + "\n")
        << "layout " << c.layout;
  }
}

TEST(FieldForms, FixedPoint) {
  expectFields({
      {"(F6.2)", 3.14159, "  3.14"},
      {"(F9.3)", -1234.5678, "-1234.568"},
      {"(F8.3)", -1234.5678, "********"},  // needs 9 columns
      {"(F6.1)", 99.96, " 100.0"},         // rounding carries into a new digit
      {"(F5.2)", 0.5, " 0.50"},            // leading zero when there is room
      {"(F4.2)", 0.5, "0.50"},
      {"(F3.2)", 0.5, ".50"},              // no room: the zero goes
      {"(F4.2)", -0.5, "-.50"},
      {"(F2.2)", 0.5, "**"},
      {"(F6.2)", -0.001, " -0.00"},        // non-zero negative keeps its sign
      {"(F4.2)", -0.001, "-.00"},
      {"(F6.2)", 0.0, "  0.00"},
      {"(F6.2)", -0.0, "  0.00"},          // exact zero never carries a sign
      {"(F3.0)", 2.5, " 2."},              // exact binary ties go to even
      {"(F3.0)", 3.5, " 4."},
      {"(F5.2)", 0.125, " 0.12"},
      {"(F5.2)", 0.375, " 0.38"},
      {"(F2.0)", 0.4, "0."},               // with no decimals the zero stays
      {"(F1.0)", 0.4, "*"},
      {"(F3.0)", -0.4, "-0."},
      {"(F10.3)", 1.0e300, "**********"},
      {"(F12.4)", 1.0e-300, "      0.0000"},
      {"(F5.1)", 3, "  3.0"},              // an integer value in a real field
      {"(1PF10.3)", 1234.5678, " 12345.678"},
      {"(-1PF10.3)", 1234.5678, "   123.457"},
  });
}

TEST(FieldForms, Exponent) {
  expectFields({
      {"(E10.3)", 1234.5, " 0.123E+04"},
      {"(E10.3)", 0.9996, " 0.100E+01"},  // rounding carries into the exponent
      {"(E10.2)", 0.125, "  0.12E+00"},
      {"(E10.3)", 0.0, " 0.000E+00"},
      {"(E10.3)", -0.0, " 0.000E+00"},
      {"(E10.3)", 1.2345e150, " 0.123+151"},  // three-digit exponent drops the letter
      {"(E10.3)", -1.2345e150, "-0.123+151"},
      {"(E12.3)", 1.0e-300, "   0.100-299"},
      {"(E9.3)", -1.2345e15, "-.123E+16"},  // the zero goes only to avoid overflow
      {"(E9.3)", 1.2345e15, "0.123E+16"},
      {"(E8.3)", 1.2345e15, ".123E+16"},
      {"(E7.3)", 1.2345e15, "*******"},
      {"(E12.3E3)", 1234.5678, "  0.123E+004"},
      {"(E12.3E1)", 1234.5678, "    0.123E+4"},
      {"(E12.3E1)", 1.2345678e23, "************"},
      {"(D10.3)", 1234.5, " 0.123D+04"},
      {"(1PE10.3)", 1234.5, " 1.234E+03"},  // 1234.5 is a tie: to even
      {"(1P,E10.3)", 0.0, " 0.000E+00"},
      {"(1PE12.3)", 9.9996e99, "   1.000+100"},
      {"(1PD10.3)", -0.00123456, "-1.235D-03"},
      {"(1PE10.0)", 5.0, "    5.E+00"},
      {"(2PE10.3)", 1234.5678, " 12.35E+02"},
      {"(2PE10.3)", 0.0, " 00.00E+00"},
      {"(-1PE10.3)", 1234.5678, " 0.012E+05"},
      {"(E10.0)", 5.0, "**********"},  // no digit could be shown
  });
}

TEST(FieldForms, IntegerLogicalText) {
  expectFields({
      {"(I5)", 42, "   42"},
      {"(I5)", -42, "  -42"},
      {"(I1)", 0, "0"},
      {"(I2)", -10, "**"},
      {"(I5.3)", 7, "  007"},
      {"(I5.3)", -7, " -007"},
      {"(I3.3)", -7, "***"},
      {"(I5.0)", 0, "     "},
      {"(I0)", -123, "-123"},
      {"(I11)", std::numeric_limits<int>::min(), "-2147483648"},
      {"(L3)", LayoutValue::logical(true), "  T"},
      {"(L1)", LayoutValue::logical(false), "F"},
      {"(L2)", 0, " F"},  // a bool argument arrives as an integer
      {"(A3)", "ab", " ab"},
      {"(A3)", "abcdef", "abc"},
      {"(A3)", "  L     ", "  L"},
      {"(A)", "abc ", "abc "},
      {"(I3)", 1.5, "***"},  // kinds that do not suit the field show asterisks
      {"(A2)", 3, "**"},
      {"(F4.1)", "x", "****"},
  });
}

TEST(FieldForms, NonFiniteValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  expectFields({
      {"(E12.3)", nan, "         NaN"},
      {"(F2.1)", nan, "**"},
      {"(F12.3)", inf, "    Infinity"},
      {"(F7.3)", inf, "    Inf"},
      {"(F2.3)", inf, "**"},
      {"(F9.3)", -inf, "-Infinity"},
      {"(F4.3)", -inf, "-Inf"},
      {"(1PE3.3)", -inf, "***"},
  });
}

}  // namespace
}  // namespace keldan
