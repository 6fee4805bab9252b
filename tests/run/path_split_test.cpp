/*
 * Checks splitPath on single file names. Each case pairs a name with the drive, directory, name
 * and extension the split must give, compared field by field. The cases show that both slash kinds
 * separate directories and that a drive is taken only when a letter comes before the colon. They
 * also show that the extension starts at the last dot of the final part and that trailing blanks
 * are dropped from the name. Extensions keep a dot and four characters, and long names and
 * directories are cut to 256 characters.
 */
#include "run/path_split.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace keldan {
namespace {

struct SplitCase {
  std::string fileName;
  PathParts expected;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c) { return out << '"' << c.fileName << '"'; }

class PathSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PathSplit, GivesDriveDirectoryNameAndExtension) {
  const SplitCase& c = GetParam();
  const PathParts parts = splitPath(c.fileName);
  EXPECT_EQ(parts.Drive, c.expected.Drive);
  EXPECT_EQ(parts.Directory, c.expected.Directory);
  EXPECT_EQ(parts.Name, c.expected.Name);
  EXPECT_EQ(parts.Extension, c.expected.Extension);
}

INSTANTIATE_TEST_SUITE_P(
    FileNames, PathSplit,
    ::testing::Values(
        SplitCase{"wall.dat", {"", "", "wall", ".dat"}},
        SplitCase{"", {"", "", "", ""}},
        SplitCase{"/home/eng/walls/wall.dat", {"", "/home/eng/walls/", "wall", ".dat"}},
        SplitCase{"C:\\walls\\job 12\\wall.dat", {"C:", "\\walls\\job 12\\", "wall", ".dat"}},
        SplitCase{"d:wall.dat", {"d:", "", "wall", ".dat"}},
        SplitCase{"jobs\\a/b\\wall.in", {"", "jobs\\a/b\\", "wall", ".in"}},
        SplitCase{"results/wall.report", {"", "results/", "wall", ".repo"}},
        SplitCase{"walls.v2/wall", {"", "walls.v2/", "wall", ""}},
        SplitCase{"wall.stage.1", {"", "", "wall.stage", ".1"}},
        SplitCase{"walls/", {"", "walls/", "", ""}},
        SplitCase{".profile", {"", "", "", ".prof"}},
        SplitCase{"1:wall.dat", {"", "", "1:wall", ".dat"}},
        SplitCase{"my wall .dat", {"", "", "my wall", ".dat"}},
        SplitCase{std::string(300, 'n') + ".dat", {"", "", std::string(256, 'n'), ".dat"}},
        SplitCase{std::string(260, 'd') + "/x", {"", std::string(256, 'd'), "x", ""}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) {
      // The long names differ in their first and last characters only.
      const std::string& name = info.param.fileName;
      // Names over 24 characters become their first eight and last four characters around
      // "_long_": the 304-character name gives "nnnnnnnn_long_.dat" and the 262-character one
      // gives "dddddddd_long_dd/x".
      const std::string shown = name.size() > 24 ? name.substr(0, 8) + "_long_" + name.substr(name.size() - 4) : name;
      // An empty file name gets a fixed label, because a test's name may not be empty.
      return shown.empty() ? std::string("empty_name") : "name_" + ::keldan::testing::caseName(shown);
    });

}  // namespace
}  // namespace keldan
