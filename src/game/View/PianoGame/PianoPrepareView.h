#pragma once
#include <array>

#include "InfoStructures/MusicInfo.h"
#include "Main/UIView.h"
#include "View/PianoGame/LabelGradient.h"
#include "View/PianoGame/PianoGameMode.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class UIButton;

// The panel laid over the play view before a song starts: the level's number, difficulty, song and
// singer, the stars, best score and combo mark already earned, and the start, return, skin-shop and
// HP buttons. For songs with a hard record it offers the Normal/Hard choice. It warns before a level
// of the hardest grade, opens the first-play guidance over the very first song, and hands over to
// the play view with a short start animation once chart and audio are there.
class PianoPrepareView : public UIView {
 public:
  static PianoPrepareView* Instance;
  static constexpr const char* kPath = "Prefab/PianoPrepareView";
  static constexpr const char* kLastPlayedKey = "LastPlayedLevel";
  static constexpr float kNameWidth = 500.f;

  engine::Ref<engine::RectTransform> startBtn;        // "StartSlider"
  engine::Ref<engine::Image> startCircle;             // "StartSlider/startCircle"
  engine::Ref<engine::GameObject> startBtnParticles;  // "StartSlider/particles"
  engine::Ref<engine::Text> startHpCostText;          // "StartSlider/StartText (1)"
  engine::Ref<UIButton> ReturnBtn, SkinBtn, ControlBtn, HpBtn;
  engine::Ref<engine::Text> LevelNum, DifficultyText, MusicName, SingerName, HighestScore, AllPerfect;
  engine::Ref<engine::Text> HpNum;  // "TopGroup/HpBtn/Num": the energy balance
  std::vector<engine::Ref<engine::Image>> stars;
  // The combo mark's gradients by stored mark: none, all combo, all perfect.
  std::array<ColorGradient, 3> comboColors{{
      kWhiteGradient,
      {{1, 0.408f, 0.224f, 1}, {1, 0.408f, 0.224f, 1}, {0.961f, 0.702f, 0.294f, 1}, {0.961f, 0.702f, 0.294f, 1}},
      {{0, 0.965f, 1, 1}, {0, 0.965f, 1, 1}, {0.882f, 1, 0.992f, 1}, {0.882f, 1, 0.992f, 1}},
  }};
  engine::Sequence sq;       // the start animation
  bool OpenControl = false;  // keyboard play and per-lane tiles (set by the template)

  // The Normal/Hard choice ("ModeSwitch"), shown only for songs with a hard record.
  engine::Ref<engine::GameObject> modeSwitch;
  engine::Ref<UIButton> normalBtn, hardBtn;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override;

  void SetLevelInfo();
  void InitStartBtn();
  void OnClickStart();
  void OnClickReturn();
  void OnClickSkinShop();
  void OnClickHp();
  // Shows the stored energy balance on the HP button.
  void RefreshHp();

  // The hard-mode switch: sets the play's mode (Hard only for a song with a hard record), announces
  // "ChangeModeToHard" for Hard, and opens the play view and the overlay again, so that both refresh
  // for the mode (the play loads the chart of that mode).
  void SelectMode(PianoGameMode mode);
  // The record the overlay shows: the hard record in the hard mode, else the normal record.
  static const MusicModeInfo* ShownRecord(const MusicInfo& info, PianoGameMode mode);
  // The difficulty colour of a word key: easy with "1", normal with "2", else hard.
  static engine::Color DifficultyColor(const std::string& key);

 protected:
  void OnDestroy() override;

 private:
  // The chosen mode stays for the next songs; a song without a hard record (or the teaching song of
  // the first play) is played in the normal mode. True when the mode changed.
  bool SettleMode();
  void RefreshModeSwitch();
  void HideWarning();
  engine::Tween warningDelay_;
};
