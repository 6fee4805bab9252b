// One chart as inline SVG: axes with ticks and labels, polylines, level
// markers and a legend. Knows nothing about walls; the page decides what is
// plotted.
#ifndef KELDAN_APP_SVG_CHART_H
#define KELDAN_APP_SVG_CHART_H

#include <string>
#include <string_view>
#include <vector>

namespace keldan::host {

struct ChartPoint {
  double x = 0.0;
  double y = 0.0;
};

struct ChartSeries {
  std::string label;
  std::vector<ChartPoint> points;
  int style = 0;  // index into the chart's line styles (colour and dash)
};

// A level across the whole chart (a horizontal line at y), e.g. the
// excavation level or a water table on a depth chart.
struct ChartLevel {
  double y = 0.0;
  std::string label;
  std::string kind;  // CSS class suffix: "excavation", "water", "tieback"
};

struct Chart {
  std::string name;    // data-chart attribute, for tests and styling
  std::string title;
  std::string xLabel;  // with its unit
  std::string yLabel;  // with its unit
  bool yDownward = false;  // depth charts: y grows down the page
  std::vector<ChartSeries> series;
  std::vector<ChartLevel> levels;
};

// Tick values on a "nice" step (1, 2 or 5 times a power of ten) covering
// [low, high] with about `wanted` intervals. A zero-width range is widened
// so that the axis still has an extent.
struct Ticks {
  double first = 0.0;  // first tick, at or below low
  double step = 1.0;
  int count = 0;       // ticks from first to the last one at or above high
};
Ticks niceTicks(double low, double high, int wanted);

// A tick value as text with no more decimals than the step needs.
std::string tickText(double value, double step);

// Text made safe inside HTML or SVG elements and attribute values.
std::string escapedHtml(std::string_view text);

// The chart as an <svg> element. Each series is one <polyline class="series">;
// series without points are left out of the drawing but stay in the legend.
std::string svgChart(const Chart& chart);

}  // namespace keldan::host

#endif
