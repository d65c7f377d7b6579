// Misses, lives, the revive offer once past half of the song, the grace after a revive, and pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/AssetManager.h"
#include "Event/EventManager.h"
#include "engine/loop/time.h"
#include "game/View/PianoGame/play_scene.h"

using playtest::Note;

namespace {

// Taps every 0.5 s from 1 s on, over a song of `seconds`.
std::vector<Note> Steady(int count) {
  std::vector<Note> notes;
  for (int i = 0; i < count; ++i) notes.push_back({1000 + 500 * i, "light"});
  return notes;
}

struct Misses : ::testing::Test {
  playtest::PlayScene scene;
  PianoGameView* v = nullptr;
  void SetUp() override { v = scene.Open(9901); }
  // Steps until `n` misses have been counted (or the play stops).
  void MissUntil(int n) {
    for (int i = 0; i < 60 * 30 && scene.Bar().missCount < n; ++i) scene.Step();
  }
  // Plays every tile perfectly until the music has passed `musicSeconds`.
  void PlayUntil(float musicSeconds) {
    std::vector<std::pair<int, SliderClick*>> down;
    for (int i = 0; i < 60 * 60 && !(scene.Music()->isPlaying() && scene.MusicTime() >= musicSeconds); ++i) {
      for (auto& [id, tile] : down) scene.Release(id, scene.Screen(tile));
      down.clear();
      float travel = v->min_speed / 60;
      for (SliderClick* s : scene.Tiles()) {
        if (s->clicked || s->ifmiss) continue;
        float d = scene.Distance(s);
        float next = std::fabs(scene.Pos(s) - travel - v->decisionLinePosY - 0.25f * v->sliderHeight);
        if (d <= next && scene.Pos(s) < v->height) down.push_back({scene.Press(s), s});
      }
      scene.Step();
    }
  }
};

}  // namespace

TEST_F(Misses, TwoMissesGreyTwoLivesAndTheThirdStopsTheSong) {
  scene.Load(Steady(40), 30);
  scene.Start();
  MissUntil(2);
  EXPECT_EQ(v->life, 1);
  EXPECT_FALSE(v->if_miss);
  EXPECT_EQ(v->lifeItems[2]->sprite(), AssetManager::LoadSpriteResourcesByAtlas("InGame/灰色爱心"));
  EXPECT_EQ(v->lifeItems[0]->sprite(), v->lifeSprite);
  EXPECT_EQ(scene.Bar().combo, 0);
  MissUntil(3);
  EXPECT_EQ(v->life, 0);
  EXPECT_TRUE(v->if_miss);
  EXPECT_FALSE(v->ani.IsPlaying());
  EXPECT_FALSE(scene.Music()->isPlaying());
  // The missed tile glides onto the judgement height.
  scene.Seconds(0.2f);
  SliderClick* stopped = nullptr;
  for (SliderClick* s : scene.Tiles())
    if (s->is_miss_prefab) stopped = s;
  ASSERT_NE(stopped, nullptr);
  EXPECT_NEAR(scene.Pos(stopped), v->decisionLinePosY, 0.5f);
}

TEST_F(Misses, BeforeHalfTheSongTheThirdMissFailsWithoutAnOffer) {
  scene.Load(Steady(40), 30);
  std::vector<std::string> opened;
  EventManager::AddListener(
      "open_view", [&](ArgPtr a) { opened.push_back(ArgAs<StringArg>(a)->value); }, scene.canvas);
  scene.Start();
  MissUntil(3);
  scene.Seconds(1.0f);  // the miss flash ends
  EXPECT_FALSE(v->misspanel->activeSelf());
  EXPECT_FALSE(v->has_shown_revive);
  EXPECT_FALSE(v->StartPlay);  // the failure settlement took the song
}

TEST_F(Misses, PastHalfTheSongTheOfferComesOnceThenTheSongFails) {
  // 40 taps over 21 s of song; the first misses come after the 0.5 mark.
  scene.Load(Steady(40), 22);
  scene.Start();
  PlayUntil(11.5f);
  EXPECT_EQ(scene.Bar().missCount, 0);
  ASSERT_GE(v->posIdx, 3);  // the 0.5 mark is behind
  MissUntil(3);
  scene.Seconds(1.0f);
  EXPECT_TRUE(v->has_shown_revive);
  EXPECT_TRUE(v->misspanel->activeSelf());
  // Granted: lives back, the grace shows, the tap on the stopped tile resumes with the music moved back.
  float stoppedAt = scene.MusicTime();
  v->Continue();
  EXPECT_EQ(v->life, 3);
  EXPECT_TRUE(v->RevivePanel->activeSelf());
  SliderClick* stopped = nullptr;
  for (SliderClick* s : scene.Tiles())
    if (s->is_miss_prefab) stopped = s;
  ASSERT_NE(stopped, nullptr);
  int id = scene.Press(stopped);
  scene.Step();
  scene.Release(id, scene.Screen(stopped));
  scene.Step();
  EXPECT_FALSE(v->if_miss);
  EXPECT_TRUE(v->ani.IsPlaying());
  EXPECT_NEAR(scene.MusicTime(), stoppedAt - v->backtime, 0.05f);
  EXPECT_EQ(scene.Bar().lastStr, "perfect");
  // Misses within the grace count but cost no life.
  int misses = scene.Bar().missCount;
  MissUntil(misses + 1);
  EXPECT_EQ(v->life, 3);
  scene.Seconds(3.0f);
  EXPECT_FALSE(v->RevivePanel->activeSelf());
  // Three more misses: no second offer.
  MissUntil(scene.Bar().missCount + 3);
  scene.Seconds(1.0f);
  EXPECT_FALSE(v->StartPlay);
}

TEST_F(Misses, PauseStopsTheScrollAndTimeScaleZeroFreezesEverything) {
  scene.Load(Steady(20), 15);
  scene.Start();
  scene.Seconds(3);
  float y = v->sliderGroup->anchoredPosition().y;
  v->Pause(true);
  scene.Seconds(1);
  EXPECT_FLOAT_EQ(v->sliderGroup->anchoredPosition().y, y);
  v->Pause(false);
  engine::Time::set_timeScale(0);
  scene.Seconds(1);
  EXPECT_FLOAT_EQ(v->sliderGroup->anchoredPosition().y, y);
  engine::Time::set_timeScale(1);
  scene.Step(2);
  EXPECT_LT(v->sliderGroup->anchoredPosition().y, y);
}

TEST_F(Misses, ProgressMarksNeverRunPastTheLast) {
  scene.Load(Steady(4), 4);
  scene.Start();
  scene.Seconds(3);
  v->posIdx = 5;  // every mark passed
  scene.Seconds(2);
  EXPECT_EQ(v->posIdx, 5);
  // With every mark passed the song counts as past its middle: the offer comes (once).
  EXPECT_TRUE(v->ReviveCountDown(nullptr));
  EXPECT_FALSE(v->ReviveCountDown(nullptr));
}
