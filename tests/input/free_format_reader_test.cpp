/*
 * Checks a free-format record reader by reading records into targets that already hold known
 * values, so a target the reader leaves alone shows up as that value. Each record is read as
 * beginRecord, one read call per target in order, then endRecord. Table-driven cases cover
 * separators, empty values, slashes, repeat counts, real and text forms, and the exact
 * FatalRunError message for bad input. Further tests cover fixed-width text lines, end-of-input
 * detection, opening real files, and rounding of reals against strtod.
 */
#include "keldan/files/free_format_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "support/case_names.h"

namespace keldan {
namespace {

// Known values placed in every target before reading: a case expecting "99", "9.5" or "OLD   "
// asserts that the reader left that target untouched.
constexpr int kTextWidth = 6;
constexpr int32_t kIntegerBefore = 99;
constexpr double kRealBefore = 9.5;
// Holds 7 chars because of the string literal's terminator; only the first kTextWidth are ever
// copied into a target.
constexpr char kTextBefore[kTextWidth + 1] = "OLD   ";

// std::to_chars with no format gives the shortest text that reads back to the same double, so two
// results match only when the doubles are identical, e.g. 1500.0 gives "1500", 3.07e100 gives
// "3.07e+100" and negative zero gives "-0".
std::string shortest(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// Reads one record whose targets are given by `kinds` ('i' integer, 'r' real,
// 't' text of kTextWidth) into targets holding known values, and returns
// what every target holds afterwards. Targets are named V1, V2, ...
std::vector<std::string> readRecord(FreeFormatReader& reader, const std::string& kinds) {
  // One entry per character of kinds, in target order, all as text so integer, real and text
  // results fit one expected vector.
  std::vector<std::string> held;
  reader.beginRecord();
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    // Target names V1, V2, ... are what the failure messages quote, e.g. "(V3)" for the third
    // target.
    std::string name = "V";
    name += std::to_string(k + 1);
    if (kinds[k] == 'i') {
      int32_t value = kIntegerBefore;
      reader.readInteger(value, name.c_str());
      held.push_back(std::to_string(value));
    } else if (kinds[k] == 'r') {
      double value = kRealBefore;
      reader.readReal(value, name.c_str());
      held.push_back(shortest(value));
    } else {
      // The target is not NUL-terminated: the reader gets its width, and emplace_back takes
      // exactly kTextWidth chars, so blank padding is kept in the comparison.
      char value[kTextWidth];
      std::copy_n(kTextBefore, kTextWidth, value);
      reader.readText(value, kTextWidth, name.c_str());
      held.emplace_back(value, kTextWidth);
    }
  }
  // endRecord discards what is left of the record's last line; the "values beyond the record
  // dropped" case shows 4 being skipped so the next record starts at 7.
  reader.endRecord();
  return held;
}

struct RecordCase {
  const char* what;
  const char* input;
  std::string kinds;
  std::vector<std::string> expected;
  // When set, the test reads one more single-integer record to prove where the first record
  // stopped reading.
  std::optional<int32_t> nextRecord;  // first integer of the following record
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.what; }

// Text results are always kTextWidth chars, blank padded or cut. A slash leaves every remaining
// target untouched, and an empty value between commas skips only its own target.
const RecordCase kRecordCases[] = {
    {"blank separated", "1 2 3\n", "iii", {"1", "2", "3"}, {}},
    {"commas with and without blanks", "1,2 , 3\n", "iii", {"1", "2", "3"}, {}},
    {"tabs are blanks", "1\t2\t\t3\n", "iii", {"1", "2", "3"}, {}},
    {"record spans lines, rest of last line dropped", "1\n2\n3 4\n5\n", "iii", {"1", "2", "3"}, 5},
    {"values beyond the record dropped", "1 2 3 4\n7\n", "ii", {"1", "2"}, 7},
    {"empty lines before the values", "\n  \n4 5\n", "ii", {"4", "5"}, {}},
    {"empty value between commas", "1,,3\n", "iii", {"1", "99", "3"}, {}},
    {"empty value of blanks between commas", "1,  ,3\n", "iii", {"1", "99", "3"}, {}},
    {"leading comma is an empty first value", ",2,3\n", "iii", {"99", "2", "3"}, {}},
    {"comma at line end is one separator", "1,\n2,3\n", "iii", {"1", "2", "3"}, {}},
    {"comma at line end then comma", "1,\n,3\n", "iii", {"1", "99", "3"}, {}},
    {"slash keeps the remaining targets", "1 /\n5\n", "iii", {"1", "99", "99"}, 5},
    {"slash after a comma", "1,/ 4\n", "iii", {"1", "99", "99"}, {}},
    {"slash right after a value", "1/2\n", "ii", {"1", "99"}, {}},
    {"slash at record start", "/ 1 2\n3\n", "ii", {"99", "99"}, 3},
    {"repeat count", "3*7\n", "iii", {"7", "7", "7"}, {}},
    {"repeated empty values", "2* 5\n", "iii", {"99", "99", "5"}, {}},
    {"repeated empty value before a comma", "2*,5\n", "iii", {"99", "99", "5"}, {}},
    {"repeat running past the record", "3*4\n8\n", "ii", {"4", "4"}, 8},
    {"repeat over mixed types", "2*5 x\n", "irt", {"5", "5", "x     "}, {}},
    {"reals in every form", "1500 1.5E3 1.5D+03 .5 5. -2.E-3 1.5e3 2d0\n", "rrrrrrrr",
     {"1500", "1500", "1500", "0.5", "5", "-0.002", "1500", "2"}, {}},
    {"signed reals and exponents", "+2.5 -0.25e-1 1D-2\n", "rrr", {"2.5", "-0.025", "0.01"}, {}},
    {"exponents of three digits without their letter, as E fields write them", "0.307+101 -1.000-120 2+3\n", "rrr",
     {"3.07e+100", "-1e-120", "2000"}, {}},
    {"real below the range of a double", "1E-400 -1d-999\n", "rr", {"0", "-0"}, {}},
    {"reals between commas and before a slash", "1.5,2.5 ,-3/ 4\n", "rrrr", {"1.5", "2.5", "-3", "9.5"}, {}},
    {"reals after a comma, an empty value and a repeat", "0.307E+01,,2*-.5E-1 7\n", "rrrrr",
     {"3.07", "9.5", "-0.05", "-0.05", "7"}, {}},
    {"signed integers", "+12 -3 0\n", "iii", {"12", "-3", "0"}, {}},
    {"integer range limits", "2147483647 -2147483648\n", "ii", {"2147483647", "-2147483648"}, {}},
    {"quoted texts with separators and doubled quotes", "'A, /D' \"X\"\"Y\" 'it''s'\n", "ttt",
     {"A, /D ", "X\"Y   ", "it's  "}, {}},
    {"quoted text cut to the target", "'ABCDEFGH'\n", "t", {"ABCDEF"}, {}},
    {"quoted text over a line end", "'AB\nCD' 4\n", "ti", {"ABCD  ", "4"}, {}},
    {"bare texts end at comma and slash", "ABC,DEF/GHI\n", "ttt", {"ABC   ", "DEF   ", "OLD   "}, {}},
    {"bare text cut to the target", "ABCDEFGHIJ\n", "t", {"ABCDEF"}, {}},
    {"numbers are texts for a text target", "1.5 -3\n", "tt", {"1.5   ", "-3    "}, {}},
    {"repeated quoted text", "2*'A B'\n", "tt", {"A B   ", "A B   "}, {}},
    {"empty quoted text", "'' 3\n", "ti", {"      ", "3"}, {}},
    {"lines ended by CR LF", "1 2\r\n3\r\n", "ii", {"1", "2"}, 3},
    {"last line without line end", "1 2", "ii", {"1", "2"}, {}},
};

class RecordRules : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordRules, FillsTargetsAsTheRulesSay) {
  const RecordCase& c = GetParam();
  FreeFormatReader reader;
  reader.openText(c.input, "in.dat");
  // Reads and compares the whole record first, so a wrong stopping point shows up in the
  // nextRecord check below.
  EXPECT_EQ(readRecord(reader, c.kinds), c.expected) << c.what;
  if (c.nextRecord) {
    EXPECT_EQ(readRecord(reader, "i"), std::vector<std::string>{std::to_string(*c.nextRecord)}) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Reader, RecordRules, ::testing::ValuesIn(kRecordCases), ::keldan::testing::NamedByWhat());

struct FailureCase {
  const char* input;
  std::string kinds;
  const char* message;
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.message; }

const FailureCase kFailureCases[] = {
    {"1O\n", "i", "in.dat:1: expected an integer (V1), found \"1O\""},
    {"\n\n 1.5\n", "i", "in.dat:3: expected an integer (V1), found \"1.5\""},
    {"1 2\n x\n", "rrr", "in.dat:2: expected a real number (V3), found \"x\""},
    {"2147483648\n", "i", "in.dat:1: expected an integer (V1), found \"2147483648\""},
    {"-2147483649\n", "i", "in.dat:1: expected an integer (V1), found \"-2147483649\""},
    {"--1\n", "i", "in.dat:1: expected an integer (V1), found \"--1\""},
    {"+\n", "i", "in.dat:1: expected an integer (V1), found \"+\""},
    {"1e5\n", "i", "in.dat:1: expected an integer (V1), found \"1e5\""},
    {"'12'\n", "i", "in.dat:1: expected an integer (V1), found \"'12'\""},
    {"0*5\n", "i", "in.dat:1: expected an integer (V1), found \"0*5\""},
    {"99999999999*5\n", "r", "in.dat:1: expected a real number (V1), found \"99999999999*5\""},
    {"2*x\n", "ii", "in.dat:1: expected an integer (V1), found \"x\""},
    {"1E400\n", "r", "in.dat:1: expected a real number (V1), found \"1E400\""},
    {"1.5E\n", "r", "in.dat:1: expected a real number (V1), found \"1.5E\""},
    {"2.5+\n", "r", "in.dat:1: expected a real number (V1), found \"2.5+\""},
    {"1.5+-3\n", "r", "in.dat:1: expected a real number (V1), found \"1.5+-3\""},
    {"1.5+400\n", "r", "in.dat:1: expected a real number (V1), found \"1.5+400\""},
    {"E5\n", "r", "in.dat:1: expected a real number (V1), found \"E5\""},
    {".\n", "r", "in.dat:1: expected a real number (V1), found \".\""},
    {"1.2.3\n", "r", "in.dat:1: expected a real number (V1), found \"1.2.3\""},
    {"1.5Q3\n", "r", "in.dat:1: expected a real number (V1), found \"1.5Q3\""},
    {"0.5E+01\n\n 2.5x\n", "rr", "in.dat:3: expected a real number (V2), found \"2.5x\""},
    {"1.5*2\n", "r", "in.dat:1: expected a real number (V1), found \"1.5*2\""},
    {"1.5E+0'\n", "r", "in.dat:1: expected a real number (V1), found \"1.5E+0'\""},
    {"nan inf\n", "r", "in.dat:1: expected a real number (V1), found \"nan\""},
    {"\"1.5\"\n", "r", "in.dat:1: expected a real number (V1), found \"\"1.5\"\""},
    {"1 2\n", "iii", "in.dat:2: expected an integer (V3), found end of file"},
    {"1,", "ii", "in.dat:1: expected an integer (V2), found end of file"},
    {"", "r", "in.dat:1: expected a real number (V1), found end of file"},
    {"'abc\n\n", "t", "in.dat:3: expected a text (V1), found end of file"},
    {"12345678901234567890123456789012345678901234567890123456789012345\n", "i",
     "in.dat:1: expected an integer (V1), found "
     "\"123456789012345678901234567890123456789012345678901234567890...\""},
};

class RecordFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RecordFailures, ThrowFatalErrorNamingFileLineAndTarget) {
  const FailureCase& c = GetParam();
  FreeFormatReader reader;
  reader.openText(c.input, "in.dat");
  // Any exception other than FatalRunError escapes the catch and gtest reports it as an error.
  try {
    readRecord(reader, c.kinds);
    // Reached only when the whole record was read without a throw, which every case here counts as
    // a failure.
    FAIL() << "no error for " << c.input;
  } catch (const FatalRunError& error) {
    EXPECT_EQ(error.message, c.message);
  }
}

// The message names the line, the target and what was found: a name of its own.
INSTANTIATE_TEST_SUITE_P(Reader, RecordFailures, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return ::keldan::testing::caseName(info.param.message);
                         });

TEST(FixedTextRecord, TakesCharactersAsTheyStandThenStartsTheNextLine) {
  // An 80-char line, so the 70-char limit cuts 10 of its trailing x's.
  const std::string longLine = "A, 'B' / C" + std::string(70, 'x');
  FreeFormatReader reader;
  reader.openText(longLine + "\r\nshort\n4\n", "in.dat");
  char title[80];
  // Takes up to 70 chars of the current line exactly as written (commas, quotes and slash
  // included), pads the 80-char target with blanks, then moves to the next line.
  reader.readFixedText(title, 80, 70, "Title");
  EXPECT_EQ(std::string(title, 80), longLine.substr(0, 70) + std::string(10, ' '));
  reader.readFixedText(title, 80, 70, "Title");
  // The CR of the CR LF line end is not part of the text: "short" is followed only by blanks.
  EXPECT_EQ(std::string(title, 80), "short" + std::string(75, ' '));
  EXPECT_EQ(readRecord(reader, "i"), std::vector<std::string>{"4"});
  // After reading "4" from the third line the reader still reports that line, not the next.
  EXPECT_EQ(reader.lineNumber(), 3);
  try {
    reader.readFixedText(title, 80, 70, "Title");
    FAIL() << "no error at end of file";
  } catch (const FatalRunError& error) {
    EXPECT_EQ(error.message, "in.dat:4: expected a text (Title), found end of file");
  }
}

// Only blanks and line ends after the last record count as the end; the
// rest of a line a record has left does not hold the reader back.
TEST(ReaderEnd, IsReachedWhenOnlyBlanksAndLineEndsRemain) {
  FreeFormatReader reader;
  reader.openText("1 2 extra\n  \t\n3\n \n\n", "in.dat");
  EXPECT_FALSE(reader.atEnd());
  EXPECT_EQ(readRecord(reader, "i"), std::vector<std::string>{"1"});
  EXPECT_FALSE(reader.atEnd());
  EXPECT_EQ(readRecord(reader, "i"), std::vector<std::string>{"3"});
  EXPECT_TRUE(reader.atEnd());
  // Reopening with new text replaces the earlier input; empty text is at the end at once.
  reader.openText("", "in.dat");
  EXPECT_TRUE(reader.atEnd());
}

TEST(ReaderFiles, OpensAFileAndRefusesAMissingOne) {
  // A file of this test alone: parallel runs of the suite must not share it.
  std::string pattern = (std::filesystem::temp_directory_path() / "keldan-reader-XXXXXX").string();
  // mkstemp replaces the XXXXXX in place and opens the file, so the path is writable through
  // data() and is unique to this run.
  const int descriptor = mkstemp(pattern.data());
  ASSERT_NE(descriptor, -1);
  const std::filesystem::path path = pattern;
  // Binary mode keeps the CR LF line ends byte for byte, so the file path gets the same CR
  // handling as the in-memory cases.
  std::FILE* file = fdopen(descriptor, "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("7, 8\r\n9\r\n", file);
  std::fclose(file);

  FreeFormatReader reader;
  // The second argument is the name used for display, distinct from the real temporary path, and
  // displayName returns it unchanged.
  ASSERT_TRUE(reader.open(path.string(), "data.dat"));
  EXPECT_TRUE(reader.isOpen());
  EXPECT_EQ(reader.displayName(), "data.dat");
  EXPECT_EQ(readRecord(reader, "ii"), (std::vector<std::string>{"7", "8"}));
  EXPECT_EQ(readRecord(reader, "i"), std::vector<std::string>{"9"});
  reader.close();
  EXPECT_FALSE(reader.isOpen());
  std::filesystem::remove(path);
  // The file was just removed, so open must report failure and leave the reader closed.
  EXPECT_FALSE(reader.open(path.string(), "data.dat"));
  EXPECT_FALSE(reader.isOpen());
}

// Every real reads as the double nearest to its decimal value, whatever path
// the reader takes for it: random digit strings of 1 to 20 digits with the
// point anywhere, exponents up to 30 either way, written with E, e or D,
// plus decimal halfway texts, which punish any conversion rounded twice.
// glibc's strtod is correctly rounded and is the reference.
TEST(ReaderReals, ReadAsTheNearestDouble) {
  // Fixed seed: every run builds the same 20000 texts, so a failure reproduces.
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> length(1, 20);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::vector<std::string> texts = {"0.5E+00", "9007199254740993", "9007199254740992.5", "1e22", "1e23",
                                    "4.35D-3", "-0.0", "123456789012345678E-30", "0.1", "2.675", "+2.5E+01", "7.d2",
                                    // long runs of zeros before the first significant digit
                                    "00000000000000000000.5", "-0.00000000000000000012E+5", "000000000000000001.25"};
  for (int i = 0; i < 20000; ++i) {
    std::string digits;
    const int n = length(random);
    for (int k = 0; k < n; ++k) digits += static_cast<char>('0' + digit(random));
    // A digit from 0 to 9 taken modulo length plus one, so the point always falls within or at
    // either end of the digit string.
    const std::size_t point = static_cast<std::size_t>(digit(random)) % (digits.size() + 1);
    std::string text = (i % 3 == 0 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
    if (text.back() == '.' && point == 0) text += '0';
    // On every fourth text an exponent is added, its letter chosen by i % 3 from E, e, D, its
    // value from -30 to 30.
    if (i % 4 == 0) text += std::string(1, "EeD"[i % 3]) + std::to_string(exponent(random));
    // On every fifth text the built text is replaced by "0." plus the digits plus a trailing 5
    // with an exponent from -9 to 9. This sits near a halfway point between doubles, where
    // rounding twice goes wrong.
    if (i % 5 == 0) text = "0." + digits + "5E" + std::to_string(exponent(random) % 10);
    texts.push_back(text);
  }
  // The E10.3 forms of the hand-off files (0.ddd and, under 1P, d.ddd),
  // read at fixed places, over every exponent either way (beyond +-22 the
  // power of ten is not exact), and forms that differ from them by one
  // character.
  for (int e = -99; e <= 99; ++e) {
    char field[16];
    // A three-digit fraction from 0 to 999, printed with leading zeros by %03d.
    const int digits = (digit(random) * 111 + (e + 99) % 7) % 1000;
    // For example e = 5 with a leading digit 3 and fraction 42 gives "3.042E+05". Even exponents
    // get a minus sign, and multiples of 3 get a leading 0, giving the 0.ddd form.
    std::snprintf(field, sizeof field, "%s%d.%03dE%c%02d", e % 2 == 0 ? "-" : "", e % 3 == 0 ? 0 : digit(random),
                  digits, e < 0 ? '-' : '+', e < 0 ? -e : e);
    texts.push_back(field);
  }
  for (const char* nearForm : {"0.307E+001", "0.307E+0", "0.3071E+00", "0.30E+00", "12.307E+00", "0.307e+00",
                               "0.307D+00", "00.307E+00", "-0.999E+22", "9.999E-20", "+5.271E+00"})
    texts.push_back(nearForm);
  for (const std::string& text : texts) {
    std::string forStrtod = text;
    // strtod does not accept a D exponent letter, so the reference copy uses E instead. The reader
    // gets the text unchanged.
    std::replace_if(forStrtod.begin(), forStrtod.end(), [](char c) { return c == 'D' || c == 'd'; }, 'E');
    FreeFormatReader reader;
    reader.openText(text + "\n", "in.dat");
    // Compares through shortest so a mismatch prints both doubles as readable numbers, along with
    // the text that was read.
    EXPECT_EQ(readRecord(reader, "r"), std::vector<std::string>{shortest(std::strtod(forStrtod.c_str(), nullptr))})
        << text;
  }
}

}  // namespace
}  // namespace keldan
