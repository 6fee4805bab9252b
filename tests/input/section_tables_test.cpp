// Tables 5 to 7: wall sections, cross sections of every family, the
// properties block, the moment-curvature tables and the refusals.
#include "input/section_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "support/engine_run.h"
#include "support/next_record.h"

namespace keldan {
namespace {

using keldan::testing::splitLines;

// A run of n spaces for building expected report columns.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// A number field as written by hand: right-justified in `width` columns.
std::string f(int width, const std::string& digits) {
  // Pads on the left to width columns; the digits must be no wider than width.
  return sp(width - static_cast<int>(digits.size())) + digits;
}
// 13-column field, used on the property lines of the cross-section echo.
std::string n13(const std::string& digits) { return f(13, digits); }
// 14-column field, used in the wall-section and properties-table rows.
std::string n14(const std::string& digits) { return f(14, digits); }
// "     " + the 23-character label.
std::string lab(const std::string& text) {
  // The label text must have at most 20 characters; the result is 28 characters with the colon and
  // the blank after it.
  return sp(5) + " " + text + sp(20 - static_cast<int>(text.size())) + ": ";
}
// A section name padded to 32 columns, as the echo prints names.
std::string padded(const std::string& name) { return name + sp(32 - static_cast<int>(name.size())); }

// Unit text with its surrounding blanks, exactly as it ends a property line.
const std::string kPsi = " LBS/IN**2 ";
const std::string kIn = " IN ";

// Records after C1 and C2 that a nonlinear entry needs when its groups hold zeros.
const std::string kZeroN5 = "0 0 0 0 0 0 0 0 0 0 0\n";
// Ten zero fields; the records ahead of the nonlinear entries use counts 11, 10 and 12.
const std::string kZeroN6 = "0 0 0 0 0 0 0 0 0 0\n";
const std::string kZeroN8 = "0 0 0 0 0 0 0 0 0 0 0 0\n";
// Three zero records of 5, 11 and 6 fields. The tests append them after the groups above to
// complete a nonlinear entry.
const std::string kN10ToN13 = "0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0\n";

// English units unless a case says otherwise; the counts steer what is read.
class SectionTables : public ::testing::Test {
 protected:
  // Opens the report and the input and sets the unit and cross-section codes. Unit code 1 selects
  // the English labels; any other code passes -1 to SetUnitLabels. The plot file is not opened
  // here.
  void start(const std::string& input, int crossSections, int unitCode = 1) {
    state->Files.Report.openInMemory();
    state->Files.Input.openText(input, "input.dat");
    state->Input.Control.UnitCode = unitCode;
    state->Input.Control.CrossSectionCount = crossSections;
    SetUnitLabels(state->Labels, unitCode == 1 ? 1 : -1);
  }

  std::vector<std::string> report() const { return splitLines(state->Files.Report.text()); }

  // The lines of `block` must follow one another somewhere in the report.
  // On failure the block is compared line by line with the place where its
  // first non-empty line first occurs.
  void expectBlock(const std::vector<std::string>& block) const {
    const auto lines = report();
    // Passes when the whole block appears as consecutive report lines.
    if (std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end()) return;
    const auto anchor =
        std::find_if(block.begin(), block.end(), [](const std::string& l) { return !l.empty(); });
    const auto offset = anchor - block.begin();
    const auto first = std::find(lines.begin(), lines.end(), *anchor);
    ASSERT_NE(first, lines.end()) << "no line \"" << *anchor << "\" in\n" << state->Files.Report.text();
    // Guards the unsigned cast below against a start before the first report line.
    ASSERT_GE(first - lines.begin(), offset) << "block starts before the report";
    const auto at = static_cast<std::size_t>(first - lines.begin() - offset);
    for (std::size_t i = 0; i < block.size(); ++i) {
      // Stops before indexing past the last report line.
      ASSERT_LT(at + i, lines.size()) << "report ends before \"" << block[i] << "\"";
      EXPECT_EQ(lines[at + i], block[i]) << "block line " << i;
    }
  }

  // Takes the 1-based section number used in the input and returns the stored cross section.
  const CrossSection& section(int k) const {
    return state->Input.Sections.CrossSections[static_cast<std::size_t>(k - 1)];
  }

  std::unique_ptr<RunState> state = std::make_unique<RunState>();
};

TEST_F(SectionTables, WallSectionsAreStoredAndEchoed) {
  // Two wall-section records, top, bottom and cross section; the second record separates its
  // fields with commas.
  start("0 10 1\n10, 25.5, 2\n", 2);
  state->Input.Control.WallSectionCount = 2;
  readWallSections(*state);
  const auto& rows = state->Input.Sections.WallSections;
  EXPECT_EQ(rows[1].Top, 10.0);
  EXPECT_EQ(rows[1].Bottom, 25.5);
  EXPECT_EQ(rows[1].CrossSection, 2);
  // Top and bottom are echoed in FT with 14-column fields. A single blank line closes the table.
  EXPECT_EQ(report(), (std::vector<std::string>{
                          "",
                          "     * WALL SECTIONS *",
                          "",
                          sp(5) + "  SECT" + sp(9) + " TOP " + sp(7) + "BOTTOM" + sp(5) + "SECTION",
                          sp(21) + "FT" + sp(12) + "FT",
                          sp(5) + "    1" + " " + n14("0.00000") + n14("10.0000") + sp(3) + "    1" + " ",
                          sp(5) + "    2" + " " + n14("10.0000") + n14("25.5000") + sp(3) + "    2" + " ",
                          " ",
                      }));
}

TEST_F(SectionTables, ElasticSectionNotTaperedCopiesTopToBottom) {
  // A single elastic entry with identifier 7, followed by its E1, E2 and E3 records and the name
  // NONE.
  start("1 7 0 0\n'STEEL H'\n24 0 0 0 0 0 0 0\n0 0 0 1500 0 0 0 0 29E6 0 0.5 0\n0 0 0 0 0\nNONE\n", 1);
  readCrossSections(*state);
  const CrossSection& s = section(1);
  EXPECT_EQ(s.Identifier, 7);
  // An untapered section copies each of columns 1 to 18 into the bottom half, 19 to 36.
  for (int column = 1; column <= 18; ++column)
    EXPECT_EQ(s.Property[column + 18], s.Property[column]) << column;
  EXPECT_EQ(s.Property[39], 0.5);
  EXPECT_EQ(s.ITop, 1500.0);
  EXPECT_EQ(s.IBottom, 1500.0);
  EXPECT_EQ(s.ETop, 29.0e6);
  EXPECT_EQ(s.EBottom, 29.0e6);
  expectBlock(
      {"", "     * CROSS SECTIONS *", "", lab("CROSS SECTION") + "    1",
       lab("SECTION NAME") + padded("STEEL H"), lab("TYPE") + " ELASTIC",
       sp(5) + " CROSS SECTION TYPE  : GENERAL SECTION  ", lab("EQUIVALENT DIAMETER") + n13("24.0000") + kIn,
       lab("YOUNG MODULUS") + n13("2.90000E+07") + kPsi, "", "", "     * CROSS SECTIONS PROPERTIES *", "",
       sp(14) + "ELASTIC SECTIONS" + sp(9), "", "  SECT" + sp(11) + "DIAM,IN" + sp(5) + "  I,IN**4",
       sp(5) + "    1" + "  " + n14("24.0000") + n14("1500.00") + " "});
}

TEST_F(SectionTables, SiMomentOfInertiaIsHandedOverInMetres) {
  // An unquoted name ends at its first blank; the rest of its line is ignored.
  start("1 1 0 0\nSI SHAPE\n600 0 0 0 0 0 0 0\n0 0 0 8.0E8 0 0 0 0 2.0E8 0 0 0\n0 0 0 0 0\nNONE\n", 1, 2);
  readCrossSections(*state);
  // mm^4 to m^4 with the single-precision 1.0E12 of the engine's constants.
  EXPECT_EQ(section(1).ITop, 8.0e8 / static_cast<double>(1.0e12f));
  // The single-precision divisor is not exactly 1.0e12, so the result is bounded relative to
  // 8.0e-4 instead of compared exactly.
  EXPECT_NEAR(section(1).ITop, 8.0e-4, 8.0e-4 * 1e-8);
  // The input column keeps the value in mm^4; only ITop is converted.
  EXPECT_EQ(section(1).Property[12], 8.0e8);
  EXPECT_EQ(section(1).ETop, 2.0e8);
  expectBlock({lab("SECTION NAME") + padded("SI"), lab("TYPE") + " ELASTIC",
               sp(5) + " CROSS SECTION TYPE  : GENERAL SECTION  ",
               lab("EQUIVALENT DIAMETER") + n13("600.000") + " MM ",
               lab("YOUNG MODULUS") + n13("2.00000E+08") + "  KN/ M**2 "});
  expectBlock({"  SECT" + sp(11) + "DIAM,MM" + sp(5) + "  I,MM**4",
               sp(5) + "    1" + "  " + n14("600.000") + n14("8.00000E+08") + " "});
}

TEST_F(SectionTables, TaperedRectangularPipeShowsTopAndBottom) {
  // The first E2 record ends in 1. A second E1 and E2 pair follows, and its values appear in the
  // BOTTOM column of the echo.
  start(
      "1 1 2 0\nBOX\n24 0 20 22 18 20 0 0\n0 0 0 1000 0 0 0 0 3E7 0 0 1\n"
      "30 0 26 28 24 26 0 0\n0 0 0 2000 0 0 0 0 3E7 0 0\n0 0 0 0 0\nNONE\n",
      1);
  readCrossSections(*state);
  EXPECT_EQ(section(1).ITop, 1000.0);
  EXPECT_EQ(section(1).IBottom, 2000.0);
  // One tapered line: the label, the top field and unit, 7 blanks, then the bottom field and unit.
  const auto pair = [](const std::string& label, const std::string& top, const std::string& bottom,
                       const std::string& unit) {
    return lab(label) + n13(top) + " " + unit + sp(7) + n13(bottom) + " " + unit + " ";
  };
  expectBlock(
      {sp(5) + " CROSS SECTION TYPE  : RECTANGULAR PIPE ",
       sp(5) + " TAPERED SECTION       " + "         TOP                  BOTTOM",
       pair("EQUIVALENT DIAMETER", "24.0000", "30.0000", "IN"),
       pair("EXTERNAL WIDTH", "20.0000", "26.0000", "IN"), pair("EXTERNAL DEPTH", "22.0000", "28.0000", "IN"),
       pair("INTERNAL WIDTH", "18.0000", "24.0000", "IN"), pair("INTERNAL DEPTH", "20.0000", "26.0000", "IN"),
       pair("YOUNG MODULUS", "3.00000E+07", "3.00000E+07", "LBS/IN**2")});
  // The properties table gives a tapered section a TOP row and a BOT row.
  expectBlock({sp(5) + "    1" + " " + " TOP" + " " + n14("24.0000") + n14("1000.00") + " ",
               sp(12) + "BOT" + " " + n14("30.0000") + n14("2000.00") + " "});
}

// Lines that follow the TYPE line of an elastic section, by type and family.
struct ElasticCase {
  const char* name;
  std::string records;  // C1 to E6
  std::vector<std::string> lines;
};

TEST_F(SectionTables, ElasticFamiliesShowTheirOwnLines) {
  // Shared E1 values. Each family echoes only some of them, for example 10 and 8 as diameters and
  // 0.5 and 0.4 as thicknesses.
  const std::string e1 = "10 8 12 14 6 7 0.5 0.4\n";
  const std::string e2 = "0 0 0 100 0 0 0 0 3E7 0 0 0\n";
  const std::vector<ElasticCase> cases = {
      {"AISC W shape, external-diameter label",
       "1 1 5 0\nW\n" + e1 + e2 + "0 0 0.3 1 0\nW24X68\n",
       {sp(5) + " CROSS SECTION TYPE  : AISC SECTION (W) ", lab("AISC SECTION NAME") + padded("W24X68"),
        lab("EXTERNAL DIAMETER") + n13("10.0000") + kIn, lab("EXTERNAL WIDTH") + n13("12.0000") + kIn,
        lab("EXTERNAL DEPTH") + n13("14.0000") + kIn, lab("FLANGE THICKNESS") + n13("0.50000") + kIn,
        lab("WEB THICKNESS") + n13("0.40000") + kIn, lab("YOUNG MODULUS") + n13("3.00000E+07") + kPsi}},
      {"AISC pipe, equivalent-diameter label",
       "1 1 5 0\nP\n" + e1 + e2 + "12 0 0.375 0 0\nPIPE12\n",
       {sp(5) + " CROSS SECTION TYPE  : AISC SECTION (PIPE)", lab("AISC SECTION NAME") + padded("PIPE12"),
        lab("EQUIVALENT DIAMETER") + n13("10.0000") + kIn, lab("INTERNAL DIAMETER") + n13("8.00000") + kIn,
        lab("THICKNESS") + n13("0.37500") + kIn, lab("YOUNG MODULUS") + n13("3.00000E+07") + kPsi}},
      {"sheet piling",
       "1 1 6 0\nS\n" + e1 + e2 + "0 0 0 0 0\nPZ27\n",
       {sp(5) + " CROSS SECTION TYPE  : SHEET PILING     ", lab("SECTION NAME") + padded("PZ27"),
        lab("WIDTH") + n13("12.0000") + kIn, lab("DEPTH") + n13("14.0000") + kIn,
        lab("WEB THICKNESS") + n13("0.40000") + kIn, lab("YOUNG MODULUS") + n13("3.00000E+07") + kPsi}},
      {"circular pipe",
       "1 1 1 0\nC\n" + e1 + e2 + "0 0 0 0 0\nNONE\n",
       {sp(5) + " CROSS SECTION TYPE  : CIRCULAR PIPE    ", lab("EXTERNAL DIAMETER") + n13("10.0000") + kIn,
        lab("INTERNAL DIAMETER") + n13("8.00000") + kIn, lab("YOUNG MODULUS") + n13("3.00000E+07") + kPsi}},
      {"H section",
       "1 1 4 0\nH\n" + e1 + e2 + "0 0 0 0 0\nNONE\n",
       {sp(5) + " CROSS SECTION TYPE  : H SECTION        ", lab("EQUIVALENT DIAMETER") + n13("10.0000") + kIn,
        lab("EXTERNAL WIDTH") + n13("12.0000") + kIn, lab("EXTERNAL DEPTH") + n13("14.0000") + kIn,
        lab("FLANGE THICKNESS") + n13("0.50000") + kIn, lab("WEB THICKNESS") + n13("0.40000") + kIn,
        lab("YOUNG MODULUS") + n13("3.00000E+07") + kPsi}},
  };
  for (const ElasticCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = std::make_unique<RunState>();
    start(c.records, 1);
    readCrossSections(*state);
    // The block runs from the TYPE line to a closing blank line. No other line may sit between
    // them in that section's echo.
    std::vector<std::string> block = {lab("TYPE") + " ELASTIC"};
    block.insert(block.end(), c.lines.begin(), c.lines.end());
    block.push_back("");
    expectBlock(block);
  }
}

TEST_F(SectionTables, RectangularPileWithCircularRebars) {
  // A rectangular concrete pile with two rebars; the rebar coordinates come from the two records
  // after kZeroN6.
  start(
      "1 1 0 1\n'RECT PILE'\n20 0 0 0 8000 0 0 0 3600000\n1 18 24 0 0 0 0 0 0 0 0\n"
      "0 4000 0 0 0 0 0 0 0 0\nNONE\n0 0 0 0 2 0.79 1.0 3 29000000 60000 0\n" +
          kZeroN6 + "0 0 5.5 -7.5 0\n0 0 -5.5 7.5 0\n" + kZeroN8 + kN10ToN13,
      1);
  readCrossSections(*state);
  EXPECT_EQ(section(1).Property[30], 8000.0);  // N1 columns copied to the bottom at once
  EXPECT_EQ(section(1).Property[35], 3600000.0);
  // A nonlinear section echoes its concrete, its reinforcement and an equivalent Young modulus.
  expectBlock(
      {lab("TYPE") + " NONLINEAR", sp(5) + " CROSS SECTION TYPE  : RECTANGULAR CONCRETE PILE  ",
       lab("EQUIVALENT DIAMETER") + n13("20.0000") + kIn, lab("EXTERNAL WIDTH") + n13("18.0000") + kIn,
       lab("EXTERNAL DEPTH") + n13("24.0000") + kIn, lab("CONCRETE FC") + n13("4000.00") + kPsi,
       lab("NUMBER REBARS") + n13("2") + " ", lab("DIAMETER REINF.") + n13("1.00000") + kIn,
       lab("AREA REINFORCEMENT") + n13("0.79000") + " IN**2 ",
       lab("ES REINFORCEMENT") + n13("2.90000E+07") + kPsi, lab("FY REINFORCEMENT") + n13("60000.0") + kPsi,
       lab("REINF. LAYOUT") + sp(5) + " CIRCULAR    ", lab("COVER") + n13("3.00000") + kIn,
       lab("REINF. COORDS") + sp(8) + "IN" + sp(14) + "IN",
       sp(5) + " - REBAR " + "   1" + sp(7) + " : " + n13("5.50000") + sp(3) + n13("-7.50000") + " ",
       sp(5) + " - REBAR " + "   2" + sp(7) + " : " + n13("-5.50000") + sp(3) + n13("7.50000") + " ",
       lab("EQ. YOUNG MODULUS") + n13("3.60000E+06") + kPsi, ""});
  expectBlock({sp(14) + "NONLINEAR SECTIONS" + sp(7), "",
               "  SECT" + sp(11) + "DIAM,IN" + sp(5) + "  I,IN**4",
               sp(5) + "    1" + sp(6) + n14("20.0000") + n14("0.00000") + " "});
}

TEST_F(SectionTables, RoundShaftWithManualRebarsAndConfinement) {
  // The record after NONE asks for two rebars given one by one. The next record describes spiral
  // confinement, and the strain-hardening values 0.02, 0.25 and 1.5 come later.
  start(
      "1 1 0 1\nSHAFT\n36 0 0 0 0 0 0 0 3600000\n2 0 0 36 0 0 0 0 0 0 0\n0 4000 0 0 0 0 0 0 0 0\nNONE\n"
      "0 2 0 0 2 0 0 0 29000000 60000 1\n0 0 0 12 0 0 0.2 0.5 6 60000\n"
      "0 1.0 0.79 5.5 -7.5\n0 1.0 0.79 -5.5 7.5\n" +
          kZeroN8 + "0 0 0 0 0\n0 0 0 0 0 0 0 0 0.02 0.25 1.5\n1 0 0 0 0 0\n",
      1);
  readCrossSections(*state);
  expectBlock({lab("EXTERNAL DIAMETER") + n13("36.0000") + kIn,
               lab("CONCRETE FC") + n13("4000.00") + kPsi,
               lab("NUMBER REBARS") + n13("2") + " ",
               lab("ES REINFORCEMENT") + n13("2.90000E+07") + kPsi,
               lab("FY REINFORCEMENT") + n13("60000.0") + kPsi,
               lab("REINF. LAYOUT") + sp(5) + " MANUAL      ",
               sp(5) + "  REBAR   " + sp(5) + "DIAM IN" + sp(6) + "AREA IN**2" + sp(6) + "COORDYIN" + sp(6) +
                   "COORDZIN",
               sp(5) + "    1" + sp(3) + n13("1.00000") + sp(3) + n13("0.79000") + sp(3) + n13("5.50000") +
                   sp(3) + n13("-7.50000") + " ",
               sp(5) + "    2" + sp(3) + n13("1.00000") + sp(3) + n13("0.79000") + sp(3) + n13("-5.50000") +
                   sp(3) + n13("7.50000") + " ",
               lab("EQ. YOUNG MODULUS") + n13("3.60000E+06") + kPsi,
               sp(5) + " CONFINED SECTION      ",
               lab("TRANSV. REINF. TYPE") + sp(5) + " SPIRAL      ",
               lab("NUMBER TR. REBARS") + n13("12") + " ",
               lab("DIAMETER TR. REINF.") + n13("0.50000") + kIn,
               lab("AREA TRANSV. REINF.") + n13("0.20000") + " IN**2 ",
               lab("SPACING TR. REINF.") + n13("6.00000") + kIn,
               lab("FY TRANSV. REINF.") + n13("60000.0") + kPsi,
               sp(5) + " USE STRAIN HARDENING MODEL ",
               lab("ESH") + n13("0.0200000") + " ",
               lab("ESU") + n13("0.25000") + " ",
               lab("FU/FY") + n13("1.50000") + " ",
               ""});
}

TEST_F(SectionTables, CasedShaftWithEmbeddedPipeOrWithoutCasing) {
  // Builds the same cased-shaft entry with the casing diameter and thickness replaced.
  const auto entry = [](const std::string& casing) {
    return "1 1 0 1\nCASED\n48 0 0 0 0 0 0 0 3600000\n3 0 0 48 0 0 0 0 " + casing +
           " 20\n"
           "0.75 4000 29000000 36000 29000000 50000 1 0 0 0\nNONE\n" +
           kZeroN5 + kZeroN6 + kZeroN8 + kN10ToN13;
  };
  // A casing diameter of 50 echoes the diameter, thickness, ES and FY of the casing.
  start(entry("50 0.5"), 1);
  readCrossSections(*state);
  expectBlock({lab("CONCRETE DIAMETER") + n13("48.0000") + kIn, lab("CONCRETE FC") + n13("4000.00") + kPsi,
               lab("DIAMETER CASING") + n13("50.0000") + kIn, lab("THICKNESS CASING") + n13("0.50000") + kIn,
               lab("ES CASING") + n13("2.90000E+07") + kPsi, lab("FY CASING") + n13("36000.0") + kPsi,
               sp(5) + " EMBEDDED STEEL SECT : PIPE", lab("DIAMETER STEEL") + n13("20.0000") + kIn,
               lab("THICKNESS STEEL") + n13("0.75000") + kIn, lab("ES STEEL") + n13("2.90000E+07") + kPsi,
               lab("FY STEEL") + n13("50000.0") + kPsi,
               lab("EQ. YOUNG MODULUS") + n13("3.60000E+06") + kPsi});
  // A fresh state, so the second block is searched only in the second entry's report.
  state = std::make_unique<RunState>();
  start(entry("0 0.5"), 1);
  readCrossSections(*state);
  // A casing diameter of 0 drops the four casing lines and prints NO CASING in their place.
  expectBlock({lab("CONCRETE FC") + n13("4000.00") + kPsi, sp(5) + " DIAMETER CASING     : NO CASING",
               sp(5) + " EMBEDDED STEEL SECT : PIPE"});
}

TEST_F(SectionTables, PrestressedPileWithStrands) {
  // The N2 record starts with 4, and the strand record gives two strands of area 0.153 with a
  // force of 31000.
  start("1 1 0 1\nPRE\n24 0 0 0 0 0 0 0 4000000\n4 0 0 24 6 0 0 0 0 0 0\n0 6000 0 0 0 0 0 0 0 0\nNONE\n" +
            kZeroN5 + kZeroN6 + "0 0 0 0 2 0.5 0.153 3 270000 31000 0 0\n0 0 9 0 0\n0 0 -9 0 0\n" + kN10ToN13,
        1);
  readCrossSections(*state);
  expectBlock({sp(5) + " CROSS SECTION TYPE  : ROUND PRESTRESSED PILE     ",
               lab("EXTERNAL DIAMETER") + n13("24.0000") + kIn, lab("VOID DIAMETER") + n13("6.00000") + kIn,
               lab("CONCRETE FC") + n13("6000.00") + kPsi, lab("NUMBER STRANDS") + n13("2") + " ",
               lab("DIAMETER STRAND") + n13("0.50000") + kIn, lab("AREA STRAND") + n13("0.15300") + " IN**2 ",
               lab("FU STRAND") + n13("2.70000E+05") + kPsi,
               lab("INITIAL PRESS. FORCE") + n13("31000.0") + " LBS ",
               lab("STRAND LAYOUT") + sp(5) + " CIRCULAR    ", lab("COVER") + n13("3.00000") + kIn,
               lab("STRAND COORDS") + sp(8) + "IN" + sp(14) + "IN",
               sp(5) + " - STRAND " + "   1" + sp(6) + " : " + n13("9.00000") + sp(3) + n13("0.00000") + " ",
               sp(5) + " - STRAND " + "   2" + sp(6) + " : " + n13("-9.00000") + sp(3) + n13("0.00000") + " ",
               lab("EQ. YOUNG MODULUS") + n13("4.00000E+06") + kPsi});
}

// Lines after the type line of the steel sections, by type and steel group.
struct SteelCase {
  const char* name;
  std::string n2type, s1s2s3, o5;
  std::vector<std::string> lines;
};

TEST_F(SectionTables, SteelPilesAndEmbeddedSteelShowTheirDimensions) {
  const std::vector<std::string> esFy = {lab("ES STEEL") + n13("2.90000E+07") + kPsi,
                                         lab("FY STEEL") + n13("50000.0") + kPsi};
  // Returns a copy of lines with tail appended, so the shared ES and FY lines can close each case.
  const auto with = [&](std::vector<std::string> lines, const std::vector<std::string>& tail) {
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  };
  const std::vector<SteelCase> cases = {
      {"pipe pile", "7", "0 0 0", "0",
       with({sp(5) + " CROSS SECTION TYPE  : STEEL PIPE PILE            ",
             lab("DIAMETER STEEL") + n13("16.0000") + kIn, lab("THICKNESS STEEL") + n13("0.50000") + kIn},
            esFy)},
      {"H pile", "8", "0 1 0", "0",
       with({sp(5) + " CROSS SECTION TYPE  : STEEL H SECTION PILE       ",
             lab("EQUIVALENT DIAMETER") + n13("14.0000") + kIn, lab("EXTERNAL WIDTH") + n13("10.0000") + kIn,
             lab("EXTERNAL DEPTH") + n13("12.0000") + kIn, lab("FLANGE THICKNESS") + n13("0.60000") + kIn,
             lab("WEB THICKNESS") + n13("0.40000") + kIn},
            esFy)},
      {"AISC pipe pile without its diameter line", "9", "0 0 12", "1",
       with({sp(5) + " CROSS SECTION TYPE  : STEEL AISC SECTION PILE    ",
             lab("AISC SECTION NAME") + padded("HP14X89"), lab("DIAMETER STEEL") + n13("16.0000") + kIn,
             lab("THICKNESS STEEL") + n13("0.50000") + kIn},
            esFy)},
      {"shaft without casing, embedded AISC shape", "3", "3 0 0", "0",
       with(
           with({sp(5) + " CROSS SECTION TYPE  : ROUND CONC. SHAFT, CASING (AND STEEL SECTION)",
                 lab("CONCRETE DIAMETER") + n13("30.0000") + kIn, lab("CONCRETE FC") + n13("0.00000") + kPsi,
                 sp(5) + " DIAMETER CASING     : NO CASING", sp(5) + " EMBEDDED STEEL SECT : AISC",
                 lab("AISC SECTION NAME") + padded("HP14X89"), lab("EXTERNAL WIDTH") + n13("10.0000") + kIn,
                 lab("EXTERNAL DEPTH") + n13("12.0000") + kIn, lab("FLANGE THICKNESS") + n13("0.60000") + kIn,
                 lab("WEB THICKNESS") + n13("0.40000") + kIn},
                esFy),
           {lab("EQ. YOUNG MODULUS") + n13("3.60000E+06") + kPsi})},
  };
  for (const SteelCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = std::make_unique<RunState>();
    // Every case shares one entry: steel diameter 16, thickness 0.5, ES 29E6, FY 50000 and the
    // name HP14X89. Only the three case fields change.
    start("1 1 0 1\nSTEEL\n14 0 0 0 0 0 0 0 3600000\n" + c.n2type + " 10 12 30 0 0 0.4 0.6 0 0 16\n" +
              "0.5 0 0 0 29E6 50000 " + c.s1s2s3 + " 0\nHP14X89\n" + kZeroN5 + kZeroN6 + kZeroN8 +
              "0 0 0 0 0\n0 0 0 0 " + c.o5 + " 0 0 0 0 0 0\n0 0 0 0 0 0\n",
          1);
    readCrossSections(*state);
    std::vector<std::string> block = with({lab("TYPE") + " NONLINEAR"}, c.lines);
    block.push_back("");
    expectBlock(block);
  }
}

// A user-defined section (type 10) with set 1, then table 7.
const std::string kUserSection =
    "1 1 0 1\nUSER\n30 0 0 5000 0 0 0 0 0\n10 0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0\nNONE\n" +
    kZeroN5 + kZeroN6 + kZeroN8 + "0 0 0 0 0\n0 0 0 1 0 0 0 0 0 0 0\n0 0 0 0 0 0\n";

TEST_F(SectionTables, UserDefinedSectionAndItsSet) {
  // Set 1 has a thrust of 100 and two points, (0, 0) and (2.0E6, 0.0002). The EI of the second
  // point is 2.0E6 / 0.0002 = 1.0E10. The first point, with zero curvature, shows no EI. The last
  // 0 0 record gives the section no generated thrust tables.
  start(kUserSection + "0\n100\n0 2\n0 0\n2.0E6 0.0002\n0 0\n", 1);
  state->Input.Control.NonlinearEiSetCount = 1;
  readCrossSections(*state);
  readNonlinearEiTables(*state);
  expectBlock({sp(5) + " CROSS SECTION TYPE  : USER DEFINED EI            ",
               lab("EQUIVALENT DIAMETER") + n13("30.0000") + kIn, lab("NONLINEAR EI INDEX") + "    1"});
  // O3 = 0: column 11 stands in the moment-of-inertia column.
  expectBlock({sp(5) + "    1" + sp(6) + n14("30.0000") + n14("5000.00") + " "});
  expectBlock({"", "     * USER DEFINED NONLINEAR EI *", "   SET          =      1",
               "   AXIAL THRUST =    100.0000   LBS", "   N   CURVATURE  MOMENT    EI   ",
               "RAD/IN LBS-IN LBS-IN**2", "    1" + n13("0.00000") + n13("0.00000") + " ",
               "    2" + n13("2.00000E-04") + n13("2.00000E+06") + n13("1.00000E+10") + " "});
  // The section's EI table holds the set's points.
  const MomentCurvatureTable& table = section(1).EiTable;
  ASSERT_EQ(table.PointCount, 2);
  EXPECT_EQ(table.Moment[1], 2.0e6);
  EXPECT_EQ(table.Curvature[1], 2.0e-4);
  // The set's table is the last thing written to the report.
  EXPECT_EQ(report().back(), "    2" + n13("2.00000E-04") + n13("2.00000E+06") + n13("1.00000E+10") + " ");
}

// Only an elastic entry hands I and E to the stiffness; a nonlinear entry
// that takes the place of an elastic one of an earlier problem hands over
// nothing, although N1 fills columns 12 and 17 and their bottom copies.
TEST_F(SectionTables, NonlinearSectionsHandNoStiffnessOver) {
  start("1 1 0 0\nE\n1 0 0 0 0 0 0 0\n0 0 0 40 0 0 0 0 50 0 0 0\n0 0 0 0 0\nN\n", 1);
  readCrossSections(*state);
  ASSERT_EQ(section(1).ITop * section(1).ETop, 2000.0);
  // Reopening only the input keeps the state, as a following problem does, so the nonlinear entry
  // replaces the elastic one in the same slot.
  state->Files.Input.openText(
      "1 1 0 1\nNL\n20 0 0 0 8000 0 0 0 3600000\n1 18 24 0 0 0 0 0 0 0 0\n0 4000 0 0 0 0 0 0 0 0\nNONE\n" +
          kZeroN5 + kZeroN6 + kZeroN8 + kN10ToN13,
      "input.dat");
  readCrossSections(*state);
  const CrossSection& s = section(1);
  EXPECT_EQ(s.Property[30], 8000.0);
  EXPECT_EQ(s.Property[35], 3600000.0);
  EXPECT_EQ(s.ITop, 0.0);
  EXPECT_EQ(s.IBottom, 0.0);
  EXPECT_EQ(s.ETop, 0.0);
  EXPECT_EQ(s.EBottom, 0.0);
}

TEST_F(SectionTables, GeneratedTablesKeepEveryThrustHeaderAndUseTheFirstTable) {
  // The cross section is followed by a thrust count of 2. Each thrust then gives a header record,
  // a point count and its points.
  start(
      "1 1 0 1\n'RECT PILE'\n20 0 0 0 8000 0 0 0 3600000\n1 18 24 0 0 0 0 0 0 0 0\n"
      "0 4000 0 0 0 0 0 0 0 0\nNONE\n" +
          kZeroN5 + kZeroN6 + kZeroN8 + kN10ToN13 +
          "0 2\n-50 7\n0 2\n0 0\n1.0E6 0.0001\n-80 9\n0 1\n3E6 0.0003\n",
      1);
  readCrossSections(*state);
  readNonlinearEiTables(*state);
  const CrossSection& s = section(1);
  ASSERT_EQ(s.ThrustCount, 2);
  // Each thrust header is kept with its point count, even though only the first table is used.
  EXPECT_EQ(s.Generated[1].Thrust, -80.0);
  EXPECT_EQ(s.Generated[1].SecondValue, 9.0);
  EXPECT_EQ(s.Generated[1].PointCount, 1);
  EXPECT_EQ(s.FirstThrustTable.Moment[1], 1.0e6);
  // The EI table is taken from the first thrust table, whose curvature is 1.0E-4.
  EXPECT_EQ(s.EiTable.PointCount, 2);
  EXPECT_EQ(s.EiTable.Curvature[1], 1.0e-4);
  // Only the first thrust is echoed; its EI is 1.0E6 / 1.0E-4 = 1.0E10.
  expectBlock({"", "     * INTERNALLY GENERATED NONLINEAR EI *", "   SET          =      1",
               "   AXIAL THRUST =    -50.0000   LBS", "   N   CURVATURE  MOMENT    EI   ",
               "RAD/IN LBS-IN LBS-IN**2", "    1" + n13("0.00000") + n13("0.00000") + " ",
               "    2" + n13("1.00000E-04") + n13("1.00000E+06") + n13("1.00000E+10") + " "});
  EXPECT_EQ(state->Files.Report.text().find("USER DEFINED NONLINEAR EI"), std::string::npos);
}

// Set k is shown when cross section k is user-defined, whichever section uses it.
TEST_F(SectionTables, UserSetsFollowTheTypeOfTheSectionOfTheSameNumber) {
  const std::string elastic = "1 1 0 0\nE\n1 0 0 0 0 0 0 0\n0 0 0 1 0 0 0 0 1 0 0 0\n0 0 0 0 0\nN\n";
  const std::string sets = "0\n11\n0 1\n0 0\n22\n0 1\n0 0\n";
  // Section 1 is elastic and section 2 is user-defined. The two sets, 11 and 22, are each given
  // one point, and each section then gets a 0 0 thrust record.
  start(elastic + kUserSection + sets + "0 0\n0 0\n", 2);
  state->Input.Control.NonlinearEiSetCount = 2;
  readCrossSections(*state);
  readNonlinearEiTables(*state);
  const std::string text = state->Files.Report.text();
  // Set 1 is not shown because cross section 1 is elastic.
  EXPECT_EQ(text.find("   SET          =      1"), std::string::npos);
  expectBlock({"   SET          =      2", "   AXIAL THRUST =     22.0000   LBS"});
  // Section 2 uses set 1, which has one point.
  EXPECT_EQ(section(2).EiTable.PointCount, 1);  // the section itself uses set 1
}

// A user EI set is kept from one problem to the next: a later problem whose
// U3 record leaves the number of points empty reads as many as before.
TEST_F(SectionTables, UserSetPointCountLeftEmptyKeepsTheEarlierOne) {
  // The first problem reads thrust 11 with 2 points. The second reads thrust 12, leaves the count
  // empty with "/", and then two points. The 77 is left unread.
  start("0\n11\n0 2\n0 0\n1 5\n0\n12\n0 /\n0 0\n2 6\n77\n", 0);
  state->Input.Control.NonlinearEiSetCount = 1;
  readNonlinearEiTables(*state);
  // The second call stands for the next problem and reuses the same state.
  readNonlinearEiTables(*state);
  const UserEiSet& set = state->Input.Sections.UserSets[0];
  EXPECT_EQ(set.Thrust, 12.0);
  ASSERT_EQ(set.Table.PointCount, 2);
  EXPECT_EQ(keldan::testing::nextRecordInteger(state->Files.Input), 77);
}

// A refusal writes its message as the report's last lines and ends the run.
struct RefusalCase {
  const char* name;
  int wallSections, crossSections, sets;
  std::string input;
  std::vector<std::string> lastLines;
};

// The storage refusal as the report's last five lines.
const std::vector<std::string> kStorage = {"", "", "     TOO MUCH DATA FOR AVAILABLE STORAGE", "", ""};

TEST_F(SectionTables, RefusalsEndTheRun) {
  const std::string rebars101 =
      "1 1 0 1\nR\n20 0 0 0 1 0 0 0 1\n1 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\nN\n"
      "0 0 0 0 101 0 0 0 0 0 0\n" +
      kZeroN6;
  const std::string strands101 =
      "1 1 0 1\nS\n20 0 0 0 1 0 0 0 1\n4 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\nN\n" + kZeroN5 + kZeroN6 +
      "0 0 0 0 101 0 0 0 0 0 0 0\n";
  const std::string elastic = "1 1 0 0\nE\n1 0 0 0 0 0 0 0\n0 0 0 1 0 0 0 0 1 0 0 0\n0 0 0 0 0\nN\n";
  // Counts of 21 wall sections, 101 cross sections, 101 sets and 101 of each counted item are all
  // refused. So are cross-section numbers 0 and 2 when there is one section, and EI set 1 when no
  // sets are given.
  const std::vector<RefusalCase> cases = {
      {"21 wall sections", 21, 1, 0, "", kStorage},
      {"101 cross sections", 1, 101, 0, "0 1 1\n", kStorage},
      {"101 user sets", 1, 1, 101, "0 1 1\n" + elastic, kStorage},
      {"101 points in a set", 1, 1, 1, "0 1 1\n" + elastic + "0\n10\n0 101\n", kStorage},
      {"101 thrusts", 1, 1, 0, "0 1 1\n" + elastic + "0 101\n", kStorage},
      {"101 points of a thrust", 1, 1, 0, "0 1 1\n" + elastic + "0 1\n5 0\n0 101\n", kStorage},
      {"101 rebars", 1, 1, 0, "0 1 1\n" + rebars101, kStorage},
      {"101 strands", 1, 1, 0, "0 1 1\n" + strands101, kStorage},
      {"cross-section number 0",
       1,
       1,
       0,
       "0 1 0\n",
       {"", "", "     ERROR STOP -- CROSS SECTION NUMBER OUT OF RANGE"}},
      {"cross-section number beyond the count",
       1,
       1,
       0,
       "0 1 2\n",
       {"", "", "     ERROR STOP -- CROSS SECTION NUMBER OUT OF RANGE"}},
      {"EI set beyond the set count",
       1,
       1,
       0,
       "0 1 1\n" + kUserSection,
       {"", "", "     ERROR STOP -- NONLINEAR EI SET NUMBER OUT OF RANGE"}},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = std::make_unique<RunState>();
    start(c.input, c.crossSections);
    state->Input.Control.WallSectionCount = c.wallSections;
    state->Input.Control.NonlinearEiSetCount = c.sets;
    // The three readers run in order inside one throw check. A refusal at any stage ends the block
    // before the later readers run.
    EXPECT_THROW(
        {
          readWallSections(*state);
          readCrossSections(*state);
          readNonlinearEiTables(*state);
        },
        RunEndsEarly);
    const auto lines = report();
    // Makes sure the report is long enough to take its last lines.
    ASSERT_GE(lines.size(), c.lastLines.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.lastLines.size()), lines.end()),
              c.lastLines);
  }
}

TEST_F(SectionTables, CountedRecordsBelowOneReadNothing) {
  // Negative rebar, strand, N11 and N14 counts: the next entry starts right after.
  const std::string negative =
      "1 1 0 1\nNEG\n20 0 0 0 1 0 0 0 1\n1 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\nN\n"
      "0 0 0 0 -3 0 0 0 0 0 0\n" +
      kZeroN6 +
      "0 0 0 0 -2 0 0 0 0 0 0 0\n-4 0 0 0 0\n"
      "0 0 0 0 0 0 0 0 0 0 0\n0 0 -1 1 0 0\n";
  start(negative + "2 2 0 0\nNEXT\n5 0 0 0 0 0 0 0\n0 0 0 7 0 0 0 0 9 0 0 0\n0 0 0 0 0\nN\n", 2);
  readCrossSections(*state);
  EXPECT_EQ(section(2).ITop, 7.0);
  EXPECT_EQ(section(2).ETop, 9.0);
}

}  // namespace
}  // namespace keldan
