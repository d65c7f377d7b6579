#include <gtest/gtest.h>

#include "Config/FurnitureConfig.h"
#include "Config/MainTaskConfig.h"
#include "Config/NumParse.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/Room/room_scene.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;
using roomtest::RoomScene;

namespace {

// Stored progress of a chapter with every task done except the chapter's end, each piece chosen in
// `variant` and placed, the room swept.
void StoreFurnished(int chapter, int variant) {
  std::string progress, furniture;
  for (const MainTaskConfig& t : MainTaskConfig::GetAllConfigs())
    if (t.chapter == chapter && t.taskType != 6) progress += std::to_string(t.id) + ",";
  for (const FurnitureConfig& f : FurnitureConfig::GetAllConfigs()) {
    if (f.id / 1000 != chapter) continue;
    furniture += std::to_string(f.id * 10 + variant) + ",";
    for (const std::string& key : NumParse::Split(f.skin_pos, ';', true)) {
      PlayerPrefs::SetBool("furnitureState" + std::to_string(chapter) + "_" + key, true);
      PlayerPrefs::SetBool("furnitureStateDirty" + std::to_string(chapter) + "_" + key, true);
    }
  }
  SecurePrefs::SetInt("taskChapter", chapter);
  SecurePrefs::SetString("taskProgress" + std::to_string(chapter), progress);
  SecurePrefs::SetString("furnitureLayout" + std::to_string(chapter), furniture);
  PlayerPrefs::SetBool("CleanRoom_" + std::to_string(chapter), true);
}

}  // namespace

// Each chapter's room drawn from stored progress: the furniture, the floor and the character all
// put pixels on the screen where they stand, in the variant chosen.
TEST(RoomScreens, EachChapterFromStoredProgressShowsItsFurnishedRoomAndCharacter) {
  struct Case {
    int chapter, variant;
    std::vector<std::string> pieces;  // keys of image pieces expected on screen
    std::string model;                // a model piece expected on screen
  };
  for (const Case& c : {Case{101, 2, {"3", "4", "6", "9", "2"}, "茶几2"}, Case{102, 3, {"4", "7", "8", "1"}, "床3"},
                        Case{103, 1, {"12", "10", "6", "2"}, "舞台1"}}) {
    RoomScene s;
    StoreFurnished(c.chapter, c.variant);
    s.Open();
    s.Seconds(0.5f);
    s.Save("room" + std::to_string(c.chapter));
    for (const std::string& key : c.pieces) {
      engine::GameObject* piece = s.Piece(key);
      ASSERT_NE(piece, nullptr) << c.chapter << " " << key;
      EXPECT_TRUE(piece->activeInHierarchy()) << c.chapter << " " << key;
      EXPECT_EQ(s.SpriteOf(key).back(), '0' + c.variant) << c.chapter << " " << key;
      engine::Vector2 size = piece->rectTransform()->sizeDelta();
      int drawn = s.DrawnPixels(piece);
      EXPECT_GT(drawn, size.x * size.y * 0.1f) << c.chapter << " piece " << key << " drew " << drawn;
    }
    ASSERT_TRUE(s.view->skinObjs.count(c.model)) << c.model;
    engine::GameObject* model = s.view->skinObjs[c.model].Get();
    EXPECT_GT(s.DrawnPixels(model->transform()->GetChild(0)->gameObject()), 2000) << c.model;
    int character = s.DrawnPixels(s.view->Character());
    EXPECT_GT(character, 6000) << "the character of " << c.chapter;
    EXPECT_FALSE(engine::Log::Contains("sheet is full"));
  }
}
