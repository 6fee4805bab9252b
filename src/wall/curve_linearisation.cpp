#include "wall/curve_linearisation.h"

#include <algorithm>

#include "output/layout.h"
#include "base/input_stops.h"
#include "base/run_events.h"

namespace keldan {
namespace {

int usablePointCount(const PyCurve& curve) {
  return std::clamp(curve.PointCount, 0, kMaxCurvePoints);
}

// The first segment (j, j+1) whose upper point is not below y. The scan looks
// at four points at a time (the pass makes hundreds of these searches) but
// still returns the first such segment, whatever the order of the points.
inline int segmentOf(const PyCurve& curve, double y, int points) {
  if (points <= 2) return points - 2;
  const double* upper = curve.Y.data() + 1;
  const int segments = points - 1;
  int j = 0;
  for (; j + 4 <= segments; j += 4) {
    if ((y <= upper[j]) | (y <= upper[j + 1]) | (y <= upper[j + 2]) | (y <= upper[j + 3])) break;
  }
  for (; j < segments; ++j) {
    if (y <= upper[j]) return j;
  }
  return points - 2;  // beyond the last point: the end segment's straight line
}

// The first segment at or after `from` whose upper point is not below y.
inline int segmentFrom(const PyCurve& curve, double y, int points, int from) {
  const double* upper = curve.Y.data() + 1;
  for (int j = from; j < points - 1; ++j) {
    if (y <= upper[j]) return j;
  }
  return points - 2;
}

// The tangent of one curve followed down the stations of an interval, where
// the deflection changes little from one station to the next. Whatever the
// order of the curve's points, a deflection not below the previous one cannot
// be served by a segment before the previous one (every upper point before it
// lies below the previous deflection), so the search resumes there; a smaller
// deflection searches from the first point. The slope and intercept of a
// segment are kept while the segment stays the same. Gives exactly what
// curveTangentAt gives, with the same operations.
class CurveFollower {
 public:
  explicit CurveFollower(const PyCurve& curve) : curve_(curve), points_(usablePointCount(curve)) {}

  CurveTangent at(double y) {
    if (points_ < 2) return {};
    const bool resume = segment_ >= 0 && y >= lastY_;
    const int j = resume ? segmentFrom(curve_, y, points_, segment_) : segmentOf(curve_, y, points_);
    lastY_ = y;
    if (j != segment_) takeSegment(j);
    if (vertical_) return {};
    const auto u = static_cast<std::size_t>(j);
    return {modulus_, intercept_, curve_.P[u] - modulus_ * (y - curve_.Y[u])};
  }

 private:
  void takeSegment(int j) {
    segment_ = j;
    const auto u = static_cast<std::size_t>(j);
    const double deltaY = curve_.Y[u + 1] - curve_.Y[u];
    vertical_ = deltaY == 0.0;
    if (vertical_) return;
    modulus_ = -(curve_.P[u + 1] - curve_.P[u]) / deltaY;
    intercept_ = curve_.P[u] + modulus_ * curve_.Y[u];
  }

  const PyCurve& curve_;
  int points_;
  int segment_ = -1;  // segment of the previous deflection, -1 before the first
  double lastY_ = 0.0;
  bool vertical_ = false;
  double modulus_ = 0.0;
  double intercept_ = 0.0;
};

// A negative flag cannot come from any curve source; it ends the run quietly.
bool isContinued(const PyCurve& curve) {
  if (curve.Continued < 0) throw RunEndsEarly{};
  return curve.Continued != 0;
}

CurveTangent interpolate(const CurveTangent& upper, const CurveTangent& lower, double fraction) {
  return {upper.Modulus + fraction * (lower.Modulus - upper.Modulus),
          upper.Intercept + fraction * (lower.Intercept - upper.Intercept),
          upper.Resistance + fraction * (lower.Resistance - upper.Resistance)};
}

void addTangent(WallStation& stations, int station, double weight, const CurveTangent& tangent,
                double h) {
  stations.QT[station] += weight * tangent.Intercept;
  stations.ST[station] += weight * tangent.Modulus;
  stations.SOILR[station] += weight * tangent.Resistance / h;
}

// The partner of an interval that starts at `start`: the next curve of the
// list whose station differs from the start (a partner at the same station
// would make a zero-length interval between two different curves).
int partnerAfter(const CurveState& curves, int current, int count, int start) {
  int partner = current + 1;
  while (partner < count && curves.Curves[partner].EndStation == start) ++partner;
  return partner;
}

// Walks one chain of continued curves that starts at `first`; returns the
// position of the first curve after the chain.
int applyChain(RunState& state, int first, int count) {
  const CurveState& curves = state.Curves;
  const int tip = state.Input.Geometry.IncrementCount;
  const double h = state.Input.Geometry.IncrementLength;
  int upper = first;
  int start = curves.Curves[upper].StartStation;
  for (;;) {
    const int lower = partnerAfter(curves, upper, count, start);
    if (lower >= count) return count;  // no partner: the chain's last curve contributes nothing more
    const int end = curves.Curves[lower].EndStation;
    if (end < start) stopStationsNotInOrder(state.Files.Report);
    applyCurveInterval(curves, {upper, lower, start, end}, tip, h, state.Wall.Stations);
    const bool chainGoesOn = isContinued(curves.Curves[lower]) && lower < count - 1;
    if (!chainGoesOn) return lower + 1;
    upper = lower;
    start = end;
  }
}

}  // namespace

int findCurveSegment(const PyCurve& curve, double y) {
  return segmentOf(curve, y, usablePointCount(curve));
}

// A curve of fewer than two points has no segment and therefore no tangent;
// it gives its stations nothing, like a segment of zero length.
CurveTangent curveTangentAt(const PyCurve& curve, double y) {
  const int points = usablePointCount(curve);
  if (points < 2) return {};
  const auto j = static_cast<std::size_t>(segmentOf(curve, y, points));
  const double deltaY = curve.Y[j + 1] - curve.Y[j];
  if (deltaY == 0.0) return {};
  CurveTangent tangent;
  tangent.Modulus = -(curve.P[j + 1] - curve.P[j]) / deltaY;
  tangent.Intercept = curve.P[j] + tangent.Modulus * curve.Y[j];
  tangent.Resistance = curve.P[j] - tangent.Modulus * (y - curve.Y[j]);
  return tangent;
}

// Stations above -1 carry nothing the solver or the results use, so the
// interval is cut to -1 .. N there; the cut at the tip is the model's own.
void applyCurveInterval(const CurveState& curves, const CurveInterval& interval, int tipStation,
                        double h, WallStation& stations) {
  const int span = interval.last - interval.first;
  if (span < 0) return;
  if (span == 0 ? interval.first > tipStation : interval.first >= tipStation) return;
  const int last = std::min(interval.last, tipStation);
  const PyCurve& upper = curves.Curves[interval.from];
  const PyCurve& lower = curves.Curves[interval.to];
  const bool sameCurve = interval.from == interval.to;
  CurveFollower upperFollower(upper), lowerFollower(lower);
  for (int station = std::max(interval.first, -1); station <= last; ++station) {
    const double y = stations.W[station];
    const CurveTangent upperTangent = upperFollower.at(y);
    CurveTangent tangent = upperTangent;
    if (!sameCurve && span > 0) {
      const double fraction = static_cast<double>(station - interval.first) / span;
      tangent = interpolate(upperTangent, lowerFollower.at(y), fraction);
    }
    addTangent(stations, station, 1.0, tangent, h);
    const bool endStation = station == interval.first || station == last;
    if (span > 0 && endStation) addTangent(stations, station, -0.5, tangent, h);
  }
}

void lineariseCurves(RunState& state) {
  const int count = std::clamp(state.Curves.CurveCount, 0, kMaxCurves);
  int next = 0;
  while (next < count) {
    const PyCurve& curve = state.Curves.Curves[next];
    if (isContinued(curve)) {
      next = applyChain(state, next, count);
      continue;
    }
    if (curve.EndStation < curve.StartStation) stopStationsNotInOrder(state.Files.Report);
    applyCurveInterval(state.Curves, {next, next, curve.StartStation, curve.EndStation},
                       state.Input.Geometry.IncrementCount, state.Input.Geometry.IncrementLength,
                       state.Wall.Stations);
    ++next;
  }
}

}  // namespace keldan
