/*
 * Runs the dialogue box: OnShow splits the argument, dresses the box for its speaker and starts
 * the first line. Taps arrive in OnClickBack, which completes a line still being typed or calls
 * ShowNextWord, and past the last line that runs finishAction or hides the view. OnShow clears
 * both callbacks, so whoever opens the view must set them afterwards. OnHide takes a finishAction
 * that is still set as the sign that the dialogue was cut short.
 */
#include "View/Guide/DialogueView.h"

#include <tuple>

#include "Base/AppManager.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Effect/MeshEffects.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Guide/GuideRoomCalls.h"
#include "View/Guide/PlayerAnimName.h"
#include "View/Guide/TypewriterEffect.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

DialogueView* DialogueView::inst = nullptr;

namespace {

constexpr engine::Color kAnimalPlate{255 / 255.f, 192 / 255.f, 76 / 255.f, 1};
constexpr engine::Color kPlayerPlate{68 / 255.f, 149 / 255.f, 239 / 255.f, 1};
constexpr float kTipLow = -80.4f, kTipHigh = -70.f;

// Returns null when either the child or the component is missing; callers keep that null and test
// it later.
template <class T>
T* Part(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void SetX(engine::RectTransform* r, float x) {
  if (r) r->set_anchoredPosition({x, r->anchoredPosition().y});
}
void SetY(engine::RectTransform* r, float y) {
  if (r) r->set_anchoredPosition({r->anchoredPosition().x, y});
}

}  // namespace

void DialogueView::OnInit() {
  UIView::OnInit();
  inst = this;
  engine::Transform* t = transform();
  writerEffect = Part<TypewriterEffect>(t, "panel/word");
  img_arrow = Part<ShapeImage>(t, "panel/img_arrow");
  if (engine::Transform* n = t->Find("panel/nameBG")) nameBG = n->gameObject()->rectTransform();
  blue = Part<engine::Image>(t, "panel/nameBG/blue");
  txt_name = Part<engine::Text>(t, "panel/nameBG/blue/name");
  img_role = Part<engine::Image>(t, "panel/img_role");
  img_tip = Part<engine::Image>(t, "panel/img_tip");
  if (auto* bg = Part<UIButton>(t, "panel/bg")) bg->AddClick([this] { OnClickBack(); });
}

void DialogueView::OnDestroy() {
  if (inst == this) inst = nullptr;
}

// Bobs the tip endlessly between -80.4 and -70, 0.65 seconds each way. The old tween is killed
// first so that two never drive the same tip, and the tip is set to the low end because the tween
// starts from its current position.
void DialogueView::BobTip() {
  if (tip_tweener.IsActive()) tip_tweener.Kill(false);
  if (!img_tip) return;
  SetY(img_tip->rectTransform(), kTipLow);
  tip_tweener = engine::TweenAnchorPosY(img_tip->rectTransform(), kTipHigh, 0.65f);
  tip_tweener.SetLoops(-1, engine::LoopType::Yoyo).SetTarget(gameObject());
}

void DialogueView::OnShow(ArgPtr arg) {
  BobTip();
  UIView::OnShow(arg);
  // Callbacks left from an earlier showing must not fire for this one.
  finishAction = nullptr;
  closedAction = nullptr;
  if (writerEffect) writerEffect->Clean();
  auto* s = ArgAs<StringArg>(arg);
  // For "Player;smile;1005;1006" the speaker is entry 0, the animation entry 1, and the word keys
  // start at entry 2.
  wordArray = NumParse::Split(s ? s->value : std::string(), ';', false);
  const std::string speaker = wordArray.empty() ? std::string() : wordArray[0];
  const std::string anim = wordArray.size() > 1 ? wordArray[1] : std::string();
  if (speaker == "Animal") {
    if (img_arrow) {
      SetX(img_arrow->rectTransform(), 30);
      img_arrow->offset = 30;
    }
    if (blue) {
      blue->set_color(kAnimalPlate);
      blue->rectTransform()->set_sizeDelta({160, blue->rectTransform()->sizeDelta().y});
    }
    SetX(nameBG, 133.6f);
    int chapter = RoomManager::inst ? RoomManager::inst->shownChapter : 101;
    // Chapter 101 gives 101 % 100 + 1001 = 1002, so the characters' name keys follow 1001, the
    // player's default name. 101 also stands in when there is no room manager.
    if (txt_name) txt_name->set_text(WordConfig::GetValue(std::to_string(chapter % 100 + 1001)));
    if (img_role) img_role->gameObject()->SetActive(false);
    GuideRoomCalls::ChangeRoleStateSafeMode(anim);
  } else if (speaker == "Player") {
    PlayerAnim(anim);
    if (img_arrow) {
      SetX(img_arrow->rectTransform(), -98.6f);
      img_arrow->offset = 0;
    }
    // A chosen name has to be measured before its plate can be sized; the default name uses a
    // fixed plate at once.
    if (engine::PlayerPrefs::GetBool("changedName")) {
      if (txt_name) txt_name->set_text(AppManager::UserName());
      CalculatePlayerNameSizeAndPosX();
    } else {
      if (txt_name) txt_name->set_text(WordConfig::GetValue("1001"));
      name_size = 160;
      name_x = -297.6f;
      PlaceNameTag(kPlayerPlate);
    }
    if (img_role) img_role->gameObject()->SetActive(true);
  }
  // Both speakers change the arrow's offset, so its mesh is rebuilt to show it.
  if (img_arrow && (speaker == "Animal" || speaker == "Player")) img_arrow->SetVerticesDirty();
  wordIndex = 2;
  // Without any lines ShowNextWord would take its ending branch and hide the view here, before the
  // opener could set finishAction. Such a dialogue ends on the first tap instead.
  if (wordArray.size() > 2) ShowNextWord();
}

void DialogueView::PlaceNameTag(engine::Color plate) {
  SetX(nameBG, name_x);
  if (blue) {
    blue->rectTransform()->set_sizeDelta({name_size, blue->rectTransform()->sizeDelta().y});
    blue->set_color(plate);
  }
}

// Adds 60 to the text width with a minimum of 160, and shifts the tag left once the plate exceeds
// 240. Width 90 gives 160 at -297.6, 150 gives 210 at -297.6, and 200 gives 260 at -336.
std::pair<float, float> DialogueView::NamePlate(float w) {
  if (w <= 100) return {160.f, -297.6f};
  return {w + 60, w + 60 > 240 ? -336.f : -297.6f};
}

bool DialogueView::CalculatePlayerNameSizeAndPosX() {
  if (!engine::PlayerPrefs::GetBool("changedName") || !txt_name) {
    name_size = 160;
    name_x = -297.6f;
    PlaceNameTag(kPlayerPlate);
    return false;
  }
  // Reuses a fitter added by an earlier call, so repeated showings do not pile them up.
  auto* fitter = txt_name->gameObject()->GetOrAddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  engine::Ref<DialogueView> self(this);
  // The width is read one frame after the text and fitter were set. The view may be destroyed in
  // between, hence the Ref.
  CoroutineManager::DelayFrameInvoke(
      [self] {
        if (!self || !self->txt_name) return;
        std::tie(self->name_size, self->name_x) = NamePlate(self->txt_name->preferredWidth());
        self->PlaceNameTag(kPlayerPlate);
      },
      1);
  return true;
}

void DialogueView::ShowNextWord() {
  if (wordIndex >= static_cast<int>(wordArray.size())) {
    if (finishAction) {
      // Both callbacks are emptied before the action runs. The action may hide this view, and
      // OnHide would take a leftover finishAction for an early close; it may also open the next
      // dialogue, whose new callbacks must not be wiped afterwards.
      auto action = std::move(finishAction);
      finishAction = nullptr;
      closedAction = nullptr;
      action();
    } else {
      ViewManager::HideView(kPath, false, false);
    }
    return;
  }
  if (!writerEffect) return;
  writerEffect->words = WordConfig::GetValue(wordArray[static_cast<size_t>(wordIndex)]);
  writerEffect->currentPos = 0;
  writerEffect->writting = true;
  writerEffect->set_enabled(true);
  ++wordIndex;
}

void DialogueView::OnClickBack() {
  if (writerEffect && writerEffect->writting) {
    // Pushes the typing position far past the end of the line, so this tap only completes it;
    // `wordIndex` already points to the next one.
    writerEffect->currentPos = 99999;
    return;
  }
  ShowNextWord();
}

void DialogueView::OnHide() {
  if (finishAction) {
    // Closed before its last line: the step that waits for it cannot finish.
    finishAction = nullptr;
    // Emptied before the call, so a hide set off by `closed` finds nothing left to run.
    if (auto closed = std::move(closedAction)) {
      closedAction = nullptr;
      closed();
    }
  }
  if (tip_tweener.IsActive()) tip_tweener.Kill(false);
  if (img_tip) SetY(img_tip->rectTransform(), kTipLow);
  // Every hide brings the main view back, whether the dialogue was finished or interrupted.
  ViewManager::OpenView(ViewType::MainView, nullptr, true);
}

void DialogueView::PlayerAnim(const std::string& animName) {
  if (!img_role) return;
  const std::string* sprite = PlayerAnimName::Anim().find(animName);
  if (!sprite) {
    engine::Log::Error("no player portrait named " + animName);
    return;
  }
  // A portrait whose sprite name already contains the animation name is kept, which saves loading
  // it again.
  if (img_role->sprite() && img_role->sprite()->name.find(animName) != std::string::npos) return;
  img_role->set_sprite(AssetManager::LoadSpriteResourcesByAtlas("Player/" + *sprite));
  // The image would otherwise keep the previous portrait's size.
  img_role->SetNativeSize();
}
