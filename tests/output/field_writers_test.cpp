// The writers that append one field to an open line, and the free-form
// records of the plot-data file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "output/field_writers.h"
#include "output/free_form.h"
#include "output/layout.h"
#include "base/run_events.h"

namespace keldan {
namespace {

// Tests the writers that append one field to an open line and the free-form record writer, all on
// in-memory units. Each NumberCase gives a width, a digit count, a value and the exact text
// writeNumber must produce. numberText writes that one value to a fresh unit, so the returned text
// is exactly that field. The field writers must keep the line open until writeEndLine ends it.
// Free-form records must read back as the same doubles.
struct NumberCase {
  int width;
  int digits;
  double value;
  const char* expected;
};

std::string numberText(int width, int digits, double value) {
  OutputUnit unit;
  unit.openInMemory();
  writeNumber(unit, width, digits, value);
  // writeNumber must leave the line open, so later fields land on the same line.
  EXPECT_TRUE(unit.lineOpen());
  return unit.text();
}

TEST(NumberWriter, ChoosesFixedOrExponentForm) {
  // The form depends on the value's size: 1.0e5 (10^5 with 5 digits) and 1.0e-4 switch to 1P
  // exponent form, as does 0.005, whose fixed form would need too many decimals; 0.05 still fits
  // in fixed form.
  const std::vector<NumberCase> cases = {
      {13, 5, 500.25, "      500.250"},     // 100..1000: F13.3
      {13, 5, -250.0, "     -250.000"},
      {13, 5, 0.005, "  5.00000E-03"},      // 0.001..0.01: dec 8 > 7, 1PE13.5
      {13, 5, 0.05, "    0.0500000"},       // dec 7: still fixed
      {13, 5, 0.5, "      0.50000"},        // t = 0, dec 5
      {13, 5, 5.0, "      5.00000"},
      {13, 5, 99999.5, "      99999.5"},    // just below 10^5: F13.1
      {13, 5, 1.0e5, "  1.00000E+05"},      // exactly 10^s: exponent form
      {13, 5, -123456.7, " -1.23457E+05"},
      {13, 5, 1.0e-4, "  1.00000E-04"},     // 10^(1-s)
      {13, 5, 9.99e-5, "  9.99000E-05"},    // just below 10^(1-s)
      {13, 5, 0.0, "      0.00000"},
      {13, 5, -0.0, "      0.00000"},
      {13, 5, 1.0e-51, "      0.00000"},    // below 1.0E-50: a plain zero
      {13, 5, -1.0e-51, "      0.00000"},
      {14, 5, 12.5, "       12.5000"},   // t = 1, dec 4
      {10, 3, 12.3456, "     12.35"},
      {6, 5, 123.456, "******"},            // the field is not widened
      {13, 5, 1.0e200, "  1.00000+200"},
  };
  for (const NumberCase& c : cases)
    EXPECT_EQ(numberText(c.width, c.digits, c.value), c.expected) << c.value;
}

TEST(NumberWriter, NonFiniteValuesDoNotFail) {
  EXPECT_EQ(numberText(13, 5, std::numeric_limits<double>::infinity()), "     Infinity");
  EXPECT_EQ(numberText(13, 5, std::numeric_limits<double>::quiet_NaN()), "          NaN");
}

TEST(NumberWriter, InvalidWidthIsReported) {
  OutputUnit unit;
  unit.openInMemory();
  // A negative width is refused with FatalRunError instead of writing anything.
  EXPECT_THROW(writeNumber(unit, -1, 5, 1.0), FatalRunError);
}

TEST(FieldWriters, AppendToTheOpenLine) {
  OutputUnit unit;
  unit.openInMemory();
  writeLayout(unit, "(6X, 'H =', $)");
  writeNumber(unit, 13, 5, 500.25);
  writeBlanks(unit, 2);
  // Zero and negative counts add nothing: only the two blanks from the line above come before "
  // 42".
  writeBlanks(unit, 0);
  writeBlanks(unit, -3);
  writeInteger(unit, 5, 42);
  // 123 does not fit in two columns, so the field shows "**".
  writeInteger(unit, 2, 123);
  // The text writers take the first 1–3 characters and right-justify shorter texts: "A" gives " A"
  // and "XY" gives "X".
  writeText3(unit, "  L     ");
  writeText2(unit, "A");
  writeText1(unit, "XY");
  writeEndLine(unit);
  // Each writeEndLine writes a blank and then ends the line, so a second call produces a line
  // holding one blank.
  writeEndLine(unit);
  EXPECT_FALSE(unit.lineOpen());
  EXPECT_EQ(unit.text(), "      H =      500.250     42**  L AX \n \n");
}

TEST(FreeForm, RecordsReadBackExactly) {
  OutputUnit unit;
  unit.openInMemory();
  writeFreeFormRecord(unit, {0});
  writeFreeFormRecord(unit, {2, -17, 0.5});
  writeFreeFormRecord(unit, {1.0e-7, -0.0, 1.0e25});
  // Each value is preceded by one blank, and -0.0 prints as 0.
  EXPECT_EQ(unit.text(), " 0\n 2 -17 0.5\n 1E-07 0 1E+25\n");

  const std::vector<double> reals = {1.0 / 3.0, -2.0 / 7.0, 1.0e-300, 123456.789, 0.1};
  for (double real : reals) {
    OutputUnit one;
    one.openInMemory();
    writeFreeFormRecord(one, {real});
    ASSERT_EQ(one.text().front(), ' ');
    // strtod must recover the exact double, which needs full precision for values like 1/3.
    EXPECT_EQ(std::strtod(one.text().c_str(), nullptr), real) << one.text();
  }
}

}  // namespace
}  // namespace keldan
