// The program in a real window on a virtual X display: mid-song, the window's frame shows the four
// lanes with tiles falling in them. Skipped where Xvfb is not installed. With QUILL_VIEW_SHOTS set
// to a folder the frame is also written there as a PNG.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "View/PianoGame/SliderClick.h"
#include "game/View/PianoGame/play_program.h"
#include "support/virtual_display.h"

namespace {

using xtest::kXvfb;

// The display outlives the program, which the base's TearDown closes.
struct PlayEndToEndWindow : playtest::PlayProgramTest {
  xtest::WindowSession window;
};

}  // namespace

TEST_F(PlayEndToEndWindow, MidSongTheWindowShowsFourLanesOfFallingTiles) {
  if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "no Xvfb";
  std::string error;
  ASSERT_TRUE(window.Start(&error)) << error;

  ASSERT_NO_FATAL_FAILURE(StartProgram(false));
  ASSERT_FALSE(engine::Display::Current().headless());
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(PressStart());
  PianoGameView* v = View();
  ASSERT_TRUE(Until([&] { return MusicTime() > 0.3f * v->level_use_clip->length(); }, 60 * 120));
  EXPECT_EQ(StarLinePanel::Instance->missCount, 0);
  EXPECT_GT(StarLinePanel::Instance->point, 0);

  engine::Display& screen = engine::Display::Current();
  const char* dir = std::getenv("QUILL_VIEW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(screen.SaveScreenshot(std::string(dir) + "/play_window.png", &error)) << error;
  }

  // Tiles wholly on screen above the judgement line, each drawn in its own lane: the tile's middle
  // differs from an empty stretch of the same lane.
  const float laneWidth = v->width / 4, half = v->sliderHeight / 2;
  struct Tile {
    int lane;
    engine::Vector3 at;  // the tile's middle
  };
  std::vector<Tile> tiles;
  for (engine::Transform* t : v->sliderGroup->children()) {
    auto* s = t->gameObject()->GetComponent<SliderClick>();
    if (s && t->gameObject()->activeSelf() && s->isVisible)
      tiles.push_back({std::clamp(static_cast<int>(t->position().x / laneWidth), 0, 3), t->position()});
  }
  auto emptyAt = [&](int lane) -> std::optional<float> {
    for (float y = 10; y < v->height - 10; y += 20)
      if (std::none_of(tiles.begin(), tiles.end(),
                       [&](const Tile& t) { return t.lane == lane && std::fabs(t.at.y - y) < half + 10; }))
        return y;
    return std::nullopt;
  };
  std::set<int> lanes;
  int falling = 0;
  for (const Tile& t : tiles) {
    if (t.at.y < v->decisionLinePosY + half || t.at.y > v->height - half) continue;
    ++falling;
    EXPECT_NEAR(t.at.x, (t.lane + 0.5f) * laneWidth, laneWidth * 0.1f);
    std::optional<float> empty = emptyAt(t.lane);
    if (!empty) continue;
    int x = static_cast<int>(t.at.x);
    EXPECT_NE(screen.GetPixel(x, static_cast<int>(t.at.y)), screen.GetPixel(x, static_cast<int>(*empty)))
        << "lane " << t.lane << " at " << t.at.y;
    lanes.insert(t.lane);
  }
  EXPECT_GE(falling, 2);
  EXPECT_GE(lanes.size(), 2u);
}
