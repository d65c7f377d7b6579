#pragma once
#include "Main/SoundEffectName.h"
#include "engine/core/component.h"

enum class ShowType { None = 0, Scale = 1 };

// The settings every view template carries: the shared back layer under it and how a back tap treats
// it, the sorting amendment and the opening sound.
class ViewSetting : public engine::Component {
 public:
  bool IsBehaviour() const override { return false; }

  ShowType showType = ShowType::None;  // not read
  bool hasBack = false;                // wants the back layer under it and receives back taps
  bool hideOnClickBack = false;        // a back tap hides it; otherwise its OnClickBack runs
  bool hideDestory = false;            // a back-tap hide destroys it
  bool hideEnable = false;             // its object stays active after a back-tap hide
  bool grayBack = false;               // the back layer is tinted under it
  float backLayerAlpha = 150.f / 255.f;
  bool openSound = false;          // not read
  bool closeSound = false;         // not read
  bool amendSortingOrder = false;  // raised above the front view when it opens
  SoundEffectName openSoundName = SoundEffectName::打开页面音效;
  SoundEffectName closeSoundName = SoundEffectName::退出页面音效;  // not read
};
