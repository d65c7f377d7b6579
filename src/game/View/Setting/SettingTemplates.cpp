// Templates of the settings view, its panels and their list items.
#include <memory>

#include "Main/TapSink.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "UIList/UIList.h"
#include "View/Setting/AvatarList.h"
#include "View/Setting/CountryList.h"
#include "View/Setting/LanguageUIItem.h"
#include "View/Setting/NameInputField.h"
#include "View/Setting/SettingPanel.h"
#include "View/Setting/SettingView.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"

namespace {

using namespace engine;
using namespace ViewKit;

// These paths serve both as registration keys and as the panels' itemTemplate, so the two uses
// must stay the same string.
constexpr const char* kAvatarUnit = "Prefab/View/Setting/AvatarUnit";
constexpr const char* kCountryUnit = "Prefab/View/Setting/CountryUnit";
constexpr const char* kLanguageItem = "Prefab/View/Setting/LanguageUIItem";

// Builds an avatar cell without its picture, which AvatarUnit::SetData sets later. The child names
// "选中" and "lock" are the keys AvatarUnit::OnInit looks up; renaming one here makes that lookup
// fail and the mark or lock stop updating. The unit component is added last, when the image,
// button and children it looks for already exist.
GameObject* BuildAvatarUnit(Transform* parent) {
  GameObject* go = Node(parent, "AvatarUnit", {0, 1}, {0, 0}, {130, 130});
  AddImage(go, "");
  go->AddComponent<UIButton>()->AddBothBtnDownAndUp(false);
  // At 140 against the cell's 130, the ring stands out 5 units on each side. It takes no raycasts,
  // so it can't catch the tap meant for the cell's button, and stays off until AvatarUnit::Mark
  // turns it on.
  GameObject* mark =
      ImageNode(go->transform(), "选中", "Atlas/Common/ring", {0.5f, 0.5f}, {0, 0}, {140, 140}, Palette::Gold)
          ->gameObject();
  mark->GetComponent<Image>()->raycastTarget = false;
  mark->SetActive(false);
  // Anchored to the bottom right corner; the offset of 22 is half of 44, so with a centred pivot
  // the icon sits exactly inside the corner. SetData shows or hides it.
  Image* lock = ImageNode(go->transform(), "lock", "ViewArt/lock", {1, 0}, {-22, 22}, {44, 44});
  lock->raycastTarget = false;
  go->AddComponent<AvatarUnit>();
  return go;
}

// Same build order as the avatar cell, but the mark is named "selected", the key
// CountryUnit::OnInit uses. The frame is 12 units larger than the cell both ways, 6 on each side.
GameObject* BuildCountryUnit(Transform* parent) {
  GameObject* go = Node(parent, "CountryUnit", {0, 1}, {0, 0}, {120, 80});
  AddImage(go, "");
  go->AddComponent<UIButton>()->AddBothBtnDownAndUp(false);
  GameObject* mark =
      ImageNode(go->transform(), "selected", "Atlas/Common/frame", {0.5f, 0.5f}, {0, 0}, {132, 92}, Palette::Gold)
          ->gameObject();
  mark->GetComponent<Image>()->raycastTarget = false;
  mark->SetActive(false);
  go->AddComponent<CountryUnit>();
  return go;
}

// "Text" and "tick" are the names LanguageUIItem::OnInit looks up. The tick starts hidden and
// OnChange shows it on the current language.
GameObject* BuildLanguageItem(Transform* parent) {
  GameObject* go = Node(parent, "LanguageUIItem", {0, 1}, {0, 0}, {520, 96});
  AddImage(go, "ViewArt/card");
  go->AddComponent<UIButton>()->AddBothBtnDownAndUp(true);
  // With centred pivots the text spans 30 to 430 of the 520 wide card and the tick 442 to 498, so
  // a long name doesn't run under the tick.
  TextNode(go->transform(), "Text", "", 36, Palette::Ink, {0, 0.5f}, {230, 0}, {400, 80}, TextAnchor::MiddleLeft);
  GameObject* tick = ImageNode(go->transform(), "tick", "ViewArt/tick", {1, 0.5f}, {-50, 0}, {56, 56})->gameObject();
  tick->GetComponent<Image>()->raycastTarget = false;
  tick->SetActive(false);
  go->AddComponent<LanguageUIItem>();
  return go;
}

// A panel: full-screen dim that closes on a tap, a card "Bg" with a title and a return button.
GameObject* Panel(Transform* parent, const char* name, const char* titleWord, Vector2 size) {
  GameObject* panel = Stretch(GameObject::Create(name, parent));
  AddImage(panel, "", Color{0.1f, 0.08f, 0.16f, 0.55f});
  // Starts transparent and lets input through, so a closed panel doesn't block the view below.
  // SettingPanel::Awake picks up this same group, and Open raises its alpha and turns its input
  // on.
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  group->interactable = false;
  panel->AddComponent<UIButton>();
  // The name "Bg" is part of the paths by which the panels find their list, return button and
  // other children.
  GameObject* bg = Node(panel->transform(), "Bg", {0.5f, 0.5f}, {0, 0}, size);
  AddImage(bg, "ViewArt/panel");
  bg->AddComponent<TapSink>();
  // The header hangs from the card's top edge: centred at -58 and 96 high, it covers -10 to -106.
  // Lists placed below it start at -120, leaving a gap of 14.
  ImageNode(bg->transform(), "Header", "ViewArt/header", {0.5f, 1}, {0, -58}, {size.x - 40, 96});
  WordNode(bg->transform(), "Title", titleWord, 38, Palette::White, {0.5f, 1}, {0, -58}, {size.x - 160, 70})
      ->set_fontStyle(FontStyle::Bold);
  ButtonNode(bg->transform(), "returnbtn", "ViewArt/close", "", {1, 1}, {-50, -58}, {72, 72});
  return panel;
}

// Stretches a scroll area over the card, inset by the two offsets: offsetMin from the lower left
// corner, offsetMax, with negative values, from the upper right. The node must be called "Scroll",
// since SettingPanel::Awake looks for the list at Bg/Scroll/Viewport/Content.
UIList* ListIn(GameObject* bg, Vector2 offsetMin, Vector2 offsetMax, Vector2 cell, Vector2 spacing, int columns,
               float padLeft) {
  GameObject* scroll = Stretch(GameObject::Create("Scroll", bg->transform()));
  scroll->rectTransform()->set_offsetMin(offsetMin);
  scroll->rectTransform()->set_offsetMax(offsetMax);
  UIList* list = ScrollList(scroll, false);
  list->CellSize = cell;
  list->Spacing = spacing;
  list->ConstraintCount = columns;
  list->Padding.Left = padLeft;
  list->Padding.Top = 10;
  return list;
}

// A settings row: a card with an icon and a label; the row itself is the button.
GameObject* Row(Transform* parent, const char* name, const char* icon, const char* word, float y) {
  GameObject* row = Node(parent, name, {0.5f, 0.5f}, {0, y}, {560, 104});
  AddImage(row, "ViewArt/card");
  row->AddComponent<UIButton>();
  ImageNode(row->transform(), "Icon", icon, {0.5f, 0.5f}, {-225, 0}, {68, 68})->raycastTarget = false;
  WordNode(row->transform(), "Label", word, 34, Palette::Ink, {0.5f, 0.5f}, {-40, 0}, {280, 70},
           TextAnchor::MiddleLeft);
  return row;
}

// Adds the switch graphics to a row in the on position. SettingView::OnRefresh then places them to
// match the stored setting, finding them by the names "SwitchOn" and "handle".
void Switch(GameObject* row) {
  ImageNode(row->transform(), "Track", "ViewArt/pill", {0.5f, 0.5f}, {199, 0}, {116, 49}, Color{0.83f, 0.8f, 0.76f, 1})
      ->raycastTarget = false;
  GameObject* on = Node(row->transform(), "SwitchOn", {0.5f, 0.5f}, {145, 0}, {100, 43});
  RectTransform* ort = on->rectTransform();
  // With the pivot on the left edge, 145 is where the green strip begins, and at width 100 it
  // reaches 245. PlaceSwitch animates only the width, so the strip shrinks towards the left
  // instead of its middle.
  ort->set_pivot({0, 0.5f});
  ort->set_anchoredPosition({145, 0});
  AddImage(on, "ViewArt/pill", Palette::Green)->raycastTarget = false;
  // Created after the strip so that it draws over it.
  ImageNode(row->transform(), "handle", "ViewArt/knob", {0.5f, 0.5f}, {SettingView::kKnobOn, 0}, {50, 50})
      ->raycastTarget = false;
}

// Builds the whole view as one tree. The names of the nodes are the paths SettingView::OnInit
// searches, so a renamed node silently loses its behaviour. Later siblings draw over earlier ones,
// which is why the card comes early and the sub-panels come last.
GameObject* BuildSettingView(Transform* parent) {
  GameObject* root = ViewRoot(parent, "SettingView", 40);
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = true;
  setting->grayBack = true;
  setting->hideOnClickBack = true;

  // The return button comes first (the view finds it as its first button) and draws above the card.
  UIButton* back = ButtonNode(root->transform(), "ReturnBtn", "ViewArt/back", "", {0.5f, 0.5f}, {-268, 548}, {88, 88});
  auto* backCanvas = back->gameObject()->AddComponent<Canvas>();
  backCanvas->overrideSorting = true;
  // One above the 40 given to ViewRoot.
  backCanvas->sortingOrder = 41;
  // SettingView::OnInit passes the hiding of the view to this component's PointerUp; without the
  // component the view would hide directly on the click.
  back->gameObject()->AddComponent<UIScale>()->type = EffectType::Position;

  GameObject* card = Node(root->transform(), "Panel", {0.5f, 0.5f}, {0, -20}, {640, 1080});
  AddImage(card, "ViewArt/panel");
  card->AddComponent<TapSink>();
  ImageNode(card->transform(), "Header", "ViewArt/ribbon", {0.5f, 1}, {0, 20}, {440, 132})->raycastTarget = false;
  Text* title =
      WordNode(card->transform(), "Title", "Setting_title", 44, Palette::White, {0.5f, 1}, {0, 32}, {360, 70});
  title->set_fontStyle(FontStyle::Bold);
  Shade(title->gameObject(), {0.5f, 0.1f, 0.1f, 0.45f}, {0, -3});
  ImageNode(card->transform(), "ProfileBg", "ViewArt/panel_inner", {0.5f, 0.5f}, {0, 330}, {580, 280});

  GameObject* avatar = Node(root->transform(), "AvatarBtn", {0.5f, 0.5f}, {-165, 310}, {176, 176});
  AddImage(avatar, "Atlas/Common/circle", Palette::Gold);
  avatar->AddComponent<UIButton>()->AddBothBtnDownAndUp(false);
  // The picture is only a start value; OnRefresh replaces it with the user's avatar.
  ImageNode(avatar->transform(), "AvatarImg", "Avatars/8007", {0.5f, 0.5f}, {0, 0}, {160, 160})->raycastTarget = false;
  GameObject* country = Node(root->transform(), "CountryBtn", {0.5f, 0.5f}, {-95, 240}, {84, 56});
  AddImage(country, "ViewArt/card");
  country->AddComponent<UIButton>()->AddBothBtnDownAndUp(false);
  ImageNode(country->transform(), "CountryImg", "NationalFlag/Aearth", {0.5f, 0.5f}, {0, 0}, {76, 50})->raycastTarget =
      false;

  GameObject* name = Node(root->transform(), "UserName", {0.5f, 0.5f}, {95, 345}, {310, 76});
  AddImage(name, "ViewArt/pill", Color{1, 1, 1, 1});
  // The field starts with interactable false, so Select has no effect until the edit button's
  // handler in SettingView sets it.
  auto* field = name->AddComponent<NameInputField>();
  field->textComponent = TextNode(name->transform(), "Text", "", 34, Palette::Ink, {0.5f, 0.5f}, {-22, 0}, {240, 64},
                                  TextAnchor::MiddleLeft);
  // fieldInserts keeps its default of false, so the validator itself appends accepted characters.
  field->validator = std::make_unique<CustomValidator>();
  UIButton* edit = ButtonNode(name->transform(), "EditBtn", "ViewArt/pencil", "", {1, 0.5f}, {-34, 0}, {52, 52});
  (void)edit;
  WordNode(root->transform(), "NameHint", "Setting_name_hint", 24, Palette::Muted, {0.5f, 0.5f}, {95, 285}, {310, 40},
           TextAnchor::MiddleLeft);

  // Rows are 104 high and placed 120 apart, which leaves gaps of 16.
  Switch(Row(root->transform(), "Vibrate", "ViewArt/icon_vibrate", "Setting_vibrate", 110));
  Switch(Row(root->transform(), "SE", "ViewArt/icon_sound", "Setting_sound", -10));
  GameObject* language = Row(root->transform(), "LanguageBtn", "ViewArt/icon_language", "Setting_language", -130);
  language->GetComponent<UIButton>()->AddBothBtnDownAndUp(false);
  TextNode(language->transform(), "Arrow", "›", 56, Palette::Muted, {0.5f, 0.5f}, {240, 4}, {50, 80});

  // Two buttons 260 wide centred at -140 and 140 leave a gap of 20 between them.
  UIButton* privacy = ButtonNode(root->transform(), "PrivacyPolicyBtn", "Atlas/Common/btn_blue", "Setting_privacy",
                                 {0.5f, 0.5f}, {-140, -290}, {260, 80}, 28);
  UIButton* terms = ButtonNode(root->transform(), "TermsOfServiceBtn", "Atlas/Common/btn_purple", "Setting_terms",
                               {0.5f, 0.5f}, {140, -290}, {260, 80}, 28);
  (void)privacy;
  (void)terms;
  TextNode(root->transform(), "AppVersion", "", 26, Palette::Muted, {0.5f, 0.5f}, {0, -390}, {500, 44});
  ImageNode(root->transform(), "Mascot", "Avatars/8008", {0.5f, 0.5f}, {0, -480}, {110, 110})->raycastTarget = false;

  // Panels over the view.
  GameObject* avatarPanel = Panel(root->transform(), "Avatar", "Setting_choose_avatar", {620, 860});
  Transform* abg = avatarPanel->transform()->Find("Bg");
  // Four cells of 130, three gaps of 10 and the left padding of 22 take 572 of the 588 left by the
  // side insets. The bottom inset of 300 keeps the list above the description, which reaches up to
  // 260, and the use button below it.
  ListIn(abg->gameObject(), {16, 300}, {-16, -120}, {130, 130}, {10, 14}, 4, 22);
  GameObject* describeBg = Node(abg, "DescribeBg", {0.5f, 0}, {0, 210}, {560, 100});
  AddImage(describeBg, "ViewArt/panel_inner");
  TextNode(describeBg->transform(), "Describe", "", 28, Palette::Ink, {0.5f, 0.5f}, {0, 0}, {520, 90});
  // AvatarList::SetInfos later rewrites the label and tints the image for locked, in use or
  // available.
  UIButton* use = ButtonNode(abg, "btn", "Atlas/Common/white", "use_button", {0.5f, 0}, {0, 90}, {280, 92}, 36);
  use->gameObject()->GetComponent<Image>()->set_sprite(ViewKit::Sprite("ViewArt/pill"));
  avatarPanel->AddComponent<AvatarList>()->itemTemplate = kAvatarUnit;

  GameObject* countryPanel = Panel(root->transform(), "Country", "Setting_choose_country", {620, 860});
  // Four cells of 120, three gaps of 16 and the padding of 22 need 550 of the 588 available.
  ListIn(countryPanel->transform()->Find("Bg")->gameObject(), {16, 30}, {-16, -120}, {120, 80}, {16, 22}, 4, 22);
  countryPanel->AddComponent<CountryList>()->itemTemplate = kCountryUnit;

  GameObject* languagePanel = Panel(root->transform(), "Language", "Setting_choose_language", {600, 640});
  // A single column: 520 plus the padding of 16 fits the 552 between the insets.
  ListIn(languagePanel->transform()->Find("Bg")->gameObject(), {24, 30}, {-24, -120}, {520, 96}, {0, 14}, 1, 16);
  languagePanel->AddComponent<Language>()->itemTemplate = kLanguageItem;

  // These two panels hold only text. They reuse Language without a list or item template: uiList
  // stays null, so OpenList stops after the fade and no language listener is added.
  for (auto [panelName, titleWord, textWord] : {std::tuple{"PrivacyPolicy", "Setting_privacy", "Setting_privacy_text"},
                                                std::tuple{"TermsOfService", "Setting_terms", "Setting_terms_text"}}) {
    GameObject* p = Panel(root->transform(), panelName, titleWord, {620, 760});
    Text* body = WordNode(p->transform()->Find("Bg"), "Content", textWord, 30, Palette::Ink, {0.5f, 0.5f}, {0, -40},
                          {540, 560}, TextAnchor::UpperLeft);
    body->set_lineSpacing(1.2f);
    p->AddComponent<Language>();
  }

  // Added once the tree is complete, because SettingView looks up its controls by path and skips
  // the ones it can't find.
  root->AddComponent<SettingView>();
  return root;
}

// Namespace-scope objects that tie each path to its builder; SettingView::kPath is also the path
// the view hides itself by.
const TemplateRegistration kAvatarUnitReg(kAvatarUnit, &BuildAvatarUnit);
const TemplateRegistration kCountryUnitReg(kCountryUnit, &BuildCountryUnit);
const TemplateRegistration kLanguageItemReg(kLanguageItem, &BuildLanguageItem);
const TemplateRegistration kSettingReg(SettingView::kPath, &BuildSettingView);

}  // namespace
