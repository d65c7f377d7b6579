/*
 * Each case's drawing callback runs twice on a 96 by 96 picture, once with edge runs on and once
 * with them off, and the two byte buffers are compared. The picture sampled pixel by pixel is the
 * reference, so no stored image is needed. The cases mix straight, slanted, curved, clipped and
 * rotated outlines with solid and translucent colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Main/GameArtPaint.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

using engine::Color;
using engine::Vector2;
using GameArtPaint::Paint;

// Returns a copy of the finished pixels at four bytes each, so a 96 by 96 picture gives 36864
// bytes. The edge-run switch is set before the callback draws, so it covers every shape of the
// case.
std::vector<uint8_t> Painted(int w, int h, bool edgeRuns, const std::function<void(Paint&)>& draw) {
  Paint p(w, h);
  p.SetEdgeRuns(edgeRuns);
  draw(p);
  engine::Texture* tex = p.Done()->texture();
  return {tex->pixels(), tex->pixels() + static_cast<size_t>(w) * h * 4};
}

// The ten points step by 36 degrees and alternate between the two radii, beginning at an outer one
// with the smallest y. With centre (48, 50) and radii 44 and 20, point 0 is (48, 6) and point 5 is
// (48, 70).
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner) {
  std::vector<Vector2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -engine::Mathf::PI / 2 + i * engine::Mathf::PI / 5;
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

// The painter samples only the pixels near a shape's outline and fills the runs between in one go;
// every pixel must come out as when each pixel of the box is sampled.
TEST(GameArtPaint, RunsBetweenEdgesPaintWhatSamplingEveryPixelPaints) {
  // The translucent colour matters: a pixel blended twice, or skipped, at the join between an edge
  // and a run changes its bytes.
  Color solid = Color::Hex(0x3C8CE7), glass{1, 0.9f, 0.6f, 0.35f};
  struct Case {
    std::string name;
    std::function<void(Paint&)> draw;
  };
  std::vector<Case> cases = {
      {"star over a translucent star",
       [&](Paint& p) {
         p.Polygon(StarPoints(48, 50, 44, 20), glass);
         // The shift of 0.3 pixels keeps this star's edges off those of the star below.
         p.Polygon(StarPoints(48.3f, 49.7f, 36, 16), solid);
       }},
      {"horizontal and vertical edges, fractional corners",
       [&](Paint& p) {
         p.Polygon({{10.5f, 10}, {80.25f, 10}, {80.25f, 60.5f}, {40, 60.5f}, {40, 30}, {10.5f, 30}}, solid);
       }},
      {"crossing edges (a bow tie) and a sliver",
       [&](Paint& p) {
         p.Polygon({{5, 5}, {90, 80}, {90, 5}, {5, 80}}, glass);
         p.Polygon({{0, 94}, {95, 90}, {95, 90.4f}}, solid);
       }},
      {"partly outside the picture",
       [&](Paint& p) {
         p.Polygon({{-20, 40}, {60, -30}, {130, 50}, {50, 140}}, solid);
         p.Ring(90, 10, 40, 6, glass);
       }},
      {"rings thin, thick, solid and upper half",
       [&](Paint& p) {
         for (float r : {44.f, 34.f, 24.f}) p.Ring(48, 48, r, 1.8f, glass);
         p.Ring(48.5f, 47.25f, 20, 9, solid);
         p.Ring(30, 70, 12, 20, solid);  // thicker than its radius: a disc
         p.Ring(60, 60, 30, 5, Color::Hex(0xE5534B), true);
       }},
      {"turned and clipped shapes",
       [&](Paint& p) {
         p.Rotated(-35, [&](Paint& q) {
           q.Polygon(StarPoints(48, 48, 40, 18), solid);
           q.Ring(48, 48, 30, 4, glass);
         });
         p.Clip(10, 10, 70, 70, 20);
         p.Ring(48, 48, 40, 12, solid);
         p.Polygon({{0, 0}, {96, 20}, {20, 96}}, glass);
       }},
      {"cells of a sheet: each shape kept inside its square cell",
       [&](Paint& p) {
         p.Clip(1, 1, 46, 46, 0);
         // The star's top point lies at y = -6, outside both the cell and the picture, so the clip
         // has to cut it.
         p.Polygon(StarPoints(24, 24, 30, 12), solid);
         p.Clip(49.5f, 1, 46, 46, 0);
         p.Ring(72, 24, 26, 7, glass);
         p.Clip(1, 49, 94, 46, 0);
         p.Polygon({{-5, 60}, {100, 50}, {60, 100}}, glass);
       }},
      {"discs and round boxes",
       [&](Paint& p) {
         p.Circle(48, 50, 40.4f, solid);
         p.Circle(48, 40, 30, glass, true);
         p.RoundRect(12.5f, 20.25f, 70, 40, 14, glass);
         p.Rect(30, 30, 20.5f, 9.5f, solid);
       }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> runs = Painted(96, 96, true, c.draw), sampled = Painted(96, 96, false, c.draw);
    size_t painted = 0, differ = 0;
    // Starts at index 3 and steps by 4, so it counts pixels whose fourth byte is not zero.
    for (size_t i = 3; i < sampled.size(); i += 4) painted += sampled[i] != 0;
    // Counts bytes, not pixels: one wrong pixel can add up to four.
    for (size_t i = 0; i < sampled.size(); ++i) differ += runs[i] != sampled[i];
    // Two blank pictures would also be equal, so more than 400 of the 9216 pixels must be painted.
    EXPECT_GT(painted, 400u) << c.name;
    EXPECT_EQ(differ, 0u) << c.name;
  }
}

}  // namespace
