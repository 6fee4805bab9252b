// Parsing of layout texts such as "(/, 6X, 'H = ', 1P, E10.3, 2(I5, A3), $)"
// into a flat list of items that the layout writer walks.
#ifndef KELDAN_OUTPUT_LAYOUT_PARSER_H
#define KELDAN_OUTPUT_LAYOUT_PARSER_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keldan {

// Deepest nesting of parenthesised groups inside a layout.
inline constexpr int kMaxGroupDepth = 16;

enum class LayoutItemKind : std::uint8_t {
  Literal,     // quoted or Hollerith text
  Blanks,      // nX
  LineEnds,    // n/
  Scale,       // kP
  Field,       // a value item (I, F, E, D, A, L)
  GroupOpen,   // n( ; `partner` is the matching GroupClose
  GroupClose,  // ) ; `partner` is the matching GroupOpen
  NoAdvance,   // $ or backslash
  Colon,       // : ends the statement when no value is left
};

enum class FieldKind : std::uint8_t { Integer, Fixed, Exponent, DoubleExponent, Text, Logical };

struct LayoutItem {
  LayoutItemKind kind = LayoutItemKind::Literal;
  FieldKind field = FieldKind::Integer;
  int count = 1;            // repeat count (fields, groups), n of nX and n/, k of kP
  int width = -1;           // w; -1 for A without a width
  int digits = -1;          // d of F/E/D, m of Iw.m (-1: none)
  int exponentDigits = 0;   // e of Ew.dEe (0: the default exponent form)
  int partner = -1;         // index of the matching group item
  std::uint32_t textStart = 0;   // literal: offset in ParsedLayout::texts
  std::uint32_t textLength = 0;  // literal: length in characters
};

struct ParsedLayout {
  std::vector<LayoutItem> items;
  std::string texts;             // the literal texts, back to back
  std::size_t reversionStart = 0;  // where the layout restarts when values remain
  bool hasValueItems = false;      // any Field item at all
  bool reversionHasValueItems = false;  // any Field item from reversionStart on
  // A layout that is one group of a single field, with blanks and a scale
  // factor before it, and nothing else, as the rows of the hand-off and plot
  // files are ("(12(1X, E10.3))", "(7(1X, 1P, E13.4))"), which the writer
  // takes in one loop: the group's repeat count, 0 for any other shape; the
  // blanks before the field (0 for none); the scale factor of the field; the
  // index of the field item.
  int rowRepeats = 0;
  int rowBlanks = 0;
  int rowScale = 0;
  std::size_t rowField = 0;

  std::string_view literal(const LayoutItem& item) const {
    return std::string_view(texts).substr(item.textStart, item.textLength);
  }
};

// Parses one layout; throws FatalRunError naming the layout and the column
// when the text is not a well-formed layout.
ParsedLayout parseLayout(std::string_view layout);

}  // namespace keldan

#endif
