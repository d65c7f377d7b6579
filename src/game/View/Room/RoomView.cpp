/*
 * Shows the current chapter's room with its character, and moves both when a piece or the
 * character is tapped or focused. OnInit looks up the template's nodes and hands resume functions
 * to RoomManager; OnShow brings the room up to date at each showing. The room and the role's
 * parent are separate nodes, so a placement is noted and restored for both together. Taps stop the
 * walk and note the placement before anything is centred or opened, because a later note would
 * store the shifted position.
 */
#include "View/Room/RoomView.h"

#include <cmath>

#include "Base/AppManager.h"
#include "Base/AssetManager.h"
#include "Config/ClothingConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Extend/RigExtensions.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Role/AnimController.h"
#include "Role/RoleMove.h"
#include "Tool/ClickEffect.h"
#include "Tool/UIButton.h"
#include "View/Guide/GuideManager.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RobotSwap.h"
#include "View/Room/RoomArt.h"
#include "View/Room/RoomDrag.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tweens.h"

namespace {

constexpr const char* kTypeSelectView = "Prefab/View/Room/TypeSelectView";

engine::RectTransform* RectOf(engine::Transform* t) { return t ? t->gameObject()->rectTransform() : nullptr; }

}  // namespace

// Null when no room view is live or the live one is of another class.
RoomView* RoomView::Instance() { return dynamic_cast<RoomView*>(LiveRoomView()); }

// Looks for the words anywhere in the name, so 墙纸左下 counts as a surface and 沙发 does not.
bool RoomView::IsSurface(const std::string& name) {
  for (const char* s : {"墙纸", "地板", "地砖", "墙面"})
    if (name.find(s) != std::string::npos) return true;
  return false;
}

void RoomView::OnInit() {
  UIView::OnInit();
  RoomArt::Register();
  LiveView<IRoomView>::Set(this);
  if (RoomManager* rooms = RoomManager::inst) {
    // RoomManager can outlive this view, so its handlers hold a Ref and do nothing once the view
    // is gone.
    engine::Ref<RoomView> self(this);
    rooms->ResumeRoleAndRoomPos = [self] {
      if (RoomView* v = self.Get()) v->ResumeRoleAndRoomPos();
    };
    rooms->ResumeRoleAndRoomPosNoMove = [self] {
      if (RoomView* v = self.Get()) v->ResumeRoleAndRoomPosNoMove();
    };
    rooms->NoteRoleAndRoomPos = [self] {
      if (RoomView* v = self.Get()) v->NoteRoleAndRoomPos();
    };
  }
  roleParent = RectOf(transform()->Find("RoleSkin"));
  rolerigParent = RectOf(transform()->Find("RoleSkin/role"));
  // MoveBubbleAnchors measures from these template positions, so they have to be read before
  // anything moves the role.
  if (rolerigParent) role_parent_pos = rolerigParent->anchoredPosition();
  parentL = RectOf(transform()->Find("RoleSkin/left"));
  parentR = RectOf(transform()->Find("RoleSkin/right"));
  if (parentL) left_pos = parentL->anchoredPosition();
  if (parentR) right_pos = parentR->anchoredPosition();
  roomDrag = gameObject()->GetComponent<RoomDrag>();
  if (rolerigParent)
    if (auto* button = rolerigParent->gameObject()->GetComponent<UIButton>())
      button->AddClick([this] { OnClickRole(); });
  if (engine::Transform* broom = transform()->Find("Broom")) {
    Broom = broom->gameObject()->GetComponent<engine::Image>();
    broom->gameObject()->SetActive(false);
  }
  EventManager::AddListener(
      "clean_room", [this](ArgPtr arg) { CleanRoom(std::move(arg)); }, gameObject());
  EventManager::AddListener(
      "chapter_end", [this](ArgPtr) { ShowChapterHistory(); }, gameObject());
  if (roomDrag) roomDrag->Initialize();
}

void RoomView::OnDestroy() {
  // A view that has since taken over as the live one must stay registered when this one goes.
  if (LiveRoomView() == this) LiveView<IRoomView>::Clear();
}

void RoomView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  if (AppManager::inst)
    if (auto* effect = AppManager::inst->gameObject()->GetComponent<ClickEffect>()) effect->SetEnable(true);
  int chapter = RoomManager::inst ? RoomManager::inst->shownChapter : 101;
  if (AudioManager::inst) AudioManager::inst->PlayerBackMusicRank(chapter);
  const IntArg* piece = ArgAs<IntArg>(arg);
  // The piece passed in counts only while the main task list has entries; otherwise -1 stands for
  // no piece.
  RefreshFurnitureID = piece && MainTask::inst && MainTask::inst->GetTaskCount() > 0 ? piece->value : -1;
  if (auto* c = animTest.Get()) c->Resume();
  FindAllSkin();
  OnRefresh();
  if (roomDrag) roomDrag->SetInputDrag();
  ResumeUnfinishedReplay();
}

void RoomView::OnHide() {
  if (auto* c = animTest.Get()) c->Pause();
}

engine::GameObject* RoomView::Character() const {
  engine::RectTransform* anchor = rolerigParent.Get();
  return anchor && anchor->childCount() > 0 ? anchor->GetChild(0)->gameObject() : nullptr;
}

// Builds the character under the role anchor, then empties its undressed slots, remakes the bubble
// places and sets up the walk. Without an anchor, a RoomManager or a usable template it returns
// before changing the clothing or bubbles.
void RoomView::CreateCharacter() {
  engine::RectTransform* anchor = rolerigParent.Get();
  if (!anchor || !RoomManager::inst) return;
  int chapter = RoomManager::inst->shownChapter;
  std::string path = CharacterTemplatePath(chapter);
  engine::GameObject* role =
      chapter == 101 ? AssetManager::InstPrefabResources(path, anchor) : AssetManager::InstPrefab(path, anchor);
  if (!role) return;
  skeletonAnimation = role->GetComponent<engine::SkeletonGraphic>();
  auto* controller = role->GetOrAddComponent<Framework::AnimController>();
  controller->Init(chapter, skeletonAnimation.Get());
  animTest = controller;
  if (engine::RectTransform* r = role->rectTransform()) {
    r->set_anchorMin({0.5f, 0});
    r->set_anchorMax({0.5f, 0});
    r->set_anchoredPosition({0, 0});
  }
  // Slots listed under "<chapter>CleanRoleDirty" are emptied unless "<character>_role_body_<slot>"
  // is saved as true, which SwitchCloth does on dressing a slot. Both methods build that key from
  // the character's object name, so a renamed template loses the saved state.
  std::string owner = role->name();
  for (const std::string& slot :
       NumParse::Split(engine::SecurePrefs::GetString(std::to_string(chapter) + "CleanRoleDirty"), ';', true))
    if (!engine::PlayerPrefs::GetBool(owner + "_role_body_" + slot, false))
      RigExtensions::SetSlotAttachMent(skeletonAnimation.Get(), slot, "");
  // Clears the bubble places of an earlier character. The loop ends only because DestroyImmediate
  // lowers childCount at once; a deferred destroy would keep it running.
  for (engine::RectTransform* side : {parentL.Get(), parentR.Get()}) {
    if (!side) continue;
    while (side->childCount() > 0) engine::DestroyImmediate(side->GetChild(side->childCount() - 1)->gameObject());
  }
  int n = static_cast<int>(RoomManager::inst->GetChapterCloth().size());
  for (int i = 0; i < n; ++i) {
    // The first half goes left and an odd one out goes right: of five items, 0 and 1 are on the
    // left, 2 to 4 on the right.
    engine::RectTransform* side = i < n / 2 ? parentL.Get() : parentR.Get();
    if (side) AssetManager::InstPrefabResources("Prefab/View/Room/ClothBubblePos", side);
  }
  RoleMove* walk = anchor->gameObject()->GetOrAddComponent<RoleMove>();
  walk->RefreshRoleAndBengineWalk(anchor, controller);
}

// Adds and sets up the walk on first use, so callers get null only when the role anchor is
// missing.
RoleMove* RoomView::GetRoleMove() {
  engine::RectTransform* anchor = rolerigParent.Get();
  if (!anchor) return nullptr;
  if (RoleMove* walk = anchor->gameObject()->GetComponent<RoleMove>()) return walk;
  RoleMove* walk = anchor->gameObject()->AddComponent<RoleMove>();
  walk->RefreshRoleAndBengineWalk(anchor, animTest.Get());
  return walk;
}

// Puts outfit index of a clothing item on the character, slot by slot, pairing slots and
// attachment groups by position. A group without that outfit is logged and its slot left as it
// was, while the other slots still change.
void RoomView::SwitchCloth(int id, int index) {
  const ClothingConfig* row = ClothingConfig::GetConfig(id);
  engine::SkeletonGraphic* skeleton = skeletonAnimation.Get();
  engine::GameObject* role = Character();
  if (!row || !skeleton || !role) return;
  auto slots = NumParse::Split(row->slot_name, '/', true);
  auto groups = NumParse::Split(row->attach_name, '/', true);
  for (size_t i = 0; i < slots.size() && i < groups.size(); ++i) {
    auto entries = NumParse::Split(groups[i], ';', true);
    if (index < 0 || index >= static_cast<int>(entries.size())) {
      engine::Log::Error("clothing " + std::to_string(id) + " has no outfit " + std::to_string(index));
      continue;
    }
    std::string key = role->name() + "_role_body_" + slots[i];
    // The default outfit respects a slot whose flag is stored as false and leaves it empty. A
    // missing flag does not count as false here, so such a slot gets its default attachment and is
    // marked as dressed.
    if (index == 3 && engine::PlayerPrefs::HasKey(key) && !engine::PlayerPrefs::GetBool(key, false)) {
      RigExtensions::SetSlotAttachMent(skeleton, slots[i], "");
      continue;
    }
    engine::PlayerPrefs::SetBool(key, true);
    const std::string& attachment = entries[static_cast<size_t>(index)];
    RigExtensions::SetSlotAttachMent(skeleton, slots[i], attachment == "--" ? "" : attachment);
  }
}

// Changes the skeleton alone, without touching the saved flags that SwitchCloth keeps; an empty
// attachment clears the slot.
void RoomView::SetSlot(const std::string& slot, const std::string& attachment) {
  RigExtensions::SetSlotAttachMent(skeletonAnimation.Get(), slot, attachment);
}

// ---- pauses, taps and position memory ----

void RoomView::MoveBubbleAnchors() {
  engine::RectTransform* anchor = rolerigParent.Get();
  if (!anchor) return;
  engine::Vector2 shift{role_parent_pos.x - anchor->anchoredPosition().x,
                        role_parent_pos.y - anchor->anchoredPosition().y};
  if (auto* l = parentL.Get()) l->set_anchoredPosition({left_pos.x - shift.x, left_pos.y - shift.y});
  if (auto* r = parentR.Get()) r->set_anchoredPosition({right_pos.x - shift.x, right_pos.y - shift.y});
}

void RoomView::RolePauseMove() {
  // The walk stops first, so the columns are aligned with a role that stands still.
  if (RoleMove* walk = GetRoleMove()) walk->Pause();
  MoveBubbleAnchors();
}

engine::Vector3 RoomView::AnchoredOf(engine::RectTransform* r) const {
  if (!r) return {};
  return {r->anchoredPosition().x, r->anchoredPosition().y, 0};
}

void RoomView::NoteRoleAndRoomPos() {
  RolePos = AnchoredOf(roleParent.Get());
  RoomPos = AnchoredOf(roomRoot.Get());
  if (auto* r = roleParent.Get()) RoleScale = r->localScale();
  if (auto* r = roomRoot.Get()) RoomScale = r->localScale();
}

// Kept apart from the placement of NoteRoleAndRoomPos, so that recording one does not overwrite
// the other.
void RoomView::RecordSelectBubblePos() {
  RolePosSelectBubble = AnchoredOf(roleParent.Get());
  RoomPosSelectBubble = AnchoredOf(roomRoot.Get());
  if (auto* r = roleParent.Get()) RoleScaleSelectBubble = r->localScale();
  if (auto* r = roomRoot.Get()) RoomScaleSelectBubble = r->localScale();
}

// Moves and scales the room and the role's parent together in 0.3 seconds. With walk set, the role
// starts walking at once, not when the tweens end.
void RoomView::TweenPlacement(engine::Vector3 roleScale, engine::Vector3 roomScale, engine::Vector3 rolePos,
                              engine::Vector3 roomPos, bool walk) {
  engine::RectTransform* room = roomRoot.Get();
  engine::RectTransform* skin = roleParent.Get();
  if (room) engine::TweenScale(room, roomScale, 0.3f);
  if (skin) {
    engine::TweenScale(skin, roleScale, 0.3f);
    engine::TweenAnchorPos(skin, {rolePos.x, rolePos.y}, 0.3f);
  }
  if (room) {
    // The drag range is refreshed only after the room has arrived. The Ref covers a RoomDrag
    // destroyed while the tween runs.
    engine::Ref<RoomDrag> drag = roomDrag;
    engine::TweenAnchorPos(room, {roomPos.x, roomPos.y}, 0.3f).OnComplete([drag] {
      if (RoomDrag* d = drag.Get()) d->OnRefreshRange();
    });
  }
  if (walk)
    if (RoleMove* m = GetRoleMove()) m->Play();
}

void RoomView::ResumeRoleAndRoomPos() { TweenPlacement(RoleScale, RoomScale, RolePos, RoomPos, true); }

void RoomView::ResumeRoleAndRoomPosNoMove() { TweenPlacement(RoleScale, RoomScale, RolePos, RoomPos, true); }

void RoomView::ResumeRoleAndRoomPosBySelectBubble() {
  if (engine::RectTransform* room = roomRoot.Get()) {
    engine::Vector3 w = room->position();
    if (std::fabs(w.x - RolePosSelectBubble.x) <= 0.001f && std::fabs(w.y - RolePosSelectBubble.y) <= 0.001f) return;
  }
  TweenPlacement(RoleScaleSelectBubble, RoomScaleSelectBubble, RolePosSelectBubble, RoomPosSelectBubble, false);
}

void RoomView::FocusingRole(std::function<void()> action) {
  RolePauseMove();
  // While an earlier placement still waits to be resumed it is kept; noting again here would
  // replace it with one already shifted by focusing.
  if (RoomManager* rooms = RoomManager::inst; rooms && !rooms->canResume) {
    NoteRoleAndRoomPos();
    rooms->canResume = true;
  }
  if (GuideManager* guide = GuideManager::inst) {
    engine::Ref<RoomView> self(this);
    guide->FocusingAction = [self] {
      if (RoomView* v = self.Get()) v->ResumeRoleAndRoomPos();
    };
  }
  // action is handed to RoomDrag, so without one it does not run.
  if (RoomDrag* d = roomDrag.Get()) d->ObjectToCenter(rolerigParent.Get(), true, std::move(action));
}

void RoomView::DragToCenter(engine::RectTransform* rect) {
  if (RoomDrag* d = roomDrag.Get()) d->ObjectToCenter(rect, false, nullptr);
}

void RoomView::SetInputDrag() {
  if (RoomDrag* d = roomDrag.Get()) d->SetInputDrag();
}

void RoomView::ShowChapterHistory() {
  if (MainTask::inst) MainTask::inst->ShowChapterHistory();
}

void RoomView::OnClickFurniture(const std::string& posName) {
  if (posName == "pos_13_机器人")
    if (RobotSwap* robot = robotSwap.Get()) robot->Pause();
  // The second part of the name is the key: "pos_4_落地灯" looks up "4".
  auto parts = NumParse::Split(posName, '_', false);
  std::string key = parts.size() > 1 ? parts[1] : "";
  auto it = allSkinID.find(key);
  if (it != allSkinID.end() && RoomManager::inst) {
    int id = it->second;
    int v = RoomManager::inst->SkinSelectGetFurnitureIndex(id);
    const FurnitureConfig* row = FurnitureConfig::GetConfig(id);
    // Variant 4 means nothing is chosen yet, so only 1 to 3 have a picture to look up.
    if (v >= RoomManager::kFirstFurnitureVariant && v < RoomManager::kLastFurnitureVariant && row) {
      std::shared_ptr<engine::Sprite> sprite;
      auto paths = NumParse::Split(row->icon_path, ';', false);
      // icon_path lists one path per variant, so variant 2 reads paths[1]. A blank field, a list
      // that is too short or "--" falls back to the first sprite name in icon.
      if (!NumParse::IsBlank(row->icon_path) && v - 1 < static_cast<int>(paths.size()) &&
          paths[static_cast<size_t>(v - 1)] != "--") {
        const std::string& path = paths[static_cast<size_t>(v - 1)];
        // A "[" in the path selects the loader.
        sprite = path.find('[') != std::string::npos ? AssetManager::LoadSprite(path)
                                                     : AssetManager::LoadSpriteResourcesByAtlas(path);
      } else {
        auto icons = NumParse::Split(row->icon, ';', true);
        if (!icons.empty()) sprite = LoadSprite(shownChapter, icons[0], v);
      }
      if (sprite) {
        const std::string& n = sprite->name;
        bool pattern = n.find("墙纸图案") != std::string::npos;
        // The sprite's name decides whether the piece is scaled: floors and wallpaper are left
        // out, but a wallpaper pattern is let through although its name also contains 墙纸.
        if (pattern || (n.find("地板") == std::string::npos && n.find("墙纸") == std::string::npos))
          RoomManager::inst->ScaleFurniture(id, v);
      }
    }
  }
  RolePauseMove();
  NoteRoleAndRoomPos();
  if (RoomManager::inst) RoomManager::inst->canResume = true;
  // The argument tells the select view what was tapped: 1 here for furniture, 2 in OnClickRole for
  // the character.
  ViewManager::OpenView(kTypeSelectView, std::make_shared<IntArg>(1));
  if (ViewManager::IsOpenView(ViewType::MainView)) ViewManager::HideView(ViewType::MainView);
  RolePauseMove();
}

void RoomView::OnClickRole() {
  RolePauseMove();
  NoteRoleAndRoomPos();
  if (RoomManager::inst) RoomManager::inst->canResume = true;
  // The select view opens from the callback of the centring, so it needs a RoomDrag, while the
  // main view below is hidden without waiting. The callback captures nothing and so does not
  // depend on this view staying alive.
  if (RoomDrag* d = roomDrag.Get())
    d->ObjectToCenter(rolerigParent.Get(), false,
                      [] { ViewManager::OpenView(kTypeSelectView, std::make_shared<IntArg>(2)); });
  if (ViewManager::IsOpenView(ViewType::MainView)) ViewManager::HideView(ViewType::MainView);
}
