// The output channel: lines, closing, files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "keldan/files/output_unit.h"

namespace keldan {
namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class OutputUnitFile : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("keldan_output_unit_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }
  std::filesystem::path directory_;
};

TEST(OutputUnit, LinesInMemory) {
  OutputUnit unit;
  EXPECT_FALSE(unit.isOpen());
  unit.put("ignored");  // not open yet
  unit.openInMemory();
  unit.put("ab");
  unit.put('c', 3);
  EXPECT_TRUE(unit.lineOpen());
  unit.endLine();
  EXPECT_FALSE(unit.lineOpen());
  unit.endLine();
  unit.put("open");
  unit.close();  // ends the open line
  unit.close();
  unit.put("late");
  unit.endLine();
  EXPECT_FALSE(unit.isOpen());
  EXPECT_EQ(unit.text(), "abccc\n\nopen\n");
}

// Short pieces and runs of one character are copied by word stores sized
// to them: every length up to past the longest such store, one after the
// other in a line, gives the text a plain append gives.
TEST(OutputUnit, PiecesAndRunsOfEveryShortLength) {
  const std::string source = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
  OutputUnit unit;
  unit.openInMemory();
  std::string expected;
  for (std::size_t length = 0; length <= 40; ++length) {
    unit.put(std::string_view(source).substr(length % 5, length));
    expected += source.substr(length % 5, length);
    const int run = static_cast<int>(length % 21);
    unit.put(length % 2 == 0 ? ' ' : '-', run);
    expected.append(static_cast<std::size_t>(run), length % 2 == 0 ? ' ' : '-');
  }
  unit.endLine();
  EXPECT_EQ(unit.text(), expected + "\n");
}

TEST_F(OutputUnitFile, WritesAndRewritesFiles) {
  const auto path = directory_ / "report.txt";
  {
    OutputUnit unit;
    ASSERT_TRUE(unit.open(path.string()));
    unit.put("first run");
    unit.endLine();
  }
  {
    OutputUnit unit;  // an existing file is rewritten from its beginning
    ASSERT_TRUE(unit.open(path.string()));
    const std::string line(100, 'x');
    for (int i = 0; i < 2000; ++i) {  // more than one buffer's worth
      unit.put(line);
      unit.endLine();
    }
    unit.put("tail");
  }  // the destructor ends the line and closes
  const std::string text = readFile(path);
  EXPECT_EQ(text.size(), 2000u * 101u + 5u);
  EXPECT_EQ(text.substr(0, 101), std::string(100, 'x') + "\n");
  EXPECT_EQ(text.substr(text.size() - 5), "tail\n");
}

TEST_F(OutputUnitFile, UnopenableFileIsReported) {
  OutputUnit unit;
  EXPECT_FALSE(unit.open((directory_ / "missing" / "report.txt").string()));
  EXPECT_FALSE(unit.isOpen());
  unit.put("nothing");
  unit.endLine();
  unit.close();
}

// The console shows each message as its line ends: text written to the
// descriptor behind stdio's back afterwards must come after it. Closing the
// unit leaves standard output usable.
TEST(OutputUnit, ConsoleLinesLeaveAtOnceAndStandardOutputStaysOpen) {
  ::testing::internal::CaptureStdout();
  OutputUnit console;
  console.openStandardOutput();
  console.put(" first");
  console.endLine();
  ASSERT_EQ(::write(STDOUT_FILENO, "direct\n", 7), 7);
  console.put(" open line");
  console.close();
  std::fputs("after close\n", stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " first\ndirect\n open line\nafter close\n");
}

}  // namespace
}  // namespace keldan
