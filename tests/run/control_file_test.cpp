/*
 * Checks that readControlFile reads a NAMES.dat text as ten line records of fixed width, and
 * refuses a file that is missing or too short. Each case is written into its own temporary
 * directory and read back into a ControlFile. For readable cases the version text, the input name
 * (record 5), the report and p-y names (records 6 and 9) and the pressure name (record 10) are
 * compared.
 */
#include "run/control_file.h"
#include "support/case_names.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace keldan {
namespace {

namespace fs = std::filesystem;

// `version` is the reader's padded 12-character field: "V1" is expected as "V1" followed by ten
// blanks, and "VERSION 12.345" is cut to "VERSION 12.3".
struct ControlCase {
  const char* what;
  std::string text;
  bool readable;
  std::string version;        // all 12 characters
  std::string inputName;      // record 5
  std::string pressureName;   // record 10
};

// Lets GoogleTest print a case by its description when an assertion fails.
std::ostream& operator<<(std::ostream& out, const ControlCase& c) { return out << c.what; }

// Records 6 to 9 in order (report, plot, monitor, p-y hand-off), shared by most cases, so the
// report and p-y names are checked against fixed values.
const std::string kTail = "report.rpt\nplot.plt\nmonitor.mon\npy.tmp\n";

class ControlFileRecords : public ::testing::TestWithParam<ControlCase> {
 protected:
  // mkdtemp gives each case a fresh directory, so no case reads a NAMES.dat that another left
  // behind.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "keldan-names-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { fs::remove_all(directory_); }

  // Binary mode keeps the CR bytes of the "CR before LF" case as written.
  std::string write(const std::string& text) {
    const fs::path path = directory_ / "NAMES.dat";
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  fs::path directory_;
};

TEST_P(ControlFileRecords, AreReadAsFixedWidthTexts) {
  const ControlCase& c = GetParam();
  ControlFile names;
  ASSERT_EQ(readControlFile(write(c.text), names), c.readable) << c.what;
  // An unreadable file leaves the fields unchecked.
  if (!c.readable) return;
  EXPECT_EQ(std::string(names.VersionText.data(), names.VersionText.size()), c.version) << c.what;
  EXPECT_EQ(names.InputName, c.inputName) << c.what;
  EXPECT_EQ(names.ReportName, "report.rpt") << c.what;
  EXPECT_EQ(names.PyHandoffName, "py.tmp") << c.what;
  EXPECT_EQ(names.PressureHandoffName, c.pressureName) << c.what;
}

// Only files that end before record 10 is read are unreadable; a bad or empty record 4 is still
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Files, ControlFileRecords,
    ::testing::Values(
        ControlCase{"plain", "V1\nx\ny\n0\nin.dat\n" + kTail + "p.tmp\n", true, "V1          ", "in.dat", "p.tmp"},
        ControlCase{"CR before LF", "V1\r\nx\r\ny\r\n0\r\nin.dat\r\nreport.rpt\r\nplot.plt\r\nmonitor.mon\r\n"
                                    "py.tmp\r\np.tmp\r\n",
                    true, "V1          ", "in.dat", "p.tmp"},
        ControlCase{"long version, trailing blanks", "VERSION 12.345\n\n\n0\nin.dat   \n" + kTail + "p.tmp  \n",
                    true, "VERSION 12.3", "in.dat", "p.tmp"},
        ControlCase{"name beyond 255 characters", "V\n\n\n0\n" + std::string(300, 'a') + "\n" + kTail + "p\n", true,
                    "V           ", std::string(255, 'a'), "p"},
        ControlCase{"blanks inside a name", "V\n\n\n0\nmy walls/in 1.dat\n" + kTail + "p\n", true, "V           ",
                    "my walls/in 1.dat", "p"},
        ControlCase{"malformed record 4", "V\n\n\nnot a number\nin.dat\n" + kTail + "p\n", true, "V           ",
                    "in.dat", "p"},
        ControlCase{"empty record 4", "V\n\n\n\nin.dat\n" + kTail + "p\n", true, "V           ", "in.dat", "p"},
        ControlCase{"empty record 5", "V\n\n\n0\n\n" + kTail + "p\n", true, "V           ", "", "p"},
        ControlCase{"last record without line end", "V\n\n\n0\nin.dat\n" + kTail + "p", true, "V           ",
                    "in.dat", "p"},
        ControlCase{"ends before record 10", "V\n\n\n0\nin.dat\n" + kTail, false, "", "", ""},
        ControlCase{"ends before record 5", "V\n\n\n", false, "", "", ""},
        ControlCase{"empty file", "", false, "", "", ""}),
    ::keldan::testing::NamedByWhat());

// The path lies in a directory that is never created, so opening the file fails.
TEST(ControlFileMissing, IsRefused) {
  ControlFile names;
  EXPECT_FALSE(readControlFile((fs::temp_directory_path() / "keldan-no-such-dir" / "NAMES.dat").string(), names));
}

}  // namespace
}  // namespace keldan
