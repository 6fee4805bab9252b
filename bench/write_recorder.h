// What a run writes, call by call: every file it creates for writing (under
// the name it gives), every block it writes to one, in the order of the run,
// and what it writes to the console. The benchmark executable is linked with
// fopen, fwrite and fclose wrapped (-Wl,--wrap), so the engine's own calls
// are seen without any hook in the engine; while no recording is asked for,
// the wrappers only pass the calls on.
#ifndef KELDAN_BENCH_WRITE_RECORDER_H
#define KELDAN_BENCH_WRITE_RECORDER_H

#include <cstdio>
#include <string>
#include <vector>

namespace keldan::bench {

// One step of a run's writing.
struct WriteStep {
  enum class Kind { Create, Write, Close };
  Kind kind = Kind::Write;
  int file = -1;      // index of the file in the order it was created; -1 is the console
  std::string bytes;  // the name created (Create) or the bytes written (Write)
};

// Records the writing of whatever runs between start and stop.
void startRecordingWrites();
std::vector<WriteStep> stopRecordingWrites();

// Writes the recorded steps again with plain buffered I/O: the same files
// created (or truncated) in the same order, the same blocks written to them,
// the console blocks to standard output. False if any step fails.
bool replayWrites(const std::vector<WriteStep>& steps);

}  // namespace keldan::bench

#endif
