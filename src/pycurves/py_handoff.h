// The p-y hand-off file: the number of curves, then the curves already in the
// user-curve table (station, point count, points), then the generated curves
// that the soil models append.
#ifndef KELDAN_PYCURVES_PY_HANDOFF_H
#define KELDAN_PYCURVES_PY_HANDOFF_H

#include <string>

#include "keldan/run_state.h"
#include "keldan/files/output_unit.h"

namespace keldan {

// Opens (creates or rewrites) the file; a file that cannot be opened ends
// the run with FatalRunError.
void openPyHandoff(OutputUnit& unit, const std::string& name);

// Closes the file; one that lost text ends the run with FatalRunError rather
// than be read back short.
void closePyHandoff(OutputUnit& unit, const std::string& name);

// Closes the hand-off file however the generation is left, so that a stop
// inside a soil model never leaves it open into the next problem.
class PyHandoffCloser {
 public:
  explicit PyHandoffCloser(OutputUnit& unit) : unit_(unit) {}
  PyHandoffCloser(const PyHandoffCloser&) = delete;
  PyHandoffCloser& operator=(const PyHandoffCloser&) = delete;
  ~PyHandoffCloser() { unit_.close(); }

 private:
  OutputUnit& unit_;
};

// Record 1 (all curves, user and generated) and the user curves with their
// multipliers applied, per unit length.
void writeHandoffFirstPart(RunState& state);

}  // namespace keldan

#endif
