#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AdditionalFunctions/OrderedMap.h"

class ChapterConfig;
class ClothingConfig;
class FurnitureConfig;
class RoomView;

// The room state of the shown chapter: the chosen variant of each furniture piece and clothing item,
// loaded and saved per chapter, with the repair of a choice missing for a completed task, the item
// lists of a chapter, the room view's resume handles and two read-only caches of clothing choices.
// One per engine, made by Init in the launch sequence.
//
// A layout is stored as one entry per item, id * 10 + variant followed by "," (encrypted
// "furnitureLayout" / "clothLayout" + chapter). Furniture variants are 1 to 3 (4: none chosen),
// clothing variants 0 to 2 (3: the default outfit).
class RoomManager {
 public:
  using Layout = OrderedMap<int, int>;
  static constexpr const char* FurnitureState = "furnitureState";

  static RoomManager* inst;

  std::shared_ptr<Layout> furnitureLayout = std::make_shared<Layout>();
  std::shared_ptr<Layout> clothLayout = std::make_shared<Layout>();
  int shownChapter = 0;
  std::function<void()> CleanRoomAction;
  std::function<void()> ResumePosBySelectBubble;
  std::function<void()> ResumeRoleAndRoomPos;
  std::function<void()> ResumeRoleAndRoomPosNoMove;
  std::function<void()> NoteRoleAndRoomPos;
  bool canResume = false;
  std::shared_ptr<Layout> clothDicStreet = std::make_shared<Layout>();
  int streetChapter = 0;
  std::shared_ptr<Layout> clothDicWins;  // null until first prepared

  static void Init();
  void OnStart() {}
  // The live room view (set when it is created), else null.
  RoomView* roomView() const;
  void SetChapter(int id);
  int GetShownChapter() const { return shownChapter; }
  // The chapter's rows that the room can read (see RoomRows); a row that cannot be read is left out
  // and logged once.
  std::vector<const FurnitureConfig*> GetChapterFurniture() const;
  std::vector<const ClothingConfig*> GetChapterCloth() const;
  static std::vector<const ClothingConfig*> GetChapterClothByChapter(int chapter);
  int GetFurnitureIndex(int id, bool refreshRoom);
  int SkinSelectGetFurnitureIndex(int id) const;
  void SwitchFurniture(int id, int index, bool select);
  void ScaleFurniture(int id, int index);
  void SaveFurnitureData();
  int GetClothIndex(int id, bool refreshRoom);
  void SwitchCloth(int id, int index);
  void SaveClothData();
  void SaveClothDataByIndex(int id, int index);
  void GetClothDataStreet(int chapter);
  int GetClothIndexStreet(int id) const;
  void GetClothDataWin();
  int GetClothIndexWin(int id);
  static const ChapterConfig* GetRoomRangeData(int chapter);

  static std::string FurnitureKey(int chapter) { return "furnitureLayout" + std::to_string(chapter); }
  static std::string ClothKey(int chapter) { return "clothLayout" + std::to_string(chapter); }
  static constexpr int kFirstFurnitureVariant = 1, kLastFurnitureVariant = 4;
  static constexpr int kFirstClothVariant = 0, kLastClothVariant = 3;
  // The layout of a stored text; the part after the last comma is ignored. An entry that is not a
  // positive item id with a variant from firstVariant to lastVariant is left out and logged.
  static Layout ParseLayout(const std::string& text, int firstVariant, int lastVariant);
  static Layout ParseFurnitureLayout(const std::string& text) {
    return ParseLayout(text, kFirstFurnitureVariant, kLastFurnitureVariant);
  }
  static Layout ParseClothLayout(const std::string& text) {
    return ParseLayout(text, kFirstClothVariant, kLastClothVariant);
  }
  static std::string LayoutText(const Layout& layout);

 private:
  // Stores variant for id in chapter (id / 1000): the live layout when shown, else the stored text.
  void StoreRepair(bool furniture, int id, int variant);
  // True when why is empty; else logs (once per row) that the row is left out.
  static bool Readable(bool furniture, int id, const std::string& why);

  std::set<std::pair<bool, int>> refusedRows_;  // rows already logged as left out
};
