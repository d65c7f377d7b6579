// The furniture and clothing rows as the room reads them: the shipped rows all read, a malformed one
// is refused with its reason and left out of the room once logged, and the room goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config/ClothingConfig.h"
#include "Config/FurnitureConfig.h"
#include "View/Room/RoomManager.h"
#include "View/Room/RoomRows.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "support/temp_data_dir.h"

namespace {

// Fills in just the fields these tests vary, under one fixed id. Most rows have no dirt, so it may
// be left out.
FurnitureConfig Furniture(const char* icon, const char* skinPos, const char* prefab,
                          std::vector<std::string> dirty = {}) {
  FurnitureConfig f;
  f.id = 101001;
  f.icon = icon;
  f.skin_pos = skinPos;
  f.prefab = prefab;
  f.dirty = std::move(dirty);
  return f;
}

// Slot names are separated by a slash and the outfits of a slot by semicolons.
ClothingConfig Clothing(const char* slots, const char* attachments) {
  ClothingConfig c;
  c.id = 101001;
  c.slot_name = slots;
  c.attach_name = attachments;
  return c;
}

}  // namespace

// Guards the game's own data: a row that cannot be read would be left out of its room, so a bad
// edit to the tables shows up here with the row's id and the reason.
TEST(RoomRows, EveryShippedRowReads) {
  engine::Engine eng;
  for (const FurnitureConfig& row : FurnitureConfig::GetAllConfigs()) {
    // Declared inside the loop so that a reason from one row is not shown for the next.
    std::string why;
    EXPECT_TRUE(RoomRows::ReadFurniture(row, &why)) << row.id << ": " << why;
  }
  for (const ClothingConfig& row : ClothingConfig::GetAllConfigs()) {
    std::string why;
    EXPECT_TRUE(RoomRows::ReadClothing(row, &why)) << row.id << ": " << why;
  }
}

TEST(RoomRows, FurnitureRowsThatCannotStandInTheRoomAreRefused) {
  // Two icons match the two places. The dirt name splits at the underscores: the second part is
  // the parent, Dirty, and the last is the sibling index, 0. The reason pointer may be null when
  // the caller does not need the text.
  auto ok = RoomRows::ReadFurniture(Furniture("沙发;抱枕", "3;8", "", {"101_Dirty_沙发灰尘_3_0"}), nullptr);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->keys, (std::vector<std::string>{"3", "8"}));
  ASSERT_EQ(ok->dirt.size(), 1u);
  EXPECT_EQ(ok->dirt[0].parent, "Dirty");
  EXPECT_EQ(ok->dirt[0].sibling, 0);
  EXPECT_TRUE(RoomRows::ReadFurniture(Furniture("", "5", "茶几"), nullptr));  // a model needs no icon

  // The rows fail on a place list of separators only, one sprite for two places, and dirt names
  // whose index is absent, negative or not a number, or whose parent is empty. Each expected
  // reason is a part of the message, so some are cut short.
  const struct {
    FurnitureConfig row;
    const char* why;
  } bad[] = {
      {Furniture("沙发", ";;", ""), "skin_pos names no place in the room"},
      {Furniture("沙发", "3;8", ""), "icon \"沙发\" has 1 sprites for 2 places"},
      {Furniture("沙发", "3", "", {"101_Dirty_沙发灰尘_3"}), "dirt \"101_Dirty_沙发灰尘_3\" names no parent"},
      {Furniture("沙发", "3", "", {"101__沙发灰尘_3_0"}), "dirt \"101__沙发灰尘_3_0\" names no parent"},
      {Furniture("沙发", "3", "", {"101_Dirty_沙发灰尘_3_-2"}), "names no parent and place in the room"},
      {Furniture("沙发", "3", "", {"101_Dirty_沙发灰尘_3_x"}), "names no parent and place in the room"},
  };
  for (const auto& c : bad) {
    std::string why;
    EXPECT_FALSE(RoomRows::ReadFurniture(c.row, &why)) << c.why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST(RoomRows, ClothingRowsNeedEveryOutfitOfEverySlot) {
  auto ok = RoomRows::ReadClothing(Clothing("hair", "hair_0;hair_1;hair_2;--"), nullptr);
  ASSERT_TRUE(ok);
  // The outer list goes by slot and the inner one by outfit. The entry -- is kept as it stands and
  // counts as the fourth outfit.
  EXPECT_EQ(ok->outfits, (std::vector<std::vector<std::string>>{{"hair_0", "hair_1", "hair_2", "--"}}));
  // Every slot needs exactly four outfits, in line with clothing variants 0 to 3, so both three
  // and five are refused. Two slots also need two groups of attachments.
  const struct {
    ClothingConfig row;
    const char* why;
  } bad[] = {
      {Clothing("", "a;b;c;d"), "slot_name names no slot"},
      {Clothing("top/sleeve_l", "a;b;c;d"), "attach_name has 1 groups for 2 slots"},
      {Clothing("hair", "hair_0;hair_1;hair_2"), "the attachments \"hair_0;hair_1;hair_2\" are not 4 outfits"},
      {Clothing("hair", "a;b;c;d;e"), "are not 4 outfits"},
  };
  for (const auto& c : bad) {
    std::string why;
    EXPECT_FALSE(RoomRows::ReadClothing(c.row, &why)) << c.why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

// Spoils one row of each kind in copies of the real tables and installs the copies before
// RoomManager starts. The other rows of the chapter must still come through.
TEST(RoomRows, TheRoomLeavesOutARefusedRowAndLogsItOnce) {
  engine::Engine eng;
  TempDataDir data;
  std::vector<FurnitureConfig> furniture = FurnitureConfig::GetAllConfigs();
  std::vector<ClothingConfig> clothing = ClothingConfig::GetAllConfigs();
  size_t chapterFurniture = 0, chapterClothing = 0;
  // The counter rises only for rows of chapter 101, so the first of them is spoiled while the loop
  // still counts the rest.
  for (FurnitureConfig& f : furniture)
    if (f.id / 1000 == 101 && ++chapterFurniture == 1) f.skin_pos = "";
  for (ClothingConfig& c : clothing)
    if (c.id / 1000 == 101 && ++chapterClothing == 1) c.attach_name = "x";
  FurnitureConfig::UseRows(furniture);
  ClothingConfig::UseRows(clothing);
  RoomManager::Init();
  RoomManager::inst->SetChapter(101);
  // Cleared after SetChapter, so the messages checked below come from the two list calls.
  engine::Log::Clear();
  // Had the chapter no rows, the unsigned subtraction would wrap to a huge number and the check
  // would fail instead of passing on nothing.
  EXPECT_EQ(RoomManager::inst->GetChapterFurniture().size(), chapterFurniture - 1);
  EXPECT_EQ(RoomManager::inst->GetChapterCloth().size(), chapterClothing - 1);
  EXPECT_TRUE(engine::Log::Contains("furniture row 101001 is left out of the room: skin_pos names no place"));
  EXPECT_TRUE(engine::Log::Contains("clothing row 101001 is left out of the room: attach_name has 1 groups for"));
  engine::Log::Clear();
  // A second call leaves the row out again but must not repeat the message, so the log is emptied
  // first.
  RoomManager::inst->GetChapterFurniture();
  EXPECT_FALSE(engine::Log::Contains("is left out of the room"));  // once
}
