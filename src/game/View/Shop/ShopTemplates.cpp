// Templates of the shop screen, its section titles and its cells.
#include "Effect/ViewCoinFlyEffect.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "View/Shop/BigPackItem.h"
#include "View/Shop/MonthlyPack.h"
#include "View/Shop/PermanentPack.h"
#include "View/Shop/ShopArt.h"
#include "View/Shop/ShopColumnTitle.h"
#include "View/Shop/ShopLittlePackItem.h"
#include "View/Shop/ShopPackItem.h"
#include "View/Shop/ShopView.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"

namespace {

using namespace engine;
using namespace ViewKit;

constexpr Color kBrown = Color::Hex(0x7A4A22);

// Minimum and preferred height get the same value, so a layout group that is short of room cannot
// squeeze the row below its designed height.
void Height(GameObject* go, float h) {
  auto* le = go->AddComponent<LayoutElement>();
  le->preferredHeight_ = h;
  le->minHeight_ = h;
}

// Covers the root's own Image as well as its children's, so a builder that needs a touch target
// must switch that one image back on after this call, not before it.
void NoRaycast(GameObject* root) {
  for (Image* img : root->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
}

// Returns the text it was given, so the call can wrap a TextNode inside an assignment.
Text* Bold(Text* t) {
  t->set_fontStyle(FontStyle::Bold);
  return t;
}

// A balance pill of the header: the currency icon, the amount and a "+".
GameObject* Balance(Transform* parent, const char* name, const char* icon, float x) {
  // x is the offset from the header's centre line. The two pills sit at -130 and 130 and are 220
  // wide, which leaves a gap of 40 between them. BuildShopView later looks up the pill and its
  // "icon" child by name, so both names are part of the contract.
  GameObject* pill = ImageNode(parent, name, "Shop/pill", {0.5f, 0}, {x, 50}, {220, 56})->gameObject();
  ImageNode(pill->transform(), "icon", icon, {0, 0.5f}, {24, 0}, {60, 60});
  Bold(TextNode(pill->transform(), "Text", "0", 30, Palette::White, {0.5f, 0.5f}, {10, 0}, {140, 50}));
  return pill;
}

GameObject* BuildShopView(Transform* parent) {
  // Each builder that names "Shop/" sprites makes this call itself before creating its nodes, so
  // none of them depends on another template having been built earlier.
  ShopArt::Register();
  GameObject* root = ViewRoot(parent, "ShopView", 30);
  AddImage(root, "Shop/bg");
  GameObject* scroll = Stretch(GameObject::Create("scrollview", root->transform()));
  // The list leaves 150 free at the top, exactly the height of the header built below, and 95 at
  // the bottom. The decorative strips at 154 and 99 are 8 high, so their centres lie 4 inside the
  // list's edges; changing an inset means moving its strip too.
  scroll->rectTransform()->set_offsetMin({0, 95});
  scroll->rectTransform()->set_offsetMax({0, -150});
  RectTransform* crt = ScrollArea(scroll, false);
  AcrossTop(crt, {0, 0});
  GameObject* content = crt->gameObject();
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  // Side paddings of 20 leave 680 of the 720 design width, the width that the section titles,
  // contents and large cells are built with.
  column->padding.left = 20;
  column->padding.right = 20;
  column->padding.top = 16;
  column->padding.bottom = 30;
  column->spacing = 12;
  // Without this the column would spread spare height over its sections instead of keeping each at
  // its own height.
  column->childForceExpandHeight = false;
  column->childAlignment = TextAnchor::UpperCenter;
  // The content grows and shrinks with the sections it holds, so the scroll range follows when a
  // section is added or switched off.
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

  GameObject* top = Node(root->transform(), "top", {0.5f, 1}, {0, -75}, {720, 150});
  AddImage(top, "Shop/header");
  ImageNode(top->transform(), "img_underLight", "Atlas/Common/white", {0.5f, 0}, {0, -4}, {720, 8},
            Color{0, 0, 0, 0.18f})
      ->raycastTarget = false;
  Bold(WordNode(top->transform(), "title", "FeatureName_shop", 40, Palette::White, {0.5f, 1}, {0, -36}, {400, 56}));
  Balance(top->transform(), "cash", "Item/1002", -130);
  Balance(top->transform(), "diamond", "Item/1001", 130);
  UIButton* hide = ButtonNode(top->transform(), "btn_hide", "ViewArt/close", "", {0, 1}, {50, -36}, {64, 64});
  hide->gameObject()->SetActive(false);

  GameObject* deco = Stretch(GameObject::Create("order_add2", root->transform()));
  ImageNode(deco->transform(), "Mask_top", "Atlas/Common/white", {0.5f, 1}, {0, -154}, {720, 8}, Color{1, 1, 1, 0.25f});
  ImageNode(deco->transform(), "point", "Atlas/Common/circle", {0.5f, 1}, {0, -154}, {14, 14}, Palette::Gold);
  ImageNode(deco->transform(), "Mask_bottom", "Atlas/Common/white", {0.5f, 0}, {0, 99}, {720, 8},
            Color{1, 1, 1, 0.25f});
  ImageNode(deco->transform(), "point_1", "Atlas/Common/circle", {0.5f, 0}, {0, 99}, {14, 14}, Palette::Gold);
  // The strips lie over the edges of the list; with their images ignoring touches, a drag that
  // begins on one can still reach the scroll area.
  NoRaycast(deco);
  auto* diamondFly = Stretch(GameObject::Create("diamondFly", deco->transform()))->AddComponent<ViewCoinFlyEffect>();
  // Must be the same text as the path registered for BuildDiamondCoin at the end. The money effect
  // sets no template and keeps the default of its class.
  diamondFly->CoinTemplate = "Prefab/View/Shop/DiamondCoin";
  // The lookup works only because the header and its balances were built earlier; renaming the
  // pill or its icon would leave the flight without this target.
  diamondFly->TargetPos = top->transform()->Find("diamond/icon");
  auto* moneyFly = Stretch(GameObject::Create("moneyFly", deco->transform()))->AddComponent<ViewCoinFlyEffect>();
  moneyFly->TargetPos = top->transform()->Find("cash/icon");
  // Attached once the tree is complete. It gets no pointers from here, unlike the cell builders,
  // which fill the fields of their components one by one.
  root->AddComponent<ShopView>();
  return root;
}

GameObject* BuildDiamondCoin(Transform* parent) {
  GameObject* go = Node(parent, "Diamond", {0.5f, 0.5f}, {0, 0}, {56, 56});
  // Coins cross the screen above the shop, so they must not catch touches meant for the buttons
  // beneath them.
  AddImage(go, "Item/1001")->raycastTarget = false;
  return go;
}

GameObject* BuildColumnTitle(Transform* parent) {
  ShopArt::Register();
  GameObject* root = Node(parent, "ShopColumnTitle", {0.5f, 0.5f}, {0, 0}, {680, 64});
  Height(root, 64);
  // The pivot sits on the outer end of each line, so the left one runs from 0 to 200 and the right
  // one from 480 to 680 of the row. With a centred pivot each would stick out of the row by 100.
  ImageNode(root->transform(), "lineL", "Shop/line", {0, 0.5f}, {0, 0}, {200, 5})
      ->rectTransform()
      ->set_pivot({0, 0.5f});
  ImageNode(root->transform(), "lineR", "Shop/line", {1, 0.5f}, {0, 0}, {200, 5})
      ->rectTransform()
      ->set_pivot({1, 0.5f});
  Bold(TextNode(root->transform(), "Text", "", 36, kBrown, {0.5f, 0.5f}, {0, 0}, {360, 56}));
  // The time badge hangs below the row: its anchor is the bottom edge and it is moved down by 34,
  // while the row reserves only its own 64. Whatever follows a timed section title has to leave
  // room for it.
  GameObject* time =
      ImageNode(root->transform(), "img_time", "Shop/time_bg", {0.5f, 0}, {0, -34}, {300, 44})->gameObject();
  TextNode(time->transform(), "Text", "", 24, Palette::White, {0.5f, 0.5f}, {0, 0}, {290, 40});
  // Starts hidden, so a section without a timer needs no extra step.
  time->SetActive(false);
  NoRaycast(root);
  root->AddComponent<ShopColumnTitle>();
  return root;
}

GameObject* BuildLittleContent(Transform* parent) {
  GameObject* root = Node(parent, "LittleContent", {0.5f, 0.5f}, {0, 0}, {680, 300});
  auto* grid = root->AddComponent<GridLayoutGroup>();
  // Three cells fill the section exactly: 3 * 214 + 2 * 19 = 680. The cell size repeats the root
  // size in BuildLittlePackItem, so the two must change together. Five packs take two rows, 2 *
  // 280 + 16 = 576 high.
  grid->cellSize = {214, 280};
  grid->spacing = {19, 16};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  // An incomplete last row starts at the left instead of being centred under the full ones.
  grid->childAlignment = TextAnchor::UpperLeft;
  return root;
}

GameObject* BuildLittlePackItem(Transform* parent) {
  ShopArt::Register();
  GameObject* root = Node(parent, "ShopLittlePackItem", {0.5f, 0.5f}, {0, 0}, {214, 280});
  // The component is attached first so that its fields can be filled while the nodes are made. The
  // cell holds the parts for several kinds of pack at once; which of them to show is not decided
  // here.
  auto* cell = root->AddComponent<ShopLittlePackItem>();
  cell->img_white = AddImage(root, "Shop/cell");
  root->AddComponent<UIButton>();
  ImageNode(root->transform(), "1402少数商品通用星星", "ViewArt/glow", {0.5f, 0.5f}, {0, 40}, {170, 170},
            Color{1, 0.95f, 0.6f, 0.7f});
  ImageNode(root->transform(), "1402多数商品通用星星", "ViewArt/rays", {0.5f, 0.5f}, {0, 40}, {210, 210},
            Color{1, 0.9f, 0.5f, 0.55f});
  cell->img_icon = ImageNode(root->transform(), "img_icon", "", {0.5f, 0.5f}, {0, 50}, {110, 110});
  cell->countText = Bold(TextNode(root->transform(), "count", "", 30, kBrown, {0.5f, 0.5f}, {0, -20}, {200, 40}));
  Shade(cell->countText->gameObject(), {1, 1, 1, 0.6f}, {0, -2});
  GameObject* btn = ImageNode(root->transform(), "btn", "Shop/按钮1", {0.5f, 0}, {0, 40}, {190, 62})->gameObject();
  cell->priceText = Bold(TextNode(btn->transform(), "price", "", 30, Palette::White, {0.5f, 0.5f}, {0, 2}, {180, 50}));
  cell->t_pack = Node(root->transform(), "t_pack", {0.5f, 0}, {0, 86}, {200, 30});
  cell->packCountText = TextNode(cell->t_pack->transform(), "count", "", 22, kBrown, {0.5f, 0.5f}, {0, 0}, {200, 30});
  // The free-pack and diamond groups both cover the button face that also carries the store price.
  // All three are left active by this builder, so a cell must hide the ones that do not apply or
  // they are drawn over each other.
  cell->t_freepack = Node(btn->transform(), "t_freepack", {0.5f, 0.5f}, {0, 0}, {190, 62});
  cell->img_ad =
      ImageNode(cell->t_freepack->transform(), "img_ad", "Shop/ad", {0, 0.5f}, {26, 0}, {40, 40})->gameObject();
  cell->freeCountText =
      Bold(TextNode(cell->t_freepack->transform(), "count", "", 24, Palette::White, {0.5f, 0.5f}, {14, 2}, {150, 50}));
  cell->t_diamandpack = Node(btn->transform(), "t_diamandpack", {0.5f, 0.5f}, {0, 0}, {190, 62});
  cell->img_diamand =
      ImageNode(cell->t_diamandpack->transform(), "img_diamand", "Item/1001", {0, 0.5f}, {34, 0}, {44, 44})
          ->gameObject();
  cell->diamondPriceText = Bold(
      TextNode(cell->t_diamandpack->transform(), "price", "", 30, Palette::White, {0.5f, 0.5f}, {18, 2}, {120, 50}));
  cell->diamondCountText =
      TextNode(cell->t_diamandpack->transform(), "count", "", 22, kBrown, {0.5f, 1}, {0, 16}, {200, 30});
  // The former price sits at the same height as t_pack, 86 above the bottom edge, so only one of
  // the two can be shown legibly.
  cell->orginPriceText =
      TextNode(root->transform(), "orgin_price", "", 22, Palette::Muted, {0.5f, 0}, {0, 86}, {160, 30});
  // The strike line is a child of the price text, so it disappears together with it and needs no
  // switch of its own.
  cell->img_orgin =
      ImageNode(cell->orginPriceText->transform(), "img_orgin", "Shop/strike", {0.5f, 0.5f}, {0, 0}, {90, 3})
          ->gameObject();
  cell->orginPriceText->gameObject()->SetActive(false);  // shown by a discount badge
  cell->t_off = Node(root->transform(), "t_off", {0, 1}, {46, -22}, {92, 40});
  AddImage(cell->t_off, "Shop/badge");
  // The hand and the discount text share the middle of the badge, so a badge is meant to show one
  // or the other.
  cell->img_hand =
      ImageNode(cell->t_off->transform(), "img_hand", "Shop/hand", {0.5f, 0.5f}, {0, 0}, {34, 34})->gameObject();
  cell->offText =
      Bold(TextNode(cell->t_off->transform(), "off", "", 22, Palette::White, {0.5f, 0.5f}, {0, 1}, {90, 36}));
  // Two separate covers: this one carries a text that can change, such as a waiting time, while
  // the sold-out cover has a fixed word. Both start off, so a new cell is uncovered.
  cell->img_mask = Stretch(GameObject::Create("img_mask", root->transform()));
  AddImage(cell->img_mask, "Shop/mask");
  cell->refreshText =
      Bold(TextNode(cell->img_mask->transform(), "refresh", "", 28, Palette::White, {0.5f, 0.5f}, {0, 0}, {200, 90}));
  cell->img_mask->SetActive(false);
  cell->img_mask_soldout = Stretch(GameObject::Create("img_mask_soldout", root->transform()));
  AddImage(cell->img_mask_soldout, "Shop/mask");
  Bold(WordNode(cell->img_mask_soldout->transform(), "Text", "Shop_SoldOut", 32, Palette::White, {0.5f, 0.5f}, {0, 0},
                {200, 60}));
  cell->img_mask_soldout->SetActive(false);
  NoRaycast(root);
  // The root image is the only one that takes touches again, so a press anywhere on the cell goes
  // to the UIButton on the root, not just one on the drawn button.
  root->GetComponent<Image>()->raycastTarget = true;
  return root;
}

GameObject* BuildMonthlyContent(Transform* parent) {
  ShopArt::Register();
  GameObject* root = Node(parent, "MonthlyPackContent", {0.5f, 0.5f}, {0, 0}, {680, 300});
  // The card sits directly in the scroll column and has no layout group to give it a height, so it
  // states its own.
  Height(root, 300);
  AddImage(root, "Shop/big_cell", Color::Hex(0xE9E0FF));
  auto* card = root->AddComponent<MonthlyPack>();
  card->obj_maskParent = ImageNode(root->transform(), "obj_maskParent", "ViewArt/glow", {0, 0.5f}, {130, 20},
                                   {260, 260}, Color{1, 0.9f, 0.5f, 0.7f})
                             ->gameObject();
  card->img_icon = ImageNode(root->transform(), "img_icon", "Shop/monthly_card", {0, 0.5f}, {130, 30}, {180, 180});
  card->totalValueText =
      Bold(TextNode(root->transform(), "total", "", 34, Palette::Gold, {0, 0.5f}, {130, -80}, {200, 44}));
  Shade(card->totalValueText->gameObject(), {0.3f, 0.1f, 0.4f, 0.6f}, {0, -2});
  Bold(WordNode(root->transform(), "days_label", "CommodityTypes_name8", 30, Palette::Night, {0, 1}, {400, -40},
                {260, 44}, TextAnchor::MiddleLeft));
  card->daysText = Bold(TextNode(root->transform(), "days", "", 40, Palette::White, {1, 1}, {-70, -40}, {110, 50}));
  Shade(card->daysText->gameObject(), {0.2f, 0.1f, 0.3f, 0.7f}, {0, -2});
  // The icons of both daily awards are fixed sprites, while only their amounts are handed to the
  // card. An award with another id would need its icon changed here as well.
  ImageNode(root->transform(), "daily_diamond_icon", "Item/1001", {0, 0.5f}, {300, 40}, {52, 52});
  card->dailyDiamondText =
      Bold(TextNode(root->transform(), "daily_diamond", "", 30, Palette::Night, {0, 0.5f}, {380, 40}, {100, 44}));
  ImageNode(root->transform(), "daily_second_icon", "Item/7001", {0, 0.5f}, {470, 40}, {52, 52});
  card->dailySecondText =
      Bold(TextNode(root->transform(), "daily_second", "", 30, Palette::Night, {0, 0.5f}, {550, 40}, {100, 44}));
  card->buyDiamondText =
      TextNode(root->transform(), "buy_diamond", "", 24, Palette::Night, {0, 0.5f}, {450, -20}, {360, 36});
  card->stackText = TextNode(root->transform(), "stack", "", 24, Palette::Night, {1, 0}, {-70, 104}, {110, 30});
  card->btn_buy = ButtonNode(root->transform(), "btn_buy", "Shop/按钮1", "", {0.5f, 0}, {110, 56}, {300, 72});
  card->priceText =
      Bold(TextNode(card->btn_buy->transform(), "price", "", 32, Palette::White, {0.5f, 0.5f}, {0, 2}, {280, 60}));
  card->adText = TextNode(root->transform(), "ad", "", 20, Palette::Muted, {0, 0}, {130, 20}, {200, 26});
  NoRaycast(root);
  // Here only the buy button reacts, unlike the small cells; the rest of the card lets touches
  // through.
  card->btn_buy->gameObject()->GetComponent<Image>()->raycastTarget = true;
  return root;
}

GameObject* BuildTimePackContent(Transform* parent) {
  GameObject* root = Node(parent, "TimePackContent", {0.5f, 0.5f}, {0, 0}, {680, 380});
  // The section's height follows its packs, not the 380 given to the node: two packs of 360 with
  // the spacing of 12 take 732.
  auto* column = root->AddComponent<VerticalLayoutGroup>();
  column->spacing = 12;
  column->childForceExpandHeight = false;
  return root;
}

GameObject* BuildShopPackItem(Transform* parent) {
  ShopArt::Register();
  GameObject* root = Node(parent, "ShopPackItem", {0.5f, 0.5f}, {0, 0}, {680, 360});
  // Gives the pack a fixed height inside the vertical group of its section.
  Height(root, 360);
  AddImage(root, "Shop/big_cell");
  auto* pack = root->AddComponent<ShopPackItem>();
  pack->titleText = Bold(TextNode(root->transform(), "title", "", 32, kBrown, {0.5f, 1}, {0, -34}, {400, 48}));
  pack->img_bigIcon = ImageNode(root->transform(), "img_bigIcon", "", {0, 1}, {110, -130}, {170, 170});
  pack->img_offbg = Node(root->transform(), "img_offbg", {1, 1}, {-70, -36}, {110, 48});
  AddImage(pack->img_offbg, "Shop/badge");
  pack->offText =
      Bold(TextNode(pack->img_offbg->transform(), "off", "", 26, Palette::White, {0.5f, 0.5f}, {0, 1}, {106, 44}));
  // The hand must stay a direct child of img_offbg: for a row without a known tag,
  // ShopPackItem::Init hides the badge by switching off the hand's parent.
  pack->img_hand =
      ImageNode(pack->img_offbg->transform(), "img_hand", "Shop/hand", {0.5f, 0.5f}, {0, 0}, {40, 40})->gameObject();
  // The strip is 440 wide. Four award tiles of 100 with gaps of 8 take 424 and fit; a fifth would
  // need 532 and run past it.
  GameObject* tiles = Node(root->transform(), "t_parent_packitem", {0, 1}, {430, -130}, {440, 130});
  auto* row = tiles->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 8;
  row->childForceExpandWidth = false;
  // The row only positions the tiles. They keep the 100 by 130 of their own template instead of
  // being stretched to the strip.
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childAlignment = TextAnchor::MiddleLeft;
  pack->t_parent_packitem = tiles->rectTransform();
  pack->img_time_bg =
      ImageNode(root->transform(), "img_time_bg", "Shop/time_bg", {0, 0}, {130, 50}, {200, 44})->gameObject();
  pack->timeText =
      TextNode(pack->img_time_bg->transform(), "Text", "", 24, Palette::White, {0.5f, 0.5f}, {0, 0}, {196, 40});
  // Hidden until ShopPackItem::InitCreate finds a deadline that still lies ahead.
  pack->img_time_bg->SetActive(false);
  pack->btn_buy = ButtonNode(root->transform(), "btn_buy", "Shop/按钮1", "", {1, 0}, {-150, 60}, {240, 76});
  pack->priceText =
      Bold(TextNode(pack->btn_buy->transform(), "price", "", 32, Palette::White, {0.5f, 0.5f}, {0, 2}, {230, 60}));
  pack->orginPriceText =
      TextNode(root->transform(), "orgin_price", "", 24, Palette::Muted, {1, 0}, {-150, 118}, {200, 32});
  // A child of the former price, so hiding that text would hide the line too.
  pack->img_line =
      ImageNode(pack->orginPriceText->transform(), "img_line", "Shop/strike", {0.5f, 0.5f}, {0, 0}, {100, 3})
          ->gameObject();
  TextNode(root->transform(), "count", "", 22, kBrown, {0, 0}, {300, 50}, {120, 30});
  NoRaycast(root);
  // Must follow NoRaycast, which has just switched off the button's image along with the rest;
  // without it the pack could not be pressed.
  pack->btn_buy->gameObject()->GetComponent<Image>()->raycastTarget = true;
  return root;
}

GameObject* BuildBigPackItem(Transform* parent) {
  // The height equals that of the award strip in BuildShopPackItem, so a tile fills the strip from
  // top to bottom.
  GameObject* root = Node(parent, "BigPackItem", {0.5f, 0.5f}, {0, 0}, {100, 130});
  ImageNode(root->transform(), "bg", "ViewArt/card", {0.5f, 0.5f}, {0, 10}, {100, 100});
  auto* item = root->AddComponent<BigPackItem>();
  item->img_icon = ImageNode(root->transform(), "img_icon", "", {0.5f, 0.5f}, {0, 12}, {76, 76});
  item->countText = Bold(TextNode(root->transform(), "count", "", 24, kBrown, {0.5f, 0}, {0, 14}, {100, 30}));
  NoRaycast(root);
  return root;
}

GameObject* BuildPermanentContent(Transform* parent) {
  GameObject* root = Node(parent, "PermanentContent", {0.5f, 0.5f}, {0, 0}, {680, 260});
  auto* grid = root->AddComponent<GridLayoutGroup>();
  // Two cells fill the section exactly: 2 * 330 + 20 = 680. The size repeats the root of
  // BuildPermanentPack. Three packs take two rows, 2 * 250 + 16 = 516 high.
  grid->cellSize = {330, 250};
  grid->spacing = {20, 16};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  return root;
}

GameObject* BuildPermanentPack(Transform* parent) {
  ShopArt::Register();
  GameObject* root = Node(parent, "PermanentPack", {0.5f, 0.5f}, {0, 0}, {330, 250});
  AddImage(root, "Shop/cell", Color::Hex(0xDFF3FF));
  root->AddComponent<UIButton>()->AddBothBtnDownAndUp(false);
  auto* pack = root->AddComponent<PermanentPack>();
  pack->img_icon = ImageNode(root->transform(), "img_icon", "", {0, 1}, {90, -90}, {130, 130});
  // As on the monthly card, both award icons are fixed and only the amounts beside them are handed
  // to the component.
  ImageNode(root->transform(), "diamond_icon", "Item/1001", {0, 1}, {190, -60}, {44, 44});
  pack->diamondText = Bold(TextNode(root->transform(), "diamond", "", 30, kBrown, {0, 1}, {262, -60}, {110, 40}));
  ImageNode(root->transform(), "second_icon", "Item/1002", {0, 1}, {190, -120}, {44, 44});
  pack->secondText = Bold(TextNode(root->transform(), "second", "", 30, kBrown, {0, 1}, {262, -120}, {110, 40}));
  // This only looks like a button: it is a plain image with no click handling of its own, and the
  // press is taken by the root.
  pack->img_bottom = ImageNode(root->transform(), "img_bottom", "Shop/按钮1", {0.5f, 0}, {0, 44}, {290, 64});
  pack->priceText =
      Bold(TextNode(pack->img_bottom->transform(), "price", "", 30, Palette::White, {0.5f, 0.5f}, {0, 2}, {280, 56}));
  NoRaycast(root);
  // Makes the whole card the touch area of the root's UIButton, after NoRaycast has switched off
  // every image in it.
  root->GetComponent<Image>()->raycastTarget = true;
  return root;
}

// These objects tie each path to its builder while the program's static objects are set up, before
// a view asks for a template. The builders are local to this file, so the registered path is the
// way to reach them from outside.
const TemplateRegistration kShopView(ShopView::kPath, &BuildShopView);
const TemplateRegistration kDiamondCoin("Prefab/View/Shop/DiamondCoin", &BuildDiamondCoin);
const TemplateRegistration kColumnTitle(ShopColumnTitle::kPath, &BuildColumnTitle);
// The section containers have no component class to hold a kPath, so their paths are plain text
// that must match the caller's letter by letter.
const TemplateRegistration kLittleContent("Prefab/View/Shop/LittleContent", &BuildLittleContent);
const TemplateRegistration kLittlePack(ShopLittlePackItem::kPath, &BuildLittlePackItem);
const TemplateRegistration kMonthly(MonthlyPack::kPath, &BuildMonthlyContent);
const TemplateRegistration kTimePackContent("Prefab/View/Shop/TimePackContent", &BuildTimePackContent);
const TemplateRegistration kShopPack(ShopPackItem::kPath, &BuildShopPackItem);
const TemplateRegistration kBigPack(BigPackItem::kPath, &BuildBigPackItem);
const TemplateRegistration kPermanentContent("Prefab/View/Shop/PermanentContent", &BuildPermanentContent);
const TemplateRegistration kPermanentPack(PermanentPack::kPath, &BuildPermanentPack);

}  // namespace
