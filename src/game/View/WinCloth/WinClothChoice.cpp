// The win popup's outfit choice: three dressed copies of the first chapter's character under two
// sweeping spotlights; the player picks one, confirms, and the progress stage follows.
#include <cmath>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Base/ObjectPool.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Extend/BehaviourExtensions.h"
#include "Extend/RigExtensions.h"
#include "Main/AudioManager.h"
#include "Main/Currency.h"
#include "Tool/UIButton.h"
#include "View/Room/RoomManager.h"
#include "View/WinCloth/WinClothView.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_group.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Left, middle and right. The same index 0 to 2 also picks the icon, the light offsets and the
// clothing variant of a character.
const engine::Vector2 kRolePos[3] = {{-148, -165}, {0, -165}, {148, -165}};

void Sound(int s) {
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(static_cast<SoundEffectName>(s), 1);
}

}  // namespace

// Turns the direction from a light to its target into a signed z angle in degrees, shifted by
// offset. For dx 100, dy -100 and offset 10, the base angle is 45 and the result -55; with dx -100
// it is 55. A target straight above or below ignores the offset.
float WinClothView::SpotRotation(float dx, float dy, float offset) {
  float a = std::atan2(std::fabs(dy), std::fabs(dx)) * 180.f / kPi;
  if (dx < 0) return dy > 0 ? offset - a : dy == 0 ? -offset : a + offset;
  if (dx == 0) return dy >= 0 ? 0.f : 180.f;
  return dy > 0 ? a - offset : dy == 0 ? 0.f : -a - offset;
}

void WinClothView::LookAt(engine::RectTransform* light, float offset) {
  // The aim is measured to the first character whichever one is lit. The beam reaches the others
  // through the offset alone, so the sweep animates offsetL and offsetR, not a target.
  if (!light || roles.empty() || !roles[0]) return;
  engine::Vector3 from = light->position(), to = roles[0]->transform()->position();
  light->set_localEulerAngles({0, 0, SpotRotation(to.x - from.x, to.y - from.y, offset)});
}

void WinClothView::LightUpdate() {
  LookAt(lightL, offsetL);
  LookAt(lightR, offsetR);
}

void WinClothView::Update() {
  // The lights are re-aimed each frame during the sweep. Once it has ended this stops, and
  // OnClickSkin calls LightUpdate from its own tweens.
  if (canAnim || !loopEnd) LightUpdate();
}

engine::SkeletonGraphic* WinClothView::RoleSkeleton(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= roles.size() || !roles[static_cast<size_t>(i)]) return nullptr;
  return roles[static_cast<size_t>(i)]->GetComponentInChildren<engine::SkeletonGraphic>(true);
}

// Dresses one copy in layers, and the order matters because a later step can overwrite a slot:
// dirty slots are emptied, the idle animation starts, the clothes go on, then the slots of
// unfinished cleaning tasks are set. The variant applies to the garment being chosen; the others
// use their saved index.
void WinClothView::DressRole(engine::GameObject* role, int variant) {
  auto* skeleton = role->GetComponentInChildren<engine::SkeletonGraphic>(true);
  role->transform()->set_localScale({0.33f, 0.33f, 0.33f});
  if (!skeleton) return;
  std::string name = role->name();
  // Drops the two-character suffix that OnFirstStage adds, so "Role_2" becomes "Role" and the
  // three copies share the same preference keys. This relies on a sibling index of one digit.
  const std::string skeletonName = name.size() > 2 ? name.substr(0, name.size() - 2) : name;
  const int shown = RoomManager::inst ? RoomManager::inst->shownChapter : 101;
  for (const std::string& slot :
       NumParse::Split(engine::SecurePrefs::GetString(std::to_string(shown) + "CleanRoleDirty"), ';', true))
    if (!engine::PlayerPrefs::GetBool(skeletonName + "_role_body_" + slot, false))
      RigExtensions::SetSlotAttachMent(skeleton, slot, "");
  RigExtensions::PlayAnimation(skeleton, "idle", true, nullptr);
  for (const ClothingConfig* row : RoomManager::GetChapterClothByChapter(101)) {
    auto slots = NumParse::Split(row->slot_name, '/', true);
    auto groups = NumParse::Split(row->attach_name, '/', true);
    int v = row->id == config.id ? variant : (RoomManager::inst ? RoomManager::inst->GetClothIndexWin(row->id) : 3);
    for (size_t j = 0; j < slots.size() && j < groups.size(); ++j) {
      auto entries = NumParse::Split(groups[j], ';', true);
      // A garment without an entry for this index leaves the slot as it was.
      if (v < 0 || static_cast<size_t>(v) >= entries.size()) continue;
      const std::string flag = skeletonName + "_role_body_" + slots[j];
      std::string a = entries[static_cast<size_t>(v)];
      // For index 3, a flag stored as false empties the slot, while a flag that was never stored
      // counts as allowed; hence the HasKey test. Otherwise the flag is stored as true, so
      // dressing a character also writes preferences. An entry of "--" means an empty slot.
      if (v == 3 && engine::PlayerPrefs::HasKey(flag) && !engine::PlayerPrefs::GetBool(flag, false)) {
        a = "";
      } else {
        engine::PlayerPrefs::SetBool(flag, true);
        if (a == "--") a = "";
      }
      RigExtensions::SetSlotAttachMent(skeleton, slots[j], a);
    }
  }
  auto done = NumParse::Split(engine::SecurePrefs::GetString("taskProgress101"), ',', true);
  for (const MainTaskConfig& task : MainTaskConfig::GetAllConfigs()) {
    if (task.chapter != 101 || task.taskType != 4 || task.anim_node.empty()) continue;
    // Finished tasks are skipped. For the rest, anim_node holds a slot and an attachment split by
    // ";", and that attachment is put back on the character.
    if (std::find(done.begin(), done.end(), std::to_string(task.id)) != done.end()) continue;
    auto parts = NumParse::Split(task.anim_node, ';', false);
    if (parts.size() >= 2) RigExtensions::SetSlotAttachMent(skeleton, parts[0], parts[1]);
  }
}

// Rebuilds the three characters, loads the task and its garment, then hands over to TaskHideLast,
// which pays and starts the show. If the parent or the template is missing it returns early and
// nothing is paid.
void WinClothView::OnFirstStage() {
  loopEnd = true;
  if (coinText) coinText->set_text(std::to_string(Currency::GetAmount(1003)));
  for (auto& r : roles)
    if (r) engine::Destroy(r.Get());
  // Both lists are emptied together because entry i of role_canvass belongs to entry i of roles.
  roles.clear();
  role_canvass.clear();
  if (!roleArea) return;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* role = AssetManager::InstPrefabResources(RolePath, roleArea);
    if (!role) {
      engine::Log::Error("win popup: no character template " + std::string(RolePath));
      return;
    }
    roles.emplace_back(role);
  }
  // The layers are ordered before the loop below, since each character's name takes its sibling
  // index.
  if (curtainFront) curtainFront->SetAsLastSibling();
  if (lightGroup) lightGroup->SetAsLastSibling();
  if (curtainBack) curtainBack->SetAsFirstSibling();
  for (size_t i = 0; i < roles.size(); ++i) {
    engine::GameObject* role = roles[i].Get();
    std::string name = role->name();
    size_t clone = name.find("(Clone)");
    // "(Clone)" is seven characters long, so "Role(Clone)" at sibling index 2 becomes "Role_2".
    // DressRole cuts this suffix off again.
    if (clone != std::string::npos) name.replace(clone, 7, "_" + std::to_string(role->transform()->GetSiblingIndex()));
    role->set_name(name);
    engine::Canvas* c = role->GetOrAddComponent<engine::Canvas>();
    engine::Ref<engine::Canvas> ref(c);
    // Sorting is set one frame later, through a Ref, so a character destroyed in the meantime is
    // skipped.
    CoroutineManager::DelayFrameInvoke(
        [ref] {
          if (!ref) return;
          ref->overrideSorting = true;
          ref->sortingOrder = 101;
        },
        1);
    role_canvass.emplace_back(c);
    role->rectTransform()->set_anchoredPosition(kRolePos[i]);
  }
  indexConfig = engine::SecurePrefs::GetInt("winClothConfigIndex", 0);
  const auto& tasks = MainTaskConfig::GetAllConfigs();
  // An index outside the task list leaves mainTaskConfig as it was.
  if (indexConfig >= 0 && static_cast<size_t>(indexConfig) < tasks.size())
    mainTaskConfig = tasks[static_cast<size_t>(indexConfig)];
  if (const ClothingConfig* row = ClothingConfig::GetConfig(mainTaskConfig.target)) config = *row;
  if (listTitle) {
    if (mainTaskConfig.id == 101003) listTitle->set_text(WordConfig::GetValue("结算流程_挑发型"));
    if (mainTaskConfig.id == 101002) listTitle->set_text(WordConfig::GetValue("结算流程_挑裤子"));
    if (mainTaskConfig.id == 101001) listTitle->set_text(WordConfig::GetValue("结算流程_挑衣服"));
  }
  for (size_t i = 0; i < 3; ++i)
    if (icons[i])
      if (auto* img = icons[i]->gameObject()->GetComponent<engine::Image>())
        img->set_sprite(AssetManager::LoadSpriteResourcesByAtlas("Cloth101/" + config.icon + std::to_string(i + 1)));
  // Character i wears variant i, and its icon is numbered i + 1, so picture and character show the
  // same choice.
  for (size_t i = 0; i < roles.size(); ++i) DressRole(roles[i].Get(), static_cast<int>(i));
  TaskHideLast();
}

void WinClothView::TaskHideLast() {
  {
    engine::PrefsGroup group;  // the cost and the count are stored together
    Currency::SubAmount(1003, mainTaskConfig.cost);
    // Read before SaveCompleteData runs. OnSecondStage shows the guide arrows when this value is
    // 0.
    progress = engine::SecurePrefs::GetInt(kCountKey, 0);
    SaveCompleteData();
  }
  engine::Ref<WinClothView> self(this);
  // The popup may be gone when the wait ends, so the callback goes through a Ref. It then lights
  // character 0, opens the curtains and starts the sweep.
  BehaviourExtensions::WaitTo(this, 0.3f, [self] {
    if (!self) return;
    WinClothView& v = *self;
    if (auto* sk = dynamic_cast<engine::SkeletonGraphic*>(v.animal)) {
      v.animal->gameObject()->SetActive(true);
      if (sk->state() && sk->skeletonData() && sk->skeletonData()->FindAnimation("animation")) {
        sk->state()->SetAnimation(0, "animation", false);
        if (sk->skeleton()) sk->state()->Apply(*sk->skeleton());
      }
    }
    v.orderIdx = 0;
    v.indexSelect = v.order[0];
    for (engine::Image* inner : {v.lightLInner, v.lightRInner})
      if (inner) inner->set_color(engine::Color::white());
    v.Light(0);
    Sound(26);
    Sound(24);
    for (engine::RectTransform* half : {v.curtainL, v.curtainR})
      if (half) engine::TweenSizeDeltaX(half, 0, 0.3f);
    // The offsets jump to the first character's values, so the sweep starts from a known position.
    v.offsetL = v.offsetLs[0];
    v.offsetR = v.offsetRs[0];
    v.StartAnim();
  });
}

// Character `lit` under the light: its canvas above the others, its shadow cleared.
void WinClothView::Light(int lit) {
  // An index that matches no character puts every canvas at 101, restores every shadow and leaves
  // the light where it was.
  for (size_t i = 0; i < role_canvass.size(); ++i) {
    if (engine::Canvas* c = role_canvass[i].Get()) c->sortingOrder = static_cast<int>(i) == lit ? 106 : 101;
    if (auto* sk = RoleSkeleton(static_cast<int>(i)))
      RigExtensions::SetSlotAttachMent(sk, "shadow", static_cast<int>(i) == lit ? "" : "shadow");
  }
  if (lightSkeleton && lit >= 0 && static_cast<size_t>(lit) < roles.size() && roles[static_cast<size_t>(lit)])
    lightSkeleton->set_position(roles[static_cast<size_t>(lit)]->transform()->position());
}

// Starts the sweep and the timers around it. canAnim permits further steps and loopEnd reports
// that the last one has finished; Update reads both.
void WinClothView::StartAnim() {
  canAnim = true;
  loopEnd = false;
  if (listGroup) {
    listGroup->gameObject()->SetActive(true);
    listGroup->alpha = 0;
    engine::TweenFade(listGroup, 1, 0.3f).OnComplete([] { SdkHelper::Track("UE", "view_show", "家具/服装三选一"); });
  }
  engine::Ref<WinClothView> self(this);
  BehaviourExtensions::WaitTo(this, 0.8f, [] {
    if (!AudioManager::inst) return;
    AudioManager::inst->PlayOneShot(static_cast<SoundEffectName>(25), 1);
  });
  // After 1.4 s no new step may begin, but the one under way is allowed to finish. The second
  // stage waits for loopEnd, and the wait also ends if the popup is destroyed.
  BehaviourExtensions::WaitTo(this, 1.4f, [self] {
    if (!self) return;
    self->canAnim = false;
    BehaviourExtensions::WaitBool(
        self.Get(), [self] { return !self || self->loopEnd; },
        [self] {
          if (self) self->OnSecondStage();
        });
  });
  // The -1 means there is no earlier character to lower, so this just raises the first icon;
  // TaskHideLast has already lit that character.
  OnClickSkinByLight(-1, 0);
  SweepStep();
}

// Moves both beams to the current character. The step to character 2 takes 1.2 times as long: with
// time_anim at 0.5 it lasts 0.6 s, the light switches at 0.57 s and the next step is decided at
// 0.6 s.
void WinClothView::SweepStep() {
  const float d = indexSelect == 2 ? time_anim * 1.2f : time_anim;
  const size_t at = static_cast<size_t>(indexSelect);
  engine::TweenTo([this] { return offsetL; }, [this](float v) { offsetL = v; }, offsetLs[at], d)
      .SetEase(engine::Ease::Linear);
  engine::TweenTo([this] { return offsetR; }, [this](float v) { offsetR = v; }, offsetRs[at], d)
      .SetEase(engine::Ease::Linear);
  engine::Ref<WinClothView> self(this);
  BehaviourExtensions::WaitTo(this, 0.95f * d, [self] {
    if (!self) return;
    WinClothView& v = *self;
    v.Light(v.indexSelect);
    if (v.indexSelect == 1) Sound(26);
    // The character to lower is worked out from a visiting order of 0, 2, 1. A change to the order
    // array needs a matching change here.
    int previous = v.indexSelect == 2 ? 0 : v.indexSelect == 1 ? 2 : -1;
    v.OnClickSkinByLight(previous, v.indexSelect);
  });
  BehaviourExtensions::WaitTo(this, d, [self] {
    if (self) self->xunhuan();
  });
}

void WinClothView::xunhuan() {
  // Goes on while time is left and fewer than three stops were made, so orderIdx ends at 2 at the
  // latest. Otherwise loopEnd releases the wait in StartAnim, and indexSelect stays on the
  // character reached.
  if (canAnim && orderIdx < 2) {
    orderIdx = (orderIdx + 1) % 3;
    indexSelect = order[static_cast<size_t>(orderIdx)];
    SweepStep();
    return;
  }
  loopEnd = true;
  Sound(27);
}

void WinClothView::LowerIcon(int index) {
  if (index < 0 || index > 2) return;
  const size_t i = static_cast<size_t>(index);
  // An unfinished lowering is completed first, so the earlier icon and character don't stay stuck
  // halfway.
  if (iconOldSelect.IsActive()) iconOldSelect.Kill(true);
  iconOldSelect = engine::NewSequence();
  if (selects[i]) selects[i]->SetActive(false);
  if (icons[i]) iconOldSelect.Insert(0, engine::TweenAnchorPosY(icons[i]->rectTransform(), 64, 0.1f));
  if (i < roles.size() && roles[i]) iconOldSelect.Insert(0, engine::TweenScale(roles[i]->transform(), 0.33f, 0.1f));
  iconOldSelect.SetTarget(gameObject());
}

// Mirrors LowerIcon: the icon goes from 64 to 74 and the character from 0.33 to 0.4. It has its
// own sequence, so one choice can rise while another sinks.
void WinClothView::RaiseIcon(int index) {
  if (index < 0 || index > 2) return;
  const size_t i = static_cast<size_t>(index);
  if (iconSelect.IsActive()) iconSelect.Kill(true);
  iconSelect = engine::NewSequence();
  if (selects[i]) selects[i]->SetActive(true);
  if (i < roles.size() && roles[i]) iconSelect.Insert(0, engine::TweenScale(roles[i]->transform(), 0.4f, 0.2f));
  if (icons[i]) iconSelect.Insert(0, engine::TweenAnchorPosY(icons[i]->rectTransform(), 74, 0.1f));
  iconSelect.SetTarget(gameObject());
}

void WinClothView::OnClickSkinByLight(int oldIndex, int index) {
  if (oldIndex >= 0) {
    Light(index);
    if (oldIndex <= 2) LowerIcon(oldIndex);
  }
  if (index <= 2) RaiseIcon(index);
}

// Opens the choice to the player: shows the button, lets the character under the light cheer,
// lifts the block and fades the task card and mask away.
void WinClothView::OnSecondStage() {
  if (progress == 0)
    for (engine::GameObject* a : arrows)
      if (a) a->SetActive(true);
  if (btnOK) btnOK->gameObject()->SetActive(true);
  if (auto* sk = RoleSkeleton(indexSelect)) {
    RigExtensions::PlayAnimations(sk, "idle", {"happy"});
    RigExtensions::SetSlotAttachMent(sk, "shadow", "");
  }
  Block(false);
  if (roleGroup) {
    roleGroup->gameObject()->SetActive(true);
    engine::TweenFade(roleGroup, 1, 0.3f);
  }
  if (taskGroup) {
    // The fades end later, so their callbacks hold Refs to the objects and skip those destroyed by
    // then.
    engine::Ref<engine::GameObject> task(taskGroup->gameObject());
    engine::Ref<engine::GameObject> coin(coinText ? coinText->transform()->parent()->gameObject() : nullptr);
    engine::TweenFade(taskGroup, 0, 0.3f).SetDelay(0.3f).OnComplete([task, coin] {
      if (task) task->SetActive(false);
      if (coin) coin->SetActive(false);
    });
  }
  if (mask) {
    engine::Ref<engine::GameObject> m(mask->gameObject());
    engine::TweenFade(mask, 0, 0.3f).OnComplete([m] {
      if (m) m->SetActive(false);
    });
  }
  if (progressGroup) progressGroup->gameObject()->SetActive(false);
  // Passing true marks this as the starting choice, so the arrows stay, the beams don't move and
  // no icon is lowered.
  OnClickSkin(indexSelect % 3, true);
}

void WinClothView::OnClickSkin(int index, bool begin) {
  if (roles.empty() || index < 0 || index > 2) return;  // only while the characters exist
  if (!begin && !HideArrow) {
    for (engine::GameObject* a : arrows) {
      if (!a) continue;
      engine::Ref<engine::GameObject> ref(a);
      if (auto* g = a->GetComponent<engine::Graphic>())
        engine::TweenFade(g, 0, 0.2f).OnComplete([ref] {
          if (ref) ref->SetActive(false);
        });
      else
        a->SetActive(false);
    }
    // Set once the arrows are dismissed, so later picks and OnBtnOK skip this work.
    HideArrow = true;
  }
  if (!begin) {
    // The running move is dropped without completing it, so the beams turn towards the new choice
    // from where they are now.
    if (seqClickSkin.IsActive()) seqClickSkin.Kill(false);
    seqClickSkin = engine::NewSequence();
    const size_t at = static_cast<size_t>(index);
    seqClickSkin.Insert(0, engine::TweenTo([this] { return offsetL; },
                                           [this](float v) {
                                             offsetL = v;
                                             // Update no longer aims the lights after the sweep,
                                             // so each tween step has to do it.
                                             LightUpdate();
                                           },
                                           offsetLs[at], 0.2f)
                               .SetEase(engine::Ease::Linear));
    seqClickSkin.Insert(0, engine::TweenTo([this] { return offsetR; },
                                           [this](float v) {
                                             offsetR = v;
                                             LightUpdate();
                                           },
                                           offsetRs[at], 0.2f)
                               .SetEase(engine::Ease::Linear));
    seqClickSkin.SetTarget(gameObject());
  }
  Light(index);
  // The old choice is lowered before indexSelect is overwritten, since that field is the one
  // record of it.
  if (!begin && indexSelect <= 2) LowerIcon(indexSelect);
  indexSelect = index;
  if (indexSelect <= 2) RaiseIcon(indexSelect);
}

void WinClothView::ChosenHappy(std::function<void()> then) {
  auto* sk = RoleSkeleton(indexSelect);
  // Without a skeleton there is no animation to wait for, so the callback runs at once and the
  // popup can still move on.
  if (!sk) {
    if (then) then();
    return;
  }
  RigExtensions::SetSlotAttachMent(sk, "shadow", "");
  RigExtensions::PlayAnimation(sk, "happy", false, std::move(then));
}

void WinClothView::OnBtnOK() {
  if (roles.empty()) return;
  using Kovrin::SdkValue;
  SdkHelper::Track("UE",
                   std::vector<SdkValue>{SdkValue(std::string("button")), SdkValue(std::string("三选一界面_确认")),
                                         SdkValue(std::string("view_show")), SdkValue(std::string("任务"))});
  if (!HideArrow) {
    for (engine::GameObject* a : arrows)
      if (a) a->SetActive(false);
    HideArrow = true;
  }
  // The choice is saved before the closing animation, so it doesn't depend on that animation
  // finishing.
  if (RoomManager::inst) RoomManager::inst->SaveClothDataByIndex(config.id, indexSelect);
  Block(true);
  OnClickOkLast();
}

void WinClothView::OnClickOkLast() {
  if (mask) {
    mask->gameObject()->SetActive(true);
    // Dims the scene to about 69 percent black (177 of 255) while the chosen character cheers.
    engine::TweenColor(mask, {0, 0, 0, 177 / 255.f}, 0.3f);
  }
  engine::Ref<WinClothView> self(this);
  ChosenHappy([self] {
    if (!self) return;
    if (self->mask) {
      engine::Ref<engine::GameObject> m(self->mask->gameObject());
      engine::TweenFade(self->mask, 0, 0.3f).OnComplete([m] {
        if (m) m->SetActive(false);
      });
    }
    // The third stage starts together with the mask's fade and does not wait for its 0.3 s to end.
    self->OnThirdStage();
  });
}
