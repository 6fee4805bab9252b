// How a layout walks its items against the values of a statement: literal
// texts, line ends, groups, reversion, the end of the values, no-advance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/layout.h"
#include "base/run_events.h"

namespace keldan {
namespace {

struct StatementCase {
  const char* layout;
  std::vector<LayoutValue> values;
  const char* expected;
};

std::string render(const char* layout, const std::vector<LayoutValue>& values) {
  OutputUnit unit;
  unit.openInMemory();
  writeLayout(unit, layout, std::span<const LayoutValue>(values));
  return unit.text();
}

TEST(LayoutControl, ItemsValuesAndReversion) {
  const std::vector<StatementCase> cases = {
      {"('hello')", {}, "hello\n"},
      {"('hello')", {5}, "hello\n"},  // no value items: texts once
      {"()", {}, "\n"},
      {"('It''s', \"q\"\"\")", {}, "It'sq\"\n"},
      {"(1H ,I3)", {5}, "   5\n"},
      {"(2HAB, 3X, 1HC)", {}, "AB   C\n"},
      {"( 2 x , i 3 )", {7}, "    7\n"},  // blanks and case are insignificant
      {"(/, 'x', 2/, 'y')", {}, "\nx\n\ny\n"},
      {"(I3, ' units')", {5}, "  5 units\n"},
      {"(I3, ' a', I3, ' b')", {5}, "  5 a\n"},      // stops at the item without a value
      {"(' n =', I3, 2X, I3)", {}, " n =\n"},
      {"(I3, I3)", {1, 2, 3, 4, 5}, "  1  2\n  3  4\n  5\n"},
      {"(3I2)", {1, 2, 3, 4}, " 1 2 3\n 4\n"},
      {"('H', 2(I2))", {1, 2, 3, 4, 5}, "H 1 2\n 3 4\n 5\n"},  // group repeat on reversion
      {"(I2, (I3), (I4))", {1, 2, 3, 4}, " 1  2   3\n   4\n"},  // back to the last group
      {"(I3, 2(I3, 1X))", {1, 2, 3, 4, 5, 6}, "  1  2   3 \n  4   5 \n  6 \n"},
      {"(2(I1, 2(A1)))", {1, "a", "b", 2, "c", "d"}, "1ab2cd\n"},
      {"(2(I2, :, ','))", {1}, " 1\n"},
      {"(2(I2, :, ','))", {1, 2}, " 1, 2\n"},
      {"(I3, 2('x'))", {1, 2}, "  1xx\n"},  // nothing to revert to: rest dropped
      {"(1P, E10.3)", {1234.5, 0.5}, " 1.234E+03\n 5.000E-01\n"},  // kP survives reversion
      {"(1PE10.3, 0P, F6.2)", {1234.5, 1.5}, " 1.234E+03  1.50\n"},
      {"(1P5E10.2)", {1.0, 2.0}, "  1.00E+00  2.00E+00\n"},
      {"(7X, I3, F9.1, 5X, L1)", {1, 2.0, LayoutValue::logical(true), 2, 3.0, LayoutValue::logical(false)},
       "         1      2.0     T\n         2      3.0     F\n"},
  };
  for (const StatementCase& c : cases) EXPECT_EQ(render(c.layout, c.values), c.expected) << c.layout;
}

// A layout that is one group of blanks, a scale factor and a field
// ("(12(1X, E10.3))", "(7(1X, 1P, E13.4))": the rows of the hand-off and
// plot files) is written in one loop of its own. The
// same layout with an empty text after the group takes the general walk,
// and writes the same for any number of values: fewer than the repeats (the
// blanks before the field that finds no value stay), as many, and more,
// which revert to the group. The values end with some that an E field
// cannot compose in place (a three-digit exponent, an integer), after which
// the rest of the row takes the general path.
TEST(LayoutControl, RowLayoutsWriteWhatTheGeneralWalkWrites) {
  const std::vector<LayoutValue> values = {1.5, -2.25, 0.0, 1.0e-7, 12345.678, 3.0, -0.5, 1.0e150, 7, -1.0e-120};
  for (const std::string row : {"(3(1X, E10.3))", "(2(2X, F8.2))", "(3(E11.4))", "(4(3X, 1PE10.3))",
                                 "(7(1X, 1P, E13.4))", "(2(-1P, 2X, E12.4))", "(3(2X, 1P, F9.3))",
                                 "(10(1X, D10.3))", "(12(1X, E10.3))"}) {
    const std::string walked = row.substr(0, row.size() - 1) + ", '')";
    for (std::size_t count = 0; count <= values.size(); ++count) {
      const std::vector<LayoutValue> some(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
      EXPECT_EQ(render(row.c_str(), some), render(walked.c_str(), some)) << row << " with " << count << " values";
    }
  }
  EXPECT_EQ(render("(3(1X, I2))", {1, 2}), "  1  2 \n");
}

TEST(LayoutControl, NoAdvanceKeepsTheLineOpen) {
  OutputUnit unit;
  unit.openInMemory();
  writeLayout(unit, "('a', $)");
  EXPECT_TRUE(unit.lineOpen());
  writeLayout(unit, "(I2, \\)", {7});
  writeLayout(unit, "('b')");
  EXPECT_FALSE(unit.lineOpen());
  writeLayout(unit, "($)");  // writes nothing but still opens a line
  EXPECT_TRUE(unit.lineOpen());
  writeLayout(unit, "('c', $, /, 'd')");  // a later line end cancels the mark
  EXPECT_EQ(unit.text(), "a 7b\nc\nd\n");
}

TEST(LayoutControl, MalformedLayoutsAreRefused) {
  const char* const layouts[] = {"I3",     "(I3",     "(Q3)",     "(F5)",   "('abc)",
                                 "(5H abc)", "(I3)x", "(0X)",     "(3'ab')", "(A0)",
                                 "(E10.3E0)", "(I256)", "(P)",    "(F5.2.1)", "(L)"};
  for (const char* layout : layouts)
    EXPECT_THROW(renderLayout(layout, {1}), FatalRunError) << layout;
}

TEST(LayoutControl, ClosedUnitIgnoresStatements) {
  OutputUnit unit;
  writeLayout(unit, "('never', I3)", {1});
  unit.openInMemory();
  unit.close();
  writeLayout(unit, "('never', I3)", {1});
  EXPECT_EQ(unit.text(), "");
}

}  // namespace
}  // namespace keldan
