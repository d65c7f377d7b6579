/*
 * Keeps the chosen variant of each furniture and clothing item and stores the choices as text in
 * the secure preferences. SetChapter loads the two layouts of the shown chapter; the Switch
 * methods change them in memory and in the live room view, and a Save method has to follow for the
 * change to last. Looking up an item can itself write, when its task is complete but no choice was
 * stored. Item ids carry their chapter in the thousands, so 101005 belongs to chapter 101. The
 * street and win lookups share the shown chapter's clothing layout when it is the one they need.
 */
#include "View/Room/RoomManager.h"

#include "Config/ChapterConfig.h"
#include "Config/ClothingConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/NumParse.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/IRoomView.h"
#include "View/Room/RoomRows.h"
#include "View/Room/RoomView.h"
#include "engine/device/log.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;

RoomManager* RoomManager::inst = nullptr;

namespace {

// Whether the main task that targets an item is complete (no chain or no task: not complete).
bool ItemTaskComplete(bool furniture, int id) {
  MainTask* chain = MainTask::inst;
  if (!chain) return false;
  const auto& map = furniture ? chain->furnitureID_taskID : chain->clothID_taskID;
  auto it = map.find(id);
  return it != map.end() && chain->IsTaskComplete(it->second);
}

}  // namespace

void RoomManager::Init() {
  engine::EngineOwned<RoomManager, &RoomManager::inst>::Make();
  inst->canResume = false;
}

RoomView* RoomManager::roomView() const { return RoomView::Instance(); }

// An entry is the item id followed by one variant digit: "1010023," gives item 101002 variant 3.
// Bad entries are logged and skipped, and the rest still load. If an item occurs twice, the later
// entry wins.
RoomManager::Layout RoomManager::ParseLayout(const std::string& text, int firstVariant, int lastVariant) {
  Layout layout;
  auto parts = NumParse::Split(text, ',', false);
  // LayoutText ends each entry with a comma, so the last part carries no entry; text without that
  // comma loses its final item.
  if (!parts.empty()) parts.pop_back();  // what follows the last comma
  for (const std::string& part : parts) {
    if (NumParse::IsBlank(part)) continue;
    auto v = NumParse::TryInt(part);
    // A number below 10 would be a variant digit with no item id in front.
    if (!v || *v < 10) {
      engine::Log::Error("room layout entry is not an item and a variant: " + part.substr(0, 40));
      continue;
    }
    const int variant = *v % 10;
    if (variant < firstVariant || variant > lastVariant) {
      engine::Log::Error("room layout entry " + part + " names variant " + std::to_string(variant) + ", not " +
                         std::to_string(firstVariant) + " to " + std::to_string(lastVariant));
      continue;
    }
    layout[*v / 10] = variant;
  }
  return layout;
}

std::string RoomManager::LayoutText(const Layout& layout) {
  std::string text;
  for (const auto& [id, variant] : layout) text += std::to_string(id * 10 + variant) + ",";
  return text;
}

void RoomManager::SetChapter(int id) {
  // Setting the same chapter again keeps the layouts in memory, including choices not yet saved. A
  // new chapter gets new objects instead of overwriting the old ones, so a street or win pointer
  // that shares an old layout still holds its own chapter.
  if (id != shownChapter) {
    furnitureLayout = std::make_shared<Layout>(ParseFurnitureLayout(SecurePrefs::GetString(FurnitureKey(id))));
    clothLayout = std::make_shared<Layout>(ParseClothLayout(SecurePrefs::GetString(ClothKey(id))));
  }
  shownChapter = id;
}

bool RoomManager::Readable(bool furniture, int id, const std::string& why) {
  if (why.empty()) return true;
  // The set remembers refused rows, so each is logged once although the lists are rebuilt on
  // request. Without an instance there is no memory and the row is logged each time.
  if (!inst || inst->refusedRows_.insert({furniture, id}).second)
    engine::Log::Error(std::string(furniture ? "furniture" : "clothing") + " row " + std::to_string(id) +
                       " is left out of the room: " + why);
  return false;
}

std::vector<const FurnitureConfig*> RoomManager::GetChapterFurniture() const {
  std::vector<const FurnitureConfig*> rows;
  for (const auto& row : FurnitureConfig::GetAllConfigs()) {
    if (row.id / 1000 != shownChapter) continue;
    std::string why;
    RoomRows::ReadFurniture(row, &why);
    if (Readable(true, row.id, why)) rows.push_back(&row);
  }
  return rows;
}

std::vector<const ClothingConfig*> RoomManager::GetChapterCloth() const {
  return GetChapterClothByChapter(shownChapter);
}

std::vector<const ClothingConfig*> RoomManager::GetChapterClothByChapter(int chapter) {
  std::vector<const ClothingConfig*> rows;
  for (const auto& row : ClothingConfig::GetAllConfigs()) {
    if (row.id / 1000 != chapter) continue;
    std::string why;
    RoomRows::ReadClothing(row, &why);
    if (Readable(false, row.id, why)) rows.push_back(&row);
  }
  return rows;
}

// For the shown chapter the layout in memory is changed and saved whole. For another chapter the
// stored text is read, changed and written back, leaving the shown layouts untouched.
void RoomManager::StoreRepair(bool furniture, int id, int variant) {
  int c = id / 1000;
  if (c == shownChapter) {
    (*(furniture ? furnitureLayout : clothLayout))[id] = variant;
    if (furniture)
      SaveFurnitureData();
    else
      SaveClothData();
    return;
  }
  const std::string key = furniture ? FurnitureKey(c) : ClothKey(c);
  Layout stored =
      furniture ? ParseFurnitureLayout(SecurePrefs::GetString(key)) : ParseClothLayout(SecurePrefs::GetString(key));
  stored[id] = variant;
  SecurePrefs::SetString(key, LayoutText(stored));
}

int RoomManager::GetFurnitureIndex(int id, bool /*refreshRoom*/) {
  bool complete = ItemTaskComplete(true, id);
  if (const int* stored = furnitureLayout->find(id)) return *stored;
  // An unfinished item reports variant 1 without anything being stored, so the answer alone does
  // not show that a choice exists.
  if (!complete) return 1;
  // The task is done but its choice was never confirmed: the piece stands in its first variant.
  const std::string c = std::to_string(id / 1000);
  if (const FurnitureConfig* row = FurnitureConfig::GetConfig(id)) {
    // One piece may cover several positions separated by semicolons, and each gets both its state
    // flag and its "Dirty" flag.
    for (const std::string& pos : NumParse::Split(row->skin_pos, ';', true)) {
      PlayerPrefs::SetBool(std::string(FurnitureState) + c + "_" + pos, true);
      PlayerPrefs::SetBool(std::string(FurnitureState) + "Dirty" + c + "_" + pos, true);
    }
  } else {
    engine::Log::Error("furniture " + std::to_string(id) + " is not in the furniture table");
  }
  // For a piece of the shown chapter this ends the repair: the next call finds the stored variant
  // and returns early.
  StoreRepair(true, id, 1);
  return 1;
}

int RoomManager::SkinSelectGetFurnitureIndex(int id) const {
  const int* stored = furnitureLayout->find(id);
  // 4 lies outside the furniture variants 1 to 3 and tells the caller that nothing has been
  // chosen, where GetFurnitureIndex would answer 1.
  return stored ? *stored : 4;
}

void RoomManager::SwitchFurniture(int id, int index, bool select) {
  (*furnitureLayout)[id] = index;
  if (IRoomView* view = LiveRoomView()) view->SwitchFurniture(id, index, select);
}

void RoomManager::ScaleFurniture(int id, int index) {
  if (IRoomView* view = LiveRoomView()) view->ScaleFurniture(id, index);
}

void RoomManager::SaveFurnitureData() {
  SecurePrefs::SetString(FurnitureKey(shownChapter), LayoutText(*furnitureLayout));
}

int RoomManager::GetClothIndex(int id, bool refreshRoom) {
  const int* stored = clothLayout->find(id);
  // Only a call with refreshRoom set may write. A finished item without a choice is then stored as
  // 0, the first clothing variant; otherwise a missing choice reads as 3.
  if (refreshRoom && !stored && ItemTaskComplete(false, id)) {
    StoreRepair(false, id, 0);
    return 0;
  }
  return stored ? *stored : 3;
}

void RoomManager::SwitchCloth(int id, int index) {
  (*clothLayout)[id] = index;
  if (IRoomView* view = LiveRoomView()) view->SwitchCloth(id, index);
}

void RoomManager::SaveClothData() { SecurePrefs::SetString(ClothKey(shownChapter), LayoutText(*clothLayout)); }

void RoomManager::SaveClothDataByIndex(int id, int index) {
  (*clothLayout)[id] = index;
  // Saves the whole layout, so earlier SwitchCloth changes that were not yet saved are written
  // too.
  SaveClothData();
}

void RoomManager::GetClothDataStreet(int chapter) {
  if (chapter == shownChapter) {
    // Shares the layout instead of copying it, so later clothing changes in the shown chapter are
    // seen by street lookups.
    clothDicStreet = clothLayout;
    streetChapter = chapter;
  } else if (chapter != streetChapter) {
    clothDicStreet = std::make_shared<Layout>(ParseClothLayout(SecurePrefs::GetString(ClothKey(chapter))));
    // The cache names the chapter it holds, so a later call for another chapter rereads.
    streetChapter = chapter;
  }
}

int RoomManager::GetClothIndexStreet(int id) const {
  const int* v = clothDicStreet ? clothDicStreet->find(id) : nullptr;
  return v ? *v : 3;
}

// Win lookups use chapter 101 whatever room is shown. While 101 is shown its live layout is
// shared; otherwise the stored text is read once and kept.
void RoomManager::GetClothDataWin() {
  if (shownChapter == 101)
    clothDicWins = clothLayout;
  else if (!clothDicWins)
    clothDicWins = std::make_shared<Layout>(ParseClothLayout(SecurePrefs::GetString(ClothKey(101))));
}

int RoomManager::GetClothIndexWin(int id) {
  // Loading first ensures the pointer is set before the lookup, so callers need no separate call.
  GetClothDataWin();
  const int* v = clothDicWins->find(id);
  return v ? *v : 3;
}

const ChapterConfig* RoomManager::GetRoomRangeData(int chapter) { return ChapterConfig::GetConfig(chapter); }
