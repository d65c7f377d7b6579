// Templates of the skin shop and of one skin cell.
#include "Main/TapSink.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "View/Shop/ShopArt.h"
#include "View/SkinShop/SkinItem.h"
#include "View/SkinShop/SkinShopView.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"

namespace {

using namespace engine;
using namespace ViewKit;

constexpr Color kBrown = Color::Hex(0x51260E);

// Returns its argument, so it can wrap a node as it is created and the call chain can go on.
Text* Bold(Text* t) {
  t->set_fontStyle(FontStyle::Bold);
  return t;
}

// One currency pill. SkinShopView::OnInit finds it by name, as "Bg/cash" and "Bg/cash/add", so a
// renamed node loses its amount or its button. The amount text is created ahead of the plus sign
// because the view takes a single text out of the whole pill.
void Balance(Transform* parent, const char* name, const char* icon, float x) {
  GameObject* pill = ImageNode(parent, name, "Shop/pill", {0.5f, 1}, {x, -110}, {210, 56})->gameObject();
  ImageNode(pill->transform(), "icon", icon, {0, 0.5f}, {22, 0}, {56, 56});
  Bold(TextNode(pill->transform(), "Text", "0", 28, Palette::White, {0.5f, 0.5f}, {4, 0}, {120, 50}));
  ButtonNode(pill->transform(), "add", "Atlas/Common/btn_green", "", {1, 0.5f}, {-22, 0}, {44, 44});
  Bold(TextNode(pill->transform()->Find("add"), "plus", "+", 34, Palette::White, {0.5f, 0.5f}, {0, 2}, {40, 40}));
}

// Child names and nesting must match the paths in SkinItem::Awake, such as "Bg/Selected" and
// "StatusBg". The lightslider picture starts empty and is loaded by SetData.
GameObject* BuildSkinItem(Transform* parent) {
  ShopArt::Register();
  GameObject* root = Node(parent, "SkinItem", {0.5f, 0.5f}, {0, 0}, {150, 210});
  Stretch(ImageNode(root->transform(), "StatusBg", "Shop/cell", {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject());
  GameObject* bg = Node(root->transform(), "Bg", {0.5f, 0.5f}, {0, 14}, {120, 160});
  // The frame is larger than the 110 by 146 picture, so 11 units show at each side and 13 above
  // and below. It starts hidden until RefreshData finds this skin chosen.
  ImageNode(bg->transform(), "Selected", "Shop/select", {0.5f, 0.5f}, {0, 0}, {132, 172})
      ->gameObject()
      ->SetActive(false);
  ImageNode(bg->transform(), "lightslider", "", {0.5f, 0.5f}, {0, 0}, {110, 146});
  ImageNode(bg->transform(), "loading", "Atlas/Common/ring", {0.5f, 0.5f}, {0, 0}, {60, 60})
      ->gameObject()
      ->SetActive(false);
  ImageNode(root->transform(), "Lock", "ViewArt/lock", {0.5f, 0.5f}, {0, 14}, {56, 56});
  Bold(WordNode(root->transform(), "using", "Skin_InUse", 24, kBrown, {0.5f, 0}, {0, 22}, {140, 32}))
      ->gameObject()
      ->SetActive(false);
  // Has to run before the button below is made: it turns off touch on the images present so far,
  // hidden ones included, so that the button's own image remains the one that takes the tap.
  for (Image* img : root->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
  GameObject* hit = Stretch(GameObject::Create("Button", root->transform()));
  hit->AddComponent<Image>()->set_color(Color::clear());
  hit->AddComponent<UIButton>();
  // Added after the children, so that the nodes and the button Awake looks up already exist.
  root->AddComponent<SkinItem>();
  return root;
}

// A requirement slot: a currency item (frame, icon, amount) or a chapter text, and a tick.
void Requirement(Transform* parent, int k) {
  // Slots are 70 units apart and 64 high, which leaves gaps of 6: their y is -40, -110 and -180
  // for k 0, 1 and 2.
  GameObject* slot = Node(parent, "slot" + std::to_string(k), {0.5f, 1}, {0, -40.f - 70.f * k}, {340, 64});
  AddImage(slot, "ViewArt/panel_inner");
  GameObject* item = Node(slot->transform(), "Item", {0, 0.5f}, {140, 0}, {260, 60});
  // This clear image also fixes an order: SkinShopView::OnRefresh puts the currency icon into the
  // second image under Item, which is the icon node just because this one comes first.
  AddImage(item, "Atlas/Common/white", Color::clear());
  ImageNode(item->transform(), "icon", "", {0, 0.5f}, {30, 0}, {50, 50});
  TextNode(item->transform(), "Text", "", 28, kBrown, {0.5f, 0.5f}, {30, 0}, {200, 50});
  item->AddComponent<UIButton>();
  Text* chapter = TextNode(slot->transform(), "chapterRequirement", "", 26, kBrown, {0, 0.5f}, {150, 0}, {280, 50});
  // The chapter text and Item share the slot, and OnRefresh shows one of them depending on the
  // kind of requirement.
  chapter->gameObject()->SetActive(false);
  ImageNode(slot->transform(), "Tick", "ViewArt/tick", {1, 0.5f}, {-34, 0}, {44, 44})->gameObject()->SetActive(false);
}

// The names used here are the paths that SkinShopView::OnInit and ClickImage search for, so both
// sides have to be changed together.
GameObject* BuildSkinShopView(Transform* parent) {
  ShopArt::Register();
  GameObject* root = ViewRoot(parent, "SkinShopView", 35);
  AddImage(root, "Shop/bg");
  ImageNode(root->transform(), "BgDeco", "Shop/header", {0.5f, 1}, {0, -70}, {720, 140});
  GameObject* bg = Stretch(GameObject::Create("Bg", root->transform()));
  ButtonNode(bg->transform(), "ReturnBtn", "ViewArt/back", "", {0, 1}, {56, -50}, {72, 72});
  Bold(WordNode(bg->transform(), "Title", "FeatureName_skin_shop", 40, Palette::White, {0.5f, 1}, {0, -50}, {400, 60}));
  Balance(bg->transform(), "cash", "Item/1002", -230);
  Balance(bg->transform(), "diamond", "Item/1001", 0);
  Balance(bg->transform(), "materials", "Item/1004", 230);
  GameObject* info = Node(bg->transform(), "InfoPanel", {0.5f, 1}, {0, -520}, {660, 700});
  AddImage(info, "ViewArt/panel");
  // The picture is set on each refresh; its button opens the large preview.
  ImageNode(info->transform(), "Bg", "", {0, 1}, {150, -260}, {240, 420})->gameObject()->AddComponent<UIButton>();
  Bold(TextNode(info->transform(), "SkinName", "", 36, kBrown, {1, 1}, {-190, -60}, {360, 50}));
  GameObject* req = Node(info->transform(), "requirements", {1, 1}, {-190, -200}, {340, 240});
  // OnInit collects whatever slots it finds and OnRefresh fills one per requirement, so three is
  // the most the panel can display.
  for (int k = 0; k < 3; ++k) Requirement(req->transform(), k);
  // Placed over the requirements on purpose of sharing the space: the view shows this for an
  // unlocked skin and the requirements for a locked one.
  GameObject* desc = Node(info->transform(), "description", {1, 1}, {-190, -200}, {360, 220});
  TextNode(desc->transform(), "Text", "", 28, Palette::Ink, {0.5f, 0.5f}, {0, 0}, {340, 200});
  UIButton* confirm =
      ButtonNode(info->transform(), "confirmBtn", "Shop/white_button", "", {1, 0}, {-190, 90}, {300, 90});
  // Lets the view fade the button and its label together when the chosen skin is already the
  // selected one.
  confirm->gameObject()->AddComponent<CanvasGroup>();
  Bold(TextNode(confirm->transform(), "Text", "", 36, Palette::White, {0.5f, 0.5f}, {0, 2}, {280, 70}));
  GameObject* groupItem = Node(bg->transform(), "GroupItem", {0.5f, 0}, {0, 200}, {680, 300});
  GameObject* countBg =
      ImageNode(groupItem->transform(), "GroupCountBg", "Shop/pill", {0.5f, 1}, {0, -10}, {160, 44})->gameObject();
  Bold(TextNode(countBg->transform(), "GroupCountText", "", 28, Palette::White, {0.5f, 0.5f}, {0, 0}, {150, 40}));
  GameObject* cells = Node(groupItem->transform(), "Cells", {0.5f, 0}, {0, 115}, {680, 220});
  // Cells keep their own 150 by 210 size and are centred as a row; four of them take 4 * 150 + 3 *
  // 14 = 642 of the 680 units.
  auto* row = cells->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 14;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childAlignment = TextAnchor::MiddleCenter;
  // A child of the root and not of Bg, so the dark layer still covers the full screen when OnInit
  // lowers the top of Bg on tall displays.
  GameObject* preview = Stretch(GameObject::Create("BgClick", root->transform()));
  AddImage(preview, "Atlas/Common/white", Color{0, 0, 0, 0.8f});
  GameObject* hit = Stretch(GameObject::Create("Button", preview->transform()));
  hit->AddComponent<Image>()->set_color(Color::clear());
  hit->AddComponent<UIButton>();
  // Lets taps on the picture through to the full-size button behind it, which closes the preview.
  ImageNode(preview->transform(), "BgImage", "", {0.5f, 0.5f}, {0, 0}, {540, 960})->raycastTarget = false;
  Bold(TextNode(preview->transform(), "Title", "", 40, Palette::White, {0.5f, 1}, {0, -80}, {600, 60}));
  preview->SetActive(false);
  root->AddComponent<SkinShopView>();
  return root;
}

// Ties each path to its builder, so that instantiating kCellPath in SkinShopView::EnsureCells
// yields a cell from BuildSkinItem.
const TemplateRegistration kSkinItem(SkinShopView::kCellPath, &BuildSkinItem);
const TemplateRegistration kSkinShop(SkinShopView::kPath, &BuildSkinShopView);

}  // namespace
