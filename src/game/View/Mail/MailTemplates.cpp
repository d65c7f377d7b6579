// Templates of the mail list, its rows and the mail detail.
#include "Main/TapSink.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Mail/MailDetailView.h"
#include "View/Mail/MailItem.h"
#include "View/Mail/MailTemplateParts.h"
#include "View/Mail/MailView.h"
#include "View/Reward/AwardItem.h"
#include "View/Shop/ShopArt.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"

namespace {

using namespace engine;
using namespace ViewKit;

constexpr Color kBrown = Color::Hex(0x7A4A22);

// Returns its argument, so the call can wrap a creation call and still hand the text on.
Text* Bold(Text* t) {
  t->set_fontStyle(FontStyle::Bold);
  return t;
}

// A text at the top of its parent, as wide as the parent less `inset`, growing downwards.
Text* Block(Transform* parent, const char* name, int size, float inset) {
  GameObject* go = GameObject::Create(name, parent);
  // The negative width is relative to the parent: an inset of 10 leaves the text 10 units narrower
  // than its parent, whatever the parent's width. The 40 is just the height it starts with.
  AcrossTop(go->rectTransform(), {-inset, 40});
  Text* t = AddText(go, "", size, Palette::Ink, TextAnchor::UpperLeft);
  t->set_lineSpacing(1.1f);
  return t;
}

// Panel and header shared by the list and the detail. With a height of 1040 the panel's top edge
// is at 520, so the header's -58 puts it at 462; the titles and close buttons of both views use y
// = 462 for that reason and must move if the height or the offset changes.
GameObject* Panel(GameObject* root, Vector2 size) {
  GameObject* panel = Node(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, size);
  AddImage(panel, "ViewArt/panel");
  panel->AddComponent<TapSink>();
  ImageNode(panel->transform(), "Header", "ViewArt/header", {0.5f, 1}, {0, -58}, {size.x - 40, 100});
  return panel;
}

// MailView::OnInit finds these nodes by name ("returnbtn", "Delete Read", "Claim All",
// "TipsBg/Confirm", "CountBg" and so on) and skips those it can't find. A node renamed here alone
// therefore gives no error: its button simply stops responding or its text stops updating.
GameObject* BuildMailView(Transform* parent) {
  ShopArt::Register();
  GameObject* root = ViewRoot(parent, "MailView", 40);
  auto* setting = root->GetComponent<ViewSetting>();
  // BackKey reads hasBack: when it is set, Escape goes through ViewManager::OnClickViewBack
  // instead of calling the view's OnClickBack directly.
  setting->hasBack = true;
  setting->grayBack = true;
  Panel(root, {660, 1040});
  Bold(WordNode(root->transform(), "Title", "FeatureName_mail", 42, Palette::White, {0.5f, 0.5f}, {0, 462}, {400, 64}));
  ButtonNode(root->transform(), "returnbtn", "ViewArt/close", "", {0.5f, 0.5f}, {270, 462}, {72, 72});
  GameObject* count =
      ImageNode(root->transform(), "CountBg", "Shop/pill", {0.5f, 0.5f}, {-170, 372}, {260, 48})->gameObject();
  TextNode(count->transform(), "Text", "", 26, Palette::White, {0.5f, 0.5f}, {0, 0}, {250, 44});
  // The list spans y from 340 down to -380 around its centre at -20, which keeps it between the
  // count pill (lower edge 348) and the two buttons (upper edge -398).
  GameObject* scroll = Node(root->transform(), "Scroll View", {0.5f, 0.5f}, {0, -20}, {620, 720});
  UIList* list = ScrollList(scroll, false);
  // Must equal the root size in BuildMailItem. With the spacing, rows repeat every 142 units, so
  // five of them (698) fit in the 720 high view, and 5 of left padding plus 610 stays within its
  // width of 620.
  list->CellSize = {610, 130};
  list->Spacing = {0, 12};
  list->Padding.Left = 5;
  Bold(WordNode(root->transform(), "NoMailAlert", "NoMailAlert", 34, Palette::Muted, {0.5f, 0.5f}, {0, 0}, {560, 80}));
  ButtonNode(root->transform(), "Delete Read", "Atlas/Common/btn_yellow", "Mail_DeleteRead", {0.5f, 0.5f}, {-150, -440},
             {260, 84}, 32);
  ButtonNode(root->transform(), "Claim All", "Atlas/Common/btn_green", "Mail_ClaimAll", {0.5f, 0.5f}, {150, -440},
             {260, 84}, 32);
  // The delete confirmation covers the whole view and is created after the list and the buttons.
  // Its backdrop is itself a button, which MailView wires to close the popup just as "Close" does.
  GameObject* tips = Stretch(GameObject::Create("TipsBg", root->transform()));
  AddImage(tips, "Atlas/Common/white", Color{0, 0, 0, 0.55f});
  tips->AddComponent<UIButton>();
  GameObject* box =
      ImageNode(tips->transform(), "Box", "ViewArt/panel", {0.5f, 0.5f}, {0, 0}, {520, 320})->gameObject();
  // The box lies on top of that backdrop button and carries its own TapSink.
  box->AddComponent<TapSink>();
  WordNode(box->transform(), "Text", "Mail_DeleteConfirm", 32, Palette::Ink, {0.5f, 0.5f}, {0, 50}, {460, 120});
  ButtonNode(tips->transform(), "Close", "Atlas/Common/btn_blue", "Mail_Cancel", {0.5f, 0.5f}, {-120, -80}, {200, 76},
             30);
  ButtonNode(tips->transform(), "Confirm", "Atlas/Common/btn_red", "Mail_Confirm", {0.5f, 0.5f}, {120, -80}, {200, 76},
             30);
  // Starts hidden; the "Delete Read" click shows it when there is a mail to remove.
  tips->SetActive(false);
#ifdef QUILL_DEV_BUILD
  // Has to come before MailView is added, whose OnInit looks for "MailTestPage" and "TestBtn" to
  // connect them.
  MailTemplateParts::AddTestPage(root->transform());
#endif
  // Added last, when the nodes it looks up are in place.
  root->AddComponent<MailView>();
  return root;
}

GameObject* BuildMailItem(Transform* parent) {
  ShopArt::Register();
  GameObject* root = Node(parent, "MailItem", {0, 1}, {0, 0}, {610, 130});
  AddImage(root, "Mail/row");
  // The zero size is a placeholder, since Stretch then fits the node to the row.
  Stretch(ImageNode(root->transform(), "UnreadBg", "Mail/row_unread", {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject());
  ImageNode(root->transform(), "GiftBox", "Mail/未领取", {0, 0.5f}, {70, 0}, {90, 90});
  Bold(TextNode(root->transform(), "MailTitle", "", 32, kBrown, {0, 0.5f}, {300, 18}, {300, 44},
                TextAnchor::MiddleLeft));
  TextNode(root->transform(), "Date", "", 24, Palette::Muted, {0, 0.5f}, {300, -28}, {300, 36}, TextAnchor::MiddleLeft);
  ImageNode(root->transform(), "Alert", "Mail/new", {1, 1}, {-22, -22}, {28, 28});
  // The whole row is to be one tap target. The loop turns raycasts off for the images, inactive
  // ones and the root's own included, so the root's must be turned on again afterwards; in the
  // reverse order the row's image would take no taps.
  for (Image* img : root->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
  root->GetComponent<Image>()->raycastTarget = true;
  root->AddComponent<UIButton>();
  root->AddComponent<MailItem>();
  return root;
}

GameObject* BuildMailDetailView(Transform* parent) {
  ShopArt::Register();
  GameObject* root = ViewRoot(parent, "MailDetailView", 41);
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = true;
  setting->grayBack = true;
  setting->hideOnClickBack = true;
  Panel(root, {660, 1040});
  Bold(TextNode(root->transform(), "MailTitle", "", 34, Palette::White, {0.5f, 0.5f}, {-20, 462}, {460, 64}));
  ButtonNode(root->transform(), "returnbtn", "ViewArt/close", "", {0.5f, 0.5f}, {270, 462}, {72, 72});
  Bold(TextNode(root->transform(), "Title", "", 32, kBrown, {0.5f, 0.5f}, {0, 370}, {560, 50}, TextAnchor::MiddleLeft));
  GameObject* scroll = Node(root->transform(), "Scroll View", {0.5f, 0.5f}, {0, 80}, {580, 520});
  // ScrollArea returns the content rectangle that moves inside the view. The texts and the level
  // box go under it, so they scroll together, while the expiration time, awards and button belong
  // to the root and stay put.
  RectTransform* crt = ScrollArea(scroll, false);
  AcrossTop(crt, {0, 400});
  GameObject* content = crt->gameObject();
  Block(content->transform(), "MailContent", 28, 10);
  GameObject* levels = GameObject::Create("LevelInfoBg", content->transform());
  AcrossTop(levels->rectTransform(), {0, 80});
  AddImage(levels, "ViewArt/panel_inner");
  Text* info = Block(levels->transform(), "LevelInfo", 26, 30);
  // Lowers the text 10 units from the box's upper edge; the inset of 30 keeps it off the sides.
  info->rectTransform()->set_anchoredPosition({0, -10});
  Block(content->transform(), "MailContent (1)", 28, 10)->set_color(Palette::Muted);
  TextNode(root->transform(), "ExpirationTime", "", 24, Palette::Muted, {0.5f, 0.5f}, {0, -200}, {560, 36},
           TextAnchor::MiddleRight);
  GameObject* awardBg =
      ImageNode(root->transform(), "AwardBg", "ViewArt/panel_inner", {0.5f, 0.5f}, {0, -320}, {600, 170})->gameObject();
  GameObject* awardScroll = Stretch(GameObject::Create("Scroll View", awardBg->transform()), 10);
  RectTransform* rrt = ScrollArea(awardScroll, true);
  GameObject* row = rrt->gameObject();
  // The award row is anchored to the left edge over the full height, with its pivot on the left,
  // so a change of width extends it to the right and leaves the first award in place. Its 580 is
  // the 600 of AwardBg less the margin of 10 on both sides.
  rrt->set_anchorMin({0, 0});
  rrt->set_anchorMax({0, 1});
  rrt->set_pivot({0, 0.5f});
  rrt->set_sizeDelta({580, 0});
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->padding.left = 15;
  h->spacing = 0;
  // With child control and expansion off, the layout group positions the award cells but leaves
  // their sizes as their template made them.
  h->childControlWidth = false;
  h->childControlHeight = false;
  h->childForceExpandWidth = false;
  h->childAlignment = TextAnchor::MiddleLeft;
  // Award cells are instantiated when this builder runs, so the template under AwardItem::kPath
  // must be registered by then.
  for (int i = 0; i < 3; ++i) Templates::Instantiate(AwardItem::kPath, row->transform());
  UIButton* btn = ButtonNode(root->transform(), "Btn", "Shop/white_button", "", {0.5f, 0.5f}, {0, -450}, {300, 88});
  Bold(TextNode(btn->transform(), "Text", "", 34, Palette::White, {0.5f, 0.5f}, {0, 2}, {280, 70}));
  root->AddComponent<MailDetailView>();
  return root;
}

// Registration happens during static initialisation and passes just a path and a builder's
// address. The nodes are created later, when a template is asked for.
const TemplateRegistration kMailView(MailView::kPath, &BuildMailView);
const TemplateRegistration kMailItem(MailView::kItemPath, &BuildMailItem);
const TemplateRegistration kMailDetail(MailDetailView::kPath, &BuildMailDetailView);

}  // namespace
