// Feeds arbitrary bytes to the engine as an input data file: the title, the
// problem reading and analysis, and the continuation records, as a run does,
// with every output kept in memory. The ways a run ends by design (fatal
// input errors, generator stops, input checks) are expected; anything else
// escaping, and every sanitizer report, is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "keldan/run_state.h"
#include "output/plot_results.h"
#include "run/problem_sequence.h"
#include "run/run_errors.h"

namespace {

constexpr int kTitleWidth = 80;
constexpr int kTitleTaken = 70;

// The run state is large: it is made once, and rebuilt in place for every
// input so that a finding does not depend on the inputs run before it.
keldan::RunState& freshRunState() {
  alignas(keldan::RunState) static unsigned char storage[sizeof(keldan::RunState)];
  static keldan::RunState* state = nullptr;
  if (state != nullptr) state->~RunState();
  state = new (storage) keldan::RunState();
  return *state;
}

// The hand-off files are real files: keep them in a directory of this process.
void nameHandoffFiles(keldan::RunState& state) {
  static const std::string directory = [] {
    const auto path = std::filesystem::temp_directory_path() / ("keldan-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  state.Run.Names.PyHandoffName = directory + "/py.dat";
  state.Run.Names.PressureHandoffName = directory + "/pressure.dat";
}

bool continuationEndsRun(keldan::RunState& state) {
  keldan::FreeFormatReader& input = state.Files.Input;
  input.beginRecord();
  input.readInteger(state.Run.ContinuationCode, "ContinuationCode");
  input.endRecord();
  const int32_t code = state.Run.ContinuationCode;
  return code == 0 || code == state.Input.Control.StageCode;
}

void analyseProblems(keldan::RunState& state) {
  for (;;) {
    state.Files.Input.readFixedText(state.Run.Title.data(), kTitleWidth, kTitleTaken, "Title");
    if (++state.Run.ProblemNumber == 1) state.Run.FirstTitle = state.Run.Title;
    try {
      keldan::analyseProblem(state);
    } catch (const keldan::RunEndsEarly&) {
      return;
    }
    if (continuationEndsRun(state)) return;
    keldan::writePlotResultsBlock(state, true);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  keldan::RunState& state = freshRunState();
  nameHandoffFiles(state);
  state.Files.Input.openText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dat");
  state.Files.Report.openInMemory();
  state.Files.Plot.openInMemory();
  state.Files.Monitor.openInMemory();
  try {
    analyseProblems(state);
    keldan::writePlotResultsBlock(state, false);
  } catch (const keldan::FatalRunError&) {
  } catch (const keldan::GeneratorStop&) {
  }
  return 0;
}
