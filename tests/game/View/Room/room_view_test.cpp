#include <gtest/gtest.h>

#include "Config/FurnitureConfig.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/Room/room_scene.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;
using roomtest::RoomScene;

namespace {

// Stored progress: every task of chapter 101 up to the lamp done, choices confirmed and placed.
void StoreFurnishedFirstRoom(bool swept) {
  SecurePrefs::SetString("taskProgress101", "101001,101002,101003,101004,101005,101006,101007,");
  SecurePrefs::SetInt("taskNextBatchID", 4);
  SecurePrefs::SetString("furnitureLayout101", "1010012,1010023,");
  SecurePrefs::SetString("clothLayout101", "1010011,1010022,1010030,");
  for (const char* key : {"3", "8", "5"}) {
    PlayerPrefs::SetBool(std::string("furnitureState101_") + key, true);
    PlayerPrefs::SetBool(std::string("furnitureStateDirty101_") + key, true);
  }
  if (swept) PlayerPrefs::SetBool("CleanRoom_101", true);
}

}  // namespace

TEST(RoomView, AFreshStoreShowsTheBareFirstRoomWithItsDirtAndTheCharacterInTheStartingOutfit) {
  RoomScene s;
  s.Open();
  RoomView& v = *s.view;
  EXPECT_EQ(v.shownChapter, 101);
  ASSERT_NE(s.view->Character(), nullptr);
  EXPECT_EQ(s.view->Character()->name(), "role101(Clone)");
  // The walls, floor and rug row is shown from the start, in its first variant; the rest waits.
  for (const char* key : {"1", "101", "2", "200", "201", "6"}) {
    ASSERT_NE(s.Piece(key), nullptr) << key;
    EXPECT_TRUE(s.Piece(key)->activeSelf()) << key;
  }
  EXPECT_EQ(s.SpriteOf("1"), "墙纸左下1");
  EXPECT_EQ(s.SpriteOf("2"), "地板1");
  EXPECT_EQ(s.SpriteOf("6"), "地毯1");
  for (const char* key : {"3", "8", "4", "9"}) EXPECT_FALSE(s.Piece(key)->activeSelf()) << key;
  EXPECT_FALSE(v.allSkinPrefabParent.at("5")->gameObject()->activeSelf());
  // Surfaces keep their size; the floor of variant 1 tiles at 1.2.
  EXPECT_EQ(s.Piece("1")->rectTransform()->sizeDelta(), (engine::Vector2{500, 650}));
  EXPECT_FLOAT_EQ(v.allSkinImage.at("2")->pixelsPerUnitMultiplier(), 1.2f);
  EXPECT_EQ(s.Piece("101")->transform()->localScale().x, -1) << "the right wall mirrors the left";
  // Dirt of every row, with its trash showing in a room not yet swept.
  for (const FurnitureConfig* row : RoomManager::inst->GetChapterFurniture())
    EXPECT_EQ(v.dirtyObjs[row->id].size(), row->dirty.size()) << row->id;
  ASSERT_FALSE(v.trash_Objs.empty());
  for (auto& t : v.trash_Objs) EXPECT_TRUE(t->gameObject()->activeSelf());
  // The beard of the open task 101004 and the outfit worn before any choice.
  EXPECT_EQ(s.Attachment("huzi_01_2"), "huzi_01");
  EXPECT_EQ(s.Attachment("face_dirt"), "face_dirt_1");
  EXPECT_EQ(s.Attachment("top"), "top_3");
  EXPECT_EQ(s.Attachment("hair"), "hair_3");
  EXPECT_EQ(s.view->rolerigParent->anchoredPosition(), (engine::Vector2{59, 99}));
}

TEST(RoomView, StoredProgressShowsEachPieceInItsChosenVariantAndHidesSweptTrash) {
  RoomScene s;
  StoreFurnishedFirstRoom(true);
  s.Open();
  RoomView& v = *s.view;
  EXPECT_TRUE(s.Piece("3")->activeSelf());
  EXPECT_EQ(s.SpriteOf("3"), "沙发2");
  EXPECT_EQ(s.SpriteOf("8"), "抱枕2");
  EXPECT_EQ(s.Piece("3")->rectTransform()->sizeDelta(), (engine::Vector2{380, 190})) << "native size";
  ASSERT_TRUE(v.skinObjs.count("茶几3"));
  EXPECT_TRUE(v.skinObjs["茶几3"]->activeInHierarchy());
  EXPECT_FALSE(s.Piece("4")->activeSelf()) << "the lamp's task is not done";
  // Placed pieces lost their dirt; the rest keeps it, but its trash was swept.
  EXPECT_TRUE(v.dirtyObjs[101001].empty());
  EXPECT_TRUE(v.dirtyObjs[101002].empty());
  EXPECT_FALSE(v.dirtyObjs[101003].empty());
  for (auto& t : v.trash_Objs) EXPECT_FALSE(t->gameObject()->activeSelf());
  for (auto& obj : v.dirtyObjs[101004]) EXPECT_TRUE(obj->activeSelf()) << "the rest of the dirt stays";
  EXPECT_EQ(s.Attachment("top"), "top_1");
  EXPECT_EQ(s.Attachment("trousers_l"), "trousers_l_2");
  EXPECT_EQ(s.Attachment("hair"), "hair_0");
  EXPECT_EQ(s.Attachment("huzi_01_2"), "") << "the beard task is done";
  EXPECT_TRUE(PlayerPrefs::GetBool("role101(Clone)_role_body_top", false));
}

TEST(RoomView, AChoicePreviewRedrawsThePieceAndAnOpeningWithItsIdPopsItIn) {
  RoomScene s;
  StoreFurnishedFirstRoom(false);
  s.Open();
  RoomView& v = *s.view;
  RoomManager::inst->SwitchFurniture(101003, 2, true);  // the lamp, not yet placed: shown while compared
  EXPECT_TRUE(s.Piece("4")->activeSelf());
  EXPECT_EQ(s.SpriteOf("4"), "落地灯2");
  EXPECT_EQ(s.SpriteOf("9"), "挂画2");
  RoomManager::inst->SwitchFurniture(101002, 1, true);  // a model piece
  EXPECT_TRUE(v.skinObjs["茶几1"]->activeSelf());
  EXPECT_FALSE(v.skinObjs["茶几3"]->activeSelf());
  // Confirmed: the room opens again with the piece's id and it grows in over 0.4 s.
  PlayerPrefs::SetBool("furnitureState101_4", true);
  PlayerPrefs::SetBool("furnitureState101_9", true);
  RoomManager::inst->SaveFurnitureData();
  ViewManager::OpenView(RoomView::kPath, std::make_shared<IntArg>(101003));
  EXPECT_EQ(s.Piece("4")->transform()->localScale().x, 0);
  s.Seconds(0.2f);
  float mid = s.Piece("4")->transform()->localScale().x;
  EXPECT_GT(mid, 0);
  s.Seconds(0.3f);
  EXPECT_NEAR(s.Piece("4")->transform()->localScale().x, 1, 1e-3);
  // Opening again without an argument changes nothing; with an id but no open task nothing pops.
  ViewManager::OpenView(RoomView::kPath);
  EXPECT_EQ(s.Piece("4")->transform()->localScale().x, 1);
  EXPECT_EQ(v.RefreshFurnitureID, -1);
}

TEST(RoomView, DirtIsPlacedOnceAndACharacterOfAnotherChapterIsMadeAnew) {
  RoomScene s;
  s.Open();
  RoomView& v = *s.view;
  size_t trash = v.trash_Objs.size();
  v.RefreshRoom();
  EXPECT_EQ(v.dirtyObjs[101001].size(), 2u) << "dirt already there is not placed twice";
  EXPECT_EQ(v.trash_Objs.size(), trash);
  // The room moves to chapter 102: a new character, a new room, "room_refresh_finish".
  int refreshed = 0;
  EventManager::AddListener(
      "room_refresh_finish", [&](ArgPtr) { ++refreshed; }, s.canvas);
  RoomManager::inst->SetChapter(102);
  ViewManager::OpenView(RoomView::kPath);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(v.shownChapter, 102);
  ASSERT_NE(v.Character(), nullptr);
  EXPECT_EQ(v.Character()->name(), "role102(Clone)");
  EXPECT_EQ(v.rolerigParent->childCount(), 1);
  EXPECT_EQ(v.rolerigParent->anchoredPosition(), (engine::Vector2{180, 56}));
  EXPECT_EQ(s.SpriteOf("1"), "墙纸左1");
  // Three clothing rows: one bubble anchor left, two right.
  EXPECT_EQ(v.parentL->childCount(), 1);
  EXPECT_EQ(v.parentR->childCount(), 2);
}
