// Template of the win progress popup and its outfit choice.
#include "Effect/ViewCoinFlyEffect.h"
#include "Main/GameArt.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "View/WinCloth/MainTaskItemWin.h"
#include "View/WinCloth/WinClothArt.h"
#include "View/WinCloth/WinClothView.h"
#include "engine/anim/particle_system.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;
using namespace ViewKit;

// The group starts fully transparent as well as inactive, so switching it on shows nothing until a
// fade raises its alpha. WinClothView::OnThirdStage relies on this for "progress": it activates
// the object first and then fades the CanvasGroup to 1.
GameObject* Group(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, bool active) {
  GameObject* go = Node(parent, name, {0.5f, 0.5f}, pos, size);
  go->AddComponent<CanvasGroup>()->alpha = 0;
  go->SetActive(active);
  return go;
}

// Builds the whole node tree in code. The node names are a contract with WinClothView::OnInit,
// which finds its parts by paths such as "progress/steps/img_progress_1"; a renamed or moved node
// leaves the matching pointer null there, and the step that uses it is skipped without a message.
GameObject* BuildWinClothView(Transform* parent) {
  GameArt::Register();
  WinClothArt::Register();
  GameObject* root = ViewRoot(parent, "WinClothView", 150);
  root->GetComponent<ViewSetting>()->openSoundName = SoundEffectName::不播放;
  // The 0.75 alpha of this dark backdrop is repeated in WinClothView::ResetObj, which fades back
  // to it after a collapse has faded it to 0. Change both together.
  AddImage(root, "", Color{0, 0, 0, 0.75f});

  // The stage of the outfit choice.
  GameObject* role = Group(root->transform(), "role", {0, 120}, {720, 640}, false);
  ImageNode(role->transform(), "curtain_back", "WinCloth/curtain_back", {0.5f, 0.5f}, {0, 0}, {720, 640});
  ImageNode(role->transform(), "light_skeleton", "Atlas/Common/circle", {0.5f, 0.5f}, {0, -200}, {160, 40},
            Color{1, 1, 0.8f, 0.5f});
  GameObject* front = Node(role->transform(), "curtain_front", {0.5f, 0.5f}, {0, 0}, {720, 640});
  GameObject* left =
      ImageNode(front->transform(), "curtain_L", "WinCloth/curtain", {0, 0.5f}, {0, 0}, {360, 640})->gameObject();
  // Anchor and pivot both sit on the stage's left edge, so the 360 wide curtain covers x -360 to 0
  // of the 720 wide stage. The right one mirrors this and covers 0 to 360, so the two meet in the
  // middle.
  left->rectTransform()->set_pivot({0, 0.5f});
  GameObject* right =
      ImageNode(front->transform(), "curtain_R", "WinCloth/curtain", {1, 0.5f}, {0, 0}, {360, 640})->gameObject();
  right->rectTransform()->set_pivot({1, 0.5f});
  GameObject* light = Node(role->transform(), "light", {0.5f, 0.5f}, {0, 0}, {720, 640});
  for (auto [name, x] : {std::pair{"light_L", -300.f}, std::pair{"light_R", 300.f}}) {
    GameObject* spot = Node(light->transform(), name, {0.5f, 1}, {x, -10}, {120, 480});
    // The pivot at the top edge makes a rotation swing the beam from its upper end, like a hanging
    // lamp, instead of spinning it about its middle.
    spot->rectTransform()->set_pivot({0.5f, 1});
    AddImage(spot, "WinCloth/spot", Color{1, 1, 1, 0.6f});
    // The inner copy of the beam starts with alpha 0, so it adds nothing to the picture until code
    // raises its colour.
    AddImage(Stretch(GameObject::Create("inner", spot->transform()), 20), "WinCloth/spot", Color{1, 1, 1, 0});
  }
  ImageNode(root->transform(), "animal", "Avatars/8001", {0.5f, 0.5f}, {0, 470}, {130, 130})
      ->gameObject()
      ->SetActive(false);

  GameObject* task = Group(root->transform(), "task", {0, -330}, {620, 200}, false);
  AddImage(task, "ViewArt/card");
  GameObject* coin = Node(task->transform(), "coin", {0, 1}, {90, 30}, {150, 50});
  ImageNode(coin->transform(), "Image", "Item/1003", {0, 0.5f}, {20, 0}, {44, 44});
  TextNode(coin->transform(), "Text", "0", 28, Palette::Ink, {0, 0.5f}, {90, 0}, {100, 44}, TextAnchor::MiddleLeft);
  GameObject* card = Node(task->transform(), "card", {0.5f, 0.5f}, {0, -10}, {580, 150});
  ImageNode(Node(card->transform(), "iconBack", {0, 0.5f}, {80, 0}, {120, 120})->transform(), "icon", "", {0.5f, 0.5f},
            {0, 0}, {110, 110});
  TextNode(card->transform(), "name", "", 30, Palette::Ink, {0.5f, 0.5f}, {-20, 30}, {260, 44}, TextAnchor::MiddleLeft);
  UIButton* buy =
      ButtonNode(card->transform(), "purchase", "Atlas/Common/btn_green", "", {1, 0.5f}, {-100, -20}, {170, 70});
  ImageNode(buy->transform(), "Image", "Item/1003", {0, 0.5f}, {30, 0}, {40, 40});
  TextNode(buy->transform(), "Text", "", 30, Palette::White, {0.5f, 0.5f}, {15, 0}, {110, 60});
  TextNode(buy->transform(), "showText", "", 28, Palette::White, {0.5f, 0.5f}, {0, 0}, {160, 60})
      ->gameObject()
      ->SetActive(false);
  GameObject* glow = Node(card->transform(), "obj_light", {1, 0.5f}, {-100, -20}, {190, 90});
  glow->SetActive(false);
  GameObject::Create("星星", glow->transform())->AddComponent<ParticleSystem>()->main.playOnAwake = false;
  card->AddComponent<MainTaskItemWin>();

  GameObject* list = Group(root->transform(), "list", {0, -330}, {640, 300}, false);
  TextNode(list->transform(), "title", "", 36, Palette::White, {0.5f, 1}, {0, -20}, {600, 50})
      ->set_fontStyle(FontStyle::Bold);
  // The index gives both the place and the name: (i - 1) * 170 puts the icons at x -170, 0 and
  // 170, and each arrow shares the x of its icon. OnInit looks the nodes up by the same index and
  // hands it to the click handler.
  for (int i = 0; i < 3; ++i) {
    UIButton* icon = ButtonNode(list->transform(), "icon_" + std::to_string(i), "Atlas/Common/circle", "", {0.5f, 0},
                                {(i - 1) * 170.f, 64}, {120, 120});
    GameObject* frame =
        ImageNode(icon->transform(), "select", "Atlas/Common/ring", {0.5f, 0.5f}, {0, 0}, {140, 140}, Palette::Gold)
            ->gameObject();
    frame->SetActive(false);
    ImageNode(list->transform(), "arrow_" + std::to_string(i), "WinCloth/arrow", {0.5f, 0}, {(i - 1) * 170.f, 170},
              {48, 48})
        ->gameObject()
        ->SetActive(false);
  }
  ButtonNode(list->transform(), "btn_ok", "Atlas/Common/btn_green", "Guide_Done", {0.5f, 0}, {0, -50}, {240, 80})
      ->gameObject()
      ->SetActive(false);

  GameObject* mask = Stretch(GameObject::Create("mask", root->transform()));
  // Transparent, inactive and without a raycast target, the mask neither shows nor takes presses
  // in this starting state.
  AddImage(mask, "", Color{0, 0, 0, 0})->raycastTarget = false;
  mask->SetActive(false);

  // The progress panel; its first button re-expands the badge.
  GameObject* progress = Group(root->transform(), "progress", {0, 80}, {560, 520}, false);
  // The button sits on the panel object itself, so the whole panel is the press area, and OnInit
  // finds it by searching from "progress".
  UIButton* badge = progress->AddComponent<UIButton>();
  badge->SoundName = SoundEffectName::不播放;
  AddImage(progress, "ViewArt/panel");
  ImageNode(progress->transform(), "img_room_bottom", "WinCloth/room", {0.5f, 0.5f}, {0, 90}, {360, 270});
  GameObject* back =
      ImageNode(progress->transform(), "slider_back", "WinCloth/slider_back", {0.5f, 0.5f}, {0, -90}, {420, 34})
          ->gameObject();
  (void)back;
  Image* fill =
      ImageNode(progress->transform(), "img_room_slider", "WinCloth/slider_fill", {0.5f, 0.5f}, {0, -90}, {420, 34});
  // Only a Filled image is cut by its fill amount. The view drives the amount from the saved
  // count, so the 0 set below is just a starting value.
  fill->set_type(Image::Type::Filled);
  fill->set_fillMethod(Image::FillMethod::Horizontal);
  fill->set_fillAmount(0);
  TextNode(progress->transform(), "txt_desc", "", 32, Palette::Ink, {0.5f, 0.5f}, {0, -150}, {500, 50});
  GameObject* steps = Node(progress->transform(), "steps", {0.5f, 0.5f}, {0, -215}, {420, 60});
  // Names count from 1 while i counts from 0; OnInit adds the same 1. The steps stand at x -140, 0
  // and 140.
  for (int i = 0; i < 3; ++i) {
    float x = -140 + i * 140.f;
    Image* bar = ImageNode(steps->transform(), "img_progress_finish" + std::to_string(i + 1), "WinCloth/step_bar",
                           {0.5f, 0.5f}, {x - 50, 0}, {100, 45});
    // With the pivot on the left, a change of width moves only the right end. The first bar starts
    // at -190: shortened to 23 it ends at -167, just under the left edge of its 56 wide step, and
    // at 100 it ends at -90, past the step.
    bar->rectTransform()->set_pivot({0, 0.5f});
    ImageNode(steps->transform(), "img_progress_" + std::to_string(i + 1), "WinCloth/step", {0.5f, 0.5f}, {x, 0},
              {56, 56});
  }
  // Presses must reach the panel's own image, which carries the badge button, so all graphics
  // below it stop taking raycasts. This has to run after the last child is built, since a graphic
  // added later would keep its own setting.
  for (Graphic* g : progress->GetComponentsInChildren<Graphic>(true))
    if (g->gameObject() != progress) g->raycastTarget = false;

  root->AddComponent<ViewCoinFlyEffect>();
  // The view goes on last, when the nodes and the coin effect it looks up are all in place.
  root->AddComponent<WinClothView>();
  return root;
}

// Static initialization registers the builder under the path that the view also uses to ask
// ViewManager about itself and to hide itself, so both sides share kPath.
const TemplateRegistration kWinCloth(WinClothView::kPath, &BuildWinClothView);

}  // namespace
