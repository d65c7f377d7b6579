// The timing model of the play: speed from the shortest gap, lead-in and first-tile shift, and the
// moment a tile reaches the judgement line, also with a sound card that keeps its own time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "game/View/PianoGame/play_bot.h"
#include "game/View/PianoGame/play_scene.h"

using playtest::Note;

namespace {
struct Timing : ::testing::Test {
  playtest::PlayScene scene;
  PianoGameView* v = nullptr;
  void SetUp() override { v = scene.Open(9901); }
};
}  // namespace

TEST_F(Timing, SpeedComesFromTheShortestGap) {
  scene.Load({{1000, "light"}, {1250, "light"}, {1400, "light"}, {2000, "light"}}, 10);
  EXPECT_FLOAT_EQ(v->mintime, 0.15f);
  EXPECT_FLOAT_EQ(v->min_speed, 360 / 0.15f);  // the two closest events one tile height apart
  EXPECT_FLOAT_EQ(v->backtime, 0.29f * 1280 / (360 / 0.15f));
  // The first tile starts above the view's top: no shift, a lead-in of 2 s.
  EXPECT_FLOAT_EQ(v->audio_delay_time, 2);
  EXPECT_FLOAT_EQ(v->sliderGroup->anchoredPosition().y, v->decisionLinePosY);
  EXPECT_FLOAT_EQ(v->initMinTime, 1280 / v->min_speed + 2);
  EXPECT_EQ(StarLinePanel::Instance->max_total_point, 40);
  EXPECT_EQ(SliderManager::Instance->totalTiles, 4);
}

TEST_F(Timing, InsertedTapsSpeedTheScrollUp) {
  // C is the constant "110" (0.1): the speed grows by sH × (1 − 2C).
  scene.Load({{1000, "tag01"}, {1500, "Inslight"}, {2000, "tag02"}, {3000, "light"}, {4000, "light"}}, 10);
  EXPECT_FLOAT_EQ(v->mintime, 1.0f);
  EXPECT_FLOAT_EQ(v->min_speed, 360 * (2 - 2 * 0.1f) / 1.0f);
}

TEST_F(Timing, AnEarlyFirstTileShiftsTheLayerAndLengthensTheLeadIn) {
  scene.Load({{0, "light"}, {1000, "light"}, {2000, "light"}}, 10);
  float speed = 360;  // gaps of 1 s
  float c = speed * 2.18f - 180, d = 1280 - v->decisionLinePosY;
  ASSERT_LT(c, d);
  EXPECT_NEAR(v->sliderGroup->anchoredPosition().y, v->decisionLinePosY + (d - c), 1e-3f);
  EXPECT_NEAR(v->audio_delay_time, 2 + (d - c) / speed, 1e-5f);
  // The first tile starts one lane width above the top edge. A chart arriving again shifts nothing.
  float y = v->sliderGroup->anchoredPosition().y;
  v->SetJson(playtest::ChartJson({{0, "light"}, {1000, "light"}}));
  EXPECT_FLOAT_EQ(v->sliderGroup->anchoredPosition().y, y);
  EXPECT_EQ(v->RemainingRhythms(), 3u);
}

TEST_F(Timing, ATileReachesTheLineEighteenHundredthsAfterItsChartTime) {
  scene.Load({{1000, "light"}, {1500, "light"}, {2200, "light"}, {3000, "light"}}, 8);
  scene.Start();
  // Follow the third tile (chart time 2.2 s) down to the judgement height.
  SliderClick* tile = nullptr;
  float prevPos = 0, prevMusic = 0, crossed = -1;
  for (int frame = 0; frame < 60 * 8 && crossed < 0; ++frame) {
    scene.Step();
    if (!tile)
      for (SliderClick* s : scene.Tiles())
        if (std::fabs(s->startTime - 2.2f) < 1e-4f) tile = s;
    if (!tile) continue;
    float pos = scene.Pos(tile), music = scene.MusicTime();
    if (scene.Music()->isPlaying() && prevPos > v->decisionLinePosY && pos <= v->decisionLinePosY)
      crossed = prevMusic + (music - prevMusic) * (prevPos - v->decisionLinePosY) / (prevPos - pos);
    prevPos = pos;
    prevMusic = music;
  }
  ASSERT_NE(tile, nullptr);
  EXPECT_NEAR(crossed, 2.2f + 0.18f, 1.0f / 120);
}

TEST_F(Timing, AnEmptyChartOrOneEndingOnAHoldStartNeverStarts) {
  for (const char* chart : {"[]", R"([{"time":0,"pressKey":"light"},{"time":900,"pressKey":"tag01"}])", "not json"}) {
    SCOPED_TRACE(chart);
    v->OnRefresh();
    v->SetJson(chart);
    v->SetClip(playtest::Silence(5));
    EXPECT_FALSE(v->hasRhythms);
    EXPECT_FALSE(v->CheckCouldStart());
    v->OnPlaying(-1);
    scene.Step(10);
    EXPECT_TRUE(scene.Tiles().empty());
  }
}

namespace {
// A sound card of the test's own; the test pulls its 512-frame buffers as the card would play them.
struct Card final : engine::AudioDevice {
  std::string Describe() const override { return "test card"; }
};
}  // namespace

TEST_F(Timing, TilesFollowASoundCardAtItsOwnPace) {
  engine::AudioMixer& mixer = *engine::AudioMixer::Current();
  mixer.AttachDevice(std::make_unique<Card>());
  const double base = static_cast<double>(mixer.framesMixed());
  std::vector<float> buffer(2 * 512);
  double now = 0;
  const double fast = 1.01;
  scene.Load({{1000, "light"}, {1500, "light"}, {2200, "light"}, {9000, "light"}, {9500, "light"}}, 14);
  scene.Start();
  // Uneven frames (a music start that falls late in a long frame), the card 1 % fast: the tile of
  // 9.0 s still crosses the line 0.18 s after its chart time on the music's clock.
  playtest::PlayBot bot;
  SliderClick* tile = nullptr;
  float prevPos = 0, prevMusic = 0, crossed = -1;
  for (int frame = 0; frame < 60 * 14 && crossed < 0; ++frame) {
    double dt = frame % 3 == 0 ? 0.033 : 0.011;
    now += dt;
    while (static_cast<double>(mixer.framesMixed()) - base < now * engine::AudioMixer::kSampleRate * fast + 512)
      mixer.Render(buffer.data(), 512);
    bot.BeforeFrame();
    scene.eng.Step(dt);
    if (!tile)
      for (SliderClick* s : scene.Tiles())
        if (std::fabs(s->startTime - 9.0f) < 1e-4f) tile = s;
    if (!tile) continue;
    float pos = scene.Pos(tile), music = scene.MusicTime();
    if (scene.Music()->isPlaying() && prevPos > v->decisionLinePosY && pos <= v->decisionLinePosY)
      crossed = prevMusic + (music - prevMusic) * (prevPos - v->decisionLinePosY) / (prevPos - pos);
    prevPos = pos;
    prevMusic = music;
  }
  ASSERT_NE(tile, nullptr);
  EXPECT_NEAR(crossed, 9.0f + 0.18f, 0.012f);  // within one buffer of the card's clock
}
