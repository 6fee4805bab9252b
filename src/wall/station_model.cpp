#include "wall/station_model.h"

namespace keldan {

void resetStationModel(RunState& state) {
  (void)state;
}

void placeWallSections(RunState& state) {
  (void)state;
}

void checkDataBeyondTip(RunState& state) {
  (void)state;
}

}  // namespace keldan
