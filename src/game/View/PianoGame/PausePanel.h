#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

class UIButton;

// The pause menu, a child of the root object shared by all screens: activating it freezes the
// game (time scale 0) and pauses the music; it resumes (with a three-second count-down when a song
// was running), quits to the lists, or retries the level.
class PausePanel : public engine::Component {
 public:
  static constexpr const char* kPath = "Prefab/PausePanel";
  static constexpr float kCountDownSeconds = 3.f;

  engine::Ref<UIButton> resume, quit, retry;
  bool canClick = false;
  engine::Tween tw;  // the running resume count-down

  // The menu of the running game (made under the main canvas on first use); null without a root
  // object.
  static PausePanel* Get();
  // Activates the menu; false when there is none.
  static bool Open();

  // Closes the menu and restores time (and the song, after its count-down).
  void Resume();
  void Quit();
  void Retry();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Close();
};
