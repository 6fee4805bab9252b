/*
 * Turns a layout text into the flat item list that the writer walks, by recursive descent. parse
 * checks the opening '(', parseList reads items up to each ')', and parseItem picks the item from
 * its next character, with nested groups recursing one depth further. Items are appended in text
 * order, and a group's open and close items name each other by index through partner. finish has
 * to run after the whole text is read, since it scans every item to set the value-item flags and
 * the row shape. Any malformed text throws FatalRunError with the column.
 */
#include "output/layout_parser.h"

#include <cctype>
#include <optional>

#include "output/number_fields.h"
#include "base/run_events.h"

namespace keldan {

namespace {

constexpr int kMaxCount = 10000;  // largest repeat, blank or line count
constexpr int kMaxScale = 99;     // largest |k| of kP
constexpr int kMaxExponentDigits = 4;

bool isFieldLetter(char c) {
  return c == 'I' || c == 'F' || c == 'E' || c == 'D' || c == 'A' || c == 'L';
}

FieldKind fieldKindOf(char letter) {
  switch (letter) {
    case 'I': return FieldKind::Integer;
    case 'F': return FieldKind::Fixed;
    case 'E': return FieldKind::Exponent;
    case 'D': return FieldKind::DoubleExponent;
    case 'A': return FieldKind::Text;
    default: return FieldKind::Logical;
  }
}

// Blanks and letter case are insignificant outside texts, so the cursor skips
// blanks and upper-cases letters everywhere except inside quoted and
// Hollerith texts, which are read raw.
class LayoutParser {
 public:
  explicit LayoutParser(std::string_view text) : text_(text) {}

  ParsedLayout parse() {
    if (next() != '(') fail("a layout starts with '('");
    parseList(1);
    if (peek() != '\0') fail("text after the closing ')'");
    finish();
    return std::move(result_);
  }

 private:
  [[noreturn]] void fail(std::string_view what) const {
    throw FatalRunError{"malformed layout \"" + std::string(text_) + "\" at column " +
                        std::to_string(pos_ + 1) + ": " + std::string(what)};
  }

  // Moves pos_ past blanks as a side effect, so a raw read that follows (a quoted or Hollerith
  // text) starts at the first non-blank; '\0' stands for the end of the text.
  char peek() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    if (pos_ >= text_.size()) return '\0';
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
  }

  char next() {
    const char c = peek();
    if (c != '\0') ++pos_;
    return c;
  }

  bool peekDigit() { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }

  // Digits, blanks between them allowed; nullopt when no digit follows.
  std::optional<int> readNumber(int limit) {
    if (!peekDigit()) return std::nullopt;
    long long value = 0;
    while (peekDigit()) {
      // Testing after each digit keeps the value below limit * 10 + 10, so it cannot overflow;
      // with limit 99, the digits 1, 2, 3 fail on reaching 123, and "1 0" reads as 10.
      value = value * 10 + (next() - '0');
      if (value > limit) fail("number too large");
    }
    return static_cast<int>(value);
  }

  int requireNumber(int limit, std::string_view what) {
    const std::optional<int> value = readNumber(limit);
    if (!value) fail(what);
    return *value;
  }

  std::size_t add(LayoutItem item) {
    result_.items.push_back(item);
    return result_.items.size() - 1;
  }

  void addLiteral(std::string_view text) {
    LayoutItem item;
    item.kind = LayoutItemKind::Literal;
    item.textStart = static_cast<std::uint32_t>(result_.texts.size());
    item.textLength = static_cast<std::uint32_t>(text.size());
    result_.texts.append(text);
    add(item);
  }

  void addSimple(LayoutItemKind kind, int count) {
    LayoutItem item;
    item.kind = kind;
    item.count = count;
    add(item);
  }

  // Items up to and including the ')' that closes the current list.
  void parseList(int depth) {
    for (;;) {
      const char c = peek();
      if (c == '\0') fail("missing ')'");
      if (c == ')') {
        ++pos_;
        return;
      }
      if (c == ',') {
        ++pos_;
        continue;
      }
      parseItem(depth);
    }
  }

  void parseItem(int depth) {
    const char c = peek();
    if (c == '\'' || c == '"') return parseQuoted(c);
    // '$' and backslash both give NoAdvance; their count is never read.
    if (c == '$' || c == '\\' || c == ':') {
      ++pos_;
      return addSimple(c == ':' ? LayoutItemKind::Colon : LayoutItemKind::NoAdvance, 1);
    }
    if (c == '-' || c == '+') return parseSignedScale();
    const std::optional<int> count = readNumber(kMaxCount);
    const char letter = next();
    // The count before P is the scale factor, so it is checked before the positive-count rule and
    // 0P stays allowed.
    if (letter == 'P') return parseScale(count);
    if (count && *count == 0) fail("a count must be positive");
    const int n = count.value_or(1);
    if (letter == '/') return addSimple(LayoutItemKind::LineEnds, n);
    if (letter == 'X') return addSimple(LayoutItemKind::Blanks, n);
    if (letter == '(') return parseGroup(n, depth);
    // H needs an explicit count, as the count is the text's length: "3HABC" gives the literal ABC.
    if (letter == 'H' && count) return parseHollerith(n);
    if (isFieldLetter(letter)) return parseField(letter, n);
    // Steps back over the letter so that the column in the message points at it.
    if (letter != '\0') --pos_;
    fail("unknown item");
  }

  void parseQuoted(char delimiter) {
    ++pos_;
    std::string text;
    for (;;) {
      if (pos_ >= text_.size()) fail("unterminated text");
      const char c = text_[pos_++];
      if (c != delimiter) {
        text.push_back(c);
      } else if (pos_ < text_.size() && text_[pos_] == delimiter) {
        text.push_back(c);  // a doubled delimiter stands for one
        ++pos_;
      } else {
        break;
      }
    }
    addLiteral(text);
  }

  void parseHollerith(int length) {
    // The length is counted raw from pos_, blanks and lower case included, since the text comes
    // from text_ and not through peek.
    if (text_.size() - pos_ < static_cast<std::size_t>(length)) fail("Hollerith text runs past the end");
    addLiteral(text_.substr(pos_, static_cast<std::size_t>(length)));
    pos_ += static_cast<std::size_t>(length);
  }

  void parseSignedScale() {
    const bool negative = next() == '-';
    const int k = requireNumber(kMaxScale, "a scale factor needs digits");
    if (next() != 'P') fail("a signed number must be a scale factor kP");
    addSimple(LayoutItemKind::Scale, negative ? -k : k);
  }

  void parseScale(std::optional<int> k) {
    if (!k) fail("P needs a scale factor");
    if (*k > kMaxScale) fail("scale factor too large");
    addSimple(LayoutItemKind::Scale, *k);
  }

  void parseGroup(int repeat, int depth) {
    // The outermost list is depth 1, so groups nest at most kMaxGroupDepth - 1 deep, within the
    // writer's frame stack of kMaxGroupDepth.
    if (depth >= kMaxGroupDepth) fail("groups nested too deeply");
    LayoutItem open;
    open.kind = LayoutItemKind::GroupOpen;
    open.count = repeat;
    const std::size_t openIndex = add(open);
    parseList(depth + 1);
    LayoutItem close;
    close.kind = LayoutItemKind::GroupClose;
    close.partner = static_cast<int>(openIndex);
    const std::size_t closeIndex = add(close);
    result_.items[openIndex].partner = static_cast<int>(closeIndex);
    // Each group at the outermost level overwrites this, so reversion restarts at the last such
    // group; a layout with none restarts at item 0.
    if (depth == 1) result_.reversionStart = openIndex;
  }

  void parseField(char letter, int repeat) {
    LayoutItem item;
    item.kind = LayoutItemKind::Field;
    item.field = fieldKindOf(letter);
    item.count = repeat;
    if (letter == 'A') {
      // An A field without a width keeps -1, which the writer takes as the text's own length.
      item.width = readNumber(kMaxFieldWidth).value_or(-1);
      if (item.width == 0) fail("A field of width 0");
    } else {
      item.width = requireNumber(kMaxFieldWidth, "field width missing");
      // I0 is allowed: the integer field then takes the width its digits need.
      if (item.width == 0 && letter != 'I') fail("field width 0");
    }
    const bool needsDigits = letter == 'F' || letter == 'E' || letter == 'D';
    // A '.' after an A or L field is left in place, for parseItem to reject as an unknown item.
    if (peek() == '.' && (needsDigits || letter == 'I')) {
      ++pos_;
      item.digits = requireNumber(kMaxFieldWidth, "digits missing after '.'");
    } else if (needsDigits) {
      fail("field needs w.d");
    }
    // Only an E field takes the Ee suffix for the exponent's digit count.
    if (letter == 'E' && peek() == 'E') {
      ++pos_;
      item.exponentDigits = requireNumber(kMaxExponentDigits, "exponent digits missing");
      if (item.exponentDigits == 0) fail("exponent digits must be positive");
    }
    add(item);
  }

  void finish() {
    for (std::size_t i = 0; i < result_.items.size(); ++i) {
      if (result_.items[i].kind != LayoutItemKind::Field) continue;
      result_.hasValueItems = true;
      // reversionStart is a GroupOpen index, so every field from that group to the end counts,
      // those after the group included.
      if (i >= result_.reversionStart) result_.reversionHasValueItems = true;
    }
    noteRowShape();
  }

  // n(field) alone in the layout, the field not repeated, with at most one
  // nX and one kP before it in the group.
  void noteRowShape() {
    const std::vector<LayoutItem>& items = result_.items;
    const std::size_t size = items.size();
    // The outer parentheses make no item, so "(12(1X, E10.3))" gives GroupOpen(12), Blanks(1),
    // Field, GroupClose: size 4. A row has two to five items in all: the open item, up to two
    // prefix items, the field and the close item.
    if (size < 3 || size > 5 || items.front().kind != LayoutItemKind::GroupOpen ||
        items.back().kind != LayoutItemKind::GroupClose)
      return;
    const LayoutItem& field = items[size - 2];
    // A repeated field such as "(12(2E10.3))" does not make a row.
    if (field.kind != LayoutItemKind::Field || field.count != 1) return;
    int blanks = 0;
    int scale = 0;
    int blankItems = 0;
    int scaleItems = 0;
    // Covers the items between the open item and the field, that is items 1 to size - 3.
    for (std::size_t i = 1; i + 2 < size; ++i) {
      if (items[i].kind == LayoutItemKind::Blanks) {
        blanks = items[i].count;
        ++blankItems;
      } else if (items[i].kind == LayoutItemKind::Scale) {
        scale = items[i].count;
        ++scaleItems;
      } else {
        return;
      }
    }
    // Two nX items, or two kP items, would each overwrite the single stored value, so such a
    // layout stays on the general walk.
    if (blankItems > 1 || scaleItems > 1) return;
    result_.rowRepeats = items.front().count;
    result_.rowBlanks = blanks;
    result_.rowScale = scale;
    result_.rowField = size - 2;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  ParsedLayout result_;
};

}  // namespace

ParsedLayout parseLayout(std::string_view layout) { return LayoutParser(layout).parse(); }

}  // namespace keldan
