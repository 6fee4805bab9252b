// Charts as SVG: tick choice, tick texts, escaping, and what a chart draws.
#include "svg_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/page_text.h"

namespace keldan::host {
namespace {

// One row of the tick table holds the range and tick count asked for, and the first tick, step and
// number of ticks expected. For 0 to 10 with 5 wanted, 10 / 5 = 2 is already round, so there are
// six ticks: 0, 2, …, 10.
struct TickCase {
  const char* name;
  double low, high;
  int wanted;
  double first, step;
  int count;
};

class NiceTicks : public ::testing::TestWithParam<TickCase> {};

// Expected values by hand: step = (high - low) / wanted rounded up to 1, 2 or
// 5 times a power of ten; first and last ticks the multiples of the step
// just outside the range.
TEST_P(NiceTicks, CoverTheRangeOnARoundStep) {
  const TickCase& c = GetParam();
  const Ticks ticks = niceTicks(c.low, c.high, c.wanted);
  EXPECT_NEAR(ticks.step, c.step, c.step * 1e-12);
  // The first tick's tolerance is scaled by the step rather than by the tick itself, so an
  // expected first tick of zero still has a nonzero margin.
  EXPECT_NEAR(ticks.first, c.first, c.step * 1e-9);
  EXPECT_EQ(ticks.count, c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, NiceTicks,
    ::testing::Values(TickCase{"ZeroToTen", 0, 10, 5, 0, 2, 6},
                      TickCase{"StraddlingZero", -0.13, 0.11, 6, -0.15, 0.05, 7},
                      TickCase{"RoundsUpToTenTimesPower", 0, 360, 6, 0, 100, 5},
                      TickCase{"MomentLike", -113120, 35000, 6, -150000, 50000, 5},
                      TickCase{"ReversedBounds", 10, 0, 5, 0, 2, 6},
                      TickCase{"ConstantWidenedByHalfItsSize", 2.5, 2.5, 6, 1.0, 0.5, 7},
                      TickCase{"AllZeroWidenedToUnit", 0, 0, 6, -0.6, 0.2, 7}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

// Only the shape of the axis is checked here: a NaN low bound and an infinite high bound must
// still give a finite first tick, a positive step and at least two ticks.
TEST(NiceTicks, NonFiniteBoundsGiveAUsableAxis) {
  const Ticks ticks = niceTicks(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 5);
  EXPECT_TRUE(std::isfinite(ticks.first));
  EXPECT_GT(ticks.step, 0);
  EXPECT_GE(ticks.count, 2);
}

TEST(TickText, UsesTheDecimalsOfTheStep) {
  struct Case {
    double value, step;
    const char* text;
  };
  // The step sets the decimals: a step of 0.05 gives two, so -1e-18 prints as 0.00 with no sign.
  // Steps of 1e-5 and 1e6 switch to exponent form with one decimal.
  const Case cases[] = {{0.05, 0.05, "0.05"},   {0.15, 0.05, "0.15"},       {-150000, 50000, "-150000"},
                        {10, 10, "10"},         {-1e-18, 0.05, "0.00"},     {2e-5, 1e-5, "2.0e-05"},
                        {3e6, 1e6, "3.0e+06"},  {2.5, 0.5, "2.5"}};
  for (const Case& c : cases) EXPECT_EQ(tickText(c.value, c.step), c.text) << c.value << " step " << c.step;
}

TEST(EscapedHtml, ReplacesEveryMarkupCharacter) {
  EXPECT_EQ(escapedHtml("<a & 'b'>\"c\""), "&lt;a &amp; &#39;b&#39;&gt;&quot;c&quot;");
  EXPECT_EQ(escapedHtml("PLAIN TEXT 1.5 FT"), "PLAIN TEXT 1.5 FT");
}

// The SVG coordinates of each drawn series, in order.
std::vector<std::vector<ChartPoint>> drawnSeries(const std::string& svg) {
  std::vector<std::vector<ChartPoint>> series;
  for (const std::string& drawn : keldan::testing::seriesPoints(svg)) {
    std::vector<ChartPoint> points;
    std::istringstream pairs(drawn);
    for (std::string pair; pairs >> pair;) {
      const std::size_t comma = pair.find(',');
      points.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
    }
    series.push_back(points);
  }
  return series;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // The search resumes one character past each hit, so overlapping matches count too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

Chart depthChart(bool downward) {
  Chart chart{"deflection", "Deflection <W>", "Deflection (in)", "Depth (ft)", downward, {}, {}};
  // Depth rises 0, 10, 30, while the middle value is the smallest and the last the largest; the
  // direction test below relies on this.
  chart.series.push_back({"wall", {{0.5, 0}, {-0.25, 10}, {1.0, 30}}, 0});
  return chart;
}

TEST(SvgChart, DrawsEachSeriesWithPointsAsOnePolyline) {
  Chart chart = depthChart(true);
  chart.series.push_back({"empty", {}, 1});
  chart.series.push_back({"second", {{0, 0}, {2, 30}}, 2});
  const std::string svg = svgChart(chart);
  EXPECT_NE(svg.find("<svg data-chart=\"deflection\""), std::string::npos);
  const auto series = drawnSeries(svg);
  // The empty series draws no polyline, so only two of the three series come back.
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].size(), 3u);
  EXPECT_EQ(series[1].size(), 2u);
  // Every series stays in the legend, the empty one too.
  EXPECT_NE(svg.find(">empty</span>"), std::string::npos);
}

TEST(SvgChart, DepthGrowsDownThePageOnlyWhenAsked) {
  for (const bool downward : {true, false}) {
    const auto series = drawnSeries(svgChart(depthChart(downward)));
    ASSERT_EQ(series.size(), 1u);
    const std::vector<ChartPoint>& p = series[0];
    // Depth 0 then 30: SVG y grows downward.
    EXPECT_EQ(p.front().y < p.back().y, downward);
    // Larger values lie further right whatever the depth direction.
    EXPECT_LT(p[1].x, p[0].x);
    EXPECT_LT(p[0].x, p[2].x);
  }
}

TEST(SvgChart, LeavesOutPointsThatAreNotNumbers) {
  Chart chart = depthChart(true);
  chart.series[0].points.push_back({std::numeric_limits<double>::quiet_NaN(), 35});
  chart.series[0].points.push_back({std::numeric_limits<double>::infinity(), 40});
  const std::string svg = svgChart(chart);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  ASSERT_EQ(drawnSeries(svg).size(), 1u);
  // The NaN and infinite points are dropped, which leaves the wall series' three finite points.
  EXPECT_EQ(drawnSeries(svg)[0].size(), 3u);
}

TEST(SvgChart, MarksLevelsAndMergesThoseAtOneDepth) {
  Chart chart = depthChart(true);
  chart.levels = {{15, "excavation level", "excavation"},
                  {20, "water table, backfill", "water"},
                  {20, "water table, excavation side", "water"}};
  const std::string svg = svgChart(chart);
  // The two levels at depth 20 make one mark whose labels are joined by a semicolon in input
  // order; the class comes from each level's last field.
  EXPECT_EQ(occurrences(svg, "class=\"level level-excavation\""), 1u);
  EXPECT_EQ(occurrences(svg, "class=\"level level-water\""), 1u);
  EXPECT_NE(svg.find(">water table, backfill; water table, excavation side</text>"), std::string::npos);
  // The chart title is escaped, so its raw angle brackets never reach the SVG.
  EXPECT_NE(svg.find("Deflection &lt;W&gt;"), std::string::npos);
  EXPECT_EQ(svg.find("<W>"), std::string::npos);
}

}  // namespace
}  // namespace keldan::host
