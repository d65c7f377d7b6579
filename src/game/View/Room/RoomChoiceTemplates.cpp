// Templates of the three-way variant choice, the room's edit mode and its item bubble.
#include "Main/TapSink.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "View/Main/BackKey.h"
#include "View/Main/HomeArt.h"
#include "View/Room/SkinSelectView.h"
#include "View/Room/TypeSelectView.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

using namespace engine;
using namespace ViewKit;

// The view's component goes on last, once the panel, the three choices and both buttons stand
// under root. The choices' nodes end in the index 0 to 2 (btn_Image_1, img_icon_1, img_select_1),
// so the names must keep that pattern together.
GameObject* BuildSkinSelectView(Transform* parent) {
  HomeArt::Register();
  GameObject* root = ViewRoot(parent, "SkinSelectView", 45);
  root->AddComponent<BackKey>()->viewPath = SkinSelectView::kPath;
  GameObject* panel = Node(root->transform(), "panel", {0.5f, 0}, {0, 190}, {700, 380});
  AddImage(panel, "Atlas/MainTask/panel");
  panel->AddComponent<TapSink>();
  Transform* p = panel->transform();
  // One line between the cancel and OK buttons ("Choose the furniture you like" fits at 26).
  Text* title = TextNode(p, "title", "", 26, Palette::Ink, {0.5f, 1}, {-25, -46}, {470, 60});
  title->set_fontStyle(FontStyle::Bold);
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i);
    GameObject* item = Node(p, "btn_Image_" + n, {0.5f, 0}, {-210.f + i * 210.f, 54}, {180, 180});
    // Moving the pivot to the bottom edge makes y the height of the button's foot, so the position
    // is set again after it: the 180 high button spans 54 to 234 in the 380 high panel.
    item->rectTransform()->set_pivot({0.5f, 0});
    item->rectTransform()->set_anchoredPosition({-210.f + i * 210.f, 54});
    AddImage(item, "Atlas/Room/variant_bg");
    item->AddComponent<UIButton>();
    ImageNode(item->transform(), "img_icon_" + n, "", {0.5f, 0.5f}, {0, 0}, {150, 150})->raycastTarget = false;
    Image* mark =
        ImageNode(item->transform(), "img_select_" + n, "Atlas/Room/select", {0.5f, 0.5f}, {0, 0}, {188, 188});
    // The mark is 188 wide over a 180 wide button, so it overlaps by 4 on each side; it takes no
    // taps itself.
    mark->raycastTarget = false;
    mark->gameObject()->SetActive(false);
  }
  // The top row is tight: close covers x 16 to 84, the title 90 to 560 and OK 566 to 686 of the
  // panel's 700, so widening one means moving another.
  ButtonNode(p, "btn_cancel", "Atlas/Main/close", "", {0, 1}, {50, -46}, {68, 68});
  ButtonNode(p, "btn_ok", "Atlas/Common/btn_green", "Choice_OK", {1, 1}, {-74, -46}, {120, 64}, 28);
  root->AddComponent<SkinSelectView>();
  return root;
}

GameObject* ModeButton(Transform* parent, const std::string& name, float x, const std::string& icon,
                       const std::string& outer, const std::string& inner) {
  GameObject* btn = Node(parent, name, {0.5f, 0.5f}, {x, 0}, {150, 110});
  AddImage(btn, "Atlas/Room/mode_bg");
  btn->AddComponent<UIButton>();
  // At 130 by 90 over the 150 by 110 button, this plate leaves a rim of 10 units of the button's
  // own image on each side.
  ImageNode(btn->transform(), "bg_color", "Atlas/Room/mode_bg", {0.5f, 0.5f}, {0, 0}, {130, 90})->raycastTarget = false;
  GameObject* holder = Node(btn->transform(), outer, {0.5f, 0.5f}, {0, 0}, {80, 80});
  ImageNode(holder->transform(), inner, icon, {0.5f, 0.5f}, {0, 0}, {72, 72})->raycastTarget = false;
  return btn;
}

GameObject* BuildTypeSelectView(Transform* parent) {
  HomeArt::Register();
  GameObject* root = ViewRoot(parent, "TypeSelectView", 30);
  root->AddComponent<BackKey>()->viewPath = TypeSelectView::kPath;
  // The bubble layer is created before the bar and the return button, so as an earlier sibling it
  // draws beneath them.
  GameObject* bubbles = Stretch(GameObject::Create("bubbleparent", root->transform()));
  bubbles->AddComponent<CanvasGroup>();
  GameObject* type = Node(root->transform(), "Type", {0.5f, 0}, {0, 110}, {360, 130});
  AddImage(type, "Atlas/Main/counter")->raycastTarget = true;
  // The buttons are 150 wide at -85 and 85, which leaves 20 units between them and 20 at each end
  // of the 360 wide bar.
  ModeButton(type->transform(), "FurnitureButton", -85, "Atlas/Room/furniture_mode", "房子", "扳手");
  ModeButton(type->transform(), "RoleButton", 85, "Atlas/Room/role_mode", "大掌", "肉球");
  GameObject* back = Node(root->transform(), "btn_return", {0, 0}, {70, 110}, {96, 96});
  AddImage(back, "Atlas/Main/home");
  back->AddComponent<UIButton>();
  back->AddComponent<UIScale>();
  root->AddComponent<TypeSelectView>();
  return root;
}

GameObject* BuildTypeBubble(Transform* parent) {
  HomeArt::Register();
  GameObject* go = Node(parent, "TypeBubble", {0.5f, 0.5f}, {0, 0}, {110, 120});
  AddImage(go, "Atlas/Room/bubble_bg");
  go->AddComponent<UIButton>();
  ImageNode(go->transform(), "icon", "", {0.5f, 0.5f}, {0, 6}, {80, 80})->raycastTarget = false;
  return go;
}

// These objects are built during static initialisation and receive just a path and a function
// pointer; art registration stays inside the builders, so it waits until a template is built.
const TemplateRegistration kSkinSelect(SkinSelectView::kPath, &BuildSkinSelectView);
const TemplateRegistration kTypeSelect(TypeSelectView::kPath, &BuildTypeSelectView);
const TemplateRegistration kBubble(TypeSelectView::kBubblePath, &BuildTypeBubble);

}  // namespace
