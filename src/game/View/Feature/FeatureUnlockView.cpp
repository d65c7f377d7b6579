/*
 * Plays the unlock animation on one shared view and sorts out requests that arrive while it is
 * busy. OnShow plays a request, drops it, or has Defer reopen the view once another view hides.
 * Play fills the widgets, picks the landing spot and builds a sequence whose last callback hides
 * the view, and OnHide cleans up and dispatches the finish event. The `unlock` flag marks the view
 * as busy from Play until the sequence ends or OnHide runs. A stored flag for each feature keeps
 * its animation from running again outside a tutorial.
 */
#include "View/Feature/FeatureUnlockView.h"

#include "Base/AppManager.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Feature/FeatureManager.h"
#include "View/Guide/GuideManager.h"
#include "View/Music/MusicListView.h"
#include "View/Music/MusicManager.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

FeatureUnlockView* FeatureUnlockView::Inst = nullptr;

namespace {

// A running tutorial overrides the stored flag: each check below pairs Played with !Guiding(), so
// a guided step shows the animation again.
bool Guiding() { return GuideManager::inst && GuideManager::inst->Guiding; }
bool Played(const std::string& name) { return engine::PlayerPrefs::GetBool(FeatureManager::AnimFlag(name), false); }

engine::Transform* UnderCanvas(const std::string& path) {
  AppManager* app = AppManager::inst;
  engine::RectTransform* canvas = app ? app->mainCanvas.Get() : nullptr;
  return canvas ? canvas->Find(path) : nullptr;
}

// Deferred requests are registered on the object pool's object, not on this view's own; null
// without an app or a pool.
engine::GameObject* ListenerOwner() {
  AppManager* app = AppManager::inst;
  return app && app->objectPool ? app->objectPool->gameObject() : nullptr;
}

}  // namespace

void FeatureUnlockView::OnInit() {
  UIView::OnInit();
  Inst = this;
  engine::Transform* t = transform();
  // A missing child yields null and leaves its field null, which is why later code tests each
  // widget before using it.
  auto part = [t](const char* path) -> engine::GameObject* {
    engine::Transform* x = t->Find(path);
    return x ? x->gameObject() : nullptr;
  };
  if (auto* go = part("img_mask")) img_mask = go->GetComponent<engine::Image>();
  if (auto* go = part("img_icon")) img_icon = go->GetComponent<engine::Image>();
  if (auto* go = part("txt_taskName")) txt_taskName = go->GetComponent<engine::Text>();
  if (auto* go = part("img_icon/txt_icon_text")) txt_icon_text = go->GetComponent<engine::Text>();
  if (auto* go = part("rect_effect")) {
    rect_effect = go->rectTransform();
    effect = go->GetComponentInChildren<engine::ParticleSystem>(true);
  }
  if (auto* go = part("img_icon/lilCover")) {
    lilCover = go->GetComponent<engine::RawImage>();
    go->SetActive(false);
  }
  if (auto* go = part("img_icon/lilCover/Cover")) Cover = go->GetComponent<engine::RawImage>();
}

void FeatureUnlockView::OnDestroy() {
  // Clears the pointer only if it still names this view, so a newer instance that has registered
  // itself is kept.
  if (Inst == this) Inst = nullptr;
  // The sequence's end callback holds a raw `this`, so the sequence must not outlive the view.
  if (seq.IsActive()) seq.Kill(false);
}

// Both OnShow and Play call this while the view is still being shown; the one-frame delay keeps
// the hide out of that call.
void FeatureUnlockView::HideNextFrame() {
  CoroutineManager::DelayFrameInvoke([] { ViewManager::HideView(kPath, false, true); }, 1);
}

void FeatureUnlockView::Defer(const std::string& name, const std::string& untilHidden) {
  // The listener has to reach its own registration, which exists only after AddListener returns.
  // The shared slot is filled then, and it holds a weak pointer so that the closure does not keep
  // its own listener alive.
  auto self = std::make_shared<std::weak_ptr<EventListener>>();
  *self = EventManager::AddListener(
      EventName::hide_view,
      [self, name, untilHidden](ArgPtr arg) {
        auto* s = ArgAs<StringArg>(arg);
        // Hides of other views are ignored and the request goes on waiting.
        if (!s || s->value != untilHidden) return;
        if (auto reg = self->lock()) reg->obj = nullptr;
        // Opened after the hide has finished its work.
        CoroutineManager::DelayFrameInvoke(
            [name] { ViewManager::OpenView(kPath, std::make_shared<StringArg>(name), true); }, 0);
      },
      ListenerOwner());
}

void FeatureUnlockView::OnShow(ArgPtr arg) {
  // Cancels a fade-out still running from the last hide: its callback deactivates the object only
  // while `closing_` is true.
  closing_ = false;
  shown_ = true;
  UIView::OnShow(arg);
  auto* s = ArgAs<StringArg>(arg);
  const std::string name = s ? s->value : std::string();
  const FeatureConfig* row = nullptr;
  // `row` stays null for a name outside the table, which selects the album variant when the view
  // is idle.
  for (const FeatureConfig& r : FeatureConfig::GetAllConfigs())
    if (r.feature_name == name) row = &r;
  // While an animation runs, an unknown name or the running feature itself is dropped; other names
  // are mostly put off.
  if (unlock) {
    const std::string running = hasConfig ? config.feature_name : std::string();
    if (!row || name == running) return;
    // These pairs wait for the daily bonus view to hide instead of this one. With main_task
    // running, a request for mail waits for DailyBonusView; with skin_shop running it would wait
    // for kPath.
    if ((name == FeatureName::daily_bonus && running == FeatureName::main_task) ||
        (name == FeatureName::mail && (running == FeatureName::main_task || running == FeatureName::daily_bonus))) {
      Defer(name, ViewType::DailyBonusView);
      return;
    }
    if (Played(name) && !Guiding()) {
      HideNextFrame();
      return;
    }
    Defer(name, kPath);
    return;
  }
  Play(name, row != nullptr);
}

// Fills the view for a feature or, when `feature` is false, for the song list's current album;
// both branches then share the animation below. `unlock` is raised first, so a request arriving
// before the hide counts as a second one.
void FeatureUnlockView::Play(const std::string& name, bool feature) {
  unlock = true;
  if (feature) {
    for (const FeatureConfig& r : FeatureConfig::GetAllConfigs())
      if (r.feature_name == name) config = r;
    hasConfig = true;
    if (Played(name) && !Guiding()) {
      HideNextFrame();
      return;
    }
    if (txt_taskName) txt_taskName->set_text(WordConfig::GetValue(config.word_key));
    // single_rank uses its configured target only while the prepare view is open; otherwise it
    // lands on the ranking button of an open settlement view.
    if (name != FeatureName::single_rank || ViewManager::IsOpenView(ViewType::PianoPrepareView)) {
      if (engine::Transform* t = UnderCanvas(config.move_target)) target = t;
    } else if (ViewManager::IsOpenView(ViewType::SettlementView)) {
      if (engine::Transform* t = UnderCanvas("SettlementView/GameInfos/RankingBtn")) target = t;
    }
    if (txt_icon_text)
      txt_icon_text->set_text(name == FeatureName::skin_shop ? WordConfig::GetValue("Scene_ShopButton") : "");
    if (img_icon) img_icon->set_sprite(AssetManager::LoadSpriteResourcesByAtlas(config.icon_path));
  } else {
    int album = MusicListView::Instance ? MusicListView::Instance->changeAlbumId : 0;
    if (lilCover) lilCover->gameObject()->SetActive(true);
    const PianoAlbumConfig* albumRow = PianoAlbumConfig::GetConfig(album);
    if (txt_taskName)
      txt_taskName->set_text(albumRow && !albumRow->album_name.empty() ? WordConfig::GetValue(albumRow->album_name)
                                                                       : "");
    if (txt_icon_text) txt_icon_text->set_text("");
    // Only the image component is switched off. Its transform is still animated, and the cover
    // moves along as a child of the icon.
    if (img_icon) img_icon->set_enabled(false);
    // Builds the level id of the album's first song: album 203 gives 203 % 100 = 3, then 3 * 100 +
    // 1 = 301.
    MusicInfo first = MusicManager::Instance().LevelIdToMusicInfo(album % 100 * 100 + 1);
    if (auto cover = MusicManager::Instance().GetCoverInfo(first.musicId)) {
      // The texture may arrive after the view is destroyed, so the callback holds a Ref and tests
      // it.
      engine::Ref<FeatureUnlockView> self(this);
      MusicManager::Instance().CoverLoader.LoadTextureAsync(cover, [self](std::shared_ptr<engine::Texture> tex) {
        if (!self) return;
        if (self->lilCover) self->lilCover->set_texture(tex);
        if (self->Cover) self->Cover->set_texture(tex);
      });
    }
    // The cover is a child of the icon, so the icon shrinks where it popped up instead of flying
    // to a button.
    if (lilCover) target = lilCover->transform();
  }

  // The animation.
  if (img_icon) img_icon->set_preserveAspect(true);
  if (img_mask) img_mask->set_color({0, 0, 0, 0});
  engine::RectTransform* icon = img_icon ? img_icon->rectTransform() : nullptr;
  if (icon) {
    icon->set_localScale({0, 0, 0});
    icon->set_anchoredPosition({0, 0});
  }
  if (rect_effect) {
    rect_effect->set_localScale({0, 0, 0});
    rect_effect->set_anchoredPosition({0, 0});
  }
  if (seq.IsActive()) seq.Kill(true);
  if (groupTweener.IsActive()) groupTweener.Kill(false);
  if (group) group->alpha = 1;
  if (effect) effect->Play();
  // Timeline in seconds: 0 to 0.3 pops up the icon and burst and dims the screen, the picture
  // holds until 1.3, 1.3 to 1.6 shrinks and moves both, and the callback at 1.6 ends the view.
  seq = engine::NewSequence();
  if (rect_effect) seq.Insert(0, engine::TweenScale(rect_effect, 160.f, 0.3f));
  if (icon) seq.Insert(0, engine::TweenScale(icon, 1.f, 0.3f));
  if (img_mask) seq.Insert(0, engine::TweenFade(img_mask, 0.59f, 0.3f));
  // The end point is read once, while the sequence is built, so a target that moves later is not
  // followed. Without a target the icon shrinks in place.
  engine::Vector3 to = target ? target->position() : (icon ? icon->position() : engine::Vector3{});
  if (rect_effect) {
    seq.Insert(1.3f, engine::TweenScale(rect_effect, 0.f, 0.3f));
    seq.Insert(1.3f, engine::TweenMove(rect_effect, to, 0.3f));
  }
  if (icon) {
    seq.Insert(1.3f, engine::TweenScale(icon, 0.2f, 0.3f));
    seq.Insert(1.3f, engine::TweenMove(icon, to, 0.3f));
  }
  const bool markFeature = feature;
  seq.InsertCallback(1.6f, [this, markFeature] {
    if (effect) effect->Stop();
    // Stored only when the animation reaches its end; one cut short by a hide stays unplayed. It
    // is written before HideView, so listeners of the finish event already see it.
    if (markFeature) engine::PlayerPrefs::SetBool(FeatureManager::AnimFlag(config.feature_name), true);
    unlock = false;
    ViewManager::HideView(kPath, false, true);
  });
  seq.SetTarget(gameObject());
}

void FeatureUnlockView::OnHide() {
  // A hide from within the end's listeners (a tutorial step hiding this view while it is being
  // hidden) is the same end: announced once.
  if (!shown_) return;
  shown_ = false;
  if (seq.IsActive()) seq.Kill(false);
  if (effect) effect->Stop();
  // A hide before 1.6 seconds kills the sequence without its callback, so the busy flag has to be
  // lowered here too, or later requests would be treated as arriving during an animation.
  unlock = false;
  if (groupTweener.IsActive()) groupTweener.Kill(false);
  EventManager::Dispatch(EventName::finish_feature_unlock,
                         std::make_shared<StringArg>(hasConfig ? config.feature_name : std::string()));
  engine::Ref<FeatureUnlockView> self(this);
  closing_ = true;
  CloseAnim([self] {
    if (self && self->closing_) self->gameObject()->SetActive(false);
  });
  // Undoes the album variant's changes, so that the next feature shows its icon and no cover.
  if (img_icon) img_icon->set_enabled(true);
  if (lilCover) lilCover->gameObject()->SetActive(false);
}
