#pragma once
#include <string>

#include "engine/core/component.h"

// The hidden developer overlay: frame rate, the player's region and the quality level, drawn with
// the immediate-mode GUI, with a hide button and, in developer builds only, buttons that win the
// running song and add 5000 music coins. Ten quick taps in the top-left corner open it.
class MonitoringTool : public engine::Component {
 public:
  static MonitoringTool* Instance;

  float fpsByDeltatime = 1;
  float begin = 400;
  float offset = 50;
  float offset2 = 20;
  float waittime = 0.5f;
  float click_x = 0;
  float click_y = 0;
  std::string BtnText = "隐藏检测界面(按钮)";
  std::string count_ID;
  std::string fpslevel;
  int fontSize = 30;  // the text style's size
  bool isshow = false;
  int count = 0;
  float timecount = 0, lastTime = 0, clickTime = 0, timeGap = 0;
  int frameCount = 0;
  float passedTime = 0;
  float realtimeFPS = 0;

  void set_CountId(const std::string& country) { count_ID = "当前地区" + country; }
  void Init();

  // The buttons' actions.
  void Hide();
  void WinSong();
  void AddMusicCoins();
  // The developer actions exist only in developer builds.
  static constexpr bool kDevActions =
#ifdef QUILL_DEV_BUILD
      true;
#else
      false;
#endif

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnGUI();
  int gui_ = 0;
};
