// The templates "Prefab/NewPlayerLeadingPanel" (the two-page first-play guidance, with the piano
// mascot) and "Prefab/NewPlayerFinger".
#include <memory>
#include <string>

#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "View/PianoGame/NewPlayerLeadingPanel.h"
#include "View/PianoGame/OverlayArt.h"
#include "View/PianoGame/OverlayTemplateKit.h"
#include "View/PianoGame/SkinArt.h"
#include "engine/core/templates.h"
#include "engine/skeleton/attachment.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skin.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;
using namespace ViewKit;
using namespace OverlayTemplateKit;

// The mascot: a little upright piano with eyes and a hat; the hat's slot is cleared at set-up.
std::shared_ptr<const SkeletonData> Mascot() {
  auto data = std::make_shared<SkeletonData>();
  data->name = "mascot";
  BoneData root;
  root.name = "root";
  data->bones.push_back(root);
  auto skin = std::make_shared<Skin>("default");
  struct Part {
    const char* name;
    float x, y, w, h;
    Color color;
  };
  // All parts hang on the one root bone, so their positions share an origin. Measured from its
  // centre, the body spans y 5 to 135 and the hat 135 to 165, so the hat rests right on top. The
  // rows become slots in this order, so a pupil has to follow its eye to be seen over it.
  const Part parts[] = {
      {"shadow", 0, -4, 150, 14, {0, 0, 0, 0.25f}},      {"body", 0, 70, 150, 130, Color::Hex(0x4A3B2C)},
      {"keys", 0, 40, 130, 46, Color::white()},          {"key1", -39, 52, 14, 26, Color::Hex(0x1B1D3A)},
      {"key2", -13, 52, 14, 26, Color::Hex(0x1B1D3A)},   {"key3", 26, 52, 14, 26, Color::Hex(0x1B1D3A)},
      {"eyeL", -30, 106, 18, 22, Color::white()},        {"eyeR", 30, 106, 18, 22, Color::white()},
      {"pupilL", -28, 104, 9, 12, Color::Hex(0x1B1D3A)}, {"pupilR", 32, 104, 9, 12, Color::Hex(0x1B1D3A)},
      {"cheekL", -50, 88, 16, 8, Color::Hex(0xFF8A8A)},  {"cheekR", 50, 88, 16, 8, Color::Hex(0xFF8A8A)},
      {"hat", 0, 150, 90, 30, Color::Hex(0xE5534B)},
  };
  for (const Part& p : parts) {
    SlotData slot;
    slot.name = p.name;
    slot.bone = 0;
    // The slot, its attachment and the skin entry share one name, so the slot finds its picture.
    // The hat's name must also match kClearedSlot, or set-up would not clear it.
    slot.attachmentName = p.name;
    slot.color = Color::white();
    // Taken before the push, the size is the index of the slot about to be added: 0 for the
    // shadow, 12 for the hat. Taken afterwards it would be one too high and the skin would bind
    // the picture to the wrong slot.
    int index = int(data->slots.size());
    data->slots.push_back(slot);
    auto region = std::make_shared<RegionAttachment>(p.name);
    region->x = p.x;
    region->y = p.y;
    region->width = p.w;
    region->height = p.h;
    region->color = p.color;
    skin->SetAttachment(index, p.name, region);
  }
  data->skins.push_back(skin);
  return data;
}

// A page: a rounded card with its title, its picture and its description.
GameObject* Page(Transform* parent, const std::string& name, const std::string& title, const std::string& descName,
                 bool hold) {
  GameObject* page = ImageNode(parent, name, "Atlas/Overlay/result", {0.5f, 0.5f}, {0, 40}, {600, 760})->gameObject();
  Transform* t = page->transform();
  ImageNode(t, "TitleRibbon", "ViewArt/ribbon", {0.5f, 1}, {0, 30}, {420, 126})->raycastTarget = false;
  Text* head = WordNode(t, "Title", title, 44, Color::white(), {0.5f, 1}, {0, 20}, {360, 70});
  head->set_fontStyle(FontStyle::Bold);
  Shade(head->gameObject(), {0.5f, 0.1f, 0.1f, 0.45f}, {0, -3});

  // The picture: four lanes, the judgement line and a tile under the finger.
  GameObject* pic = ImageNode(t, "Picture", "Atlas/Overlay/backdrop", {0.5f, 1}, {0, -330}, {440, 380})->gameObject();
  Transform* p = pic->transform();
  // The dividers at x 110, 220 and 330 cut the 440-wide picture into four equal lanes. The tile or
  // hold at x 165 is centred in the second lane, and the ghost tile at 385 in the fourth.
  for (int i = 1; i < 4; ++i)
    ImageNode(p, "Lane" + std::to_string(i), "Atlas/Common/white", {0, 0.5f}, {110.f * float(i), 0}, {2, 380},
              Color{1, 1, 1, 0.15f});
  ImageNode(p, "Line", "Atlas/Common/white", {0.5f, 0}, {0, 110}, {440, 4}, Color{1, 1, 1, 0.8f});
  if (hold) {
    // Measured from the centres, the hold spans y 60 to 360 and its fill 60 to 210: the same lower
    // edge, half filled, as if held halfway.
    ImageNode(p, "Hold", "Atlas/Common/white", {0, 0}, {165, 210}, {96, 300}, Color::Hex(0x3C8CE7));
    ImageNode(p, "HoldFill", "Atlas/Common/white", {0, 0}, {165, 135}, {96, 150}, Color::Hex(0x8FD3FF));
  } else {
    // The tile reaches from y 55 to 225 and its lighter strip from 205 to 225, so the strip is
    // flush with the upper edge and must be added after the tile to show.
    ImageNode(p, "Tile", "Atlas/Common/white", {0, 0}, {165, 140}, {100, 170}, Color::Hex(0x1B1D3A));
    ImageNode(p, "TileTop", "Atlas/Common/white", {0, 0}, {165, 215}, {100, 20}, Color::Hex(0x34365E));
    ImageNode(p, "Ghost", "Atlas/Common/white", {0, 0}, {385, 300}, {100, 150}, Color{0.1f, 0.1f, 0.2f, 0.6f});
  }
  ImageNode(p, "Hand", "Atlas/InGame/hand", {0, 0}, {190, 70}, {110, 110});

  // This node's name is part of the path by which OnInit finds p1, "Description1" under Tap and
  // "Description2" under Press. The text starts empty because OnShow fills it.
  GameObject* desc = Node(t, descName, {0.5f, 0}, {0, 150}, {540, 130});
  Text* body = TextNode(desc->transform(), "p1", "", 32, Ink::Brown, {0.5f, 0.5f}, {0, 0}, {540, 130});
  // Needed for the colour tags that Highlight puts into the description; without it they would
  // appear as plain text.
  body->set_supportRichText(true);
  // The order matters: touches are switched off for the whole page first, then on again for the
  // card alone, so the card still catches them.
  NoRaycasts(page);
  page->GetComponent<Image>()->raycastTarget = true;
  return page;
}

GameObject* BuildNewPlayerLeadingPanel(Transform* parent) {
  OverlayArt::Register();
  SkinArt::RegisterShared();
  GameObject* root = ViewRoot(parent, "NewPlayerLeadingPanel", 60);
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = false;
  Transform* t = root->transform();
  Backdrop(t, "Dim", "", Color{0.03f, 0.03f, 0.1f, 0.72f})->GetComponent<Image>()->raycastTarget = true;

  // The character, first among the skeletons of the panel.
  GameObject* mascot = Node(t, "Character", {0.5f, 0.5f}, {-220, -380}, {200, 200});
  mascot->AddComponent<SkeletonGraphic>()->Initialize(Mascot());
  mascot->GetComponent<SkeletonGraphic>()->raycastTarget = false;

  // Press comes first so that Tap, a later sibling of the same size and place, covers it until the
  // first click hides Tap.
  Page(t, "Press", "Guide_HoldTitle", "Description2", true);
  Page(t, "Tap", "Guide_TapTitle", "Description1", false);
  // The mascot was made before the pages and would lie behind them. Moving it last brings it in
  // front, and the button added next still comes above it.
  mascot->transform()->SetAsLastSibling();

  // The button sits on the page's lower edge: no gap between them for the overlay beneath to show in.
  ButtonNode(t, "Button", "Atlas/Common/btn_green", "Guide_Next", {0.5f, 0.5f}, {60, -350}, {320, 104}, 42);
  root->AddComponent<NewPlayerLeadingPanel>();
  return root;
}

GameObject* BuildNewPlayerFinger(Transform* parent) {
  SkinArt::RegisterShared();
  GameObject* root = ViewRoot(parent, "NewPlayerFinger", 60);
  // The circle is added before the finger because NewPlayerFinger takes child 0 as its circle.
  ImageNode(root->transform(), "circle", "Atlas/InGame/ring", {0.5f, 0.5f}, {0, 0}, {160, 160}, Ink::Gold)
      ->raycastTarget = false;
  ImageNode(root->transform(), "finger", "Atlas/InGame/hand", {0.5f, 0.5f}, {30, -60}, {110, 110})->raycastTarget =
      false;
  root->AddComponent<NewPlayerFinger>();
  return root;
}

// These constants register the builders under the paths during static initialisation, before a
// view can be asked for by path.
const TemplateRegistration kLeading(NewPlayerLeadingPanel::kPath, &BuildNewPlayerLeadingPanel);
const TemplateRegistration kFinger(NewPlayerFinger::kPath, &BuildNewPlayerFinger);

}  // namespace
