#include "run/clean_start.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <type_traits>

namespace keldan {
namespace {

// Value-initialises the part where it lives: the parts are megabytes of
// fixed arrays, too large for a temporary on the stack.
template <typename Part>
void clearInPlace(Part& part) {
  std::destroy_at(&part);
  std::construct_at(&part);
}

// A table of a part and how many of its leading entries a run may have
// written: its mark (see clearMarked).
struct MarkedTable {
  std::size_t offset;     // of the table's first entry from the start of the part (bytes)
  std::size_t entrySize;  // bytes
  std::size_t entries;    // the table's capacity
  int written;            // the mark: entries 0..written-1 may hold values
};

template <typename Part, typename Entry, std::size_t N>
MarkedTable markedTable(const Part& part, const std::array<Entry, N>& table, int written) {
  const auto* start = reinterpret_cast<const unsigned char*>(&part);
  return {static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(table.data()) - start), sizeof(Entry), N,
          written};
}

// Sets `part` as the process made it, except that of each of its large
// `tables` (in the order they lie in the part) only the entries up to the
// mark are cleared: those beyond it were never written since. The part is
// a plain aggregate of numbers and arrays, so its bytes are copied from a
// cleared one made once.
template <typename Part>
void clearMarked(Part& part, std::initializer_list<MarkedTable> tables) {
  static_assert(std::is_trivially_copyable_v<Part> && std::is_standard_layout_v<Part>);
  static const auto cleared = std::make_unique<const Part>();  // large: kept out of the stack
  auto* target = reinterpret_cast<unsigned char*>(&part);
  const auto* source = reinterpret_cast<const unsigned char*>(cleared.get());
  std::size_t done = 0;  // bytes before this offset are set
  for (const MarkedTable& table : tables) {
    const std::size_t used = static_cast<std::size_t>(std::clamp(table.written, 0, static_cast<int>(table.entries)));
    std::memcpy(target + done, source + done, table.offset + used * table.entrySize - done);
    done = table.offset + table.entries * table.entrySize;
  }
  std::memcpy(target + done, source + done, sizeof(Part) - done);
}

// The cross sections and EI sets are two thirds of the run's tables, and a
// run uses the first few.
void clearSectionTables(SectionTables& tables) {
  clearMarked(tables, {markedTable(tables, tables.CrossSections, tables.CrossSectionsWritten),
                       markedTable(tables, tables.UserSets, tables.UserSetsWritten)});
}

void clearProblemInput(ProblemInput& input) {
  clearInPlace(input.Control);
  clearInPlace(input.Geometry);
  clearInPlace(input.SpecPoints);
  clearInPlace(input.Loads);
  clearSectionTables(input.Sections);
  clearInPlace(input.Soil);
}

}  // namespace

// Every part of RunState but Files; a part added to RunState belongs here,
// and one added to ProblemInput or SectionTables in the functions above.
void clearRunTables(RunState& state) {
  clearInPlace(state.Run);
  clearInPlace(state.Labels);
  clearProblemInput(state.Input);
  clearMarked(state.Pressure, {markedTable(state.Pressure, state.Pressure.Rows, state.Pressure.RowsWritten)});
  PressureGenerationState& generation = state.PressureGeneration;
  clearMarked(generation, {markedTable(generation, generation.Points, generation.PointsWritten)});
  // The curve table is written in five places without one count known
  // before them, so it has no mark and is cleared whole.
  clearInPlace(state.Curves);
  clearInPlace(state.CurveGeneration);
  ResultsState& results = state.Wall.Results;
  clearMarked(state.Wall, {markedTable(state.Wall, results.RestraintForce, results.RestraintRowsWritten),
                           markedTable(state.Wall, results.RestraintMoment, results.RestraintRowsWritten)});
}

}  // namespace keldan
