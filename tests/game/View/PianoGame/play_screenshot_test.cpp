// Headless frames of a running song, one per skin: four lanes with falling tiles over the skin's
// background, the judgement line, the score bar and the lives. With QUILL_VIEW_SHOTS set to a
// folder the frames are also written there as PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/prefs/secure_prefs.h"
#include "engine/render/display.h"
#include "game/View/PianoGame/play_bot.h"
#include "game/View/PianoGame/play_scene.h"

using playtest::Note;

namespace {

struct PlayShot : ::testing::Test {
  playtest::PlayScene scene;
  engine::Display& display = engine::Display::Current();
  // The song runs without drawing; only the frame looked at is drawn.
  void Draw() {
    engine::DisplayOptions o;
    o.headless = true;
    std::string err;
    ASSERT_TRUE(display.Open(o, &err)) << err;
    scene.Step();
  }

  engine::Color32 Pixel(float x, float y) { return display.GetPixel(static_cast<int>(x), static_cast<int>(y)); }
  void Save(const std::string& name) {
    const char* dir = std::getenv("QUILL_VIEW_SHOTS");
    if (!dir || !*dir) return;
    std::string err;
    EXPECT_TRUE(display.SaveScreenshot(std::string(dir) + "/" + name + ".png", &err)) << err;
  }
};

std::vector<Note> Song() {
  std::vector<Note> notes;
  for (int i = 0; i < 16; ++i) notes.push_back({800 + 420 * i, i % 5 == 3 ? "heavy" : "light"});
  notes.push_back({7700, "tag01"});
  notes.push_back({9000, "tag02"});
  for (int i = 0; i < 10; ++i) notes.push_back({9300 + 420 * i, "light"});
  return notes;
}

}  // namespace

TEST_F(PlayShot, MidSongEverySkinShowsFourLanesOfFallingTiles) {
  for (int skin : {2001, 2002, 2003, 2004}) {
    SCOPED_TRACE(skin);
    engine::SecurePrefs::SetInt("selectedSkinId", skin);
    if (scene.view) {
      scene.view->RemoveSkinEffects();
      scene.view->ApplySelectedSkin();
      ViewManager::HideView(PianoGameView::kPath);
      scene.Step(2);
    }
    PianoGameView* v = scene.Open(9901);
    scene.Load(Song(), 16);
    scene.Start();
    playtest::PlayBot bot;
    for (int f = 0; f < 60 * 7; ++f) {
      bot.BeforeFrame();
      scene.Step();
    }
    auto tiles = scene.Tiles();
    int onScreen = static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [&](SliderClick* s) {
      float p = scene.Pos(s);
      return p > 0 && p < v->height;
    }));
    EXPECT_GE(onScreen, 3);
    EXPECT_GT(scene.Bar().point, 0);
    // The judgement line is drawn across the field.
    Draw();
    Save("play_skin" + std::to_string(skin));
    engine::Color32 line = Pixel(360, v->decisionLinePosY);
    engine::Color32 above = Pixel(360, v->decisionLinePosY + 60);
    EXPECT_NE(line, above);
    display.Close();
  }
}
