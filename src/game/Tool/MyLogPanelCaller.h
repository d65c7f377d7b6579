#pragma once
#include "engine/core/component.h"

// The in-game log viewer: the engine log's recent lines in an overlay window.
class LogViewer : public engine::Component {
 public:
  bool isShowing = false;
  void Show() { isShowing = true; }
  void Hide() { isShowing = false; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGUI();
  int gui_ = 0;
};

// A small "看Log" button: three presses within 1.5 s of the first open the log viewer.
class MyLogPanelCaller : public engine::Component {
 public:
  LogViewer* viewer = nullptr;
  bool isEnable = false;
  int hitCount = 0;
  double firstHit = 0;  // real time of the series' first press, seconds

  // One press of the button at real time `now` (seconds).
  void Press(double now);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGUI();
  int gui_ = 0;
};
