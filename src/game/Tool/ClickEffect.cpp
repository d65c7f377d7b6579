/*
 * Shows a short ring and particle burst wherever the pointer goes down. A static registration ties
 * the template name to its builder, Init sets up the pool under that name, and each press then
 * takes an instance, places it, plays it and schedules its return. Until Init has run, presses do
 * nothing.
 */
#include "Tool/ClickEffect.h"

#include "Base/AppManager.h"
#include "Base/ObjectPool.h"
#include "Main/ViewKit.h"
#include "Tool/SelfRecycle.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

namespace {

// The tap ring: it grows and fades out each time it is taken from the pool.
class TapRing : public engine::Component {
 protected:
  // A pooled instance still has the scale and alpha its last run ended with, so both are set back
  // before the tweens start. Both last 0.35 s, within the 0.4 s before the instance is recycled.
  void OnEnable() override {
    transform()->set_localScale({0.3f, 0.3f, 1});
    engine::TweenScale(transform(), 1.f, 0.35f).SetEase(engine::Ease::OutQuad);
    if (auto* img = gameObject()->GetComponent<engine::Image>()) {
      engine::Color c = img->color();
      img->set_color({c.r, c.g, c.b, 0.9f});
      engine::TweenFade(img, 0, 0.35f);
    }
  }
};

engine::GameObject* BuildTap(engine::Transform* parent) {
  engine::GameObject* go = ViewKit::Node(parent, "点击效果", {0.5f, 0.5f}, {0, 0}, {96, 96});
  auto* canvas = go->AddComponent<engine::Canvas>();  // above every view
  // A nested canvas follows its parent's order unless it overrides sorting, so the order of 1000
  // depends on this flag.
  canvas->overrideSorting = true;
  canvas->sortingOrder = 1000;
  // The ring must not take raycasts, or it would catch input meant for the view below it.
  ViewKit::AddImage(go, "Atlas/Common/ring", ViewKit::Palette::Gold)->raycastTarget = false;
  go->AddComponent<TapRing>();
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 0.3f;
  ps->main.startLifetime = 0.35f;
  ps->main.startSpeed = 120;
  ps->main.startColor = ViewKit::Palette::Gold;
  go->AddComponent<SelfRecycle>();
  return go;
}

// The name must match ClickEffect's key, which is what the pool is asked for.
const engine::TemplateRegistration kTap("Prefab/点击效果", &BuildTap);

}  // namespace

void ClickEffect::Init() {
  ObjectPool::AddNewPool(key);
  enable = true;
}

void ClickEffect::Update() {
  if (!enable || !engine::Input::GetMouseButtonDown(0) || !AppManager::inst || !AppManager::inst->mainCanvas) return;
  engine::GameObject* go = ObjectPool::GetObject(key);
  if (!go) return;
  engine::RectTransform* canvas = AppManager::inst->mainCanvas.Get();
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas, engine::Input::mousePosition(), &local);
  // Under its pool's root, which spans the main canvas: canvas-local coordinates place it.
  engine::Vector3 world = canvas->TransformPoint({local.x, local.y, 0});
  // The instance is moved before its particles play, so the burst starts at the press point.
  go->transform()->set_position(world);
  for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
  if (auto* recycle = go->GetComponent<SelfRecycle>()) recycle->Init(0.4f);
}
