// Template of the item details popup.
#include "Main/TapSink.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "View/Item/ItemDetailsView.h"
#include "engine/core/templates.h"

namespace {

using namespace engine;
using namespace ViewKit;

// The names under "Panel" are the paths that ItemDetailsView::OnInit looks up: btn_close,
// img_icon, Title and Description. Renaming one here leaves its pointer null there, and that
// widget then stays as built, without an error.
GameObject* BuildItemDetailsView(Transform* parent) {
  GameObject* root = ViewRoot(parent, "ItemDetailsView", 70);
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = true;
  setting->grayBack = true;
  setting->hideOnClickBack = true;
  GameObject* panel = Node(root->transform(), "Panel", {0.5f, 0.5f}, {0, 20}, {560, 600});
  AddImage(panel, "ViewArt/panel");
  panel->AddComponent<TapSink>();
  ImageNode(panel->transform(), "Header", "ViewArt/header", {0.5f, 1}, {0, -58}, {520, 100});
  Text* title = TextNode(panel->transform(), "Title", "", 40, Palette::White, {0.5f, 1}, {0, -58}, {400, 70});
  title->set_fontStyle(FontStyle::Bold);
  Shade(title->gameObject(), {0.4f, 0.15f, 0.05f, 0.4f}, {0, -3});
  // Glow and icon are decoration, so they are taken out of hit testing and do not catch taps.
  ImageNode(panel->transform(), "Glow", "ViewArt/glow", {0.5f, 0.5f}, {0, 40}, {300, 300})->raycastTarget = false;
  ImageNode(panel->transform(), "img_icon", "", {0.5f, 0.5f}, {0, 40}, {128, 128})->raycastTarget = false;
  ImageNode(panel->transform(), "DescBg", "ViewArt/panel_inner", {0.5f, 0}, {0, 110}, {480, 150});
  Text* desc = TextNode(panel->transform(), "Description", "", 30, Palette::Ink, {0.5f, 0}, {0, 110}, {440, 130});
  desc->set_lineSpacing(1.1f);
  ButtonNode(panel->transform(), "btn_close", "ViewArt/close", "", {1, 1}, {-46, -58}, {72, 72});
  // Added once the tree is complete, so the view's lookups find the children whenever it is
  // initialised.
  root->AddComponent<ItemDetailsView>();
  return root;
}

// Constructed during static initialisation, which ties the builder to the path the view is opened
// and hidden by.
const TemplateRegistration kItemDetails(ItemDetailsView::kPath, &BuildItemDetailsView);

}  // namespace
