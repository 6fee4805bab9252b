// Feeds arbitrary bytes to the engine as an input data file through the run
// driver's own problem loop and closing, with every output kept in memory.
// The ways a run ends by design (fatal input errors, generator stops, input
// checks) are expected; anything else escaping, every sanitizer report, and
// an output showing NaN or Infinity (which the outputs, kept in memory here,
// refuse as the run's files do) is a finding.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

#include "keldan/run_state.h"
#include "run/run_driver.h"
#include "base/run_events.h"

namespace {

// The run state is large: it is made once, and rebuilt in place for every
// input so that a finding does not depend on the inputs run before it.
keldan::RunState& freshRunState() {
  alignas(keldan::RunState) static unsigned char storage[sizeof(keldan::RunState)];
  static keldan::RunState* state = nullptr;
  if (state != nullptr) state->~RunState();
  state = new (storage) keldan::RunState();
  return *state;
}

// The hand-off files are real files: keep them in a directory of this
// process, removed when the process ends normally (a finding's process keeps
// it, with the files of the input that failed).
class HandoffDirectory {
 public:
  HandoffDirectory()
      : path_(std::filesystem::temp_directory_path() / ("keldan-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~HandoffDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void nameHandoffFiles(keldan::RunState& state) {
  static const HandoffDirectory directory;
  state.Run.Names.PyHandoffName = directory.file("py.dat");
  state.Run.Names.PressureHandoffName = directory.file("pressure.dat");
}

// True when `text` holds `word`, letters compared without case.
bool containsWithoutCase(std::string_view text, std::string_view word) {
  const auto equalWithoutCase = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), word.begin(), word.end(), equalWithoutCase) != text.end();
}

// A number field shows NaN or Inf(inity) only for a value that no formula
// should have produced. An input that holds those letters itself may echo
// them in a title or a name, so it is not judged.
bool showsImpossibleValue(std::string_view input, const keldan::RunState& state) {
  if (containsWithoutCase(input, "nan") || containsWithoutCase(input, "inf")) return false;
  for (const keldan::OutputUnit* unit : {&state.Files.Report, &state.Files.Plot, &state.Files.Monitor}) {
    const std::string text = unit->text();
    if (text.find("NaN") != std::string::npos || text.find("Inf") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  keldan::RunState& state = freshRunState();
  nameHandoffFiles(state);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  state.Files.Input.openText(input, "fuzz.dat");
  for (keldan::OutputUnit* unit : {&state.Files.Report, &state.Files.Plot, &state.Files.Monitor}) {
    unit->openInMemory();
    unit->refuseNonFiniteNumbers();  // as the run's files do
  }
  try {
    keldan::runProblems(state);
  } catch (const keldan::FatalRunError&) {
  } catch (const keldan::GeneratorStop&) {
  }
  if (showsImpossibleValue(input, state)) std::abort();
  return 0;
}
