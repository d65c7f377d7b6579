/*
 * Holds the latest toast and its expiry time; nothing is drawn here, and readers poll
 * CurrentText().
 */
#include "Runtime/Sdk/KovrinToastGui.h"

#include <mutex>

#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"

namespace Kovrin {

namespace {
struct ToastSlot {
  engine::Ref<KovrinToastGui> gui;
};
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

KovrinToastGui* KovrinToastGui::Instance() {
  auto& slot = engine::Engine::Current()->Service<ToastSlot>();
  // The null test and the creation stay under one lock, so two callers can't each create an
  // overlay.
  std::lock_guard<std::mutex> guard(Lock());
  if (!slot.gui)
    slot.gui = engine::GameObject::Create("KOVRIN_TOAST_GUI", nullptr, false)->AddComponent<KovrinToastGui>();
  return slot.gui.Get();
}

int KovrinToastGui::Show(const std::string& text, bool, float duration) {
  text_ = text;
  until_ = engine::Time::unscaledTime() + duration;
  return ++count_;
}

const std::string& KovrinToastGui::CurrentText() const {
  static const std::string none;
  // A toast shown at 10 for 2 seconds is returned until just before 12.
  return engine::Time::unscaledTime() < until_ ? text_ : none;
}

}  // namespace Kovrin
