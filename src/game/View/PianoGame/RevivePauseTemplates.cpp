// The templates of the revive offer ("Prefab/PianoGame/MissPanel", placed by the play view as its
// "misspanel") and of the pause menu ("Prefab/PausePanel", under the main canvas).
#include <string>

#include "Main/ViewKit.h"
#include "Tool/UIButton.h"
#include "View/PianoGame/MissPanel.h"
#include "View/PianoGame/OverlayArt.h"
#include "View/PianoGame/OverlayTemplateKit.h"
#include "View/PianoGame/PausePanel.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;
using namespace ViewKit;
using namespace OverlayTemplateKit;

// Sized for a tile of 180 × 360; the panel resizes itself to the play's tile at first set-up.
GameObject* BuildMissPanel(Transform* parent) {
  // Runs before the first sprite below is named, so what it registers is in place when the images
  // are built.
  OverlayArt::Register();
  GameObject* root = Node(parent, "MissPanel", {0.5f, 0.5f}, {0, 0}, {180, 360});
  auto* canvas = root->AddComponent<Canvas>();
  // With its own sorting the offer's draw order no longer follows its place in the tree. The value
  // 25 keeps it below the pause menu's 300, so a pause opened during the offer covers it.
  canvas->overrideSorting = true;
  canvas->sortingOrder = 25;
  Image* bg = AddImage(root, "Atlas/InGame/按钮");
  bg->raycastTarget = true;
  Transform* t = root->transform();

  // 30 units wider and higher than the 180 × 360 tile, so a rim of 15 shows on each side.
  Image* ring =
      ImageNode(t, "CountDown", "Atlas/Overlay/countdown", {0.5f, 0.5f}, {0, 0}, {210, 390}, Color::Hex(0xFFD166));
  ring->set_type(Image::Type::Filled);
  ring->set_fillMethod(Image::FillMethod::Radial360);
  ring->set_fillOrigin(2);
  // A fill of 0 draws nothing; the ring appears once the amount is raised.
  ring->set_fillAmount(0);
  ring->raycastTarget = false;

  // Anchor and pivot both sit on the top edge, so the node hangs down from it. At 180 high it
  // covers the upper half of the tile, and "down" covers the lower half the same way.
  GameObject* up = Node(t, "up", {0.5f, 1}, {0, 0}, {180, 180});
  up->rectTransform()->set_pivot({0.5f, 1});
  AddImage(up, "Atlas/Common/white", Color{1, 1, 1, 0})->raycastTarget = false;
  GameObject* down = Node(t, "down", {0.5f, 0}, {0, 0}, {180, 180});
  down->rectTransform()->set_pivot({0.5f, 0});
  AddImage(down, "Atlas/Common/white", Color{1, 1, 1, 0})->raycastTarget = false;

  GameObject* ad = Node(t, "ad", {0.5f, 0.5f}, {0, 90}, {170, 150});
  ImageNode(ad->transform(), "adImage", "Atlas/Overlay/ad", {0.5f, 0.5f}, {0, 22}, {84, 84})->raycastTarget = false;
  Text* adText = WordNode(ad->transform(), "Text", "Revive_Ad", 28, Color::white(), {0.5f, 0.5f}, {0, -40}, {170, 40});
  adText->set_fontStyle(FontStyle::Bold);
  Shade(adText->gameObject(), {0, 0, 0, 0.3f}, {0, -2});

  GameObject* gem = Node(t, "diamond", {0.5f, 0.5f}, {0, -90}, {170, 150});
  ImageNode(gem->transform(), "Icon", "Item/1001", {0.5f, 0.5f}, {0, 22}, {80, 80})->raycastTarget = false;
  // The label is built from the panel's own constant, so a changed price shows here without an
  // edit.
  Text* price = TextNode(gem->transform(), "Text", "x" + std::to_string(MissPanel::kDiamondPrice), 32, Color::white(),
                         {0.5f, 0.5f}, {0, -40}, {170, 40});
  price->set_fontStyle(FontStyle::Bold);
  Shade(price->gameObject(), {0, 0, 0, 0.3f}, {0, -2});

  Text* free = WordNode(t, "freeText", "Revive_Free", 30, Color::white(), {0.5f, 0.5f}, {0, -60}, {160, 140});
  free->set_fontStyle(FontStyle::Bold);
  Shade(free->gameObject(), {0, 0, 0, 0.3f}, {0, -2});
  // Hidden at first because it overlaps the diamond block: it spans y -130 to 10, the block -165
  // to -15.
  free->gameObject()->SetActive(false);
  // Leaves the root image as the one touch target, hidden children included, so the art on top
  // does not catch a touch meant for the tile.
  for (Image* img : root->GetComponentsInChildren<Image>(true))
    if (img != bg) img->raycastTarget = false;
  // Added once the tree is complete, so a search for children from the component can find them.
  root->AddComponent<MissPanel>();
  root->SetActive(false);
  return root;
}

GameObject* BuildPausePanel(Transform* parent) {
  OverlayArt::Register();
  GameObject* root = Stretch(GameObject::Create("PausePanel", parent));
  auto* canvas = root->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 300;
  AddImage(root, "", Color{0.05f, 0.05f, 0.12f, 0.72f})->raycastTarget = true;
  Transform* t = root->transform();
  GameObject* panel = ImageNode(t, "Panel", "Atlas/Overlay/result", {0.5f, 0.5f}, {0, 20}, {520, 600})->gameObject();
  Transform* p = panel->transform();
  ImageNode(p, "Badge", "Atlas/Common/circle", {0.5f, 1}, {0, 0}, {130, 130}, Color::Hex(0x8E6CEF));
  ImageNode(p, "BadgeIcon", "Atlas/Overlay/pause", {0.5f, 1}, {0, 0}, {70, 70});
  Text* title = WordNode(p, "Title", "Pause_Title", 50, Ink::Brown, {0.5f, 1}, {0, -110}, {460, 70});
  title->set_fontStyle(FontStyle::Bold);
  // The three buttons are 104 high and 130 apart, which leaves gaps of 26; the lowest ends at
  // -272, 28 above the panel's bottom edge.
  ButtonNode(p, "resume", "Atlas/Common/btn_green", "Pause_Resume", {0.5f, 0.5f}, {0, 40}, {360, 104}, 42);
  ButtonNode(p, "retry", "Atlas/Common/btn_yellow", "Pause_Retry", {0.5f, 0.5f}, {0, -90}, {360, 104}, 42);
  ButtonNode(p, "quit", "Atlas/Common/btn_red", "Pause_Quit", {0.5f, 0.5f}, {0, -220}, {360, 104}, 42);
  for (Image* img : panel->GetComponentsInChildren<Image>(true))
    if (!img->gameObject()->GetComponent<UIButton>()) img->raycastTarget = false;
  // The loop has switched off the panel's own image as well, since it has no UIButton; a touch
  // between the buttons should end on the panel, not on the dimmer behind it.
  panel->GetComponent<Image>()->raycastTarget = true;
  root->AddComponent<PausePanel>();
  return root;
}

// Constructed during static initialisation. The builders are hidden in this anonymous namespace,
// so these objects are what ties each path to its builder.
const TemplateRegistration kMissPanel(MissPanel::kPath, &BuildMissPanel);
const TemplateRegistration kPausePanel(PausePanel::kPath, &BuildPausePanel);

}  // namespace
