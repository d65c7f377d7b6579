/*
 * Translates key events into the presses and releases that a touch would cause on the front tile
 * of a lane. Update checks the switch, maps each event to a lane and calls KeyDown or KeyUp, which
 * read the lanes from PianoGameView. After a miss, key presses go to the miss panel instead.
 */
#include "View/PianoGame/ControlByKeyboard.h"

#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PlayNeighbours.h"
#include "View/PianoGame/SliderClick.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

ControlByKeyboard* ControlByKeyboard::Instance = nullptr;

namespace {
constexpr engine::KeyCode kLaneKeys[4] = {engine::KeyCode::A, engine::KeyCode::S, engine::KeyCode::D,
                                          engine::KeyCode::F};
}

// The overlay must exist before its switch is asked for.
bool ControlByKeyboard::Active() { return PlayNeighbours::PrepareViewExists() && PlayNeighbours::PrepareOpenControl(); }

void ControlByKeyboard::Awake() {
  Instance = this;
  if (engine::Transform* panel = transform()->Find("InGameUI/ControlByKeyboard")) {
    ControlPanel = panel->gameObject();
    panel->gameObject()->SetActive(false);
  }
}

void ControlByKeyboard::OnDestroy() {
  // Leaves the pointer alone if a newer instance has already replaced it.
  if (Instance == this) Instance = nullptr;
}

void ControlByKeyboard::OnEnable() {
  // The panel follows the switch just at this moment, while Update tests it every frame.
  if (engine::GameObject* panel = ControlPanel.Get()) panel->SetActive(Active());
}

void ControlByKeyboard::Update() {
  if (!Active()) return;
  // In the order they happened: a release and a new press within one frame are a new press.
  for (const engine::KeyEvent& e : engine::Input::keyEvents()) {
    for (int lane = 0; lane < 4; ++lane) {
      if (e.key != kLaneKeys[lane]) continue;
      if (e.down)
        KeyDown(lane);
      else
        KeyUp(lane);
    }
  }
#ifdef QUILL_DEV_BUILD
  if (engine::Input::GetKeyUp(engine::KeyCode::F4))
    if (PianoGameView* view = PianoGameView::Instance) view->F4ToWin();
#endif
}

void ControlByKeyboard::KeyDown(int idx) {
  PianoGameView* view = PianoGameView::Instance;
  // Both handlers are public, so the lane is checked before it indexes the dictionary.
  if (!view || idx < 0 || idx > 3) return;
  // While a miss waits for a decision, no key may reach a tile; the press counts for the offer
  // only if that is visible.
  if (view->if_miss && !view->if_continue) {
    if (engine::GameObject* offer = view->misspanel.Get(); offer && offer->activeInHierarchy())
      PlayNeighbours::MissPanelPress(offer);
    return;
  }
  auto& lane = view->SlidersDictionary[static_cast<size_t>(idx)];
  // Just the front tile of the lane can be hit, and its Ref may be empty. The null stands for the
  // absent pointer event.
  if (!lane.empty())
    if (SliderClick* tile = lane.front().Get()) tile->HandleSliderClick(nullptr);
}

void ControlByKeyboard::KeyUp(int idx) {
  PianoGameView* view = PianoGameView::Instance;
  // Releases are dropped for as long as if_miss is set, even when if_continue lets presses
  // through.
  if (!view || idx < 0 || idx > 3 || view->if_miss) return;
  auto& lane = view->SlidersDictionary[static_cast<size_t>(idx)];
  if (!lane.empty())
    if (SliderClick* tile = lane.front().Get()) tile->HandlePointerUp();
}
