/*
 * Draws one chart as an inline SVG figure for an HTML page. frameOf takes the extent of every
 * finite point and level, adds zero to the x extent, and rounds both axes to tick sequences with
 * niceTicks; Frame then maps data values to coordinates in a fixed 520 by 420 view box. svgChart
 * joins the axes and grid, the horizontal level lines, one polyline per series and, below the SVG,
 * a legend when there are two or more series. Every chart text and label reaches the markup
 * through escapedHtml, and line looks come from classes of the page's style sheet.
 */
#include "svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace keldan::host {
namespace {

// Plot area inside the SVG's own coordinate system; the browser scales the
// whole drawing to the page width.
constexpr double kWidth = 520;
// With these margins the plot area is 520 - 78 - 16 = 426 units wide and 420 - 34 - 58 = 328 high.
constexpr double kHeight = 420;
constexpr double kLeft = 78;
constexpr double kRight = 16;
constexpr double kTop = 34;
constexpr double kBottom = 58;
// A target count of intervals, not of tick marks: niceTicks divides the range by it to find the
// step.
constexpr int kWantedTicks = 6;
constexpr int kStyles = 10;  // line styles of the page's style sheet, .s0 ... .s9
// Length of the sample line drawn before each legend label.
constexpr double kLegendLine = 16;

// Starts inverted (low = +inf, high = -inf), so empty() holds until a finite value is included;
// NaN and infinities are ignored.
struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void include(double v) {
    if (!std::isfinite(v)) return;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  bool empty() const { return low > high; }
};

std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

struct Frame {
  Ticks xTicks;
  Ticks yTicks;
  bool yDownward = false;
  double xLow() const { return xTicks.first; }
  // The last tick, first + step * (count - 1), is the top of the axis, not the largest data value.
  double xHigh() const { return xTicks.first + xTicks.step * (xTicks.count - 1); }
  double yLow() const { return yTicks.first; }
  double yHigh() const { return yTicks.first + yTicks.step * (yTicks.count - 1); }
  // Maps xLow to kLeft and xHigh to kWidth - kRight = 504; niceTicks gives at least two distinct
  // ticks, so the width is not zero for finite input.
  double px(double x) const { return kLeft + (x - xLow()) / (xHigh() - xLow()) * (kWidth - kLeft - kRight); }
  double py(double y) const {
    const double share = (y - yLow()) / (yHigh() - yLow());
    const double height = kHeight - kTop - kBottom;
    // With yDownward the low end of the axis is at the top, so depths grow down the page;
    // otherwise the low end is at the bottom.
    return yDownward ? kTop + share * height : kHeight - kBottom - share * height;
  }
};

Frame frameOf(const Chart& chart) {
  Range x, y;
  for (const ChartSeries& s : chart.series) {
    for (const ChartPoint& p : s.points) {
      x.include(p.x);
      y.include(p.y);
    }
  }
  for (const ChartLevel& level : chart.levels) y.include(level.y);
  // A chart with no finite data gets a 0 to 1 axis instead of an empty range.
  if (x.empty()) x.include(0), x.include(1);
  if (y.empty()) y.include(0), y.include(1);
  // Zero stays on the value axis so that signs read at a glance.
  x.include(0);
  // Only the x extent is forced through zero; the y axis covers just the data and levels.
  return {niceTicks(x.low, x.high, kWantedTicks), niceTicks(y.low, y.high, kWantedTicks), chart.yDownward};
}

std::string textElement(double x, double y, const std::string& anchor, const std::string& cls,
                        const std::string& text, const std::string& extra = "") {
  return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\" class=\"" + cls +
         "\"" + extra + ">" + escapedHtml(text) + "</text>";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& cls) {
  return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" + number(y2) +
         "\" class=\"" + cls + "\"/>";
}

std::string axes(const Chart& chart, const Frame& f) {
  std::string out;
  const double bottom = kHeight - kBottom;
  const double right = kWidth - kRight;
  for (int i = 0; i < f.xTicks.count; ++i) {
    const double value = f.xTicks.first + i * f.xTicks.step;
    const double x = f.px(value);
    // A tick within a billionth of a step from zero gets the "zero" class, so a tick computed as
    // -2e-17 still draws as the zero line.
    out += line(x, kTop, x, bottom, std::abs(value) < f.xTicks.step * 1e-9 ? "zero" : "grid");
    out += line(x, bottom, x, bottom + 5, "axis");
    out += textElement(x, bottom + 18, "middle", "tick", tickText(value, f.xTicks.step));
  }
  for (int i = 0; i < f.yTicks.count; ++i) {
    const double value = f.yTicks.first + i * f.yTicks.step;
    const double y = f.py(value);
    out += line(kLeft, y, right, y, "grid");
    out += line(kLeft - 5, y, kLeft, y, "axis");
    out += textElement(kLeft - 8, y + 4, "end", "tick", tickText(value, f.yTicks.step));
  }
  out += "<rect x=\"" + number(kLeft) + "\" y=\"" + number(kTop) + "\" width=\"" + number(right - kLeft) +
         "\" height=\"" + number(bottom - kTop) + "\" class=\"frame\"/>";
  out += textElement((kLeft + right) / 2, kHeight - 14, "middle", "label", chart.xLabel);
  const double middle = (kTop + bottom) / 2;
  // The label is rotated about its own anchor point so it reads upward beside the axis without
  // moving.
  out += textElement(18, middle, "middle", "label", chart.yLabel,
                     " transform=\"rotate(-90 18 " + number(middle) + ")\"");
  out += textElement(kWidth / 2, 20, "middle", "title", chart.title);
  return out;
}

// Levels of one kind at one depth (both water tables at the same depth)
// are drawn once with both names.
std::vector<ChartLevel> mergedLevels(const std::vector<ChartLevel>& levels) {
  std::vector<ChartLevel> merged;
  for (const ChartLevel& level : levels) {
    // Depths must be exactly equal to merge; kinds must match too, so different kinds at one depth
    // keep separate lines.
    const auto same = std::find_if(merged.begin(), merged.end(), [&](const ChartLevel& m) {
      return m.kind == level.kind && m.y == level.y;
    });
    if (same == merged.end()) {
      merged.push_back(level);
    } else {
      // Merged names are joined with "; ", e.g. two water tables give "first; second".
      same->label += "; " + level.label;
    }
  }
  return merged;
}

// Labels alternate between the right and the left end of their lines, so
// that two levels close together do not write over each other.
std::string levels(const Chart& chart, const Frame& f) {
  std::string out;
  const std::vector<ChartLevel> merged = mergedLevels(chart.levels);
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const ChartLevel& level = merged[i];
    const double y = f.py(level.y);
    // Even indices, after merging, are labelled at the right end, odd ones at the left.
    const bool right = i % 2 == 0;
    out += line(kLeft, y, kWidth - kRight, y, "level level-" + level.kind);
    out += textElement(right ? kWidth - kRight - 4 : kLeft + 4, y - 4, right ? "end" : "start",
                       "level-text level-" + level.kind, level.label);
  }
  return out;
}

std::string polylines(const Chart& chart, const Frame& f) {
  std::string out;
  for (const ChartSeries& s : chart.series) {
    // An empty series draws nothing, while a series whose points are all non-finite still emits an
    // empty polyline.
    if (s.points.empty()) continue;
    std::string points;
    for (const ChartPoint& p : s.points) {
      // Non-finite points are dropped, and the line joins their neighbours straight across the
      // gap.
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      if (!points.empty()) points += ' ';
      points += number(f.px(p.x)) + "," + number(f.py(p.y));
    }
    // The style wraps onto the ten style classes, e.g. style 12 draws as s2.
    out += "<polyline class=\"series s" + std::to_string(s.style % kStyles) + "\" points=\"" + points +
           "\"><title>" + escapedHtml(s.label) + "</title></polyline>";
  }
  return out;
}

// The legend sits in a row under the chart, so that it never hides a curve.
std::string legend(const Chart& chart) {
  // A single series is named by the chart's title, so no legend is drawn for it.
  if (chart.series.size() < 2) return {};
  std::string out = "<div class=\"legend\">";
  for (const ChartSeries& s : chart.series) {
    out += "<span><svg width=\"" + number(kLegendLine + 4) + "\" height=\"10\" aria-hidden=\"true\"><line x1=\"2\" "
           "y1=\"5\" x2=\"" + number(kLegendLine + 2) + "\" y2=\"5\" class=\"key s" +
           std::to_string(s.style % kStyles) + "\"/></svg>" + escapedHtml(s.label) + "</span>";
  }
  return out + "</div>";
}

}  // namespace

// Example: low 0, high 37, wanted 6 gives raw 6.17, power 1 and step 10; first 0, last 40, count
// 5, so the ticks are 0, 10, 20, 30, 40.
Ticks niceTicks(double low, double high, int wanted) {
  // Non-finite bounds fall back to 0 to 1.
  if (!std::isfinite(low) || !std::isfinite(high)) low = 0, high = 1;
  if (low > high) std::swap(low, high);
  // The relative test also catches bounds that differ only by rounding; a constant 4 becomes 2 to
  // 6.
  if (high - low <= std::abs(high) * 1e-12 || high == low) {
    // A constant: one unit of its own size around it (or 0 to 1 for zero).
    const double half = low == 0 ? 0.5 : std::abs(low) * 0.5;
    low -= half;
    high += half;
  }
  // max(wanted, 1) keeps a zero or negative wanted from dividing by zero.
  const double raw = (high - low) / std::max(wanted, 1);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  // The step is the smallest of 1, 2, 5 or 10 times a power of ten that is not below raw.
  const double step = (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
  // A small slack keeps a bound that is a multiple of the step from being
  // pushed one tick further by rounding.
  const double first = std::floor(low / step + 1e-9) * step;
  const double last = std::ceil(high / step - 1e-9) * step;
  const int count = static_cast<int>(std::lround((last - first) / step)) + 1;
  // At least two ticks, so Frame always has a non-zero span to divide by.
  return {first, step, std::max(count, 2)};
}

std::string tickText(double value, double step) {
  // Snapping values near zero to 0 keeps a tick such as 1e-17 from printing as a tiny number.
  if (std::abs(value) < std::abs(step) * 1e-9) value = 0;
  const double magnitude = std::max(std::abs(value), std::abs(step));
  char buffer[48];
  // Exponent form is used at or above 1e6 and below 1e-4; for value 2e6 with step 5e5 the ratio 4
  // gives one digit, so neighbouring ticks read 1.5e+06 and 2.0e+06.
  if (magnitude >= 1e6 || magnitude < 1e-4) {
    // Digits enough to tell neighbouring ticks apart.
    const int digits = std::clamp(static_cast<int>(std::ceil(std::log10(magnitude / std::abs(step)))), 0, 10);
    std::snprintf(buffer, sizeof buffer, "%.*e", digits, value);
  } else {
    // Decimals follow the step: a step of 0.5 gives one decimal and a step of 10 gives none.
    const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(std::abs(step)) + 1e-9)), 0, 10);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  }
  return buffer;
}

// All five characters that are special in HTML text or quoted attributes are replaced; the
// apostrophe uses the numeric form &#39;.
std::string escapedHtml(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string svgChart(const Chart& chart) {
  const Frame frame = frameOf(chart);
  // Later elements paint over earlier ones, so the grid comes first and the levels and curves are
  // drawn on top of it; the legend is HTML outside the SVG.
  return "<figure class=\"chart\"><svg data-chart=\"" + escapedHtml(chart.name) + "\" viewBox=\"0 0 " +
         number(kWidth) + " " + number(kHeight) + "\" role=\"img\" aria-label=\"" + escapedHtml(chart.title) +
         "\">" + axes(chart, frame) + levels(chart, frame) + polylines(chart, frame) + "</svg>" + legend(chart) +
         "</figure>";
}

}  // namespace keldan::host
