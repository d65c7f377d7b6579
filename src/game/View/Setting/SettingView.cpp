/*
 * Connects the settings controls to the stored user data. OnInit finds the controls by path and
 * binds them; OnShow and OnRefresh copy the stored values into them. The switches and the name
 * field write back through AppManager, while avatar, country and language are changed in their own
 * panels, which then update this view. Instance gives those panels access to it.
 */
#include "View/Setting/SettingView.h"

#include <algorithm>
#include <memory>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Config/ItemInfoConfig.h"
#include "Config/WordConfig.h"
#include "Main/AwardType.h"
#include "Main/GameArt.h"
#include "Main/ItemManager.h"
#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "View/Setting/AvatarList.h"
#include "View/Setting/CountryList.h"
#include "View/Setting/NameInputField.h"
#include "View/Setting/SettingPanel.h"
#include "engine/core/game_object.h"
#include "engine/device/settings.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

SettingView* SettingView::Instance = nullptr;

namespace {

// Returns null both for a missing node and for a missing component, so callers need a single
// check.
template <class T>
T* At(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

engine::RectTransform* RectAt(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject()->rectTransform() : nullptr;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  // For "  Ann " a is 2 and b is 4, giving three characters; a string of nothing but blanks gives
  // an empty one.
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

void SettingView::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Lists the avatars with the unlocked ones first, each group in rising id order. The result points
// at the config rows instead of copying them.
std::vector<const ItemInfoConfig*> SettingView::Avatars() {
  std::vector<const ItemInfoConfig*> unlocked, locked;
  for (const ItemInfoConfig& row : ItemInfoConfig::GetAllConfigs()) {
    if (row.Items_StyleId != static_cast<int>(AwardType::Avatar)) continue;
    // The default avatar counts as open whatever its item status says.
    bool open = row.Items_id == ItemManager::kDefaultAvatar || ItemManager::GetItemStatus(108, row.Items_id) == 0;
    (open ? unlocked : locked).push_back(&row);
  }
  auto byId = [](const ItemInfoConfig* a, const ItemInfoConfig* b) { return a->Items_id < b->Items_id; };
  std::sort(unlocked.begin(), unlocked.end(), byId);
  std::sort(locked.begin(), locked.end(), byId);
  unlocked.insert(unlocked.end(), locked.begin(), locked.end());
  return unlocked;
}

void SettingView::OnInit() {
  UIView::OnInit();
  Instance = this;
  engine::Transform* root = transform();
  Avatar = At<engine::Image>(root, "AvatarBtn/AvatarImg");
  Country = At<engine::Image>(root, "CountryBtn/CountryImg");
  UserName = At<NameInputField>(root, "UserName");
  VibrateBtnHandle = RectAt(root, "Vibrate/handle");
  VibrateBtnOn = RectAt(root, "Vibrate/SwitchOn");
  SEBtnHandle = RectAt(root, "SE/handle");
  SEBtnOn = RectAt(root, "SE/SwitchOn");

  auto* avatarPanel = At<AvatarList>(root, "Avatar");
  if (auto* b = At<UIButton>(root, "AvatarBtn"))
    b->AddClick([avatarPanel] {
      if (avatarPanel) avatarPanel->OpenList();
    });
  auto* countryPanel = At<CountryList>(root, "Country");
  // Run now rather than on first opening, because OnRefresh searches the flags this loads.
  if (countryPanel) countryPanel->InitNow();
  if (auto* b = At<UIButton>(root, "CountryBtn"))
    b->AddClick([countryPanel] {
      if (countryPanel) countryPanel->OpenList();
    });
  if (UserName) {
    UserName->onEndEdit = [this](const std::string& s) { ChangeName(s); };
    if (auto* edit = At<UIButton>(root, "UserName/EditBtn")) {
      NameInputField* field = UserName;
      engine::Transform* ft = field->transform();
      edit->AddClick([field] {
        // Needed before each Select, since ending an edit turns interactable off again.
        field->interactable = true;
        field->Select();
      });
      edit->AddBtnDown([this, ft] {
        // Press and release share one tween, so a quick release replaces the shrink still under
        // way.
        if (tw.IsActive()) tw.Kill(false);
        tw = engine::TweenScale(ft, 0.95f, 0.1f);
      });
      edit->AddBtnUp([this, ft] {
        if (tw.IsActive()) tw.Kill(false);
        tw = engine::TweenScale(ft, 1.f, 0.1f);
      });
    }
  }
  if (auto* b = At<UIButton>(root, "Vibrate")) b->AddClick([this] { SetVibrate(); });
  if (auto* b = At<UIButton>(root, "SE")) b->AddClick([this] { SetSE(); });
  auto buttons = gameObject()->GetComponentsInChildren<UIButton>(true);
  if (!buttons.empty()) {
    // Relies on the template creating the return button first; a button placed before it in the
    // tree would get the hide action instead.
    UIButton* back = buttons.front();
    UIScale* slide = back->gameObject()->GetComponent<UIScale>();
    back->AddClick([slide] {
      auto hide = [] { ViewManager::HideView(kPath, false, false); };
      if (slide)
        slide->PointerUp(hide);
      else
        hide();
    });
  }
  struct PanelButton {
    const char* button;
    const char* panel;
  };
  for (PanelButton p : {PanelButton{"LanguageBtn", "Language"}, PanelButton{"PrivacyPolicyBtn", "PrivacyPolicy"},
                        PanelButton{"TermsOfServiceBtn", "TermsOfService"}}) {
    // The three panels share the Language type and are told apart by path.
    auto* panel = At<Language>(root, p.panel);
    if (auto* b = At<UIButton>(root, p.button))
      b->AddClick([panel] {
        if (panel) panel->OpenList();
      });
  }
}

void SettingView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  SdkHelper::Track("UE", "view_show", "头像");
  OnRefresh();
}

void SettingView::OnRefresh() {
  if (Avatar) Avatar->set_sprite(GameArt::AtlasSprite("Avatars/" + std::to_string(AppManager::UserAvatar())));
  if (Country) {
    std::string code = AppManager::UserCountry();
    std::shared_ptr<engine::Sprite> flag;
    for (const auto& s : CountryList::countrys())
      if (s && s->name == code) flag = s;
    // Falls back to "Aearth" when no loaded flag has exactly the stored code as its name.
    Country->set_sprite(flag ? flag : GameArt::AtlasSprite("NationalFlag/Aearth"));
  }
  if (UserName) UserName->set_text(AppManager::UserName());
  PlaceSwitch(VibrateBtnHandle, VibrateBtnOn, AppManager::IsVibration(), false);
  PlaceSwitch(SEBtnHandle, SEBtnOn, AppManager::IsSoundEffect(), false);
  if (auto* version = At<engine::Text>(transform(), "AppVersion"))
    version->set_text(WordConfig::GetValue("版本") + ": " + engine::Settings::GetString("applicationVersion", "1.0.0"));
}

void SettingView::OnHide() {
  UIView::OnHide();
  // Ending the edit calls onEndEdit and so ChangeName, which means a name still being typed is
  // stored when the view hides.
  if (UserName && UserName->isFocused()) UserName->DeactivateInputField();
}

// Moves the knob and resizes the strip, at once for a refresh or over 0.3 s after a tap.
void SettingView::PlaceSwitch(engine::RectTransform* handle, engine::RectTransform* strip, bool on, bool animate) {
  // Vibration uses tween slots 0 and 1 and sound 2 and 3, knob first, so one switch never stops
  // the other's animation.
  engine::Tween* tws = handle == VibrateBtnHandle ? &switchTweens_[0] : &switchTweens_[2];
  for (int i = 0; i < 2; ++i)
    if (tws[i].IsActive()) tws[i].Kill(false);
  float x = on ? kKnobOn : kKnobOff;
  engine::Vector2 size = on ? engine::Vector2{100, 43} : engine::Vector2{0, 43};
  if (!animate) {
    if (handle) handle->set_anchoredPosition({x, handle->anchoredPosition().y});
    if (strip) strip->set_sizeDelta(size);
    return;
  }
  if (handle) tws[0] = engine::TweenAnchorPosX(handle, x, 0.3f);
  if (strip) tws[1] = engine::TweenSizeDelta(strip, size, 0.3f);
}

void SettingView::SetVibrate() {
  bool on = !AppManager::IsVibration();
  AppManager::set_IsVibration(on);
  PlaceSwitch(VibrateBtnHandle, VibrateBtnOn, on, true);
}

void SettingView::SetSE() {
  bool on = !AppManager::IsSoundEffect();
  AppManager::set_IsSoundEffect(on);
  PlaceSwitch(SEBtnHandle, SEBtnOn, on, true);
}

void SettingView::ChangeName(const std::string& str) {
  engine::PlayerPrefs::SetBool("changedName", true);
  // A blank entry keeps the stored name. Trim serves only for this test; otherwise the text is
  // stored as typed.
  std::string name = Trim(str).empty() ? AppManager::UserName() : str;
  // set_text doesn't call onEndEdit, so this can't loop back here.
  if (UserName) UserName->set_text(name);
  AppManager::set_UserName(name);
}
