/*
 * Fills the locked-feature hint from the feature's table row and plays it as one tween sequence
 * that hides the view at its end. OnInit looks up the parts by their paths in the template, and
 * OnShow skips any that were not found. The sequence is kept in seq so that a new showing or the
 * view's destruction can stop the one in progress.
 */
#include "View/Feature/FeatureUnlockInfoView.h"

#include "Base/AssetManager.h"
#include "Config/FeatureConfig.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Main/ViewManager.h"
#include "View/Feature/FeatureManager.h"
#include "View/Music/MusicManager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

FeatureUnlockInfoView* FeatureUnlockInfoView::Instance = nullptr;

void FeatureUnlockInfoView::OnInit() {
  UIView::OnInit();
  Instance = this;
  engine::Transform* t = transform();
  // These paths must match the node names in BuildFeatureUnlockInfoView; a renamed node gives null
  // and its part of the hint is silently left unfilled.
  auto part = [t](const char* path) -> engine::GameObject* {
    engine::Transform* x = t->Find(path);
    return x ? x->gameObject() : nullptr;
  };
  if (auto* go = part("panel/img_icon")) img_icon = go->GetComponent<engine::Image>();
  if (auto* go = part("panel/txt_taskName")) txt_taskName = go->GetComponent<engine::Text>();
  if (auto* go = part("panel/Slider/txt_icon_text")) txt_icon_text = go->GetComponent<engine::Text>();
  if (auto* go = part("panel/txt_alert_text")) txt_alert_text = go->GetComponent<engine::Text>();
  if (auto* go = part("panel/Slider/handle")) handleRectTransform = go->rectTransform();
}

void FeatureUnlockInfoView::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  // The sequence animates this view's group and transform, so it must not outlive them.
  if (seq.IsActive()) seq.Kill(false);
}

void FeatureUnlockInfoView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  if (groupTweener.IsActive()) groupTweener.Kill(false);  // the hint runs its own fade
  auto* s = ArgAs<StringArg>(arg);
  const std::string name = s ? s->value : std::string();
  const FeatureConfig* row = nullptr;
  // The loop does not stop at a match, so a repeated name would use its last row.
  for (const FeatureConfig& r : FeatureConfig::GetAllConfigs())
    if (r.feature_name == name) row = &r;
  if (!row) {
    engine::Log::Error("no feature named " + name);
    ViewManager::HideView(kPath, false, false);
    return;
  }
  auto fields = NumParse::Split(row->unlock_condition, ';', false);
  auto first = fields.size() > 1 ? NumParse::Split(fields[1], '_', false) : std::vector<std::string>{};
  // "1;20_5" gives 20; a missing or unreadable number gives 0.
  int need = first.empty() ? 0 : NumParse::TryInt(first[0]).value_or(0);
  // Uses the same stored threshold as GetFeatureUnlock, so the hint agrees with the rule that
  // keeps the shop locked.
  if (name == FeatureName::skin_shop && engine::SecurePrefs::HasKey("scene_shop_unlock"))
    need = engine::SecurePrefs::GetInt("scene_shop_unlock");
  int cleared = MusicManager::Instance().levelclear;
  if (txt_taskName) txt_taskName->set_text(WordConfig::GetValue(row->word_key));
  if (txt_icon_text)
    txt_icon_text->set_text("<color=red>" + std::to_string(cleared) + "</color>/" + std::to_string(need));
  if (img_icon) img_icon->set_sprite(AssetManager::LoadSpriteResourcesByAtlas(row->icon_path));
  if (handleRectTransform) {
    // With 5 of 20 levels cleared the part is 0.25 and the offset -75. The cap stops the fill at
    // the bar's end, and a need of 0 shows a full bar and avoids dividing by zero.
    float part = need > 0 ? std::min(1.f, static_cast<float>(cleared) / static_cast<float>(need)) : 1.f;
    engine::Vector2 max = handleRectTransform->offsetMax();
    handleRectTransform->set_offsetMax({(1 - part) * -100.f, max.y});
  }
  if (txt_alert_text) {
    std::string text = WordConfig::GetValue("功能解锁提示"), out;
    // The digit 8 in the configured text is the placeholder: with a need of 20, each 8 becomes 20.
    // Going byte by byte works for UTF-8 text, as multi-byte characters never contain an ASCII
    // digit.
    for (char c : text) out += c == '8' ? std::to_string(need) : std::string(1, c);
    txt_alert_text->set_text(out);
  }
  // Without this, a second tap during the hint would leave the old sequence running, and its
  // completion would hide the new showing early.
  if (seq.IsActive()) seq.Kill(false);
  engine::RectTransform* rt = gameObject()->rectTransform();
  rt->set_anchoredPosition({rt->anchoredPosition().x, -150});
  if (group) group->alpha = 0;
  seq = engine::NewSequence();
  if (group) seq.Append(engine::TweenFade(group, 1, 0.3f));
  // Joined to the fade, so the 50 unit rise and the fade in share the first 0.3 seconds; with the
  // pause and the fade out the hint lasts 1.6 seconds.
  seq.Join(engine::TweenAnchorPosY(rt, -100, 0.3f));
  seq.AppendInterval(1);
  if (group) seq.Append(engine::TweenFade(group, 0, 0.3f));
  seq.OnComplete([] { ViewManager::HideView(kPath, false, false); });
  seq.SetTarget(gameObject());
}
