// Heap allocations of whole runs, counted by replacing the global operator
// new. A run may allocate per run and per problem (opening a file, reading a
// hand-off file back), never per line or field it writes: a run that writes
// many more lines allocates no more than one that writes few.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "keldan/keldan.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size, std::size_t alignment) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  void* block = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    block = std::malloc(size);
  } else if (posix_memalign(&block, alignment, size) != 0) {
    block = nullptr;
  }
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size, alignof(std::max_align_t));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return allocate(size, static_cast<std::size_t>(a));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t& tag) noexcept {
  return operator new(size, a, tag);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One bundled example's problem, without its closing continuation record 0.
std::string problemOf(const char* example) {
  std::string text = readFile(fs::path(KELDAN_SOURCE_DIR) / "examples" / example);
  const std::size_t last = text.find_last_not_of('\n');
  const std::size_t recordStart = text.rfind('\n', last) + 1;
  EXPECT_EQ(text.substr(recordStart, last + 1 - recordStart), "0") << example;
  return text.substr(0, recordStart);
}

// `count` copies of a problem: continuation record 1 between them, 0 last.
std::string repeated(const std::string& problem, int count) {
  std::string input;
  for (int i = 1; i <= count; ++i) input += problem + (i < count ? "1\n" : "0\n");
  return input;
}

struct CountedRun {
  long allocations = 0;
  std::size_t reportBytes = 0;
};

// Runs `input` through the entry in a scratch directory, counting only the
// allocations inside the call.
CountedRun countedRun(const std::string& input) {
  std::string pattern = (fs::temp_directory_path() / "keldan-alloc-XXXXXX").string();
  EXPECT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path directory = pattern;
  std::ofstream(directory / "NAMES.dat", std::ios::binary)
      << "ALLOC 1.0   \n\n\n0\ninput.dat\nreport.rpt\nplot.plt\nmonitor.mon\npy.tmp\npressure.tmp\n";
  std::ofstream(directory / "input.dat", std::ios::binary) << input;
  const fs::path previous = fs::current_path();
  fs::current_path(directory);
  allocations = 0;
  counting = true;
  const int32_t result = IKELDAN(KELDAN_GUARD, KELDAN_GUARD);
  counting = false;
  fs::current_path(previous);
  EXPECT_EQ(result, KELDAN_RESULT_COMPLETED);
  CountedRun run{allocations.load(), static_cast<std::size_t>(fs::file_size(directory / "report.rpt"))};
  fs::remove_all(directory);
  return run;
}

// The geometry record's increment count N and increment length (8 m / N) of
// the 8 m sand wall with generated pressure and curves.
std::string sandWallOnStations(int increments) {
  std::string problem = problemOf("cantilever_sand_si.dat");
  const std::size_t geometryStart = problem.find('\n', problem.find('\n') + 1) + 1;
  const std::size_t lengthEnd = problem.find(' ', problem.find(' ', geometryStart) + 1);
  const std::string fields = std::to_string(increments) + " " + std::to_string(8.0 / increments);
  return problem.replace(geometryStart, lengthEnd - geometryStart, fields) + "0\n";
}

// The layouts a run meets are parsed once per process and kept, so every
// input is run once before it is counted.
CountedRun warmCountedRun(const std::string& input) {
  countedRun(input);
  return countedRun(input);
}

// A problem on a given diagram and user curves opens no file of its own: ten
// of them allocate what one does, though they write ten times the lines.
TEST(Allocations, DoNotGrowWithTheProblemsOfARun) {
  const std::string problem = problemOf("cantilever_sheet_pile.dat");
  const CountedRun one = warmCountedRun(repeated(problem, 1));
  const CountedRun ten = warmCountedRun(repeated(problem, 10));
  EXPECT_GT(ten.reportBytes, 9 * one.reportBytes);
  EXPECT_LE(ten.allocations, one.allocations) << "one problem: " << one.allocations;
}

// Generated pressure and curves go through the two hand-off files, written
// and read back in every problem by objects of that problem: the pressure
// file's output buffer, the text of each file read back (two), the value
// buffer of the curve file's reader, and the value list of the pressure
// generation's information echo. Nothing else may come with a problem.
TEST(Allocations, GrowOnlyWithTheHandOffFilesOfEachProblem) {
  constexpr long kPerProblem = 5;
  const std::string problem = problemOf("cantilever_sand_si.dat");
  const CountedRun one = warmCountedRun(repeated(problem, 1));
  const CountedRun ten = warmCountedRun(repeated(problem, 10));
  EXPECT_GT(ten.reportBytes, 9 * one.reportBytes);
  EXPECT_LE(ten.allocations, one.allocations + 9 * kPerProblem) << "one problem: " << one.allocations;
}

// A wall on 409 stations writes eight times the table lines of one on 50.
TEST(Allocations, DoNotGrowWithTheStationsOfTheWall) {
  const CountedRun few = warmCountedRun(sandWallOnStations(50));
  const CountedRun many = warmCountedRun(sandWallOnStations(409));
  EXPECT_GT(many.reportBytes, 2 * few.reportBytes);
  EXPECT_LE(many.allocations, few.allocations) << "50 stations: " << few.allocations;
}

}  // namespace
