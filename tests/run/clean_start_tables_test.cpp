// The clearing of the run's tables between runs: only the cross sections and
// EI sets that the last run's problems wrote are cleared, so those entries
// must be the whole of what a run can leave there.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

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

}  // namespace
}  // namespace keldan::testing
