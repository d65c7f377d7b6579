// The broom sweep of the room and the chapter-end replay.
#include <algorithm>

#include "Base/AppManager.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Base/CurveManager.h"
#include "Config/ChapterConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/ItemInfoConfig.h"
#include "Config/MainTaskConfig.h"
#include "Config/NumParse.h"
#include "Main/AudioManager.h"
#include "Main/Award.h"
#include "Main/ViewManager.h"
#include "Role/AnimController.h"
#include "View/MainTask/MainTask.h"
#include "View/Reward/GetRewardView.h"
#include "View/Room/RobotSwap.h"
#include "View/Room/RoomDrag.h"
#include "View/Room/RoomManager.h"
#include "View/Room/RoomView.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_group.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"

using engine::PlayerPrefs;

namespace {

// Runs two timed shows over the room and grants the chapter-end awards. CleanRoom sweeps the room
// as it stands for three seconds, while PlayFurnitureAnim rebuilds it with its dirt, sweeps it
// faster through CleanRoomJumpNext and pops the pieces in one by one until ReplayFinished grants
// the awards. Both shows switch input off and leave it to their end callback to switch it on
// again. The callbacks hold the view through a Ref and check it, since the view can be gone when
// they fire. The stored award state lets an interrupted replay start over and still pay once.
constexpr const char* kSweepEffect = "Prefab/Effect/11扫帚_房间整体";

void SetInput(bool on) {
  if (AppManager::inst)
    if (engine::GameObject* input = AppManager::inst->EventObj()) input->SetActive(on);
}

// Right, centre, left and back to the centre, in local coordinates, so the broom ends where it can
// vanish in the middle.
std::vector<engine::Vector3> BroomPath() { return {{200, -50, 0}, {0, -50, 0}, {-200, -50, 0}, {0, -50, 0}}; }

// Every image under an object, the object's own first.
void Images(engine::Transform* t, std::vector<engine::Image*>& out) {
  if (auto* image = t->gameObject()->GetComponent<engine::Image>()) out.push_back(image);
  for (engine::Transform* child : t->children()) Images(child, out);
}

}  // namespace

// The broom, the trash and the sound start together and run side by side; the shake of the broom
// is the clock that ends the sweep.
void RoomView::CleanRoom(ArgPtr) {
  ViewManager::KillEventTweener();
  SetInput(false);
  // Both scales are read before the drag is sent to scale 1, because the end callback copies them
  // into RoomScale and RoleScale as the placement to go back to.
  if (auto* room = roomRoot.Get()) RoomCleanScale = room->localScale().x;
  if (auto* skin = roleParent.Get()) RoleCleanScale = skin->localScale().x;
  if (RoomDrag* d = roomDrag.Get()) {
    d->OnScaleToValue(1);
    d->OnFocusingZero();
  }
  engine::Image* broom = Broom.Get();
  if (broom) {
    broom->gameObject()->SetActive(true);
    engine::TweenLocalPath(broom->transform(), BroomPath(), 3, engine::PathType::Linear, 10)
        .SetEase(engine::Ease::Linear);
  }
  // Stored at the start, so a sweep cut short still counts: PlaceDirt hides the trash the next
  // time the room is built.
  PlayerPrefs::SetBool("CleanRoom_" + std::to_string(shownChapter), true);
  size_t n = trash_Objs.size();
  if (n > 0) {
    // The pieces share the three seconds. With 6 of them d is 0.5: the third starts rising at 1.0
    // s and fades from 1.25 to 1.5 s, and the last is gone at 3.0 s. A destroyed piece keeps its
    // slot, so the others stay in time.
    float d = 3.f / static_cast<float>(n);
    for (size_t a = 0; a < n; ++a) {
      engine::Image* trash = trash_Objs[a].Get();
      if (!trash) continue;
      engine::RectTransform* r = trash->rectTransform();
      engine::TweenAnchorPosY(r, r->anchoredPosition().y + 50, d).SetDelay(d * a);
      engine::TweenFade(trash, 0, d / 2).SetDelay(d * (a + 0.5f));
    }
  }
  engine::GameObject* effect = roomRoot ? AssetManager::InstPrefabResources(kSweepEffect, roomRoot.Get()) : nullptr;
  if (AudioManager::inst) AudioManager::inst->PlaySound(SoundEffectName::房间打扫, false);
  if (effect)
    for (auto* ps : effect->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
  engine::Ref<engine::GameObject> effectRef(effect);
  engine::Ref<RoomView> self(this);
  auto finish = [self, effectRef] {
    RoomView* view = self.Get();
    if (!view) return;
    if (engine::Image* b = view->Broom.Get()) b->gameObject()->SetActive(false);
    view->FindAllSkin();
    // The effect hangs under the room, which FindAllSkin may just have replaced, so the pointer is
    // fetched afresh from the Ref.
    if (engine::GameObject* fx = effectRef.Get()) {
      for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>()) ps->Stop();
    }
    SetInput(true);
    if (engine::GameObject* fx = effectRef.Get()) engine::Destroy(fx);
    CoroutineManager::DelayInvoke(
        [self] {
          if (RoomView* v = self.Get()) {
            v->RoleScale = {v->RoleCleanScale, v->RoleCleanScale, v->RoleCleanScale};
            v->RoomScale = {v->RoomCleanScale, v->RoomCleanScale, v->RoomCleanScale};
          }
        },
        0.12f);
  };
  if (broom) {
    // Six loops of 0.5 s match the three seconds of the path and the trash. Without a broom a
    // plain three second delay calls the same ending.
    engine::TweenShakeRotation(broom->transform(), 0.5f, engine::Vector3{10, 10, 10}, 10, 180, false)
        .SetLoops(6, engine::LoopType::Incremental)
        .OnComplete(finish);
  } else {
    engine::DelayedCall(3, finish);
  }
  if (RoomManager::inst && RoomManager::inst->CleanRoomAction) {
    // Taken out and cleared before the call, so it runs once and may itself set a new
    // CleanRoomAction without losing it. It runs as the sweep begins, not when it ends.
    auto action = std::move(RoomManager::inst->CleanRoomAction);
    RoomManager::inst->CleanRoomAction = nullptr;
    action();
  }
}

// The short sweep of the replay. It leaves input alone, since PlayFurnitureAnim has switched it
// off and ReplayFinished switches it on.
void RoomView::CleanRoomJumpNext() {
  engine::Image* broom = Broom.Get();
  if (broom) {
    broom->rectTransform()->set_anchoredPosition({0, -50});
    broom->gameObject()->SetActive(true);
    // The broom grows in 0.1 s and starts moving at 0.15 s, so it is full size before it travels.
    // With CleanTime 1.5 the path takes 1.2 s and ends at 1.35 s.
    broom->transform()->set_localScale({0, 0, 0});
    engine::TweenScale(broom->transform(), 1.f, 0.1f);
    engine::TweenLocalPath(broom->transform(), BroomPath(), CleanTime - 0.3f, engine::PathType::Linear, 10)
        .SetEase(engine::Ease::Linear)
        .SetDelay(0.15f);
  }
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::房间打扫, 1);
  engine::Ref<RoomView> self(this);
  auto done = [self] {
    if (RoomView* v = self.Get()) {
      if (engine::Image* b = v->Broom.Get()) b->gameObject()->SetActive(false);
      v->FindAllSkin();
    }
  };
  // Five loops of 0.283 s after the 0.15 s delay end at about 1.57 s, shortly after the path; the
  // branch without a broom waits the same time.
  if (broom)
    engine::TweenShakeRotation(broom->transform(), 0.283f, engine::Vector3{10, 10, 10}, 10, 180, false)
        .SetLoops(5, engine::LoopType::Incremental)
        .SetDelay(0.15f)
        .OnComplete(done);
  else
    engine::DelayedCall(0.15f + 5 * 0.283f, done);
  // Without trash there is nothing to time the fades by: they are skipped (the replay destroys the
  // dirt at its end anyway).
  size_t n = trash_Objs.size();
  // Also read by the dirt callbacks of PlayFurnitureAnim, which skip their fades when it is 0. Six
  // pieces of trash in 1.5 s give 0.25 s each.
  single_time = n > 0 ? CleanTime / static_cast<float>(n) : 0;
  if (n == 0) return;
  for (size_t c = 0; c < n; ++c) {
    engine::Image* trash = trash_Objs[c].Get();
    if (!trash) continue;
    engine::RectTransform* r = trash->rectTransform();
    // Half a step late, so with 0.25 s per piece the third one moves from 0.625 to 0.875 s.
    float delay = (c + 0.5f) * single_time;
    engine::TweenAnchorPosY(r, r->anchoredPosition().y + 50, single_time).SetDelay(delay);
    engine::TweenFade(trash, 0, single_time).SetDelay(delay);
  }
}

// Sets up the scene at once and then lets a sequence play it. The order of targets is the order in
// which the pieces appear; ids of 0 or without a row are skipped.
void RoomView::PlayFurnitureAnim(const std::vector<int>& targets) {
  RoomManager* rooms = RoomManager::inst;
  // replaying_ stays set until ReplayFinished, so a second request can't tear down the room in the
  // middle of a replay.
  if (!rooms || replaying_) return;
  replaying_ = true;
  int chapter = shownChapter;
  // Only 0 becomes 1. A chapter already paid stays at 2, so watching its replay again grants
  // nothing.
  if (engine::SecurePrefs::GetInt(AwardStateKey(chapter), 0) == 0)
    engine::SecurePrefs::SetInt(AwardStateKey(chapter), 1);
  SetInput(false);
  RolePauseMove();
  if (auto* c = animTest.Get()) c->ChangeState(Framework::RoleAnim::happy_start);
  // Starts from the bare template with empty maps; what the loop below doesn't set stays as the
  // template has it.
  InstantiateRoom();

  engine::Ref<RoomView> self(this);
  engine::Sequence s = engine::NewSequence();
  s.AppendInterval(0.3f);
  s.AppendCallback([self] {
    if (RoomView* v = self.Get())
      if (RoomDrag* d = v->roomDrag.Get()) {
        d->OnScaleToValue(1);
        d->OnFocusingZero();
      }
  });
  s.AppendInterval(0.3f);
  // Must be appended before the dirt callbacks below: this one sets single_time at 0.6 s, and they
  // read it right after.
  s.AppendCallback([self] {
    if (RoomView* v = self.Get()) v->CleanRoomJumpNext();
  });

  std::vector<engine::Ref<engine::Transform>> popList;
  bool firstChapter = MainTask::inst && MainTask::inst->chapter == 101;
  for (int id : targets) {
    if (id == 0) continue;
    const FurnitureConfig* row = FurnitureConfig::GetConfig(id);
    if (!row) continue;
    int v = rooms->GetFurnitureIndex(id, true);
    auto keys = NumParse::Split(row->skin_pos, ';', true);
    std::vector<engine::Transform*> shrunk;
    for (size_t k = 0; k < keys.size(); ++k) {
      const std::string& key = keys[k];
      bool shown = PlayerPrefs::GetBool(std::string(RoomManager::FurnitureState) + std::to_string(chapter) + "_" + key,
                                        row->show);
      if (NumParse::IsBlank(row->prefab)) {
        auto it = allSkinImage.find(key);
        engine::Image* image = it == allSkinImage.end() ? nullptr : it->second.Get();
        if (!image) continue;
        auto sprite = LoadPieceSprite(*row, k, v);
        image->set_sprite(sprite);
        image->gameObject()->SetActive(shown);
        ApplyImageSpecialCases(image, v, false, false);
        if (sprite && !IsSurface(sprite->name)) image->SetNativeSize();
        // In the first chapter these three keys keep their size and are there while the broom
        // passes. Other images wait at zero, though surfaces among them are brought back once the
        // row's dirt is placed.
        if (!(firstChapter && (key == "2" || key == "200" || key == "201")))
          image->transform()->set_localScale({0, 0, 0});
        shrunk.push_back(image->transform());
        allSkinID[key] = id;
        continue;
      }
      auto it = allSkinPrefabParent.find(key);
      engine::RectTransform* parent = it == allSkinPrefabParent.end() ? nullptr : it->second.Get();
      if (!parent) continue;
      std::string n = row->prefab + std::to_string(v);
      for (engine::Transform* child : parent->children()) child->gameObject()->SetActive(false);
      parent->gameObject()->SetActive(shown);
      // The maps were emptied above, so a hit means an earlier key or row of this replay made the
      // model. It already has its place in popList and is not added twice.
      auto obj = skinObjs.find(n);
      if (obj != skinObjs.end() && obj->second) {
        obj->second->SetActive(true);
        continue;
      }
      engine::GameObject* model = AssetManager::InstPrefab(ModelPath(chapter, n), parent);
      if (!model) continue;
      skinObjs[n] = model;
      if (!IsSurface(n)) model->transform()->set_localScale({0, 0, 0});
      shrunk.push_back(model->transform());
      allSkinID[key] = id;
    }
    // Fills trash_Objs before the sequence starts, so the sweep can divide its time by the full
    // count.
    PlaceDirt(*row, true);
    for (const auto& dirt : dirtyObjs[id])
      if (dirt && dirt->name().find("103_Dirty_一楼地板_2_0") != std::string::npos)
        if (engine::Transform* mask = dirt->transform()->Find("渐变遮罩")) mask->gameObject()->SetActive(false);
    // Walls and floors stand at full size during the sweep, so the room isn't empty behind the
    // dirt. The lower right wallpaper is mirrored by x = -1, and the pattern of key 6 stays at
    // zero and pops in like furniture.
    for (engine::Transform* t : shrunk) {
      auto* image = t->gameObject()->GetComponent<engine::Image>();
      if (image && image->sprite() && IsSurface(image->sprite()->name)) {
        const std::string& name = t->gameObject()->name();
        if (name == "pos_101_墙纸右下") {
          t->set_localScale({-1, 1, 1});
        } else if (name == "pos_6_二楼图案") {
          t->set_localScale({0, 0, 0});
          image->SetNativeSize();
        } else {
          t->set_localScale({1, 1, 1});
        }
      }
      popList.emplace_back(t);
    }
    if (!row->dirty.empty())
      for (const auto& dirt : dirtyObjs[id]) {
        engine::Ref<engine::GameObject> obj = dirt;
        s.AppendCallback([self, obj] {
          RoomView* v = self.Get();
          engine::GameObject* o = obj.Get();
          if (!v || !o || v->single_time <= 0) return;
          std::vector<engine::Image*> images;
          Images(o->transform(), images);
          // The images of one dirt fade in a cascade: with single_time 0.25 the first starts after
          // 0.375 s and the third after 0.875 s.
          for (size_t i = 0; i < images.size(); ++i)
            engine::TweenFade(images[i], 0, v->single_time).SetDelay((i + 1.5f) * v->single_time);
        });
      }
  }
  CurvePtr curve = CurveManager::GetCurve("furnitureCurve");
  for (size_t k = 0; k < popList.size(); ++k) {
    engine::Transform* t = popList[k].Get();
    if (!t) continue;
    auto* image = t->gameObject()->GetComponent<engine::Image>();
    bool surface = image && image->sprite() && IsSurface(image->sprite()->name);
    // The mirrored wallpaper has to end at x = -1 as well, or the tween would flip it over.
    engine::Vector3 to =
        surface && t->gameObject()->name() == "pos_101_墙纸右下" ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1};
    engine::Tween pop = engine::TweenScale(t, to, TimeF);
    if (!surface && curve) pop.SetEase(curve);
    // Insert counts from the start of the sequence, not from its end so far. With CleanTime 1.5
    // and TimeDel 0.08 piece 0 pops at 1.5 s and piece 10 at 2.3 s, so the first ones appear while
    // the broom is still moving.
    s.Insert(CleanTime + TimeDel * static_cast<float>(k), pop);
  }
  s.OnComplete([self] {
    if (RoomView* v = self.Get()) v->ReplayFinished();
  });
}

// The table row of chapter 101 is 100101. A text such as "7;5/8;2" means 5 of item 7 and 2 of item
// 8, while "7" or "7;0" is refused.
std::vector<Award> RoomView::ChapterEndAwards(int chapter) {
  std::vector<Award> awards;
  if (const ChapterConfig* row = ChapterConfig::GetConfig(100000 + chapter))
    for (const std::string& entry : NumParse::Split(row->chapter_finish_awards, '/', true)) {
      auto parts = NumParse::Split(entry, ';', true);
      int id = 0, count = 0;
      const ItemInfoConfig* item = nullptr;
      if (parts.size() == 2) {
        id = NumParse::TryInt(parts[0]).value_or(0);
        // Text that isn't a number becomes 0 and is refused below with the other counts under 1.
        count = NumParse::TryInt(parts[1]).value_or(0);
        item = ItemInfoConfig::GetConfig(id);
      }
      if (!item || count <= 0) {
        engine::Log::Error("chapter award is not an item and a count: " + entry);
        continue;
      }
      awards.emplace_back(item->Items_StyleId, id, count, 0);
    }
  return awards;
}

bool RoomView::GrantChapterEndAwards(int chapter) {
  // Only 2 blocks the grant; a state of 0 pays as well, so the replay need not have been recorded
  // first.
  if (engine::SecurePrefs::GetInt(AwardStateKey(chapter), 0) == 2) return false;
  // The awards and their state are stored together: a kill can neither lose them nor grant them twice.
  engine::PrefsGroup group;
  if (MainTask::inst) MainTask::inst->CompleteChapter = true;
  // Written while group is alive, and so is what opening the reward view stores. Moving either out
  // of its scope would split the two.
  engine::SecurePrefs::SetInt(AwardStateKey(chapter), 2);
  ViewManager::OpenView(GetRewardView::kPath, std::make_shared<AwardArrayArg>("章节奖励", ChapterEndAwards(chapter)));
  return true;
}

void RoomView::ReplayFinished() {
  replaying_ = false;
  int chapter = shownChapter;
  for (auto& [id, list] : dirtyObjs)
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (engine::GameObject* o = it->Get()) engine::Destroy(o);
  dirtyObjs.clear();
  // Input returns before the reward view opens, so the player can tap it.
  SetInput(true);
  GrantChapterEndAwards(chapter);
  if (auto* c = animTest.Get()) c->ChangeState(Framework::RoleAnim::happy_end);
}

// State 1 means a replay began but its awards were not granted. The shown chapter must also be
// MainTask's current one, because the history to replay is taken from there.
void RoomView::ResumeUnfinishedReplay() {
  if (replaying_ || shownChapter < 101) return;
  if (engine::SecurePrefs::GetInt(AwardStateKey(shownChapter), 0) != 1) return;
  if (!MainTask::inst || MainTask::inst->chapter != shownChapter) return;
  PlayFurnitureAnim(MainTask::inst->ChapterHistory());
}
