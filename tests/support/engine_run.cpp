#include "support/engine_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "keldan/keldan.h"

namespace keldan::testing {
namespace {

namespace fs = std::filesystem;

std::string readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeWholeFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

fs::path makeTemporaryDirectory() {
  std::string pattern = (fs::temp_directory_path() / "keldan-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Captures what the engine writes to standard error while it runs.
class StderrCapture {
 public:
  explicit StderrCapture(const fs::path& file) {
    std::fflush(stderr);
    saved_ = dup(fileno(stderr));
    std::FILE* target = std::fopen(file.c_str(), "w");
    dup2(fileno(target), fileno(stderr));
    std::fclose(target);
  }
  ~StderrCapture() {
    std::fflush(stderr);
    dup2(saved_, fileno(stderr));
    close(saved_);
  }

 private:
  int saved_ = -1;
};

}  // namespace

EngineRun runEngine(std::string_view input) {
  const fs::path directory = makeTemporaryDirectory();
  writeWholeFile(directory / "input.dat", input);
  writeWholeFile(directory / "NAMES.dat",
                 "TEST 1.0    \n\n\n0\ninput.dat\nreport.rpt\nplot.plt\nmonitor.mon\npy.tmp\npressure.tmp\n");
  const fs::path previous = fs::current_path();
  EngineRun run;
  fs::current_path(directory);
  {
    StderrCapture capture(directory / "stderr.txt");
    run.result = IKELDAN(KELDAN_GUARD, KELDAN_GUARD);
  }
  fs::current_path(previous);
  run.report = readWholeFile(directory / "report.rpt");
  run.plot = readWholeFile(directory / "plot.plt");
  run.monitor = readWholeFile(directory / "monitor.mon");
  run.errors = readWholeFile(directory / "stderr.txt");
  fs::remove_all(directory);
  return run;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace keldan::testing
