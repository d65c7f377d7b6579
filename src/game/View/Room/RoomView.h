#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Main/Award.h"
#include "Main/UIView.h"
#include "View/Room/IRoomView.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace engine {
class SkeletonGraphic;
class GameObject;
class RectTransform;
}  // namespace engine
namespace Framework {
class AnimController;
}
class FurnitureConfig;
class RoomDrag;
class RobotSwap;
class RoleMove;

// The chapter room under the home screen ("Prefab/View/Room/RoomView"): the room of the shown chapter
// as the player furnished it (each piece in its chosen variant, the pieces not unlocked hidden, dirt
// and trash until the room is clean), the chapter's character in its chosen clothes, walking and
// animated, the taps that open the edit bubbles, the camera's position memory, the broom sweep on
// "clean_room" and the chapter-end replay on "chapter_end".
class RoomView : public UIView, public IRoomView {
 public:
  static constexpr const char* kPath = "Prefab/View/Room/RoomView";
  // The view while it exists (set when it is created), else null.
  static RoomView* Instance();

  std::map<std::string, engine::Ref<engine::Image>> allSkinImage;
  std::map<std::string, engine::Ref<engine::RectTransform>> allSkinPrefabParent;
  std::map<std::string, engine::Ref<engine::GameObject>> skinObjs;
  std::map<int, std::vector<engine::Ref<engine::GameObject>>> dirtyObjs;
  std::vector<engine::Ref<engine::Image>> trash_Objs;
  std::map<std::string, int> allSkinID;
  engine::Ref<engine::RectTransform> roomRoot;
  int shownChapter = 0;
  engine::Ref<engine::SkeletonGraphic> skeletonAnimation;
  engine::Ref<engine::RectTransform> roleParent;
  engine::Ref<engine::RectTransform> rolerigParent;
  engine::Ref<RoomDrag> roomDrag;
  engine::Ref<engine::Image> Broom;
  int RefreshFurnitureID = -1;
  engine::Ref<engine::RectTransform> parentL, parentR;
  engine::Vector2 role_parent_pos, left_pos, right_pos;
  engine::Ref<RobotSwap> robotSwap;
  float FurnitureScaleTime = 0.4f;
  float RoomCleanScale = 1, RoleCleanScale = 1;
  engine::Ref<Framework::AnimController> animTest;
  engine::Vector2 roleOffset;
  engine::Vector3 RoleScale{1, 1, 1}, RoomScale{1, 1, 1}, RoomPos, RolePos;
  engine::Vector3 RoleScaleSelectBubble{1, 1, 1}, RoomScaleSelectBubble{1, 1, 1}, RoomPosSelectBubble,
      RolePosSelectBubble;
  float TimeF = 0.6f, TimeDel = 0.08f, CleanTime = 1.5f, single_time = 0;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override {}
  void OnHide() override;

  void FindAllSkin();
  void RefreshRoom();
  void SwitchFurniture(int id, int index, bool select) override;
  void ScaleFurniture(int id, int index) override;
  void SwitchCloth(int id, int index) override;
  void SetSlot(const std::string& slot, const std::string& attachment);
  // The walk on "RoleSkin/role", added and started when missing.
  RoleMove* GetRoleMove();
  void RolePauseMove() override;
  void NoteRoleAndRoomPos();
  void RecordSelectBubblePos();
  void ResumeRoleAndRoomPos();
  void ResumeRoleAndRoomPosNoMove();
  void ResumeRoleAndRoomPosBySelectBubble();
  void FocusingRole(std::function<void()> action);
  void DragToCenter(engine::RectTransform* rect);
  void SetInputDrag();
  void ShowChapterHistory();
  void CleanRoom(ArgPtr arg);
  void CleanRoomJumpNext();
  void PlayFurnitureAnim(const std::vector<int>& targets) override;
  void OnClickFurniture(const std::string& posName);
  void OnClickRole();

  // The character's instance under "RoleSkin/role", or null.
  engine::GameObject* Character() const;
  // Whether a sprite or object name marks a surface piece (wallpaper, floor, tiles, wall).
  static bool IsSurface(const std::string& name);
  // Asset paths of the shown chapter's room pieces.
  static std::string RoomTemplatePath(int chapter);
  static std::string ImageSpritePath(int chapter, const std::string& icon, int variant);
  static std::string ModelPath(int chapter, const std::string& objectName);
  static std::string DirtPath(int chapter, const std::string& dirtName);
  static std::string CharacterTemplatePath(int chapter);
  // The sprite of an image piece: its icon name in a variant, from the chapter's atlas.
  static std::shared_ptr<engine::Sprite> LoadSprite(int chapter, const std::string& icon, int variant);
  // Chapter-end awards: the encrypted "chapterEndAward" + chapter is 1 from the start of the replay
  // until its awards are granted, then 2.
  static std::string AwardStateKey(int chapter) { return "chapterEndAward" + std::to_string(chapter); }
  // The chapter's end awards from the chapter table (malformed entries logged and skipped).
  static std::vector<Award> ChapterEndAwards(int chapter);
  // Grants them through the reward list, stored together with the state 2; false when granted before.
  static bool GrantChapterEndAwards(int chapter);

 protected:
  void OnDestroy() override;

 private:
  void CreateCharacter();
  void BuildRoom();
  void ScanRoom(engine::Transform* node);
  void InstantiateRoom();
  // Image piece of `key` of `row` in variant v: sprite, activity, special cases; true when it got a sprite.
  std::shared_ptr<engine::Sprite> LoadPieceSprite(const FurnitureConfig& row, size_t keyIndex, int v) const;
  void RenderKey(const FurnitureConfig& row, size_t keyIndex, int v, bool popIn);
  void ApplyImageSpecialCases(engine::Image* image, int v, bool switching, bool select);
  void PlaceDirt(const FurnitureConfig& row, bool replay);
  void PopIn(engine::Transform* t);
  void MoveBubbleAnchors();
  void ReplayFinished();
  // A replay whose awards were due when the program stopped plays again (the awards are granted once).
  void ResumeUnfinishedReplay();
  bool replaying_ = false;
  engine::Vector3 AnchoredOf(engine::RectTransform* r) const;
  void TweenPlacement(engine::Vector3 roleScale, engine::Vector3 roomScale, engine::Vector3 rolePos,
                      engine::Vector3 roomPos, bool walk);
};
