// Templates of the tutorial's views: the guide overlay, the dialogue box and the reply choice.
#include "Effect/MeshEffects.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "View/Guide/DialogueView.h"
#include "View/Guide/GuideArt.h"
#include "View/Guide/GuideView.h"
#include "View/Guide/ReplyView.h"
#include "View/Guide/TypewriterEffect.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;
using namespace ViewKit;

// Changes only what already exists under `root`, so a control that must take taps has to be added
// after this call or switched back on.
void NoRaycasts(GameObject* root) {
  for (Image* img : root->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
  for (Text* t : root->GetComponentsInChildren<Text>(true)) t->raycastTarget = false;
}

// Above the highlighted control (996) and the back layer (995).
GameObject* BuildGuideView(Transform* parent) {
  // Each builder registers the art itself, ahead of the nodes that name Guide/ sprites, so it does
  // not matter which view is built first.
  GuideArt::Register();
  GameObject* root = ViewRoot(parent, "GuideView", 997);
  root->GetComponent<ViewSetting>()->openSoundName = SoundEffectName::不播放;

  // GuideView::OnInit finds the children of this view by path, such as "circle" and
  // "Tip/img_head". Renaming or moving a node here leaves the matching pointer null there, and
  // that part of the overlay is then skipped.
  GameObject* circle =
      ImageNode(root->transform(), "circle", "Guide/circle", {0.5f, 0.5f}, {0, 0}, {176, 176})->gameObject();
  (void)circle;
  // GuideView turns and moves this small parent, and the image hangs below it. The image is 92
  // high and centred at -110, so its top edge lies at -64; with the 15 by which the parent stops
  // short, that makes about 79 units at scale 1.
  GameObject* arrow = Node(root->transform(), "arrow", {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The tip stops about 80 units short of the target's centre, outside the circle.
  ImageNode(arrow->transform(), "img", "Guide/arrow", {0.5f, 0.5f}, {0, -110}, {64, 92});

  // The y given here is only a start value: a placement code in GuideView::OnShow replaces it.
  GameObject* tip = Node(root->transform(), "Tip", {0.5f, 0.5f}, {0, -100}, {680, 170});
  GameObject* frame =
      ImageNode(tip->transform(), "TextParent", "Guide/text_frame", {0.5f, 0.5f}, {0, 0}, {400, 150})->gameObject();
  Text* text = TextNode(frame->transform(), "txt_guideText", "", 30, Palette::Ink, {0.5f, 0.5f}, {0, 0}, {360, 130});
  text->set_lineSpacing(0.95f);
  // GuideView keeps the 265 as a distance and puts the head on either side with it, so only its
  // size matters, not its sign.
  ImageNode(tip->transform(), "img_head", "Guide/head", {0.5f, 0.5f}, {-265, 0}, {140, 140});
  NoRaycasts(root);

  // Built after NoRaycasts, so the button's image is not switched off with the others. The image
  // is transparent but gives the button a surface to be tapped on.
  GameObject* full = Stretch(GameObject::Create("btn_force_click_ui", root->transform()));
  AddImage(full, "", Color::clear());
  full->AddComponent<UIButton>();
  full->SetActive(false);

  // Added last, when the children its OnInit looks up are all in place.
  root->AddComponent<GuideView>();
  return root;
}

GameObject* BuildDialogueView(Transform* parent) {
  GuideArt::Register();
  GameObject* root = ViewRoot(parent, "DialogueView", 980);
  root->GetComponent<ViewSetting>()->openSoundName = SoundEffectName::不播放;
  // The speech box at the bottom; its full-screen back button takes every tap.
  GameObject* panel =
      ImageNode(root->transform(), "panel", "Guide/panel", {0.5f, 0}, {0, 250}, {680, 270})->gameObject();
  // The panel's centre is 250 above the bottom edge, so 390 more puts this node's centre at 640,
  // half of its height of 1280: it reaches from the bottom edge up to 1280.
  GameObject* bg = Node(panel->transform(), "bg", {0.5f, 0.5f}, {0, 390}, {720, 1280});
  AddImage(bg, "", Color::clear());
  bg->AddComponent<UIButton>()->SoundName = SoundEffectName::不播放;
  ImageNode(panel->transform(), "img_role", "Player/01待机", {0.5f, 0.5f}, {-220, 290}, {256, 320});
  auto* pointer = GameObject::Create("img_arrow", panel->transform());
  RectTransform* prt = pointer->rectTransform();
  prt->set_anchorMin({0.5f, 0.5f});
  prt->set_anchorMax({0.5f, 0.5f});
  prt->set_anchoredPosition({30, 156});
  prt->set_sizeDelta({58, 44});
  auto* shape = pointer->AddComponent<ShapeImage>();
  shape->set_sprite(ViewKit::Sprite("Guide/pointer"));
  GameObject* nameBG = Node(panel->transform(), "nameBG", {0.5f, 0.5f}, {133.6f, 135}, {160, 56});
  // With the pivot on the left, here and on the plate, a change of width moves the right edge and
  // leaves the left one in place.
  nameBG->rectTransform()->set_pivot({0, 0.5f});
  GameObject* plate = ImageNode(nameBG->transform(), "blue", "Guide/plate", {0, 0.5f}, {0, 0}, {160, 56})->gameObject();
  plate->rectTransform()->set_pivot({0, 0.5f});
  Text* name = TextNode(plate->transform(), "name", "", 30, Palette::White, {0.5f, 0.5f}, {0, 0}, {160, 56});
  // Replaces the fixed 160 by 56 above, so the text follows the size of the plate.
  Stretch(name->gameObject());
  name->set_fontStyle(FontStyle::Bold);
  Text* word = TextNode(panel->transform(), "word", "", 32, Palette::Ink, {0.5f, 0.5f}, {0, -10}, {610, 180},
                        TextAnchor::UpperLeft);
  word->set_lineSpacing(1.05f);
  auto* writer = word->gameObject()->AddComponent<TypewriterEffect>();
  writer->myText = word;
  ImageNode(panel->transform(), "img_tip", "Guide/tip", {0.5f, 0.5f}, {295, -80.4f}, {34, 28});
  NoRaycasts(root);
  // Has to come after NoRaycasts, which has just switched this image off too. As the one image
  // left on, it receives the taps over the whole box.
  bg->GetComponent<Image>()->raycastTarget = true;
  root->AddComponent<DialogueView>();
  return root;
}

GameObject* BuildReplyView(Transform* parent) {
  GuideArt::Register();
  // 985 puts the choice above the dialogue's 980 and below the guide overlay's 997.
  GameObject* root = ViewRoot(parent, "ReplyView", 985);
  AddImage(root, "", Color{0, 0, 0, 0.35f});
  for (int i = 0; i < 3; ++i) {
    // The buttons select0 to select2 stand at y 560, 440 and 320; at a height of 96 that leaves
    // gaps of 24.
    UIButton* b = ButtonNode(root->transform(), "select" + std::to_string(i), "Guide/reply", "", {0.5f, 0},
                             {0, 560.f - i * 120.f}, {560, 96});
    Text* label = TextNode(b->transform(), "Text", "", 32, Palette::White, {0.5f, 0.5f}, {0, 2}, {530, 90});
    label->set_fontStyle(FontStyle::Bold);
    // Keeps the label from catching a tap meant for the button beneath it.
    label->raycastTarget = false;
  }
  root->AddComponent<ReplyView>();
  return root;
}

// These constants are set up during static initialisation and tie each view's path to its builder,
// so nothing else in this code has to call the builders.
const TemplateRegistration kGuide(GuideView::kPath, &BuildGuideView);
const TemplateRegistration kDialogue(DialogueView::kPath, &BuildDialogueView);
const TemplateRegistration kReply(ReplyView::kPath, &BuildReplyView);

}  // namespace
