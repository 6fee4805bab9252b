// The clearing of the run's tables between runs: of the large tables (cross
// sections, EI sets, pressure rows, generated pressure points, restraint
// results) only the entries up to the marks that the last run's problems
// raised are cleared, so those entries must be the whole of what a run can
// leave there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "keldan/run_state.h"
#include "run/clean_start.h"
#include "run/run_driver.h"
#include "support/engine_run.h"

namespace keldan::testing {
namespace {

// Entries written up to the marks, as by a run of the largest tables.
TEST(CleanStartTables, ClearsEverySectionAndSetUpToTheMarks) {
  const auto state = std::make_unique<RunState>();
  SectionTables& tables = state->Input.Sections;
  for (CrossSection& section : tables.CrossSections) {
    section.Property[3] = 7.0;
    section.Name.fill('X');
    section.EiTable.PointCount = 4;
  }
  for (UserEiSet& set : tables.UserSets) set.Table.Moment[99] = 2.0;
  tables.WallSections[19].CrossSection = 3;
  tables.CrossSectionsWritten = kMaxCrossSections;
  tables.UserSetsWritten = kMaxEiSets;
  clearRunTables(*state);
  for (const CrossSection& section : tables.CrossSections) {
    EXPECT_EQ(section.Property[3], 0.0);
    EXPECT_EQ(section.Name[0], '\0');
    EXPECT_EQ(section.EiTable.PointCount, 0);
  }
  for (const UserEiSet& set : tables.UserSets) EXPECT_EQ(set.Table.Moment[99], 0.0);
  EXPECT_EQ(tables.WallSections[19].CrossSection, 0);
  EXPECT_EQ(tables.CrossSectionsWritten, 0);
  EXPECT_EQ(tables.UserSetsWritten, 0);
}

// Reading a problem's tables raises the marks to the largest count of the
// run, never lowers them: a later problem with fewer sections leaves the
// entries of an earlier one behind for the next run to clear.
TEST(CleanStartTables, TheReadersMarkWhatTheyWrite) {
  const std::string path = std::string(KELDAN_SOURCE_DIR) + "/tests/run/golden/stages_and_paths.dat";
  EngineSetup setup;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  char block[4096];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) setup.input.append(block, got);
  std::fclose(file);
  ASSERT_EQ(runEngine(setup).result, KELDAN_RESULT_COMPLETED);
  // The driver's state after the run: the three control lines ask for 6, 7
  // and 0 cross sections and no EI set.
  const RunState& state = sharedRunState();
  EXPECT_EQ(state.Input.Control.CrossSectionCount, 0);
  EXPECT_EQ(state.Input.Sections.CrossSectionsWritten, 7);
  EXPECT_EQ(state.Input.Sections.UserSetsWritten, 0);
}

std::string readInput(const std::filesystem::path& path) {
  std::string text;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return text;
  char block[4096];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  std::fclose(file);
  return text;
}

template <typename Part>
bool sameBytes(const Part& part, const Part& fresh) {
  return std::memcmp(&part, &fresh, sizeof(Part)) == 0;
}

// After each of the bundled examples and reference runs (one after the
// other, so that every run also follows others), clearing leaves every
// cleared part of the tables byte for byte as a freshly made state: a
// writer that went past its mark would leave a value behind here.
TEST(CleanStartTables, EveryRunLeavesOnlyWhatTheMarksClear) {
  const auto fresh = std::make_unique<RunState>();
  std::vector<std::filesystem::path> inputs;
  for (const char* directory : {"examples", "tests/run/golden", "tests/run/earlier_runs"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KELDAN_SOURCE_DIR) / directory))
      if (entry.path().extension() == ".dat") inputs.push_back(entry.path());
  }
  ASSERT_GE(inputs.size(), 14u);
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    EngineSetup setup;
    setup.input = readInput(input);
    runEngine(setup);
    RunState& state = sharedRunState();
    clearRunTables(state);
    EXPECT_TRUE(sameBytes(state.Pressure, fresh->Pressure));
    EXPECT_TRUE(sameBytes(state.PressureGeneration, fresh->PressureGeneration));
    EXPECT_TRUE(sameBytes(state.Wall, fresh->Wall));
    EXPECT_TRUE(sameBytes(state.Curves, fresh->Curves));
    EXPECT_TRUE(sameBytes(state.Input, fresh->Input));
  }
}

// A mark at the capacity clears the whole table, and the rest of the part
// comes back as made.
TEST(CleanStartTables, ClearsPressureRowsPointsAndRestraintResultsUpToTheMarks) {
  const auto state = std::make_unique<RunState>();
  const auto fresh = std::make_unique<RunState>();
  for (PressureRecord& row : state->Pressure.Rows) row[kPAT] = 3.0;
  state->Pressure.RowCount = 7;
  state->Pressure.CurrentWidth = 2.0;
  state->Pressure.RowsWritten = kMaxPressurePoints;
  for (PressureRecord& point : state->PressureGeneration.Points) point[kZ] = 1.5;
  state->PressureGeneration.H = 4.0;
  state->PressureGeneration.Layers[3].KA = 0.3;
  state->PressureGeneration.PointsWritten = kMaxGeneratedPressurePoints;
  ResultsState& results = state->Wall.Results;
  for (auto& row : results.RestraintForce) row.fill(5.0);
  for (auto& row : results.RestraintMoment) row.fill(6.0);
  results.RestraintRowsWritten = kMaxRestraintRows;
  results.HOR[2] = 9.0;
  state->Wall.Stations.EI[10] = 1.0e6;
  state->Wall.RestraintCount = 3;
  clearRunTables(*state);
  EXPECT_TRUE(sameBytes(state->Pressure, fresh->Pressure));
  EXPECT_TRUE(sameBytes(state->PressureGeneration, fresh->PressureGeneration));
  EXPECT_TRUE(sameBytes(state->Wall, fresh->Wall));
}

}  // namespace
}  // namespace keldan::testing
