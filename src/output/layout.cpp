#include "output/layout.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <utility>

#include "base/run_events.h"
#include "output/layout_parser.h"
#include "output/number_fields.h"

namespace keldan {

namespace {

struct LayoutTextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Layouts are mostly string literals used again and again, plus the few
// texts the field writers build; each distinct text is parsed once per thread.
const std::pair<const std::string, ParsedLayout>& parsedLayout(std::string_view text) {
  thread_local std::unordered_map<std::string, ParsedLayout, LayoutTextHash, std::equal_to<>> cache;
  if (auto found = cache.find(text); found != cache.end()) return *found;
  ParsedLayout parsed = parseLayout(text);
  return *cache.emplace(std::string(text), std::move(parsed)).first;
}

// A layout seen lately at an address: the text it was parsed from (a key of
// the cache above, which never moves) and its items.
struct RecentLayout {
  const char* address = nullptr;
  std::string_view text;
  const ParsedLayout* parsed = nullptr;
};

// A literal is the same array on every call, so the slot its address picks
// usually holds it already: one comparison of the text instead of hashing
// it. The comparison stays, as a text built at run time may reuse an
// address with other contents.
const ParsedLayout& cachedLayout(std::string_view text) {
  constexpr std::size_t kSlots = 512;
  thread_local std::array<RecentLayout, kSlots> recent{};
  const auto address = reinterpret_cast<std::uintptr_t>(text.data());
  RecentLayout& slot = recent[((address >> 3) ^ (address >> 12) ^ text.size()) % kSlots];
  if (slot.address == text.data() && slot.text == text) return *slot.parsed;
  const auto& [key, parsed] = parsedLayout(text);
  slot = {text.data(), key, &parsed};
  return parsed;
}

// A value whose kind does not suit its field (a text in an F field, a real in
// an I field) is a fault of the calling code; it shows as asterisks so that
// it is seen in the output rather than printed as something plausible.
void writeMismatch(OutputUnit& unit, const LayoutItem& item) {
  unit.put('*', item.width > 0 ? item.width : 1);
}

void writeText(OutputUnit& unit, int width, std::string_view text) {
  if (width < 0) return unit.put(text);
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return unit.put(text.substr(0, w));
  unit.put(' ', static_cast<int>(w - text.size()));
  unit.put(text);
}

bool isNumber(const LayoutValue& value) {
  return value.kind() == LayoutValue::Kind::Real || value.kind() == LayoutValue::Kind::Integer;
}

double asReal(const LayoutValue& value) {
  return value.kind() == LayoutValue::Kind::Real ? value.real() : value.integer();
}

// The exponent letter of an E or D field.
char exponentLetter(FieldKind field) { return field == FieldKind::Exponent ? 'E' : 'D'; }

// Reached only on the general path of a number field, which every value
// that is not finite takes.
void refuseNonFinite(const OutputUnit& unit, double value) {
  if (!std::isfinite(value) && unit.refusesNonFiniteNumbers()) throw NonFiniteNumber{};
}

void writeField(OutputUnit& unit, const LayoutItem& item, const LayoutValue& value, int scale,
                FieldBuffer& buffer) {
  using Kind = LayoutValue::Kind;
  switch (item.field) {
    case FieldKind::Integer:
      if (value.kind() != Kind::Integer) return writeMismatch(unit, item);
      return unit.put(renderIntegerField(buffer, value.integer(), item.width, item.digits));
    case FieldKind::Fixed: {
      if (!isNumber(value)) return writeMismatch(unit, item);
      const auto width = static_cast<std::size_t>(item.width);
      if (composeFixedField(unit.tail(width), asReal(value), item.width, item.digits, scale))
        return unit.commit(width);
      refuseNonFinite(unit, asReal(value));
      return unit.put(renderFixedField(buffer, asReal(value), item.width, item.digits, scale));
    }
    case FieldKind::Exponent:
    case FieldKind::DoubleExponent: {
      if (!isNumber(value)) return writeMismatch(unit, item);
      const char letter = exponentLetter(item.field);
      const auto width = static_cast<std::size_t>(item.width);
      if (composeExponentField(unit.tail(width), asReal(value), item.width, item.digits, item.exponentDigits, scale,
                               letter))
        return unit.commit(width);
      refuseNonFinite(unit, asReal(value));
      return unit.put(renderExponentField(buffer, asReal(value), item.width, item.digits,
                                          item.exponentDigits, scale, letter));
    }
    case FieldKind::Text:
      if (value.kind() != Kind::Text) return writeMismatch(unit, item);
      return writeText(unit, item.width, value.text());
    case FieldKind::Logical:
      // A bool argument arrives as an integer value: non-zero is true.
      if (value.kind() == Kind::Logical)
        return unit.put(renderLogicalField(buffer, value.logicalValue(), item.width));
      if (value.kind() == Kind::Integer)
        return unit.put(renderLogicalField(buffer, value.integer() != 0, item.width));
      return writeMismatch(unit, item);
  }
}

// Left uninitialised on purpose: a frame is written when its group opens,
// before it is read, and clearing the whole stack cost more than a short
// statement's fields.
struct GroupFrame {
  std::size_t open;  // index of the group's GroupOpen item
  int remaining;     // repetitions still to run, this one included
};

// The blanks before a field of a row; the one or two of most rows are
// stored as they are, as a call to fill them cost more.
void putBlanks(char* to, std::size_t count) {
  if (count == 1) {
    to[0] = ' ';
  } else if (count == 2) {
    to[0] = ' ';
    to[1] = ' ';
  } else if (count > 2) {
    std::memset(to, ' ', count);
  }
}

// A row layout (see ParsedLayout::rowRepeats) with no more values than its
// group repeats, as the item walk below writes it: the blanks and the field
// (with the group's scale factor) for each value, then, when the values end
// before the group does, the blanks of the next repetition, before the field
// that finds no value.
//
// The hand-off and plot rows are reals in E fields: those are composed in
// place one after the other in room taken once for the row, without the
// dispatch of writeField; the first value that does not compose so (not a
// real, or a field the composer leaves to the general path) and all after it
// take writeField.
void runRow(const ParsedLayout& layout, OutputUnit& unit, std::span<const LayoutValue> values) {
  FieldBuffer buffer;
  const LayoutItem& field = layout.items[layout.rowField];
  const auto blanks = static_cast<std::size_t>(layout.rowBlanks);
  std::size_t composed = 0;
  if (unit.isOpen() && (field.field == FieldKind::Exponent || field.field == FieldKind::DoubleExponent)) {
    const char letter = exponentLetter(field.field);
    const auto width = static_cast<std::size_t>(field.width);
    const std::size_t step = blanks + width;
    char* const first = unit.tail(step * values.size());
    char* to = first;
    for (; composed < values.size(); ++composed, to += step) {
      const LayoutValue& value = values[composed];
      if (value.kind() != LayoutValue::Kind::Real) break;
      putBlanks(to, blanks);
      if (!composeExponentField(to + blanks, value.real(), field.width, field.digits, field.exponentDigits,
                                layout.rowScale, letter))
        break;
    }
    if (to != first) unit.commit(static_cast<std::size_t>(to - first));
  }
  for (const LayoutValue& value : values.subspan(composed)) {
    if (blanks > 0) unit.put(' ', layout.rowBlanks);
    writeField(unit, field, value, layout.rowScale, buffer);
  }
  if (values.size() < static_cast<std::size_t>(layout.rowRepeats) && blanks > 0) unit.put(' ', layout.rowBlanks);
}

// Walks the items against the values. Returns whether the statement ended
// with a no-advance mark in force.
bool runLayout(const ParsedLayout& layout, OutputUnit& unit, std::span<const LayoutValue> values) {
  if (layout.rowRepeats > 0 && values.size() <= static_cast<std::size_t>(layout.rowRepeats)) {
    runRow(layout, unit, values);
    return false;
  }
  FieldBuffer buffer;
  std::array<GroupFrame, kMaxGroupDepth> groups;  // frames [0, depth) are set
  int depth = 0;
  std::size_t nextValue = 0;
  int scale = 0;  // kP stays in force across reversion, as Fortran has it
  bool noAdvance = false;
  const std::vector<LayoutItem>& items = layout.items;
  std::size_t i = 0;
  for (;;) {
    if (i == items.size()) {
      // Reversion needs a value item to come back to; otherwise the
      // remaining values are dropped instead of looping without end.
      if (nextValue >= values.size() || !layout.reversionHasValueItems) return noAdvance;
      unit.endLine();
      noAdvance = false;
      i = layout.reversionStart;
      continue;
    }
    const LayoutItem& item = items[i];
    switch (item.kind) {
      case LayoutItemKind::Literal:
        unit.put(layout.literal(item));
        break;
      case LayoutItemKind::Blanks:
        unit.put(' ', item.count);
        break;
      case LayoutItemKind::LineEnds:
        for (int n = 0; n < item.count; ++n) unit.endLine();
        noAdvance = false;
        break;
      case LayoutItemKind::Scale:
        scale = item.count;
        break;
      case LayoutItemKind::NoAdvance:
        noAdvance = true;
        break;
      case LayoutItemKind::Colon:
        if (nextValue >= values.size()) return noAdvance;
        break;
      case LayoutItemKind::GroupOpen:
        groups[static_cast<std::size_t>(depth++)] = {i, item.count};
        break;
      case LayoutItemKind::GroupClose: {
        GroupFrame& frame = groups[static_cast<std::size_t>(depth - 1)];
        if (--frame.remaining > 0) {
          i = frame.open + 1;
          continue;
        }
        --depth;
        break;
      }
      case LayoutItemKind::Field:
        for (int n = 0; n < item.count; ++n) {
          if (nextValue >= values.size()) return noAdvance;
          writeField(unit, item, values[nextValue++], scale, buffer);
        }
        break;
    }
    ++i;
  }
}

}  // namespace

void writeLayout(OutputUnit& unit, std::string_view layout, std::initializer_list<LayoutValue> values) {
  writeLayout(unit, layout, std::span<const LayoutValue>(values.begin(), values.size()));
}

void writeLayout(OutputUnit& unit, std::string_view layout, std::span<const LayoutValue> values) {
  const ParsedLayout& parsed = cachedLayout(layout);
  if (!unit.isOpen()) return;
  if (runLayout(parsed, unit, values))
    unit.put(std::string_view{});  // the line stays open for the next statement
  else
    unit.endLine();
}

std::string renderLayout(std::string_view layout, std::initializer_list<LayoutValue> values) {
  OutputUnit unit;
  unit.openInMemory();
  writeLayout(unit, layout, values);
  return unit.text();
}

}  // namespace keldan
