// Tables 10 and 12: reading, SI conversion, derived thicknesses, settings and
// the refusal of counts the tables cannot hold.
#include "input/soil_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/run_events.h"
#include "support/engine_run.h"
#include "support/next_record.h"

namespace keldan {
namespace {

using ::keldan::testing::splitLines;

struct SoilTablesTest : ::testing::Test {
  std::unique_ptr<RunState> state = std::make_unique<RunState>();

  void SetUp() override {
    state->Files.Report.openInMemory();
    state->Files.Plot.openInMemory();
  }
  // The unit code goes into the control state before the text is opened. The tests show what it
  // does: code 1 (the default) keeps surcharge distances as read, and code 2 divides them by 1000,
  // so 1500 becomes 1.5.
  void input(const std::string& text, int unitCode = 1) {
    state->Input.Control.UnitCode = unitCode;
    state->Files.Input.openText(text, "input.dat");
  }
  // The record that follows the table, to show where reading stopped.
  int nextInteger() { return keldan::testing::nextRecordInteger(state->Files.Input); }
};

// Two layers, bottoms 10 and 25; one strip load.
const std::string kSoilTable =
    "12.0 1.5 2.0 30.0 40.0 0.9 1 5.0 -3.0\n"
    "100.0 7.0 1000.0 200.0 300.0 4.0\n"
    "1\n"
    "3 250.0 1500.0 2000.0 500.0 0.75\n"
    "2 1 50.0\n"
    "4 10.0\n"
    "0.07 0 30 0.01 90 0.3\n"
    "0.08 0 32 0.02 95 0.4\n"
    "9 25.0\n"
    "0.06 1.5 0 0.005 500 0\n"
    "0.065 2.5 0 0.006 600 0\n"
    "777\n";

// NPYMOD gives the row count, 2 here. The first record is the option (1), followed by two rows of
// depth, p factor and y factor. Reading 777 next shows that exactly two rows were read.
TEST_F(SoilTablesTest, PyModificationTableReadsOptionAndRows) {
  state->Input.Control.NPYMOD = 2;
  input("1\n 3.0 0.8 1.2\n 9.0 0.7 1.1\n777\n");
  readPyModificationFactors(*state);
  const SoilTables& soil = state->Input.Soil;
  EXPECT_EQ(soil.GroupReductionOption, 1);
  EXPECT_EQ(soil.PyModification[1].Depth, 9.0);
  EXPECT_EQ(soil.PyModification[1].PFactor, 0.7);
  EXPECT_EQ(soil.PyModification[1].YFactor, 1.1);
  EXPECT_EQ(soil.PyModification[0].PFactor, 0.8);
  EXPECT_EQ(nextInteger(), 777);
}

// The option is preset to 5, and no row count is set. After the call it is still 5 and the next
// record is 777, so no record was read at all.
TEST_F(SoilTablesTest, NoPyModificationRowsReadsNotEvenTheOption) {
  state->Input.Soil.GroupReductionOption = 5;
  input("777\n");
  readPyModificationFactors(*state);
  EXPECT_EQ(state->Input.Soil.GroupReductionOption, 5);
  EXPECT_EQ(nextInteger(), 777);
}

// Layer thickness is worked out from the bottom depths: the first layer's bottom is 10, so its
// thickness is 10, and the second layer's is 25 - 10 = 15. Nothing is written to the report.
TEST_F(SoilTablesTest, EnglishTableIsStoredAsGivenWithoutEcho) {
  input(kSoilTable, 1);
  readSoilData(*state);
  const SoilTables& soil = state->Input.Soil;
  EXPECT_EQ(soil.H, 12.0);
  EXPECT_EQ(soil.WA, 1.5);
  EXPECT_EQ(soil.WP, 2.0);
  EXPECT_EQ(soil.DWB, 30.0);
  EXPECT_EQ(soil.DWE, 40.0);
  EXPECT_EQ(soil.FMOD, 0.9);
  EXPECT_EQ(soil.PressureOption, 1);
  EXPECT_EQ(soil.BETA, 5.0);
  EXPECT_EQ(soil.BETAE, -3.0);
  EXPECT_EQ(soil.QUNI, 100.0);
  EXPECT_EQ(soil.FirstSurcharge, (std::array<double, 5>{7.0, 1000.0, 200.0, 300.0, 4.0}));
  ASSERT_EQ(soil.NSUR, 1);
  const Surcharge& strip = soil.Surcharges[0];
  EXPECT_EQ(strip.Type, 3);
  EXPECT_EQ(strip.Magnitude, 250.0);
  EXPECT_EQ(strip.HorizontalDistance, 1500.0);  // English: no conversion
  EXPECT_EQ(strip.StripWidth, 2000.0);
  EXPECT_EQ(strip.VerticalDistance, 500.0);
  EXPECT_EQ(strip.Factor, 0.75);
  EXPECT_EQ(soil.NL, 2);
  EXPECT_EQ(soil.LoadingCode, 1);
  EXPECT_EQ(soil.Cycles, 50.0);
  EXPECT_EQ(soil.Layers[0].Type, 4);
  EXPECT_EQ(soil.Layers[1].Type, 9);
  EXPECT_EQ(soil.Layers[0].Thickness, 10.0);
  EXPECT_EQ(soil.Layers[1].Thickness, 15.0);
  EXPECT_EQ(soil.Layers[1].BottomDepth, 25.0);
  EXPECT_EQ(soil.Layers[0].Properties[0], (std::array<double, 6>{0.07, 0, 30, 0.01, 90, 0.3}));
  EXPECT_EQ(soil.Layers[1].Properties[1], (std::array<double, 6>{0.065, 2.5, 0, 0.006, 600, 0}));
  // Settings that follow record A.
  EXPECT_EQ(state->Pressure.CurrentWidth, 1.5);
  // In English units the continuous wall width equals H as read, 12.0.
  EXPECT_EQ(soil.ContinuousWallFlag, 1);
  EXPECT_EQ(soil.ContinuousWallWidth, 12.0);
  EXPECT_EQ(nextInteger(), 777);
  EXPECT_EQ(state->Files.Report.text(), "");
}

// With unit code 2, only the surcharge row distances are converted: 1500 becomes 1.5 and 500
// becomes 0.5. The magnitude and the single surcharge record stay as read.
TEST_F(SoilTablesTest, SiDistancesAreMillimetres) {
  input(kSoilTable, 2);
  readSoilData(*state);
  const SoilTables& soil = state->Input.Soil;
  EXPECT_EQ(soil.Surcharges[0].HorizontalDistance, 1.5);
  EXPECT_EQ(soil.Surcharges[0].StripWidth, 2.0);
  EXPECT_EQ(soil.Surcharges[0].VerticalDistance, 0.5);
  EXPECT_EQ(soil.Surcharges[0].Magnitude, 250.0);
  EXPECT_EQ(soil.FirstSurcharge[0], 7.0);  // the single surcharge is not converted
  EXPECT_EQ(soil.ContinuousWallWidth, 0.30479999631643295);
}

// The bottoms fall from 8 to 5. The second thickness is 5 - 8 = -3, stored without any error.
TEST_F(SoilTablesTest, NonIncreasingBottomsGiveNegativeThickness) {
  input("1 1 1 1 1 1 0 0 0\n0 0 0 0 0 0\n0\n2 1 0\n"
        "1 8.0\n0 0 0 0 0 0\n0 0 0 0 0 0\n"
        "1 5.0\n0 0 0 0 0 0\n0 0 0 0 0 0\n");
  readSoilData(*state);
  EXPECT_EQ(state->Input.Soil.Layers[0].Thickness, 8.0);
  EXPECT_EQ(state->Input.Soil.Layers[1].Thickness, -3.0);
}

// A table of `count` rows of `row` after `head`.
std::string repeated(const std::string& head, int count, const std::string& row) {
  std::string text = head;
  for (int i = 0; i < count; ++i) text += row;
  return text;
}

// The two opening records (record A and the single surcharge record), with a surcharge count still
// to follow.
const std::string kGroundRecords = "1 1 1 1 1 1 0 0 0\n0 0 0 0 0 0\n";
// One layer: type 1 with bottom 1.0, then two property rows of six zeros each.
const std::string kLayerRows = "1 1.0\n0 0 0 0 0 0\n0 0 0 0 0 0\n";
const std::string kSurchargeRow = "1 5.0 1.0 0 0 1\n";

struct CapacityCase {
  const char* name;
  // When 0, readSoilData is used instead of readPyModificationFactors.
  int npymod;            // table 10 is read when above 0
  std::string text;
  bool refused;
};

// The largest accepted counts are 51 modification rows, 20 surcharges and 21 layers, and one more
// of each is refused. The 20-surcharge case adds "0 1 0", a zero layer count, so reading can
// finish.
TEST_F(SoilTablesTest, CountsBeyondTheTablesAreRefusedBeforeAnyRowIsStored) {
  const CapacityCase cases[] = {
      {"51 modification rows", 51, repeated("1\n", 51, "2.0 3.0 4.0\n"), false},
      {"52 modification rows", 52, repeated("1\n", 52, "2.0 3.0 4.0\n"), true},
      {"20 surcharges", 0, repeated(kGroundRecords + "20\n", 20, kSurchargeRow) + "0 1 0\n", false},
      {"21 surcharges", 0, repeated(kGroundRecords + "21\n", 21, kSurchargeRow), true},
      {"21 layers", 0, repeated(kGroundRecords + "0\n21 1 0\n", 21, kLayerRows), false},
      {"22 layers", 0, repeated(kGroundRecords + "0\n22 1 0\n", 22, kLayerRows), true},
  };
  for (const CapacityCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture ran SetUp only once, for the first state. Each case needs a new state, so SetUp
    // is called again to open in-memory files on it.
    state = std::make_unique<RunState>();
    SetUp();
    state->Input.Control.NPYMOD = c.npymod;
    input(c.text);
    const auto read = [&] {
      if (c.npymod > 0) {
        readPyModificationFactors(*state);
      } else {
        readSoilData(*state);
      }
    };
    // An accepted count must read through without throwing and leave the report empty.
    if (!c.refused) {
      read();
      EXPECT_EQ(state->Files.Report.text(), "");
      continue;
    }
    // A refused count ends the run with RunEndsEarly. The report holds the storage message with
    // two blank lines before and after it.
    EXPECT_THROW(read(), RunEndsEarly);
    EXPECT_EQ(splitLines(state->Files.Report.text()),
              (std::vector<std::string>{"", "", "     TOO MUCH DATA FOR AVAILABLE STORAGE", "", ""}));
    const SoilTables& soil = state->Input.Soil;
    // The first slot of all three tables is still zero. So the count was checked before any row
    // was stored, whichever table had too many rows.
    EXPECT_EQ(soil.PyModification[0].PFactor, 0.0);
    EXPECT_EQ(soil.Surcharges[0].Type, 0);
    EXPECT_EQ(soil.Layers[0].BottomDepth, 0.0);
  }
}

}  // namespace
}  // namespace keldan
