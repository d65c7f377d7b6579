/*
 * Checks how RoomManager keeps the chosen variant of each furniture and clothing item: parsing and
 * writing the stored layout text, holding the shown chapter's layouts in memory, and filling in
 * choices that a completed task left out. The tests write text to the preference stores, call the
 * manager, then compare its answers with what is stored afterwards. That shows which calls change
 * memory only and which also save. A recording view stands in for the room to check the redraw
 * calls and the chapter replay.
 */
#include <gtest/gtest.h>

#include "Config/FurnitureConfig.h"
#include "Config/NumParse.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/IRoomView.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "support/temp_data_dir.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;

namespace {

// A room view that records what it was asked to redraw.
struct FakeRoom : engine::Component, IRoomView {
  // One line for each call in the order received, so a single comparison checks the calls, their
  // arguments and their order.
  std::vector<std::string> calls;
  void SwitchFurniture(int id, int index, bool select) override {
    calls.push_back("furniture " + std::to_string(id) + " " + std::to_string(index) + (select ? " select" : ""));
  }
  void ScaleFurniture(int id, int index) override {
    calls.push_back("scale " + std::to_string(id) + " " + std::to_string(index));
  }
  void SwitchCloth(int id, int index) override {
    calls.push_back("cloth " + std::to_string(id) + " " + std::to_string(index));
  }
  void PlayFurnitureAnim(const std::vector<int>& history) override {
    std::string s = "replay";
    for (int v : history) s += " " + std::to_string(v);
    calls.push_back(s);
  }
  void RolePauseMove() override { calls.push_back("pause"); }
};

// Each test gets its own engine and temporary data directory, so stored text from one test does
// not reach the next. The log is cleared as well, because the tests search it for messages.
struct Rooms : ::testing::Test {
  engine::Engine eng;
  TempDataDir data;
  void SetUp() override {
    engine::Log::Clear();
    MainTask::Init();
    RoomManager::Init();
  }
  RoomManager& room() { return *RoomManager::inst; }
  // Completes a task of the current chapter without going through the open list.
  void Done(int taskId) { MainTask::inst->CompleteTaskById(taskId); }
};

// Turns a layout into a plain vector of item and variant pairs, in layout order, that EXPECT_EQ
// can compare.
std::vector<std::pair<int, int>> Entries(const RoomManager::Layout& l) { return l.entries(); }

}  // namespace

TEST_F(Rooms, LayoutTextIsIdTimesTenPlusVariantWithATrailingComma) {
  auto layout = RoomManager::ParseFurnitureLayout("1010012,1010031,");
  // 1010012 splits into 1010012 / 10 = 101001 and the last digit, 2.
  EXPECT_EQ(Entries(layout), (std::vector<std::pair<int, int>>{{101001, 2}, {101003, 1}}));
  EXPECT_EQ(RoomManager::LayoutText(layout), "1010012,1010031,");
  EXPECT_TRUE(RoomManager::ParseFurnitureLayout("").empty());
  EXPECT_TRUE(RoomManager::ParseFurnitureLayout("1010012").empty());  // what follows the last comma is not read
  // The empty entry between two commas is passed over, while junk is logged. Neither stops the
  // entries after it from being read, and variant 0 is valid for clothing.
  EXPECT_EQ(Entries(RoomManager::ParseClothLayout("1010012,junk,,1010020,")),
            (std::vector<std::pair<int, int>>{{101001, 2}, {101002, 0}}));
  EXPECT_TRUE(engine::Log::Contains("room layout entry is not an item and a variant: junk"));
}

TEST_F(Rooms, StoredLayoutEntriesOutsideTheirKindsVariantsAreRefused) {
  // Furniture variants are 1 to 4, clothing variants 0 to 3; an entry needs an item id above 0.
  const struct {
    const char* text;
    bool furniture;
    std::vector<std::pair<int, int>> kept;
    const char* logged;
  } cases[] = {
      {"1010010,1010022,", true, {{101002, 2}}, "room layout entry 1010010 names variant 0, not 1 to 4"},
      {"1010015,1010014,", true, {{101001, 4}}, "room layout entry 1010015 names variant 5, not 1 to 4"},
      {"1010019,1010023,", false, {{101002, 3}}, "room layout entry 1010019 names variant 9, not 0 to 3"},
      {"3,1010011,", true, {{101001, 1}}, "room layout entry is not an item and a variant: 3"},
      {"-1010011,2147483647,", false, {}, "room layout entry is not an item and a variant: -1010011"},
      {"99999999999,1010011,", true, {{101001, 1}}, "room layout entry is not an item and a variant: 99999999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Log::Clear();
    auto layout = c.furniture ? RoomManager::ParseFurnitureLayout(c.text) : RoomManager::ParseClothLayout(c.text);
    EXPECT_EQ(Entries(layout), c.kept);
    EXPECT_TRUE(engine::Log::Contains(c.logged));
  }
  // A refused entry is not shown: the piece stands as never chosen, and the game goes on.
  SecurePrefs::SetString("furnitureLayout102", "1020010,");
  room().SetChapter(102);
  // 1020010 asks for variant 0, so the layout holds nothing for 102001 and the lookup answers 4.
  EXPECT_EQ(room().SkinSelectGetFurnitureIndex(102001), 4);
}

TEST_F(Rooms, SetChapterLoadsOnceAndKeepsUnsavedSwitches) {
  SecurePrefs::SetString("furnitureLayout102", "1020012,");
  room().SetChapter(102);
  EXPECT_EQ(room().GetShownChapter(), 102);
  EXPECT_EQ(Entries(*room().furnitureLayout), (std::vector<std::pair<int, int>>{{102001, 2}}));
  // Changes the layout in memory only; the stored text waits for SaveFurnitureData.
  room().SwitchFurniture(102001, 3, true);
  SecurePrefs::SetString("furnitureLayout102", "1020011,");  // not read again
  room().SetChapter(102);
  EXPECT_EQ(room().SkinSelectGetFurnitureIndex(102001), 3);
  // Writes the layout from memory over the stored text, so 1020013 replaces the 1020011 put there
  // in between.
  room().SaveFurnitureData();
  EXPECT_EQ(SecurePrefs::GetString("furnitureLayout102"), "1020013,");
  EXPECT_EQ(room().SkinSelectGetFurnitureIndex(102002), 4);  // never chosen
}

TEST_F(Rooms, AFurnitureTaskDoneWithoutAChoiceIsRepairedToTheFirstVariant) {
  room().SetChapter(101);
  EXPECT_EQ(room().GetFurnitureIndex(101001, true), 1);  // its task 101006 is not done: nothing stored
  EXPECT_EQ(SecurePrefs::GetString("furnitureLayout101"), "");
  Done(101006);
  // The answer is 1 both before and after the task is done, so only the stored text tells a repair
  // from a plain default. The repair saves at once, without SaveFurnitureData.
  EXPECT_EQ(room().GetFurnitureIndex(101001, true), 1);
  EXPECT_EQ(SecurePrefs::GetString("furnitureLayout101"), "1010011,");
  const FurnitureConfig* row = FurnitureConfig::GetConfig(101001);
  ASSERT_NE(row, nullptr);
  auto positions = NumParse::Split(row->skin_pos, ';', true);
  // With no positions the loop below would check nothing and still pass.
  ASSERT_FALSE(positions.empty());
  for (const auto& pos : positions) {
    EXPECT_TRUE(PlayerPrefs::GetBool("furnitureState101_" + pos)) << pos;
    EXPECT_TRUE(PlayerPrefs::GetBool("furnitureStateDirty101_" + pos)) << pos;
  }
  // A stored choice is returned as it is.
  room().SwitchFurniture(101001, 2, false);
  // The repair fills a gap only; it does not replace the 2 chosen above with the first variant.
  EXPECT_EQ(room().GetFurnitureIndex(101001, true), 2);
}

TEST_F(Rooms, ARepairForAnotherChapterRewritesOnlyThatChaptersText) {
  Done(101006);
  SecurePrefs::SetString("furnitureLayout101", "1010023,");
  SecurePrefs::SetString("furnitureLayout102", "1020012,");
  room().SetChapter(102);
  // The item's chapter is 101001 / 1000 = 101, not the shown 102. The repair therefore adds its
  // entry to the stored text of 101, after the one already there, and leaves the layout in memory
  // alone.
  EXPECT_EQ(room().GetFurnitureIndex(101001, true), 1);
  EXPECT_EQ(SecurePrefs::GetString("furnitureLayout101"), "1010023,1010011,");
  EXPECT_EQ(Entries(*room().furnitureLayout), (std::vector<std::pair<int, int>>{{102001, 2}}));
  EXPECT_EQ(SecurePrefs::GetString("furnitureLayout102"), "1020012,");
}

TEST_F(Rooms, AClothingRepairHappensOnlyWhenTheRoomAsks) {
  room().SetChapter(101);
  Done(101001);  // targets clothing 101001
  // The second argument allows the repair. Without it, a missing choice answers 3 and nothing is
  // written, even though the task is done.
  EXPECT_EQ(room().GetClothIndex(101001, false), 3);
  EXPECT_EQ(SecurePrefs::GetString("clothLayout101"), "");
  // Clothing variants count from 0, so the repair stores 1010010 where furniture would get a 1 at
  // the end.
  EXPECT_EQ(room().GetClothIndex(101001, true), 0);
  EXPECT_EQ(SecurePrefs::GetString("clothLayout101"), "1010010,");
  // Adds the entry and saves the whole text in one call.
  room().SaveClothDataByIndex(101002, 2);
  EXPECT_EQ(SecurePrefs::GetString("clothLayout101"), "1010010,1010022,");
  EXPECT_EQ(room().GetClothIndex(101002, false), 2);
}

TEST_F(Rooms, TheRoomViewRedrawsWhileItExists) {
  auto* view = engine::GameObject::Create("RoomView")->AddComponent<FakeRoom>();
  LiveView<IRoomView>::Set(view);
  room().SetChapter(101);
  room().SwitchFurniture(101001, 2, true);
  room().ScaleFurniture(101001, 2);
  room().SwitchCloth(101001, 1);
  EXPECT_EQ(view->calls, (std::vector<std::string>{"furniture 101001 2 select", "scale 101001 2", "cloth 101001 1"}));
  // The recording view goes with its object, so it must not be read after this; the next check
  // uses the layout alone.
  engine::DestroyImmediate(view->gameObject());
  room().SwitchCloth(101001, 2);  // no view: only the layout changes
  EXPECT_EQ(room().GetClothIndex(101001, false), 2);
}

TEST_F(Rooms, TheWinCacheReadsChapter101OnceWhileAnotherChapterIsShown) {
  SecurePrefs::SetString("clothLayout101", "1010012,");
  room().SetChapter(103);
  EXPECT_EQ(room().GetClothIndexWin(101001), 2);
  SecurePrefs::SetString("clothLayout101", "1010011,");
  // Still 2, because the first lookup filled the cache and the new text is not read.
  EXPECT_EQ(room().GetClothIndexWin(101001), 2);
  EXPECT_EQ(room().GetClothIndexWin(101009), 3);
}

TEST_F(Rooms, TheStreetCacheFollowsTheChapterItWasAskedFor) {
  SecurePrefs::SetString("clothLayout101", "1010012,");
  SecurePrefs::SetString("clothLayout102", "1020011,");
  room().SetChapter(101);
  // Chooses the chapter that GetClothIndexStreet answers for, so it has to come before the
  // lookups.
  room().GetClothDataStreet(101);
  EXPECT_EQ(room().GetClothIndexStreet(101001), 2);
  room().SwitchCloth(101001, 0);  // the live layout is shared
  EXPECT_EQ(room().GetClothIndexStreet(101001), 0);
  room().GetClothDataStreet(102);
  EXPECT_EQ(room().GetClothIndexStreet(102001), 1);
  // The cache holds one chapter at a time; after the change to 102, an item of 101 counts as never
  // chosen.
  EXPECT_EQ(room().GetClothIndexStreet(101001), 3);
  room().SetChapter(102);
  room().GetClothDataStreet(101);  // chapter 101 again: read from its stored text
  // 2 comes from the stored text. The switch to 0 was made in memory and not saved, so it is gone
  // once the chapter changes.
  EXPECT_EQ(room().GetClothIndexStreet(101001), 2);
  EXPECT_EQ(room().GetClothIndexStreet(102001), 3);
}

TEST_F(Rooms, TheChapterReplayListsFurnitureAndRoomStepsInCompletionOrder) {
  auto* view = engine::GameObject::Create("RoomView")->AddComponent<FakeRoom>();
  LiveView<IRoomView>::Set(view);
  room().SetChapter(101);
  // 101001 clothing (skipped), 101006 furniture 101001, 101005 cleaning, 101004 dirt.
  SecurePrefs::SetString("taskProgress101", "101001,101006,101005,101004,");
  MainTask::inst->ShowChapterHistory();
  // Furniture appears by its id, the cleaning and dirt steps as 0 each, and the clothing task
  // leaves no entry.
  EXPECT_EQ(view->calls, (std::vector<std::string>{"replay 101001 0 0"}));
  EXPECT_EQ(room().GetChapterFurniture().size(), 4u);
  // Works for a chapter that is not the shown one.
  EXPECT_EQ(RoomManager::GetChapterClothByChapter(102).size(), 3u);
}
