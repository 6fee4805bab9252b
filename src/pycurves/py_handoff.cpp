#include "pycurves/py_handoff.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "base/file_failures.h"
#include "output/free_form.h"

namespace keldan {

void openPyHandoff(OutputUnit& unit, const std::string& name) {
  errno = 0;
  if (unit.open(name)) return;
  throw openFailure("p-y hand-off file", name, errno);
}

void closePyHandoff(OutputUnit& unit, const std::string& name) {
  closeWrittenFile(unit, "p-y hand-off file", name);
}

// The reader takes a user curve's points back from its own table; the points
// travel through the file so that its records stand complete.
void writeHandoffFirstPart(RunState& state) {
  OutputUnit& file = state.Files.PyHandoff;
  const CurveState& curves = state.Curves;
  const int userCurves = std::clamp(curves.UserCurveCount, 0, kMaxCurves);
  writeFreeFormRecord(file, {userCurves + state.CurveGeneration.GeneratedCurveCount});
  for (int k = 0; k < userCurves; ++k) {
    const std::size_t at = static_cast<std::size_t>(k);
    const PyCurve& curve = curves.Curves[at];
    const int points = std::clamp(curve.PointCount, 0, kMaxCurvePoints);
    writeFreeFormRecord(file, {curves.UserStation[at], points});
    for (int j = 0; j < points; ++j) {
      const std::size_t p = static_cast<std::size_t>(j);
      writeFreeFormRecord(file, {j + 1, curve.P[p], curve.Y[p]});
    }
  }
}

}  // namespace keldan
