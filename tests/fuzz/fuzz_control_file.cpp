// Feeds arbitrary bytes to the real entry as a control file and an input
// data file: the bytes before the first 0x00 are NAMES.dat, the bytes after
// it are written as input.dat. Both go into one scratch directory of this
// process, which is also its current directory, so the whole run (the
// control file's records, the opening of every file it names, the problem
// loop with its generators and hand-off files) sees them as a host would
// leave them. Every result of the entry is a designed end; a sanitizer
// report or an unknown result is a finding. The target changes its current
// directory at the first input: give it corpus and input paths that are
// absolute.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "keldan/keldan.h"

namespace {

namespace fs = std::filesystem;

// Made once (under TMPDIR) and entered for good: the run opens its files by
// the names the control file gives, relative to the current directory. It
// stays after the process, with what the last input wrote.
const fs::path& scratchDirectory() {
  static const fs::path directory = [] {
    const fs::path path = fs::temp_directory_path() / ("keldan-fuzz-control-" + std::to_string(getpid()));
    fs::create_directories(path);
    fs::current_path(path);
    return path;
  }();
  return directory;
}

// What an earlier input left (files under names of its own choosing) must
// not change how the next one runs.
void emptyScratch(const fs::path& directory) {
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}

// The engine opens whatever the control file names, as a host expects. The
// fuzzer must not reach files outside its scratch directory, so a line that
// could name one (an absolute path, or a ".." step) loses its directory
// separators and names a file of the scratch directory instead. Every line
// is treated alike, whatever record it turns out to be; its length, blanks
// and line end are kept, so the reading of the records is exercised as
// given. A relative name without ".." stays as it is: the scratch directory
// has no subdirectories, so such a name either is a scratch file or cannot
// be opened, and a truncation at a 0x00 only shortens it.
std::string confinedControlText(std::string_view bytes) {
  std::string text(bytes);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    if ((!line.empty() && line.front() == '/') || line.find("..") != std::string_view::npos) {
      std::replace(text.begin() + static_cast<std::ptrdiff_t>(start),
                   text.begin() + static_cast<std::ptrdiff_t>(end), '/', '_');
    }
    start = end + 1;
  }
  return text;
}

void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool isDesignedResult(int32_t result) {
  return result == KELDAN_RESULT_COMPLETED || result == KELDAN_RESULT_FATAL_ERROR ||
         result == KELDAN_RESULT_NO_CONTROL_FILE || result >= KELDAN_RESULT_GENERATOR_STOP;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& directory = scratchDirectory();
  emptyScratch(directory);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  const std::string_view control = bytes.substr(0, split);
  const std::string_view input = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
  writeFile(directory / "NAMES.dat", confinedControlText(control));
  writeFile(directory / "input.dat", input);
  if (!isDesignedResult(IKELDAN(KELDAN_GUARD, KELDAN_GUARD))) std::abort();
  return 0;
}
