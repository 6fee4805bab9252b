/*
 * Records, while active, what a run writes through stdio and writes it again with plain stdio. The
 * linker-wrapped fopen, fwrite and fclose call the real functions first, then record a step only
 * when recording is active. One static Recording holds the flag, the steps, the table of open
 * recorded handles and the creation counter. Start resets it and stop hands the steps out. Write
 * and Close steps name files by creation index, and replay uses that index into its own handles,
 * pushed in creation order.
 */
#include "write_recorder.h"

#include <algorithm>
#include <utility>

extern "C" {
std::FILE* __real_fopen(const char* path, const char* mode);
std::size_t __real_fwrite(const void* data, std::size_t size, std::size_t count, std::FILE* file);
int __real_fclose(std::FILE* file);
}

namespace keldan::bench {
namespace {

struct Recording {
  bool active = false;
  std::vector<WriteStep> steps;
  std::vector<std::pair<std::FILE*, int>> openFiles;  // file handle, index of its Create step's file
  // Never decremented, so each created file keeps a unique index even after earlier files close.
  int filesCreated = 0;
};

Recording& recording() {
  static Recording instance;
  return instance;
}

// Modes starting with 'r', "r+" included, are not recorded.
bool opensForWriting(const char* mode) { return mode[0] == 'w' || mode[0] == 'a'; }

// The entry of an open file that was created while recording; files opened
// for reading, and the console, have none.
auto openEntry(std::FILE* file) {
  auto& open = recording().openFiles;
  return std::find_if(open.begin(), open.end(), [&](const auto& entry) { return entry.first == file; });
}

int recordedIndex(std::FILE* file) {
  const auto found = openEntry(file);
  return found == recording().openFiles.end() ? -1 : found->second;
}

}  // namespace

void startRecordingWrites() {
  // Clears steps, open handles and the counter left by any earlier recording.
  recording() = Recording{};
  recording().active = true;
}

std::vector<WriteStep> stopRecordingWrites() {
  recording().active = false;
  return std::exchange(recording().steps, {});
}

bool replayWrites(const std::vector<WriteStep>& steps) {
  std::vector<std::FILE*> files;
  bool written = true;
  for (const WriteStep& step : steps) {
    switch (step.kind) {
      case WriteStep::Kind::Create: {
        // A failed creation returns false at once.
        std::FILE* file = std::fopen(step.bytes.c_str(), "w");
        if (file == nullptr) return false;
        files.push_back(file);
        break;
      }
      case WriteStep::Kind::Write: {
        std::FILE* file = step.file < 0 ? stdout : files[static_cast<std::size_t>(step.file)];
        written &= std::fwrite(step.bytes.data(), 1, step.bytes.size(), file) == step.bytes.size();
        break;
      }
      case WriteStep::Kind::Close:
        // The slot is nulled so that the final loop closes only files the run left open.
        written &= std::fclose(std::exchange(files[static_cast<std::size_t>(step.file)], nullptr)) == 0;
        break;
    }
  }
  for (std::FILE* file : files) {
    if (file != nullptr) written &= std::fclose(file) == 0;  // left open by the run
  }
  return written && std::fflush(stdout) == 0;
}

}  // namespace keldan::bench

using keldan::bench::WriteStep;
using keldan::bench::recording;

extern "C" {

std::FILE* __wrap_fopen(const char* path, const char* mode) {
  std::FILE* file = __real_fopen(path, mode);
  if (recording().active && file != nullptr && keldan::bench::opensForWriting(mode)) {
    // The index equals the number of earlier Create steps, which is the slot replay's push_back
    // gives this file.
    const int index = recording().filesCreated++;
    recording().openFiles.emplace_back(file, index);
    recording().steps.push_back({WriteStep::Kind::Create, index, path});
  }
  return file;
}

std::size_t __wrap_fwrite(const void* data, std::size_t size, std::size_t count, std::FILE* file) {
  const std::size_t written = __real_fwrite(data, size, count, file);
  if (recording().active) {
    const int index = keldan::bench::recordedIndex(file);
    if (index >= 0 || file == stdout)
      recording().steps.push_back({WriteStep::Kind::Write, index, std::string(static_cast<const char*>(data), size * written)});
  }
  return written;
}

int __wrap_fclose(std::FILE* file) {
  if (recording().active) {
    const auto found = keldan::bench::openEntry(file);
    if (found != recording().openFiles.end()) {
      recording().steps.push_back({WriteStep::Kind::Close, found->second, {}});
      // Erased so that a later fopen returning the same pointer maps to its new index.
      recording().openFiles.erase(found);
    }
  }
  return __real_fclose(file);
}

}  // extern "C"
