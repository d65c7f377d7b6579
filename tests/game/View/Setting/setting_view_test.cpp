/*
 * Drives the settings view inside a scene and checks what its switches, pickers and name field
 * store, show and announce. A fixture opens the view in English and counts toast openings; its
 * helpers find texts, panels and list items, and press buttons by invoking their messages. The
 * cases press, let scene time pass where something moves or is drawn, then compare AppManager or
 * PlayerPrefs with the view. Values a panel reads on opening, such as the current avatar or
 * country, are set before its button is pressed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/AppManager.h"
#include "Config/ItemInfoConfig.h"
#include "Event/EventManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Other/AlertView.h"
#include "View/Setting/AvatarList.h"
#include "View/Setting/CountryList.h"
#include "View/Setting/CustomValidator.h"
#include "View/Setting/LanguageUIItem.h"
#include "View/Setting/NameInputField.h"
#include "View/Setting/SettingPanel.h"
#include "View/Setting/SettingView.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/View/view_shots.h"

namespace {

using engine::GameObject;

// The scene type is a parameter so that one fixture serves both the drawing scene and the one that
// does not draw. GoogleTest builds a new fixture for each test, so toastOpenings starts at 0.
template <class Scene>
struct SettingFixture : ::testing::Test {
  Scene scene;
  int toastOpenings = 0;
  void SetUp() override {
    Currency::Init();
    AppManager::set_Language("English");
    // Counting openings shows whether an action opened a toast at all, which the text from Toast()
    // cannot tell when an older message is still there.
    EventManager::AddListener(
        "open_view",
        [this](ArgPtr a) {
          if (ArgAs<StringArg>(a)->value == AlertView::kPath) ++toastOpenings;
        },
        GameObject::Create("toasts"));
    Open();
  }
  void Open() {
    ViewManager::OpenView(SettingView::kPath);
    scene.Seconds(0.5f);
  }
  static std::string Toast() {
    auto* v = dynamic_cast<AlertView*>(ViewManager::GetView(AlertView::kPath));
    return v ? v->text->text() : "";
  }
  static SettingView* View() { return SettingView::Instance; }
  static engine::Text* TextAt(const char* path) {
    return View()->transform()->Find(path)->gameObject()->GetComponent<engine::Text>();
  }
  template <class T>
  static T* Panel(const char* name) {
    return View()->transform()->Find(name)->gameObject()->GetComponent<T>();
  }
  // Invokes the button's message directly instead of injecting a pointer press, so hit testing
  // plays no part. The path is relative to the settings view and must name a child with a
  // UIButton.
  static void Click(const char* path) {
    View()->transform()->Find(path)->gameObject()->GetComponent<UIButton>()->buttonMsg->Invoke();
  }
  // The shown list items of a panel, in index order.
  template <class T>
  static std::vector<T*> Items(SettingPanel* panel) {
    // Tests address items by position, so the rendered elements are sorted by Index instead of
    // relying on the order the list returns. An element whose Com is not a T gives a null entry.
    std::vector<std::pair<int, T*>> shown;
    for (UIListElement* e : panel->uiList->GetRendererElements()) shown.push_back({e->Index, dynamic_cast<T*>(e->Com)});
    std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    for (auto& s : shown) out.push_back(s.second);
    return out;
  }
};
// Screenshots need the headless display; the other cases run without drawing.
using SettingShots = SettingFixture<viewtest::ShotScene>;
using SettingScreen = SettingFixture<viewtest::ViewScene>;

TEST_F(SettingShots, ScreenshotAndLanguageSwitchAtRunTime) {
  scene.Save("settings_en");
  EXPECT_GT(scene.DistinctColours(), 40u);
  engine::Text* title = TextAt("Panel/Title");
  EXPECT_EQ(title->text(), "Settings");
  EXPECT_EQ(TextAt("Vibrate/Label")->text(), "Vibration");
  EXPECT_EQ(TextAt("AppVersion")->text(), "Version: 1.0.0");
  EXPECT_GT(scene.TextPixels(title), 200);
  EXPECT_GT(scene.TextPixels(TextAt("SE/Label")), 150);
  EXPECT_GT(scene.TextPixels(TextAt("AppVersion")), 80);

  Click("LanguageBtn");
  scene.Seconds(0.3f);
  auto* panel = Panel<Language>("Language");
  auto items = Items<LanguageUIItem>(panel);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0]->tick->activeSelf());  // English
  EXPECT_FALSE(items[1]->tick->activeSelf());
  scene.Save("settings_language");
  items[1]->btn->buttonMsg->Invoke();  // 简体中文
  scene.Step(2);
  EXPECT_EQ(AppManager::Language(), "Chinese");
  EXPECT_FALSE(items[0]->tick->activeSelf());
  EXPECT_TRUE(items[1]->tick->activeSelf());
  EXPECT_EQ(Toast(), "语言已切换。");
  EXPECT_EQ(title->text(), "设置");
  EXPECT_EQ(TextAt("Vibrate/Label")->text(), "振动");
  EXPECT_EQ(TextAt("AppVersion")->text(), "版本: 1.0.0");
  panel->Close();
  scene.Seconds(1.2f);
  scene.Save("settings_zh");
  EXPECT_GT(scene.TextPixels(title), 200);
  // This pointer was taken before panel->Close(), so the press relies on the closed panel keeping
  // its items. The title is also the object found at the start: its text changes in place, without
  // reopening the view.
  items[0]->btn->buttonMsg->Invoke();
  scene.Step(2);
  EXPECT_EQ(title->text(), "Settings");
}

TEST_F(SettingScreen, SwitchesFlipTheStoredSettingsAndTheKnob) {
  EXPECT_TRUE(AppManager::IsVibration());
  Click("Vibrate");
  Click("Vibrate");
  Click("Vibrate");  // quick changes: the last state wins
  // Three flips from on go off, on, off. The wait lets the knob and the fill reach their end
  // values before they are compared.
  scene.Seconds(0.5f);
  EXPECT_FALSE(AppManager::IsVibration());
  EXPECT_FALSE(engine::PlayerPrefs::GetBool("isVibration", true));
  EXPECT_FLOAT_EQ(View()->VibrateBtnHandle->anchoredPosition().x, SettingView::kKnobOff);
  EXPECT_FLOAT_EQ(View()->VibrateBtnOn->sizeDelta().x, 0);
  Click("SE");
  scene.Seconds(0.5f);
  EXPECT_FALSE(engine::PlayerPrefs::GetBool("isEffect", true));
  // After a restart of the stores the view shows the stored switches.
  ViewManager::HideView(SettingView::kPath);
  scene.data.ReopenStores();
  Open();
  EXPECT_FLOAT_EQ(View()->SEBtnHandle->anchoredPosition().x, SettingView::kKnobOff);
  EXPECT_FLOAT_EQ(View()->VibrateBtnHandle->anchoredPosition().x, SettingView::kKnobOff);
  // Turns the sound on only if the switch was loaded as off; a view that fell back to on would end
  // at off here.
  Click("SE");
  scene.Seconds(0.5f);
  EXPECT_TRUE(AppManager::IsSoundEffect());
  EXPECT_FLOAT_EQ(View()->SEBtnHandle->anchoredPosition().x, SettingView::kKnobOn);
  EXPECT_FLOAT_EQ(View()->SEBtnOn->sizeDelta().x, 100);
}

TEST_F(SettingScreen, AvatarsStartWithTheCurrentOneAndLockedOnesAreRefused) {
  // A stored 0 unlocks an avatar. These two lead the list, and 8007 then precedes 8001, so the
  // order is not by id alone.
  engine::PlayerPrefs::SetInt("8003Lock", 0);
  engine::PlayerPrefs::SetInt("8005Lock", 0);
  std::vector<int> order;
  for (const ItemInfoConfig* row : SettingView::Avatars()) order.push_back(row->Items_id);
  EXPECT_EQ(order, (std::vector<int>{8003, 8005, 8007, 8001, 8002, 8004, 8006, 8008}));
  // Set before the panel opens, because the current avatar moves to the front: 8003, 8005 becomes
  // 8005, 8003. That makes items[1] further down 8003.
  AppManager::set_UserAvatar(8005);
  Click("AvatarBtn");
  scene.Seconds(0.3f);
  auto* panel = Panel<AvatarList>("Avatar");
  ASSERT_GE(panel->avatarList.size(), 8u);
  EXPECT_EQ(panel->avatarList[0]->Items_id, 8005);
  EXPECT_EQ(panel->avatarList[1]->Items_id, 8003);
  EXPECT_EQ(panel->btn->gameObject()->GetComponentInChildren<engine::Text>()->text(), "In use");
  int before = toastOpenings;
  panel->ChangeClick();  // the current avatar: nothing, no toast
  EXPECT_EQ(toastOpenings, before);
  auto items = Items<AvatarUnit>(panel);
  AvatarUnit* locked = nullptr;
  for (AvatarUnit* u : items)
    if (u->_id == 8001) locked = u;
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->Lock->gameObject()->activeSelf());
  locked->GetComponent<UIButton>()->buttonMsg->Invoke();
  EXPECT_EQ(panel->selectedId, 8001);
  EXPECT_TRUE(locked->selected->gameObject()->activeSelf());
  // Pressing an item only selects it; ChangeClick applies the selection, and refuses it here
  // because 8001 is locked.
  panel->ChangeClick();
  EXPECT_EQ(Toast(), "Not obtained yet.");
  EXPECT_EQ(AppManager::UserAvatar(), 8005);
  items[1]->GetComponent<UIButton>()->buttonMsg->Invoke();  // 8003, unlocked
  panel->ChangeClick();
  EXPECT_EQ(AppManager::UserAvatar(), 8003);
  EXPECT_EQ(Toast(), "Avatar changed.");
}

TEST_F(SettingScreen, CountryChoice) {
  AppManager::set_UserCountry("DE");
  Click("CountryBtn");
  scene.Seconds(0.3f);
  auto* panel = Panel<CountryList>("Country");
  int before = toastOpenings;
  CountryUnit* de = nullptr;
  CountryUnit* jp = nullptr;
  for (CountryUnit* u : Items<CountryUnit>(panel)) {
    if (u->Name == "DE") de = u;
    if (u->Name == "JP") jp = u;
  }
  ASSERT_TRUE(de && jp);
  EXPECT_TRUE(de->selected->gameObject()->activeSelf());
  // A country applies on the press of its item, without the separate confirm that avatars need.
  // Pressing the one in use opens no toast, so the single opening counted later belongs to JP.
  de->GetComponent<UIButton>()->buttonMsg->Invoke();
  EXPECT_EQ(toastOpenings, before);
  jp->GetComponent<UIButton>()->buttonMsg->Invoke();
  EXPECT_EQ(AppManager::UserCountry(), "JP");
  EXPECT_EQ(Toast(), "Country changed.");
  EXPECT_EQ(toastOpenings, before + 1);
  EXPECT_TRUE(jp->selected->gameObject()->activeSelf());
  EXPECT_FALSE(de->selected->gameObject()->activeSelf());
  EXPECT_EQ(View()->Country->sprite(), jp->img->sprite());
}

TEST_F(SettingScreen, NameFieldKeepsFifteenCodePointsAndNoSpaces) {
  CustomValidator v;
  std::string text = "Player";
  int pos = 6;
  // Validate returns the accepted character, or 0 for a refusal, and inserts an accepted one into
  // the text itself.
  EXPECT_EQ(v.Validate(text, pos, U' '), 0u);
  EXPECT_EQ(v.Validate(text, pos, U'\u3000'), 0u);
  EXPECT_EQ(v.Validate(text, pos, U'钢'), U'钢');
  EXPECT_EQ(text, "Player钢");
  text = "一二三四五六七八九十一二三四";  // 14 CJK characters (42 bytes)
  // The limit counts code points, not bytes: 14 characters of 3 bytes each still leave room for
  // one more.
  EXPECT_EQ(v.Validate(text, pos, U'琴'), U'琴');
  EXPECT_EQ(CustomValidator::CodePoints(text), 15);
  EXPECT_EQ(v.Validate(text, pos, U'a'), 0u);  // a 16th is refused
  EXPECT_EQ(CustomValidator::CodePoints(text), 15);

  // Typed into the field: the edit button selects it, Return ends the editing.
  engine::Log::Clear();
  AppManager::set_UserName("Ada");
  // Brings the new name into the field first, so the typed text is added to Ada; its leading space
  // is dropped.
  View()->OnRefresh();
  Click("UserName/EditBtn");
  engine::Input::InjectText(" Lovelace");
  scene.Step();
  engine::Input::InjectKeyDown(engine::KeyCode::Return);
  scene.Step();
  engine::Input::InjectKeyUp(engine::KeyCode::Return);
  scene.Step();
  EXPECT_EQ(AppManager::UserName(), "AdaLovelace");
  EXPECT_TRUE(engine::PlayerPrefs::GetBool("changedName", false));
  EXPECT_FALSE(engine::Log::Contains("Lovelace"));  // keystrokes are not logged
  // A blank name keeps the previous one.
  View()->ChangeName("   ");
  EXPECT_EQ(AppManager::UserName(), "AdaLovelace");
  EXPECT_EQ(View()->UserName->text(), "AdaLovelace");
}

}  // namespace
