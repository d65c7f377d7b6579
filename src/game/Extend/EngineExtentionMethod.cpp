/*
 * Fades audio volume, shows or hides panels through a canvas group, and finds children by name.
 * The fades return their tween to the caller, and the child lookup also serves the get-or-add
 * templates of the header.
 */
#include "Extend/EngineExtentionMethod.h"

#include "engine/audio/audio_source.h"
#include "engine/device/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"

engine::Tween EngineExtentionMethod::GraduallyIn(engine::AudioSource* source, float target, float duration,
                                                 std::function<void()> complete) {
  // Both closures test this reference at every step, so a tween that outlives the source reads 0
  // and writes nothing.
  engine::Ref<engine::AudioSource> ref(source);
  engine::Tween t = engine::TweenTo<float>([ref] { return ref ? ref->volume() : 0.f; },
                                           [ref](float v) {
                                             if (ref) ref->set_volume(v);
                                           },
                                           target, duration);
  t.SetTarget(source);
  if (complete) t.OnComplete(std::move(complete));
  return t;
}

engine::Tween EngineExtentionMethod::GraduallyOut(engine::AudioSource* source, float target, float duration,
                                                  std::function<void()> complete) {
  return GraduallyIn(source, target, duration, std::move(complete));
}

void EngineExtentionMethod::PanelAppearance(engine::Transform* t, bool on, bool active) {
  auto* group = t->gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = on;
  group->interactable = on;
  group->alpha = on ? 1.f : 0.f;
  // With on false and active true the panel stays active but is transparent and takes no input;
  // with on true it is active whatever the second flag says.
  t->gameObject()->SetActive(on || active);
}

engine::Transform* EngineExtentionMethod::FindChildTransform(engine::Transform* t, const std::string& childName) {
  for (engine::Transform* c : t->gameObject()->GetComponentsInChildren<engine::Transform>())
    if (c->gameObject()->name() == childName) return c;
  // The message says that no child object named childName was found in this object.
  engine::Log::Warning(t->gameObject()->name() + "里找不到名为" + childName + "的子对象");
  return nullptr;
}
