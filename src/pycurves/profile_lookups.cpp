// Point values and averages from the strength and unit-weight profiles.
#include <cstddef>

#include "base/run_events.h"
#include "output/layout.h"
#include "pycurves/curve_generation_constants.h"
#include "pycurves/depth_lookups.h"

namespace keldan {
namespace {

constexpr char kStrengthBeyondProfile[] =
    "(/, 29X, '**** WARNING ****', /, 5X, 'THE VALUE OF X =', D9.1, 'IS BEYOND THE EXTENT OF', /, "
    "5X, 'THE INPUT STRENGTH CURVE')";
constexpr char kFrictionBeyondProfile[] =
    "(/, 29X, '**** WARNING ****', /, 5X, 'THE VALUE OF X =', D9.1, ' IS BEYOND THE EXTENT OF', /, "
    "5X, 'THE INPUT PHI CURVE')";
constexpr char kAverageStrengthBeyondProfile[] =
    "(/, 29X, '**** WARNING ****', /, 5X, 'THE VALUE OF X =', E9.2, "
    "'IS BEYOND THE EXTENT OF THE/', 5X, 'INPUT CURVE FOR STRENGTH')";

enum class Field { Strength, Friction, E50, Sixth };

double valueOf(const StrengthPoint& point, Field field) {
  switch (field) {
    case Field::Strength: return point.S;
    case Field::Friction: return point.PHI;
    case Field::E50: return point.E50;
    case Field::Sixth: return point.Sixth;
  }
  return 0.0;
}

const StrengthPoint& strengthPoint(const RunState& state, int i) {  // 1-based
  return state.CurveGeneration.Strength[static_cast<std::size_t>(i - 1)];
}

// A zero-length segment (two points at one depth) gives its lower value.
double interpolate(double x0, double v0, double x1, double v1, double x) {
  if (x1 == x0) return v1;
  return v0 + (v1 - v0) * (x - x0) / (x1 - x0);
}

// At an interface the strength is the lower layer's top value, unless that
// one is not given.
double strengthAtInterface(const RunState& state, int i, bool nextAtSameDepth) {
  if (nextAtSameDepth && strengthPoint(state, i + 1).S >= kNotGivenThreshold) return strengthPoint(state, i + 1).S;
  return strengthPoint(state, i).S;
}

// At an interface the friction angle, E50 and sixth property are the mean of
// the two layers' values where both are given, else the one that is.
double meanAtInterface(const RunState& state, int i, bool nextAtSameDepth, Field field) {
  const double upper = valueOf(strengthPoint(state, i), field);
  if (!nextAtSameDepth) return upper;
  const double lower = valueOf(strengthPoint(state, i + 1), field);
  const bool upperGiven = upper >= kNotGivenThreshold;
  const bool lowerGiven = lower >= kNotGivenThreshold;
  if (upperGiven && lowerGiven) return (upper + lower) / 2.0;
  if (lowerGiven) return lower;
  return upper;
}

[[noreturn]] void stopBeyondProfile(RunState& state, double x, Field field) {
  // The warning goes to the console twice, as it always has; the host sees
  // the stop in the entry's result.
  const char* layout = field == Field::Friction ? kFrictionBeyondProfile : kStrengthBeyondProfile;
  writeLayout(state.Files.Console, layout, {x});
  writeLayout(state.Files.Console, layout, {x});
  throw GeneratorStop{field == Field::Friction ? 0 : 1};
}

// E50 and the sixth property below the profile (no caller asks for them
// there) take the deepest point's value rather than stopping the run.
double deepestValue(const RunState& state, Field field) {
  const int count = state.CurveGeneration.StrengthPointCount;
  return count > 0 ? valueOf(strengthPoint(state, count), field) : 0.0;
}

double pointValue(RunState& state, double x, Field field) {
  const int count = state.CurveGeneration.StrengthPointCount;
  for (int i = 2; i <= count; ++i) {
    const StrengthPoint& point = strengthPoint(state, i);
    if (!(x <= point.X)) continue;
    if (x == strengthPoint(state, count).X) return valueOf(point, field);
    if (x != point.X) {
      const StrengthPoint& above = strengthPoint(state, i - 1);
      return interpolate(above.X, valueOf(above, field), point.X, valueOf(point, field), x);
    }
    const bool nextAtSameDepth = i < count && strengthPoint(state, i + 1).X == point.X;
    if (field == Field::Strength) return strengthAtInterface(state, i, nextAtSameDepth);
    return meanAtInterface(state, i, nextAtSameDepth, field);
  }
  if (field == Field::E50 || field == Field::Sixth) return deepestValue(state, field);
  stopBeyondProfile(state, x, field);
}

}  // namespace

double strengthAt(RunState& state, double x) { return pointValue(state, x, Field::Strength); }
double frictionAngleAt(RunState& state, double x) { return pointValue(state, x, Field::Friction); }
double e50At(RunState& state, double x) { return pointValue(state, x, Field::E50); }
double sixthPropertyAt(RunState& state, double x) { return pointValue(state, x, Field::Sixth); }

// The mean of the unit-weight profile from the excavation level down to x,
// segment by segment. Just below the excavation level it is the first
// positive weight, so that a curve at the surface never sees a zero weight.
double averageUnitWeight(RunState& state, double x) {
  const CurveGenerationState& gen = state.CurveGeneration;
  const int count = gen.WeightPointCount;
  if (x < 0.0 || count < 2) return 0.0;
  auto X = [&gen](int i) { return gen.WeightX[static_cast<std::size_t>(i - 1)]; };
  auto W = [&gen](int i) { return gen.WeightW[static_cast<std::size_t>(i - 1)]; };
  if (x > X(count)) throw GeneratorStop{4};
  const double d = x - X(1);
  if (d < kCurveLengthTolerance) {
    for (int i = 1; i <= count; ++i) {
      if (W(i) > 0.0) return W(i);
    }
    return W(count);
  }
  double sum = 0.0;
  for (int i = 2; i <= count; ++i) {
    if (X(i) <= x) {
      sum += (W(i - 1) + W(i)) / 2.0 * (X(i) - X(i - 1)) / d;
      continue;
    }
    if (X(i) - X(i - 1) >= kCurveLengthTolerance) {
      const double wx = interpolate(X(i - 1), W(i - 1), X(i), W(i), x);
      sum += (W(i - 1) + wx) / 2.0 * (x - X(i - 1)) / d;
    }
    break;
  }
  return sum;
}

// "CAVG": the mean of the layer's top value and its linear value at x. Below
// the layer's bottom the same line is continued, so that the mean does not
// jump at the last strength point, where the warning is written. A layer
// thinner than the length tolerance has no line: the mean of its two values
// is taken. A layer without strength points is left to the point value.
double averageStrength(RunState& state, int k, double x) {
  const CurveGenerationState& gen = state.CurveGeneration;
  if (k < 1 || 2 * k > gen.StrengthPointCount) return strengthAt(state, x);
  const StrengthPoint& top = strengthPoint(state, 2 * k - 1);
  const StrengthPoint& bottom = strengthPoint(state, 2 * k);
  if (x - top.X < kCurveDepthTolerance) return strengthAt(state, x);
  if (x > strengthPoint(state, gen.StrengthPointCount).X) {
    writeLayout(state.Files.Report, kAverageStrengthBeyondProfile, {x});
  }
  const double thickness = bottom.X - top.X;
  if (thickness < kCurveLengthTolerance) return (top.S + bottom.S) / 2.0;
  return (top.S + top.S + (x - top.X) * (bottom.S - top.S) / thickness) / 2.0;
}

}  // namespace keldan
