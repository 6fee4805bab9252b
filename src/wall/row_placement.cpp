#include "wall/row_placement.h"

#include <algorithm>

#include "base/finite_values.h"
#include "base/input_stops.h"
#include "wall/support_values.h"
#include "wall/tie_backs.h"

namespace keldan {
namespace {

void requireModelStations(RunState& state, int32_t from, int32_t to) {
  const int32_t n = state.Input.Geometry.IncrementCount;
  if (!isModelStation(n, from) || !isModelStation(n, to)) stopStationOutsideModel(state.Files.Report);
}

void placeOrStop(RunState& state, RangeSequence& sequence, const RangeRow& row) {
  if (sequence.place(row) != RangeOutcome::Placed) stopStationsNotInOrder(state.Files.Report);
}

// A couple shifts the difference quotients of the moment; the results take
// T/(2h) back out at the row's FROM station. Position k belongs to load row k.
void registerCouple(RunState& state, int32_t position, const LoadRow& row) {
  CoupleCorrection& couple = state.Wall.Couples[static_cast<std::size_t>(position - 1)];
  couple.Station = row.From;
  couple.Value = row.T / (2.0 * state.Input.Geometry.IncrementLength);
  couple.Present = true;
}

// The spring of a tie-back is A*E*cos(angle) over its unbonded length and is
// shared out over the wall by b/s; its load and its force per anchor use the
// spacing too. Neither can be zero or negative for a real tendon, and zero
// would fill the wall model with infinities, so the record is refused before
// its row is placed or echoed.
void requireUsableTieBack(OutputUnit& report, int position, const TieBack& tieBack) {
  if (!(tieBack.UnbondedLength > 0.0)) stopTieBackUnbondedLengthNotAboveZero(report, position, tieBack.UnbondedLength);
  if (!(tieBack.Spacing > 0.0)) stopTieBackSpacingNotAboveZero(report, position, tieBack.Spacing);
}

}  // namespace

LoadRowPlacement::LoadRowPlacement(RunState& state, int32_t count)
    : state_(state), ranges_({&state.Wall.Stations.Q, &state.Wall.Stations.T, &state.Wall.Stations.P}),
      count_(count) {
  if (count > kMaxLoadRecords) stopTooMuchData(state.Files.Report);
  state.Wall.LoadRowCount = std::max(count, 0);
}

void LoadRowPlacement::place(const LoadRow& row) {
  ++position_;
  requireModelStations(state_, row.From, row.To);
  const bool hasCouple = row.T != 0.0;
  // Only rows that carry a couple need a position in the correction table.
  if (hasCouple && position_ > kMaxCoupleCorrections) stopTooMuchData(state_.Files.Report);
  placeOrStop(state_, ranges_, {row.From, row.To, row.Contd, {row.Q, row.T, -row.P}});
  if (hasCouple) registerCouple(state_, position_, row);
  noteSupportRow(state_.Wall.Support, {position_ == 1, position_ == count_}, row.From, row.To,
                 state_.Input.Geometry.IncrementLength);
}

RestraintPlacement::RestraintPlacement(RunState& state, int32_t restraintCount, int32_t tieBackCount)
    : state_(state), ranges_({&state.Wall.Stations.S, &state.Wall.Stations.R, &state.Wall.Stations.Q}),
      restraintCount_(restraintCount), tieBackCount_(tieBackCount) {
  if (restraintCount > kMaxRestraintRows || tieBackCount > kMaxTieBacks) stopTooMuchData(state.Files.Report);
  WallState& wall = state.Wall;
  wall.RestraintCount = std::max(restraintCount, 0);
  wall.Support.na = wall.LoadRowCount + wall.RestraintCount + std::max(tieBackCount, 0);
}

void RestraintPlacement::placeRestraint(const RestraintRow& row) {
  ++restraintsPlaced_;
  if (restraintsPlaced_ > kMaxRestraintRows) stopTooMuchData(state_.Files.Report);
  requireModelStations(state_, row.From, row.To);
  placeOrStop(state_, ranges_, {row.From, row.To, row.Contd, {row.S, row.R, 0.0}});
  state_.Wall.Restraints[static_cast<std::size_t>(restraintsPlaced_ - 1)] = row;
  noteSupportRow(state_.Wall.Support, {restraintsPlaced_ == 1, restraintsPlaced_ == restraintCount_}, row.From,
                 row.To, state_.Input.Geometry.IncrementLength);
}

// A tie-back is a single-station row that does not continue; it may close a
// continued restraint run, and it opens the sequence's support depths only
// when no restraint row came before it.
const TieBack& RestraintPlacement::placeTieBack(const TieBack& input) {
  ++tieBacksPlaced_;
  if (tieBacksPlaced_ > kMaxTieBacks) stopTooMuchData(state_.Files.Report);
  requireUsableTieBack(state_.Files.Report, tieBacksPlaced_, input);
  const GeometryControls& geometry = state_.Input.Geometry;
  TieBack tieBack = input;
  deriveTieBack(tieBack, {state_.Input.Control.UnitCode, geometry.IncrementLength, geometry.WallWidth});
  if (!allFinite({tieBack.Stb, tieBack.Qtb})) stopTieBackSpringNotFinite(state_.Files.Report, tieBacksPlaced_);
  const int32_t station = tieBack.Station;
  requireModelStations(state_, station, station);
  placeOrStop(state_, ranges_, {station, station, 1, {tieBack.Stb, 0.0, tieBack.Qtb}});
  TieBack& stored = state_.Wall.TieBacks[static_cast<std::size_t>(tieBacksPlaced_ - 1)];
  stored = tieBack;
  const bool opensSequence = restraintCount_ <= 0 && tieBacksPlaced_ == 1;
  noteSupportRow(state_.Wall.Support, {opensSequence, tieBacksPlaced_ == tieBackCount_}, station, station,
                 geometry.IncrementLength);
  return stored;
}

}  // namespace keldan
