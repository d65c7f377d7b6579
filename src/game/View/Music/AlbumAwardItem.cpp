/*
 * Drives a reward chest through three states that CheckStatus works out from the stored claim flag
 * and the album's cleared levels. Init has to run first, since it finds the panel that supplies
 * the album id; SetInfo then loads the awards of the selected album. ShowOrClaim acts on the
 * current state and normally ends in CheckStatus, so a claim takes effect at once. ClaimCompleted
 * may switch the shared event object off during its animation, and GiveInputBack, reached from
 * Update or OnDisable, switches it on again.
 */
#include "View/Music/AlbumAwardItem.h"

#include "Base/AppManager.h"
#include "Config/NumParse.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/WordConfig.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/TipClose.h"
#include "Tool/UIButton.h"
#include "View/Music/AlbumAwardPanel.h"
#include "View/Reward/AwardItem.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

// Album 103, chest 2 gives "album103_reward2". Changing this format would orphan claims already
// saved on players' devices.
std::string ClaimKey(int albumId, int chest) {
  return "album" + std::to_string(albumId) + "_reward" + std::to_string(chest);
}

}  // namespace

bool AlbumAwardItem::Claimed(int albumId, int chest) {
  return engine::SecurePrefs::GetInt(ClaimKey(albumId, chest)) == 1;
}

float AlbumAwardItem::Threshold(int levels, int chest) {
  return static_cast<float>(levels) / 3.f * static_cast<float>(chest);
}

void AlbumAwardItem::Init(TipClose* p, int idx) {
  parent = p;
  selfIndex = idx;
  panel = gameObject()->GetComponentInParent<AlbumAwardPanel>();
  selfImage = gameObject()->GetComponent<engine::Image>();
  if (transform()->childCount() > 0) received = transform()->GetChild(0)->gameObject();
  if (transform()->childCount() > 1) mentionPoint = transform()->GetChild(1)->gameObject();
  // Home position of the chest, recorded because a preview moves it under the popup and the close
  // action has to put it back.
  originalParent = transform()->parent();
  originalIdx = transform()->GetSiblingIndex();
  engine::Ref<AlbumAwardItem> self(this);
  if (auto* button = gameObject()->GetComponent<UIButton>())
    button->AddClick([self] {
      if (self) self->ShowOrClaim();
    });
  animator = gameObject()->GetComponent<engine::Animator>();
}

void AlbumAwardItem::SetInfo(ArgPtr) {
  // Emptied first, so an album without a config row or with an unparsable cell does not keep the
  // previous album's awards.
  awards.clear();
  if (const PianoAlbumConfig* album = PianoAlbumConfig::GetConfig(panel ? panel->AlbumId() : 0)) {
    const std::string& cell =
        selfIndex == 1 ? album->album_reward1 : (selfIndex == 2 ? album->album_reward2 : album->album_reward3);
    if (auto rows = NumParse::IntArray2(cell))
      for (const auto& row : *rows)
        if (row.size() >= 2) awards.emplace_back(101, row[0], row[1], 0);
  }
  // The animator stays off until ClaimCompleted enables it. Update also takes a disabled animator
  // as finished, so changing album during a claim animation gives the input back.
  if (animator) animator->set_enabled(false);
  CheckStatus(true);
}

void AlbumAwardItem::CheckStatus(bool setInfo) {
  // The wobble loops without end and may be stopped mid-swing, so it is killed and the rotation
  // reset before the state is worked out again.
  if (sq.IsActive()) sq.Kill();
  transform()->set_localEulerAngles({0, 0, 0});
  if (mentionPoint) mentionPoint->SetActive(false);
  const int album = panel ? panel->AlbumId() : 0;
  if (Claimed(album, selfIndex)) {
    // The grey tint and the mark are applied here only when album data is loaded. Right after a
    // claim the argument is false, and ClaimCompleted shows the mark instead.
    if (setInfo) {
      if (selfImage) selfImage->set_color({0.6f, 0.6f, 0.6f, 1});
      if (received) {
        received->SetActive(true);
        if (auto* mark = received->GetComponent<engine::Image>()) mark->set_color(engine::Color::white());
      }
    }
    status = 2;
    return;
  }
  if (selfImage) selfImage->set_color(engine::Color::white());
  if (received) received->SetActive(false);
  const PianoAlbumConfig* row = PianoAlbumConfig::GetConfig(album);
  if (row && static_cast<float>(row->finishLevelCount()) >= Threshold(row->albumlevel_maxnum, selfIndex)) {
    if (mentionPoint) mentionPoint->SetActive(true);
    engine::Transform* t = transform();
    // One round swings between 3 and -3 degrees for 0.34 in total, then rests for 1 before
    // repeating.
    sq = engine::NewSequence();
    sq.Append(engine::TweenLocalRotateZ(t, 3, 0.02f));
    sq.Append(engine::TweenLocalRotateZ(t, -3, 0.1f));
    sq.Append(engine::TweenLocalRotateZ(t, 3, 0.1f));
    sq.Append(engine::TweenLocalRotateZ(t, -3, 0.1f));
    sq.Append(engine::TweenLocalRotateZ(t, 0, 0.02f));
    sq.AppendInterval(1);
    sq.SetLoops(-1);
    sq.SetTarget(gameObject());
    status = 1;
  } else {
    status = 0;
  }
}

void AlbumAwardItem::ShowOrClaim() {
  const int album = panel ? panel->AlbumId() : 0;
  if (status == 2) {
    ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue("ChapterDesc12")));
  } else if (status == 1) {
    engine::Ref<AlbumAwardItem> self(this);
    ViewManager::OpenView(ViewType::GetRewardView, std::make_shared<AwardArrayArg>("专辑奖励", awards, [self] {
                            if (self) self->ClaimCompleted();
                          }));
    // Recorded before the reward view completes: leaving the game during it keeps the chest claimed.
    engine::SecurePrefs::SetInt(ClaimKey(album, selfIndex), 1);
  } else {
    engine::CanvasGroup* popup = parent ? parent->canvasGroup() : nullptr;
    if (popup && parent->gameObject()->activeInHierarchy() && popup->alpha > 0.1f) return;  // a preview is open
    if (parent) {
      engine::Ref<AlbumAwardItem> self(this);
      // The chest may be gone by the time the popup closes, hence the check. The sibling index is
      // restored after the parent, because it counts within the current parent.
      parent->SetCloseAction([self] {
        AlbumAwardItem* chest = self.Get();
        if (!chest || !chest->originalParent) return;
        chest->transform()->SetParent(chest->originalParent, true);
        chest->transform()->SetSiblingIndex(chest->originalIdx);
      });
      // Lines the award row up with the tapped chest by taking over its x only; y and z stay as
      // laid out.
      if (engine::RectTransform* row = panel ? panel->albumAwardItemsRt : nullptr) {
        engine::Vector3 p = row->position();
        row->set_position({transform()->position().x, p.y, p.z});
      }
      // Passing true keeps the chest where it is on screen while its parent changes.
      transform()->SetParent(parent->transform(), true);
      if (panel) {
        // Icons are reused between chests: with 2 awards and 4 icons, the first two are filled and
        // the other two hidden. Awards beyond the number of icons are not shown.
        for (size_t i = 0; i < panel->awardShowItems.size(); ++i) {
          AwardItem* icon = panel->awardShowItems[i];
          const bool used = i < awards.size();
          icon->gameObject()->SetActive(used);
          if (used) icon->SetShowItem(awards[i]);
        }
      }
      parent->OpenAnim();
    }
  }
  // After a claim this reads the flag just written, so the status becomes 2, and the wobble and
  // the red dot stop.
  CheckStatus(false);
}

void AlbumAwardItem::ClaimCompleted() {
  if (received) received->SetActive(true);
  if (!animator || animator->layerCount() == 0) {
    engine::Log::Warning("album chest " + std::to_string(selfIndex) + ": no claim animation");
    return;  // nothing to wait for: input stays on
  }
  animator->set_enabled(true);
  // Restarts the current state from time 0, so Update measures a full pass.
  animator->Play(animator->GetCurrentAnimatorStateInfo(0).name, 0, 0);
  if (AppManager::inst && AppManager::inst->eventObj) {
    AppManager::inst->eventObj->SetActive(false);
    // Remembers that this chest turned the event object off, so GiveInputBack does not enable it
    // on behalf of someone else.
    blocking_ = true;
  }
  playing = true;
}

void AlbumAwardItem::GiveInputBack() {
  playing = false;
  if (blocking_ && AppManager::inst && AppManager::inst->eventObj) AppManager::inst->eventObj->SetActive(true);
  blocking_ = false;
}

void AlbumAwardItem::Update() {
  if (!playing) return;
  // A normalized time of 1 means the state has played through once.
  if (!animator || !animator->enabled() || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1)
    GiveInputBack();
}

void AlbumAwardItem::OnDisable() {
  if (playing) GiveInputBack();  // a chest that goes away mid-animation does not keep the input off
}
