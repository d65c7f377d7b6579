/*
 * Pauses the song and offers resume, quit and retry. Open finds or creates one panel under the
 * main canvas and activates it; OnEnable then stops time and music, or closes the panel if the
 * play is already held. Every button handler calls Close first, which restores the time scale,
 * before acting on the play view. Resuming a running song goes through a count-down kept in tw.
 */
#include "View/PianoGame/PausePanel.h"

#include "Base/AppManager.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/PianoGame/PianoGameView.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/loop/time.h"
#include "engine/tween/tweens.h"

namespace {

// The play view while it is open.
PianoGameView* OpenPlayView() {
  PianoGameView* view = PianoGameView::Instance;
  return view && ViewManager::IsOpenView(ViewType::PianoGameView) ? view : nullptr;
}

// Accepts null, so Retry can pass on OpenPlayView's result unchecked.
void StopAndLeave(PianoGameView* view) {
  if (!view) return;
  view->Miss(9999, "");
  view->Continue();
}

}  // namespace

PausePanel* PausePanel::Get() {
  AppManager* app = AppManager::inst;
  engine::Transform* canvas = app ? app->mainCanvas.Get() : nullptr;
  if (!canvas) return nullptr;
  if (engine::Transform* t = canvas->Find("PausePanel"))
    if (auto* panel = t->gameObject()->GetComponent<PausePanel>()) return panel;
  engine::GameObject* go = engine::Templates::Instantiate(kPath, canvas);
  if (!go) return nullptr;
  // The lookup above goes by this name; without it every call would create another panel.
  go->set_name("PausePanel");
  go->SetActive(false);
  return go->GetComponent<PausePanel>();
}

bool PausePanel::Open() {
  PausePanel* panel = Get();
  if (!panel) return false;
  // Activation leads to OnEnable, which may switch the panel off again, so true means that a panel
  // exists, not that it stayed open.
  panel->gameObject()->SetActive(true);
  return true;
}

void PausePanel::Awake() {
  for (UIButton* b : gameObject()->GetComponentsInChildren<UIButton>(true)) {
    const std::string& n = b->gameObject()->name();
    if (n == "resume")
      resume = b;
    else if (n == "quit")
      quit = b;
    else if (n == "retry")
      retry = b;
  }
  // The click handlers hold a Ref, not a bare pointer, and check it before use.
  engine::Ref<PausePanel> self(this);
  if (resume)
    resume->AddClick([self] {
      if (self && self->canClick) self->Resume();
    });
  if (quit)
    quit->AddClick([self] {
      if (self && self->canClick) self->Quit();
    });
  if (retry)
    retry->AddClick([self] {
      if (self && self->canClick) self->Retry();
    });
}

void PausePanel::OnEnable() {
  canClick = true;
  PianoGameView* view = OpenPlayView();
  if (view && view->if_miss && !view->if_continue) {
    // A miss, a revive offer or a resume count-down holds the play: nothing to pause.
    gameObject()->SetActive(false);
    return;
  }
  if (view && view->countObj) view->countObj->SetActive(false);
  engine::Time::set_timeScale(0);
  if (AudioManager::inst) AudioManager::inst->PauseBackMusic();
}

void PausePanel::Close() {
  // Drops a count-down left from an earlier resume, so it cannot restart the song later.
  if (tw.IsActive()) tw.Kill(false);
  engine::Time::set_timeScale(1);
  gameObject()->SetActive(false);
}

void PausePanel::Resume() {
  Close();
  PianoGameView* view = OpenPlayView();
  if (!view) {
    // With no play view open there is no song to count down to, so the music continues at once.
    if (AudioManager::inst) AudioManager::inst->ContinueBackMusic();
    return;
  }
  if (!view->StartPlay || view->delayPlaying) return;
  // A revive was granted and the song waits for the tap on the stopped tile; the tap resumes it.
  if (view->if_continue && view->if_miss) return;
  // Holds the play during the count-down. While if_continue is false, this also makes OnEnable
  // refuse to open the panel again.
  view->if_miss = true;
  view->Pause(true);
  if (view->countObj) view->countObj->SetActive(true);
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(SoundEffectName::暂停后321倒计时, 1);
  engine::Ref<PianoGameView> play(view);
  // The view may be gone when the delay ends, hence the Ref. The miss flag is cleared and the
  // counter hidden before the play is released.
  tw = engine::DelayedCall(kCountDownSeconds, [play] {
    if (!play) return;
    play->if_miss = false;
    if (play->countObj) play->countObj->SetActive(false);
    if (AudioManager::inst) AudioManager::inst->ContinueBackMusic();
    play->Pause(false);
  });
}

void PausePanel::Quit() {
  Close();
  // The play is stopped before its view is hidden. Navigation opens even if no play view was open.
  if (PianoGameView* view = OpenPlayView()) {
    StopAndLeave(view);
    ViewManager::HideView(ViewType::PianoGameView);
    if (ViewManager::IsOpenView(ViewType::PianoPrepareView)) ViewManager::HideView(ViewType::PianoPrepareView);
  }
  ViewManager::OpenView(ViewType::NavigationView);
}

void PausePanel::Retry() {
  Close();
  StopAndLeave(OpenPlayView());
  // The game view is opened before the prepare view, also when no play was running.
  ViewManager::OpenView(ViewType::PianoGameView);
  ViewManager::OpenView(ViewType::PianoPrepareView);
}
