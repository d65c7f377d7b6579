// Templates of the shortfall popup and the energy and booster purchase popup.
#include "Main/TapSink.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "View/Main/BackKey.h"
#include "View/Main/CoinBalanceView.h"
#include "View/Main/HomeArt.h"
#include "View/Main/PurchaseView.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"

namespace {

using namespace engine;
using namespace ViewKit;

// The root shared by both popups. ViewRoot has to supply a ViewSetting, since the result is used
// without a check. The path handed to BackKey is the one the popup's template is registered under;
// keep the two equal.
GameObject* Popup(Transform* parent, const std::string& name, int order, const char* path) {
  GameObject* root = ViewRoot(parent, name, order);
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = true;
  setting->grayBack = true;
  setting->amendSortingOrder = true;
  root->AddComponent<BackKey>()->viewPath = path;
  return root;
}

GameObject* BuildCoinBalanceView(Transform* parent) {
  // Has to precede the nodes, because they name sprites such as "Atlas/Main/popup" that get their
  // factories here. Repeated calls are cheap thanks to the marker check.
  HomeArt::Register();
  GameObject* root = Popup(parent, "CoinBalanceView", 65, CoinBalanceView::kPath);
  GameObject* panel = Node(root->transform(), "panel", {0.5f, 0.5f}, {0, 20}, {580, 520});
  AddImage(panel, "Atlas/Main/popup");
  panel->AddComponent<TapSink>();
  Text* title = TextNode(panel->transform(), "Title", "", 32, Palette::Ink, {0.5f, 1}, {-20, -60}, {440, 64});
  title->set_fontStyle(FontStyle::Bold);
  ButtonNode(panel->transform(), "CloseBtn", "Atlas/Main/close", "", {1, 1}, {-40, -40}, {70, 70});
  TextNode(panel->transform(), "other_Description", "", 28, Palette::Ink, {0.5f, 0.5f}, {0, 40}, {480, 200});
  // Takes the same place and size as the description above, so the two overlap if both are active
  // with content. Both are built active here, and choosing between them is left to the view.
  GameObject* block = Node(panel->transform(), "coin_BalanceInfo", {0.5f, 0.5f}, {0, 40}, {480, 200});
  // Decoration is taken out of hit testing so that it does not catch taps.
  AddImage(block, "Atlas/Main/level_block")->raycastTarget = false;
  ImageNode(block->transform(), "Coin", "Atlas/Item/1003", {0, 0.5f}, {70, 0}, {90, 90})->raycastTarget = false;
  WordNode(block->transform(), "Hint", "Balance_PlayHint", 20, Palette::Muted, {0.5f, 1}, {50, -40}, {360, 40});
  Text* level = TextNode(block->transform(), "Level", "", 56, Palette::Accent, {0.5f, 0.5f}, {40, -16}, {300, 90});
  level->set_fontStyle(FontStyle::Bold);
  ButtonNode(panel->transform(), "PlayBtn", "Atlas/Common/btn_green", "", {0.5f, 0}, {0, 80}, {300, 100}, 36);
  // The button is created with an empty caption, so its label may not exist yet. It is added only
  // when the lookup fails, which guarantees a "PlayBtn/Text" node without making a second one.
  if (Transform* label = panel->transform()->Find("PlayBtn/Text"); !label)
    TextNode(panel->transform()->Find("PlayBtn"), "Text", "", 36, Palette::White, {0.5f, 0.5f}, {0, 0}, {280, 80});
  // Added last, when the children exist, so that lookups by path from the component can find them.
  // The purchase popup keeps the same order.
  root->AddComponent<CoinBalanceView>();
  return root;
}

GameObject* BuildPurchaseView(Transform* parent) {
  HomeArt::Register();
  GameObject* root = Popup(parent, "PurchaseView", 60, PurchaseView::kPath);
  GameObject* content = Node(root->transform(), "ContentBg", {0.5f, 0.5f}, {0, 20}, {580, 500});
  AddImage(content, "Atlas/Main/popup");
  content->AddComponent<TapSink>();
  Transform* c = content->transform();
  Text* title = TextNode(c, "Title", "", 40, Palette::Ink, {0.5f, 1}, {0, -56}, {460, 64});
  title->set_fontStyle(FontStyle::Bold);
  ButtonNode(c, "hide", "Atlas/Main/close", "", {1, 1}, {-40, -40}, {70, 70});

  ImageNode(c, "diamond_bg", "Atlas/Main/counter", {0, 1}, {110, -124}, {150, 48})->raycastTarget = false;
  Text* amount = TextNode(c, "diamond", "0", 26, Palette::White, {0, 1}, {120, -124}, {110, 48});
  // The amount text is the parent of the icon and the add button, so the three move together. The
  // icon is anchored to its left edge and the button to its right.
  GameObject* diamond = amount->gameObject();
  ImageNode(diamond->transform(), "icon", "Atlas/Item/1001", {0, 0.5f}, {-16, 0}, {44, 44})->raycastTarget = false;
  GameObject* add = Node(diamond->transform(), "add", {1, 0.5f}, {4, 0}, {40, 40});
  AddImage(add, "Atlas/Main/add");
  add->AddComponent<UIButton>();
  add->AddComponent<UIScale>();

  // The energy block and the booster block below share one position and are both built inactive.
  // The popup therefore shows neither until one is switched on, and switching on both would draw
  // them over each other.
  GameObject* hp = Node(c, "HP", {0.5f, 0.5f}, {0, 10}, {460, 200});
  ImageNode(hp->transform(), "icon", "Atlas/Main/energy", {0.5f, 0.5f}, {-60, 20}, {120, 120})->raycastTarget = false;
  TextNode(hp->transform(), "Text", "", 44, Palette::Ink, {0.5f, 0.5f}, {70, 20}, {140, 60});
  TextNode(hp->transform(), "purchaseTime", "", 26, Palette::Ink, {0.5f, 0}, {0, 10}, {300, 40});
  hp->SetActive(false);

  GameObject* booster = Node(c, "Booster", {0.5f, 0.5f}, {0, 10}, {460, 300});
  TextNode(booster->transform(), "Title", "", 32, Palette::Ink, {0.5f, 1}, {0, -20}, {420, 48});
  ImageNode(booster->transform(), "itemIcon", "", {0.5f, 0.5f}, {-80, 30}, {110, 110})->raycastTarget = false;
  TextNode(booster->transform(), "itemCount", "", 40, Palette::Ink, {0.5f, 0.5f}, {60, 30}, {140, 60});
  Text* desc = TextNode(booster->transform(), "itemDescription", "", 24, Palette::Muted, {0.5f, 0}, {0, 40}, {420, 70});
  desc->set_lineSpacing(1.1f);
  booster->SetActive(false);

  UIButton* buy = ButtonNode(c, "purchase", "Atlas/Common/btn_yellow", "", {0.5f, 0}, {0, 80}, {280, 96}, 36);
  // The price box is centred 24 right of the button's middle and the diamond 70 left of it.
  // Together they span from -96 to 104, so the pair looks centred on the 280-wide button.
  Text* price = TextNode(buy->transform(), "Text", "", 36, Palette::White, {0.5f, 0.5f}, {24, 0}, {160, 70});
  price->set_fontStyle(FontStyle::Bold);
  ImageNode(buy->transform(), "Image", "Atlas/Item/1001", {0.5f, 0.5f}, {-70, 0}, {52, 52})->raycastTarget = false;
  root->AddComponent<PurchaseView>();
  return root;
}

// Namespace-scope objects register the two templates during static initialisation, with no
// explicit call. The builders are handed over as pointers, so the sprite registration inside them
// waits until a popup is built.
const TemplateRegistration kBalance(CoinBalanceView::kPath, &BuildCoinBalanceView);
const TemplateRegistration kPurchase(PurchaseView::kPath, &BuildPurchaseView);

}  // namespace
