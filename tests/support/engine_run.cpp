/*
 * Runs the engine for tests in a fresh temporary directory. It writes the input, an optional
 * control file and any earlier files there, then switches the working directory into it. While
 * IKELDAN runs, stdout and stderr go to files beside the directory, and SOURCE_DATE_EPOCH is
 * optionally set. Once the scoped guards have restored the streams and the environment, it reads
 * back the report, plot, monitor and captured streams, lists the run directory, and removes
 * everything. splitLines and plotRecords help tests take those texts apart.
 */
#include "support/engine_run.h"

#include "plot_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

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

// Captures what the engine writes to one standard stream while it runs.
class StreamCapture {
 public:
  StreamCapture(std::FILE* stream, const fs::path& file) : stream_(stream) {
    // Flushing first keeps output buffered before the capture out of the file; the dup keeps the
    // original descriptor so the destructor can put it back.
    flushAll();
    saved_ = dup(fileno(stream_));
    std::FILE* target = std::fopen(file.c_str(), "w");
    // After dup2 the stream's descriptor refers to the file itself, so closing the FILE opened for
    // it leaves the redirection in place.
    dup2(fileno(target), fileno(stream_));
    std::fclose(target);
  }
  ~StreamCapture() {
    // Flushed again so that everything written during the capture reaches the file before the
    // original descriptor returns.
    flushAll();
    dup2(saved_, fileno(stream_));
    close(saved_);
  }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;

 private:
  static void flushAll() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
  }
  std::FILE* stream_;
  int saved_ = -1;
};

// Sets or keeps SOURCE_DATE_EPOCH for the lifetime of the object.
class EpochSetting {
 public:
  explicit EpochSetting(const std::optional<std::string>& value) : active_(value.has_value()) {
    if (!active_) return;
    // The previous value is kept so the destructor can restore it, or unset the variable if there
    // was none; with no value given, the environment is left alone.
    if (const char* old = std::getenv("SOURCE_DATE_EPOCH")) previous_ = old;
    setenv("SOURCE_DATE_EPOCH", value->c_str(), 1);
  }
  ~EpochSetting() {
    if (!active_) return;
    if (previous_) {
      setenv("SOURCE_DATE_EPOCH", previous_->c_str(), 1);
    } else {
      unsetenv("SOURCE_DATE_EPOCH");
    }
  }
  EpochSetting(const EpochSetting&) = delete;
  EpochSetting& operator=(const EpochSetting&) = delete;

 private:
  bool active_;
  std::optional<std::string> previous_;
};

std::vector<std::string> directoryEntries(const fs::path& directory) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted so that the list does not depend on the order in which the directory is iterated.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string defaultControlFile() {
  // Names the files input.dat, report.rpt, plot.plt and monitor.mon, the same ones runEngine
  // writes and reads back.
  return "TEST 1.0    \n\n\n0\ninput.dat\nreport.rpt\nplot.plt\nmonitor.mon\npy.tmp\npressure.tmp\n";
}

EngineRun runEngine(std::string_view input) {
  EngineSetup setup;
  setup.input = std::string(input);
  return runEngine(setup);
}

// The captured streams live beside the run directory so that the run
// directory holds only what the test and the engine put there.
EngineRun runEngine(const EngineSetup& setup) {
  const fs::path base = makeTemporaryDirectory();
  const fs::path directory = base / "run";
  fs::create_directory(directory);
  writeWholeFile(directory / "input.dat", setup.input);
  if (setup.controlFile) writeWholeFile(directory / "NAMES.dat", *setup.controlFile);
  for (const auto& [name, text] : setup.earlierFiles) writeWholeFile(directory / name, text);
  const fs::path previous = fs::current_path();
  EngineRun run;
  // The engine's files are opened by the relative names of the control file, so it must run inside
  // the run directory.
  fs::current_path(directory);
  {
    // Both guards end with this block, before any file is read, so the captured text is complete
    // and the process state is restored.
    EpochSetting epoch(setup.sourceDateEpoch);
    StreamCapture errors(stderr, base / "stderr.txt");
    StreamCapture console(stdout, base / "stdout.txt");
    run.result = IKELDAN(setup.guardA, setup.guardB);
  }
  fs::current_path(previous);
  run.report = readWholeFile(directory / "report.rpt");
  run.plot = readWholeFile(directory / "plot.plt");
  run.monitor = readWholeFile(directory / "monitor.mon");
  run.errors = readWholeFile(base / "stderr.txt");
  run.console = readWholeFile(base / "stdout.txt");
  run.files = directoryEntries(directory);
  fs::remove_all(base);
  return run;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b", and empty text gives no
  // lines.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::vector<double>> plotRecords(const std::string& text) { return host::plotFileRecords(text); }

}  // namespace keldan::testing
