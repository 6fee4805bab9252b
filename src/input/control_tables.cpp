#include "input/control_tables.h"

namespace keldan {

void readControlLine(RunState& state) {
  (void)state;
}

void writeControlParameterEcho(RunState& state) {
  (void)state;
}

void readGeometryLine(RunState& state) {
  (void)state;
}

void readSpecifiedPoints(RunState& state) {
  (void)state;
}

}  // namespace keldan
