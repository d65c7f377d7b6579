/*
 * Builds the warning banner and plays it once. The builder registered at the bottom makes the node
 * tree, OnInit finds the nodes again by name, and OnShow drives them with a single sequence of
 * about 2.1 seconds, whose completion hides the view by kPath. Names tie the builder to OnInit: if
 * one is changed on one side only, the reference stays null and the steps that use it are skipped.
 * Without redBg, OnShow returns before it makes the sequence.
 */
#include "View/PianoGame/HardWarningView.h"

#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewSetting.h"
#include "View/PianoGame/PlayTemplateKit.h"
#include "View/PianoGame/SkinArt.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void HardWarningView::OnInit() {
  UIView::OnInit();
  engine::Transform* root = transform();
  if (engine::Transform* t = root->Find("redBg"); t && t->IsRect()) redBg = static_cast<engine::RectTransform*>(t);
  if (engine::Transform* t = root->Find("redBg/WarningBg"); t && t->IsRect())
    warningBg = static_cast<engine::RectTransform*>(t);
  if (engine::Transform* t = root->Find("redBg/texts"); t && t->IsRect())
    texts = static_cast<engine::RectTransform*>(t);
  if (redBg) animator = redBg->gameObject()->GetComponent<engine::Animator>();
  // Emptied first so that a repeated set-up does not list the same graphics twice.
  masks.clear();
  if (texts)
    for (engine::Graphic* g : texts->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
      masks.emplace_back(g);
}

void HardWarningView::OnShow(ArgPtr arg) {
  UIView::OnShow(std::move(arg));
  sq.Kill(false);
  engine::RectTransform* banner = redBg.Get();
  if (!banner) return;
  if (group) group->alpha = 1;
  // Sets the start pose and undoes the end of an earlier run, which leaves the banner shifted by
  // its own width (720 as built). A y scale of 0 folds it flat, so the first tween can open it.
  banner->set_anchoredPosition({0, banner->anchoredPosition().y});
  banner->set_localScale({1, 0, 1});
  for (auto& m : masks)
    if (engine::Graphic* g = m.Get()) g->set_enabled(false);
  if (engine::Animator* a = animator.Get()) a->set_enabled(false);
  engine::Ref<HardWarningView> self(this);
  engine::Transform* words = texts ? texts->transform() : nullptr;
  engine::Transform* back = warningBg ? warningBg->transform() : nullptr;
  sq = engine::NewSequence();
  // The texts and the flashing animator stay off until the banner is fully open at 0.1 s. The
  // callback holds a Ref, not a raw pointer, because the view may be gone when it runs.
  sq.Append(engine::TweenScale(banner, 1.f, 0.1f).OnComplete([self] {
    HardWarningView* v = self.Get();
    if (!v) return;
    for (auto& m : v->masks)
      if (engine::Graphic* g = m.Get()) g->set_enabled(true);
    if (engine::Animator* a = v->animator.Get()) a->set_enabled(true);
  }));
  if (words) sq.Append(engine::TweenScale(words, 1.3f, 0.1f)).Append(engine::TweenScale(words, 1.f, 0.1f));
  // Insert takes absolute times while Append adds at the end, so the background swells and settles
  // from 0.1 to 0.3 s, together with the words' first pulse. The words pulse again from 0.5 to 0.7
  // s.
  if (back) sq.Insert(0.1f, engine::TweenScale(back, 1.15f, 0.1f)).Insert(0.2f, engine::TweenScale(back, 1.f, 0.1f));
  if (words) sq.Insert(0.5f, engine::TweenScale(words, 1.3f, 0.1f)).Insert(0.6f, engine::TweenScale(words, 1.f, 0.1f));
  if (group) sq.Insert(2.f, engine::TweenFade(group, 0, 0.1f));
  sq.Insert(2.f, engine::TweenAnchorPosX(banner, banner->rect().width, 0.1f));
  sq.SetTarget(gameObject());
  // Hiding goes by path, so the callback needs no pointer to the view.
  sq.OnComplete([] { ViewManager::HideView(kPath, true); });
}

void HardWarningView::OnHide() {
  UIView::OnHide();
  if (AudioManager::inst) AudioManager::inst->StopEffectMusic();
}

namespace {
using namespace PlayTemplateKit;

engine::GameObject* BuildHardWarningView(engine::Transform* parent) {
  SkinArt::RegisterShared();
  engine::GameObject* root = Fill(parent, "HardWarningView", 0);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 60;
  root->AddComponent<engine::CanvasGroup>();
  auto* view = root->AddComponent<HardWarningView>();
  view->AddMustComponent();
  if (auto* setting = root->GetComponent<ViewSetting>()) setting->openSoundName = SoundEffectName::警告声;
  engine::GameObject* banner = Node(root->transform(), "redBg", {0.5f, 0.5f}, {0, 120}, {720, 210});
  banner->AddComponent<engine::Animator>()->AddState("Flash", 0.6f, true);
  engine::GameObject* back = Fill(banner->transform(), "WarningBg", 0);
  AddImage(back, "Atlas/InGame/bar", engine::Color::Hex(0xC8102E));
  AddImage(Fill(back->transform(), "Glow", -30), "Atlas/InGame/glow", {1, 0.25f, 0.25f, 0.6f});
  engine::GameObject* words = Node(banner->transform(), "texts", {0.5f, 0.5f}, {0, 0}, {700, 200});
  engine::Text* title = AddText(Node(words->transform(), "Title", {0.5f, 0.5f}, {0, 30}, {700, 90}), "WARNING", 76,
                                engine::Color::white());
  title->set_fontStyle(engine::FontStyle::Bold);
  Shade(title->gameObject(), {0.4f, 0, 0, 0.7f}, {0, -4});
  AddText(Node(words->transform(), "Sub", {0.5f, 0.5f}, {0, -50}, {700, 50}), "A HARD LEVEL IS COMING", 32,
          engine::Color::Hex(0xFFE0E0));
  return root;
}

const engine::TemplateRegistration kRegistration(HardWarningView::kPath, &BuildHardWarningView);
}  // namespace
