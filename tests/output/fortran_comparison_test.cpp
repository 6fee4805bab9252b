// Compares the layout writer with an independent implementation of the same
// notation: a Fortran program, built with gfortran at test time, prints the
// same statements; the texts must agree line by line. Skipped when gfortran
// is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "output/layout.h"

namespace keldan {
namespace {

struct Statement {
  const char* layout;
  std::vector<LayoutValue> values;
};

// One or more statements whose text is compared as a whole; the last one
// must end its line.
using Case = std::vector<Statement>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const std::vector<Case>& agreeingCases() {
  static const std::vector<Case> cases = {
      // Fw.d: rounding, leading zero, overflow, negative values rounding to zero
      {{"(F6.2, F6.2, F6.2)", {3.14159, -2.675, 99.995}}},
      {{"(F5.2, F4.2, F3.2, F4.2, F2.2)", {0.5, 0.5, 0.5, -0.5, 0.5}}},
      {{"(F6.2, F4.2, F3.0, F2.0, F1.0)", {-0.001, -0.001, -0.4, 0.4, 0.4}}},
      {{"(F3.0, F3.0, F5.2, F5.2, F4.1)", {2.5, 3.5, 0.125, 0.375, 0.25}}},
      {{"(F9.3, F8.3, F10.3, F12.4)", {-1234.5678, -1234.5678, 1.0e300, 1.0e-300}}},
      {{"(F25.15, F12.0)", {0.1, 123456789012.0}}},
      {{"(1PF10.3, -1PF10.3, 0PF10.3)", {1234.5678, 1234.5678, 1234.5678}}},
      // Ew.d, Dw.d, kP
      {{"(E10.3, E10.3, E10.2, E10.3)", {1234.5, 0.9996, 0.125, 0.0}}},
      {{"(E10.3, E10.3, E12.3, E12.3)", {1.2345e150, -1.2345e150, 1.0e-300, 9.9996e99}}},
      {{"(E9.3, E9.3, E8.3, E7.3)", {-1.2345e15, 1.2345e15, 1.2345e15, 1.2345e15}}},
      {{"(E12.3E3, E12.3E1, E12.3E1)", {1234.5678, 1234.5678, 1.2345678e23}}},
      {{"(D10.3, 1PD10.3, 1PD10.3)", {1234.5, 1234.5, -0.00123456}}},
      {{"(1PE10.3, 1PE12.3, 1PE10.0, 1P,E10.3)", {1234.5, 9.9996e99, 5.0, 0.0}}},
      {{"(2PE10.3, 2PE10.3, -1PE10.3, -1PE10.3)", {1234.5678, 0.0, 1234.5678, 0.0}}},
      {{"(1P, 3E14.6)", {2.2250738585072014e-308, 1.7976931348623157e308, -1.0e-5}}},
      {{"(E14.6, E14.6)", {1.0e-100, 123456789.0}}},
      // Iw, Iw.m, Lw, Aw, A
      {{"(I5, I5, I1, I2, I3)", {42, -42, 0, -10, 1000}}},
      {{"(I5.3, I5.3, I3.3, I5.0, I0, I5.0)", {7, -7, -7, 0, -123, 3}}},
      {{"(L3, L1, L2)", {LayoutValue::logical(true), LayoutValue::logical(false), LayoutValue::logical(true)}}},
      {{"(A3, A3, A3, A, A1)", {"ab", "abcdef", "  L     ", "abc ", "xyz"}}},
      // Texts, blanks, line ends
      {{"('It''s', \"q\"\"\", 1H , 2HAB, 3X, 'C')", {}}},
      {{"( 2 x , i 3 , f 6 . 2 )", {7, 1.5}}},
      {{"(/, 'x', 2/, 'y')", {}}},
      // The end of the values, reversion, groups
      {{"(I3, ' units')", {5}}},
      {{"(I3, ' a', I3, ' b')", {5}}},
      {{"(' n =', I3, 2X, I3)", {}}},
      {{"('hello')", {}}},
      {{"(I3, I3)", {1, 2, 3, 4, 5}}},
      {{"(3I2)", {1, 2, 3, 4}}},
      {{"('H', 2(I2))", {1, 2, 3, 4, 5}}},
      {{"(I2, (I3), (I4))", {1, 2, 3, 4}}},
      {{"(2(I1, 2(A1)))", {1, "a", "b", 2, "c", "d"}}},
      {{"(2(I2, :, ','))", {1}}},
      {{"(2(I2, :, ','))", {1, 2}}},
      {{"(1P, E10.3)", {1234.5, 0.5}}},
      {{"(1PE10.3, 0P, F6.2)", {1234.5, 1.5}}},
      {{"(7X, I3, F9.1, 5X, L1, F10.2)",
        {1, 2.0, LayoutValue::logical(true), 4.25, 2, 3.0, LayoutValue::logical(false), -4.25}}},
      {{"(10(2X, E10.3))", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0}}},
      {{"(7(1X, 1P, E13.4))", {1.0, -2.5e-7, 3.0e12, 0.0, 5.5, 6.0, 7.0, 8.0, 9.0, 1.0, 2.0, 3.0, 4.0, 5.0}}},
      {{"(3X, I4, 6X, I4, 6X, 1P, 5E12.3)", {1, 12, 0.0123, 1.5, -2.5, 3.5e-3, 4.0}}},
      {{"(3X, I4, 6X, I4)", {12345, 10000}}},
      // No advance: the next statement continues the line
      {{"('a', $)", {}}, {"('b')", {}}},
      {{"(I2, \\)", {1}}, {"(I3)", {2}}},
      {{"(1P,1E13.05,\\)", {123.456}}, {"(    I05,\\)", {42}}, {"(A3 ,\\)", {"  L     "}}, {"(1H )", {}}},
      // Values that have no number form
      {{"(E12.3, F2.1, F12.3, F8.3, F7.3, F2.3)", {kNaN, kNaN, kInf, kInf, kInf, kInf}}},
      {{"(F12.3, F9.3, F8.3, F4.3, F3.3)", {-kInf, -kInf, -kInf, -kInf, -kInf}}},
  };
  return cases;
}

struct DifferingCase {
  Case statements;
  const char* engine;    // what the engine's field rules give
  const char* compiler;  // what gfortran gives
};

// Where the engine's field rules and gfortran part ways, the engine's rules
// win; gfortran's text is checked too so that the list stays true.
const std::vector<DifferingCase>& differingCases() {
  static const std::vector<DifferingCase> cases = {
      // An exact zero prints without a sign, also when it is a negative zero.
      {{{"(F6.2)", {-0.0}}}, "  0.00\n", " -0.00\n"},
      {{{"(E10.3)", {-0.0}}}, " 0.000E+00\n", "-0.000E+00\n"},
      {{{"(1PE10.3)", {-0.0}}}, " 0.000E+00\n", "-0.000E+00\n"},
      // nX writes n blanks even at the end of a line.
      {{{"(I3, 2X)", {5}}}, "  5  \n", "  5\n"},
      {{{"(2X)", {}}}, "  \n", "\n"},
      {{{"(3(2X, F4.1))", {1.0, 2.0}}}, "   1.0   2.0  \n", "   1.0   2.0\n"},
      {{{"(I3, 2(I3, 1X))", {1, 2, 3, 4, 5, 6}}}, "  1  2   3 \n  4   5 \n  6 \n", "  1  2   3\n  4   5\n  6\n"},
      // The no-advance mark holds only at the end of the statement; a later
      // line end still ends the line.
      {{{"(I2, $, /, 'q')", {1}}, {"('b')", {}}}, " 1\nq\nb\n", " 1qb\n"},
  };
  return cases;
}

std::string engineText(const Case& statements) {
  OutputUnit unit;
  unit.openInMemory();
  for (const Statement& s : statements) writeLayout(unit, s.layout, std::span<const LayoutValue>(s.values));
  return unit.text();
}

std::string fortranQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

std::string fortranReal(double value) {
  if (std::isnan(value)) return "ieee_value(1d0, ieee_quiet_nan)";
  if (value == kInf) return "ieee_value(1d0, ieee_positive_inf)";
  if (value == -kInf) return "ieee_value(1d0, ieee_negative_inf)";
  char text[64];
  std::snprintf(text, sizeof text, "%.17e", value);
  std::string literal(text);
  literal[literal.find('e')] = 'd';
  return literal;
}

std::string fortranValue(const LayoutValue& value) {
  switch (value.kind()) {
    case LayoutValue::Kind::Integer: return std::to_string(value.integer());
    case LayoutValue::Kind::Real: return fortranReal(value.real());
    case LayoutValue::Kind::Text: return fortranQuoted(value.text());
    case LayoutValue::Kind::Logical: return value.logicalValue() ? ".true." : ".false.";
  }
  return {};
}

// gfortran knows no backslash item; "$" means the same.
std::string fortranLayout(std::string layout) {
  for (char& c : layout)
    if (c == '\\') c = '$';
  return fortranQuoted(layout);
}

constexpr const char* kMarker = "@@ case";

std::string fortranProgram(const std::vector<Case>& cases) {
  std::ostringstream program;
  program << "program cases\n  use, intrinsic :: ieee_arithmetic\n  implicit none\n";
  for (const Case& statements : cases) {
    program << "  write(*,'(A)') '" << kMarker << "'\n";
    for (const Statement& s : statements) {
      program << "  write(*," << fortranLayout(s.layout) << ")";
      for (std::size_t i = 0; i < s.values.size(); ++i)
        program << (i == 0 ? " " : ", ") << fortranValue(s.values[i]);
      program << "\n";
    }
  }
  program << "end program cases\n";
  return program.str();
}

// The texts printed between the markers, one per case.
std::vector<std::string> splitAtMarkers(const std::string& output) {
  std::vector<std::string> texts;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line == kMarker) {
      texts.emplace_back();
    } else if (!texts.empty()) {
      texts.back() += line + "\n";
    }
  }
  return texts;
}

class FortranComparison : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v gfortran > /dev/null 2>&1") != 0) GTEST_SKIP() << "gfortran not installed";
    directory_ = std::filesystem::temp_directory_path() / ("keldan_layout_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override {
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }

  // Builds and runs the program; the texts of its cases.
  std::vector<std::string> fortranTexts(const std::vector<Case>& cases) {
    std::ofstream(directory_ / "cases.f90") << fortranProgram(cases);
    const std::string command = "cd '" + directory_.string() +
                                "' && gfortran -ffree-line-length-none -o cases cases.f90 > build.log 2>&1"
                                " && ./cases > cases.out 2>&1";
    if (std::system(command.c_str()) != 0) {
      ADD_FAILURE() << "the Fortran program failed; see " << directory_;
      return {};
    }
    std::ifstream in(directory_ / "cases.out");
    std::stringstream output;
    output << in.rdbuf();
    return splitAtMarkers(output.str());
  }

  std::filesystem::path directory_;
};

TEST_F(FortranComparison, SameTextsAsGfortran) {
  const std::vector<Case>& cases = agreeingCases();
  const std::vector<std::string> expected = fortranTexts(cases);
  ASSERT_EQ(expected.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(engineText(cases[i]), expected[i]) << "case " << i << ": " << cases[i].front().layout;
}

TEST_F(FortranComparison, DeliberateDifferences) {
  std::vector<Case> cases;
  for (const DifferingCase& c : differingCases()) cases.push_back(c.statements);
  const std::vector<std::string> compiler = fortranTexts(cases);
  ASSERT_EQ(compiler.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const DifferingCase& c = differingCases()[i];
    EXPECT_EQ(engineText(c.statements), c.engine) << c.statements.front().layout;
    EXPECT_EQ(compiler[i], c.compiler) << c.statements.front().layout;
  }
}

}  // namespace
}  // namespace keldan
