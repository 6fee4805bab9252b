// The split of the input layers at the excavation level and the backfill
// water table, the key layers and the water flags.
#include "pressure/pressure_layers.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/pressure_problem.h"

namespace keldan {
namespace {

using keldan::testing::PressureProblem;

struct SplitCase {
  const char* name;
  std::vector<double> bottoms;    // bottoms of the input layers
  double freeHeight;              // H
  double waterDepth;              // DWB
  std::vector<double> tops;       // expected ZTOP of the pressure layers, then the profile bottom
  int excavationLayer;            // expected LEXC
  int waterLayer;                 // expected LWAT
};

const SplitCase kSplitCases[] = {
    {"water at the surface", {10}, 4, 0, {0, 4, 10}, 2, 1},
    {"water table at the excavation level", {10}, 4, 4 + 5e-6, {0, 4, 10}, 2, 2},
    {"water below the excavation level in the same layer", {10}, 4, 7, {0, 4, 7, 10}, 2, 3},
    {"water above the excavation level", {10}, 6, 2, {0, 2, 6, 10}, 3, 2},
    {"excavation level on a layer boundary", {4, 10}, 4 + 5e-6, 20, {0, 4, 10}, 2, 0},
    {"water table on a layer boundary", {3, 10}, 6, 3 - 5e-6, {0, 3, 6, 10}, 3, 2},
    {"splits in different layers", {3, 8, 12}, 5, 10, {0, 3, 5, 8, 10, 12}, 3, 5},
    {"water below the profile", {10}, 4, 15, {0, 4, 10}, 2, 0},
    {"excavation level below the profile", {10}, 12, 20, {0, 10}, 0, 0},
    {"excavation and water at the surface", {10}, 0, 0, {0, 10}, 1, 1},
    // Water above the surface: no layer of negative thickness at the top.
    {"water above the surface", {10}, 4, -2, {0, 4, 10}, 2, 0},
    // Bottoms that do not increase end the list.
    {"layer without thickness ends the list", {5, 5, 10}, 3, 20, {0, 3, 5}, 2, 0},
};

TEST(PressureLayerSplit, LayersAndKeyLayers) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.name);
    PressureProblem p;
    for (double bottom : c.bottoms) p.addLayer(4, bottom, 18, 0, 30);
    p.soil().H = c.freeHeight;
    p.soil().DWB = c.waterDepth;
    copyWorkingValues(*p.state);
    splitIntoPressureLayers(p.soil(), p.gen());
    findKeyLayers(p.gen());
    const int layers = static_cast<int>(c.tops.size()) - 1;
    ASSERT_EQ(p.gen().NLAYER, layers);
    EXPECT_FALSE(p.gen().Overflow);
    for (int l = 1; l <= layers; ++l) {
      EXPECT_NEAR(p.layer(l).ZTOP, c.tops[static_cast<std::size_t>(l - 1)], 1e-5) << "top of layer " << l;
      EXPECT_NEAR(p.layer(l).THK, c.tops[static_cast<std::size_t>(l)] - c.tops[static_cast<std::size_t>(l - 1)], 1e-5)
          << "thickness of layer " << l;
    }
    EXPECT_NEAR(p.layer(layers + 1).ZTOP, c.tops.back(), 1e-12);
    EXPECT_EQ(p.gen().LEXC, c.excavationLayer);
    EXPECT_EQ(p.gen().LWAT, c.waterLayer);
  }
}

TEST(PressureLayerSplit, PiecesKeepTheirInputLayerProperties) {
  PressureProblem p;
  p.addLayer(1, 3, 17, 25, 0);          // soft clay
  p.addLayer(6, 8, 22, 900, 40, 55.0);  // rock: the sixth property is its own
  p.addLayer(4, 12, 19, 0, 33, 0.4);    // sand with an optional coefficient
  p.soil().FMOD = 1.5;
  p.soil().H = 5;
  p.soil().DWB = 10;
  copyWorkingValues(*p.state);
  splitIntoPressureLayers(p.soil(), p.gen());
  ASSERT_EQ(p.gen().NLAYER, 5);
  struct Expected { double coh, phi, gam, kopt; bool drained; };
  const Expected expected[] = {
      {25, 0, 17, 0, false}, {900, 40, 22, 0, true}, {900, 40, 22, 0, true},
      {0, 33, 19, 0.4, true}, {0, 33, 19, 0.4, true}};
  for (int l = 1; l <= 5; ++l) {
    SCOPED_TRACE(l);
    const Expected& e = expected[l - 1];
    EXPECT_EQ(p.layer(l).COH, e.coh);
    EXPECT_EQ(p.layer(l).PHI, e.phi);
    EXPECT_EQ(p.layer(l).GAM, e.gam);
    EXPECT_EQ(p.layer(l).KOPT, e.kopt);
    EXPECT_EQ(p.layer(l).DRAINED, e.drained);
    EXPECT_EQ(p.layer(l).FM, 1.5);
  }
}

// Input layers of one length unit each; the excavation level halfway down
// the third one adds a pressure layer, a water table inside the profile
// another. A water table on the first boundary ends the split list there,
// so that every later layer is closed after the last split: the 21st layer
// closed so overflows the table, one closed against a split further down
// (the water table below the profile) does not.
struct OverflowCase {
  const char* name;
  int inputLayers;
  double waterDepth;
  bool overflow;
  int layers;  // NLAYER
};

TEST(PressureLayerSplit, TableHoldsTwentyOneLayers) {
  const OverflowCase cases[] = {
      {"twenty input layers and one split fit exactly", 20, 30, false, 21},
      {"twenty-one input layers and one split", 21, 30, true, 21},
      {"twenty input layers and two splits", 20, 10.5, true, 21},
      {"twenty-one layers, the last closed after the last split", 20, 1.0, true, 21},
      {"twenty layers, the last closed after the last split", 19, 1.0, false, 20},
  };
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(c.name);
    PressureProblem p;
    for (int i = 1; i <= c.inputLayers; ++i) p.addLayer(4, i, 18, 0, 30);
    p.soil().H = 2.5;
    p.soil().DWB = c.waterDepth;
    copyWorkingValues(*p.state);
    splitIntoPressureLayers(p.soil(), p.gen());
    EXPECT_EQ(p.gen().Overflow, c.overflow);
    EXPECT_EQ(p.gen().NLAYER, c.layers);
    if (!c.overflow) {
      EXPECT_EQ(p.layer(c.layers + 1).ZTOP, c.inputLayers);
    }
  }
}

TEST(PressureLayerSplit, LayersBeyondTheTenthAreWalked) {
  PressureProblem p;
  for (int i = 1; i <= 15; ++i) p.addLayer(4, i, 18, 0, 30);
  p.soil().H = 12;
  copyWorkingValues(*p.state);
  splitIntoPressureLayers(p.soil(), p.gen());
  findKeyLayers(p.gen());
  EXPECT_EQ(p.gen().NLAYER, 15);
  EXPECT_EQ(p.gen().LEXC, 13);
  EXPECT_EQ(p.layer(16).ZTOP, 15);
}

TEST(PressureLayerSplit, WaterFlagAndStartingResults) {
  PressureProblem p;
  p.addLayer(4, 10, 18, 0, 30);
  p.soil().H = 6;
  p.soil().DWB = 2 + 5e-6;  // the layer at the water table counts as below it
  copyWorkingValues(*p.state);
  splitIntoPressureLayers(p.soil(), p.gen());
  resetLayerResults(p.gen());
  ASSERT_EQ(p.gen().NLAYER, 3);
  EXPECT_FALSE(p.layer(1).BELOWWT);
  EXPECT_TRUE(p.layer(2).BELOWWT);
  EXPECT_TRUE(p.layer(3).BELOWWT);
  EXPECT_EQ(p.layer(3).Z1, -1000.0);
  EXPECT_EQ(p.layer(3).Z3, static_cast<double>(-1.0e-5f));
}

TEST(PressureLayerSplit, WorkingValuesAndWaterUnitWeight) {
  for (int unitCode : {1, 2, 3}) {
    SCOPED_TRACE(unitCode);
    PressureProblem p(unitCode);
    p.soil().FirstSurcharge = {5.0, 100.0, 20.0, 3.0, 2.0};
    p.soil().PressureOption = 3;
    copyWorkingValues(*p.state);
    EXPECT_EQ(p.gen().GAMW, unitCode == 2 ? 9.8100004196166992 : 0.035999998450279236);
    EXPECT_EQ(p.gen().PressureOption, 3);
    const CurrentSurcharge& s = p.gen().Surcharge;
    EXPECT_EQ(s.X, 5.0);
    EXPECT_EQ(s.PointLoad, 100.0);
    EXPECT_EQ(s.LineLoad, 20.0);
    EXPECT_EQ(s.StripLoad, 3.0);
    EXPECT_EQ(s.StripWidth, 2.0);
  }
}

}  // namespace
}  // namespace keldan
