#pragma once
#include <string>
#include <vector>

#include "Main/UIView.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class ItemInfoConfig;
class NameInputField;
class CustomValidator;

// The settings: the profile the leaderboards show (avatar, country, name), the vibration and sound
// switches, the language, the privacy policy, the terms and the version. The profile and switches
// are the root object's properties, which store themselves.
class SettingView : public UIView {
 public:
  static SettingView* Instance;
  static constexpr const char* kPath = "Prefab/View/Setting/SettingView";

  engine::Image* Avatar = nullptr;
  engine::Image* Country = nullptr;
  NameInputField* UserName = nullptr;
  engine::RectTransform* VibrateBtnHandle = nullptr;
  engine::RectTransform* VibrateBtnOn = nullptr;
  engine::RectTransform* SEBtnHandle = nullptr;
  engine::RectTransform* SEBtnOn = nullptr;
  engine::Tween tw;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override;

  // Every avatar row (variety 108): the unlocked first, each group by ascending id.
  static std::vector<const ItemInfoConfig*> Avatars();
  void ChangeName(const std::string& str);
  void SetVibrate();
  void SetSE();

  static constexpr float kKnobOn = 227, kKnobOff = 170;

 protected:
  void OnDestroy() override;

 private:
  void PlaceSwitch(engine::RectTransform* handle, engine::RectTransform* strip, bool on, bool animate);
  engine::Tween switchTweens_[4];
};
