#include "View/Main/BackKey.h"

#include "Main/UIView.h"
#include "Main/ViewManager.h"
#include "Main/ViewSetting.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"

namespace {

// One back action per press: the view that a back hides must not take the same press again.
struct LastBack {
  long frame = -1;
};

}  // namespace

void BackKey::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (ViewManager::GetFrontView() != viewPath) return;
  auto& last = engine::Engine::Current()->Service<LastBack>();
  long frame = static_cast<long>(engine::Time::frameCount());
  if (last.frame == frame) return;
  UIView* view = ViewManager::GetView(viewPath);
  if (!view || !view->setting) return;
  last.frame = frame;
  if (view->setting->hasBack) {
    ViewManager::OnClickViewBack();
  } else {
    view->OnClickBack();
  }
}
