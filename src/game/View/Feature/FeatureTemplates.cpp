// Templates of the feature unlock animation and of the locked-feature hint.
#include "Main/GameArt.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "View/Feature/FeatureArt.h"
#include "View/Feature/FeatureUnlockInfoView.h"
#include "View/Feature/FeatureUnlockView.h"
#include "engine/anim/particle_system.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;
using namespace ViewKit;

// Builds the node tree of the unlock animation. The art is registered first because the images
// below refer to sprites by name, and the view component is added last, when its child nodes
// already exist.
GameObject* BuildFeatureUnlockView(Transform* parent) {
  GameArt::Register();
  FeatureArt::Register();
  GameObject* root = ViewRoot(parent, "FeatureUnlockView", 900);
  root->GetComponent<ViewSetting>()->openSoundName = SoundEffectName::不播放;
  // Fully transparent but stretched over the view. Unlike the rays and the icon, its raycastTarget
  // is not switched off here.
  GameObject* mask = Stretch(GameObject::Create("img_mask", root->transform()));
  AddImage(mask, "", Color{0, 0, 0, 0});
  // The burst: a holder of a few units scaled up to 160.
  GameObject* burst = Node(root->transform(), "rect_effect", {0.5f, 0.5f}, {0, 0}, {3.2f, 3.2f});
  Image* rays = AddImage(Stretch(GameObject::Create("rays", burst->transform())), "ViewArt/rays");
  rays->raycastTarget = false;
  auto* particles = GameObject::Create("burst", burst->transform())->AddComponent<ParticleSystem>();
  // Keeps the particles still until they are started explicitly, rather than bursting as soon as
  // the object appears.
  particles->main.playOnAwake = false;
  particles->main.startColor = Palette::Gold;
  Image* icon = ImageNode(root->transform(), "img_icon", "Feature/main_task", {0.5f, 0.5f}, {0, 0}, {220, 220});
  icon->raycastTarget = false;
  // Anchored to the icon's bottom edge and its child, so the caption moves and scales together
  // with the icon.
  Text* caption = TextNode(icon->transform(), "txt_icon_text", "", 30, Palette::White, {0.5f, 0}, {0, -24}, {260, 44});
  caption->set_fontStyle(FontStyle::Bold);
  Shade(caption->gameObject());
  GameObject* frame = Node(icon->transform(), "lilCover", {0.5f, 0.5f}, {0, 0}, {220, 220});
  frame->AddComponent<RawImage>()->set_color(Palette::Cream);
  Stretch(GameObject::Create("Cover", frame->transform()), 10)->AddComponent<RawImage>();
  // The frame is as large as the icon and would cover it, so it starts inactive.
  frame->SetActive(false);
  Text* title = TextNode(root->transform(), "txt_taskName", "", 48, Palette::White, {0.5f, 0.5f}, {0, 200}, {640, 70});
  title->set_fontStyle(FontStyle::Bold);
  Shade(title->gameObject(), {0, 0, 0, 0.5f});
  title->raycastTarget = false;
  root->AddComponent<FeatureUnlockView>();
  return root;
}

GameObject* BuildFeatureUnlockInfoView(Transform* parent) {
  GameArt::Register();
  FeatureArt::Register();
  // The height of -150 is also where FeatureUnlockInfoView::OnShow starts its rise, so move both
  // together.
  GameObject* root = Node(parent, "FeatureUnlockInfoView", {0.5f, 0.5f}, {0, -150}, {620, 230});
  auto* canvas = root->AddComponent<Canvas>();
  // Gives the hint its own place in the drawing order instead of the one it would inherit from its
  // parent canvas.
  canvas->overrideSorting = true;
  canvas->sortingOrder = 600;
  auto* group = root->AddComponent<CanvasGroup>();
  // Starts invisible so that nothing flashes before the fade in, and lets taps through to the page
  // below because the hint closes by itself.
  group->alpha = 0;
  group->blocksRaycasts = false;
  root->AddComponent<ViewSetting>()->openSoundName = SoundEffectName::不播放;
  GameObject* panel = Stretch(GameObject::Create("panel", root->transform()));
  AddImage(panel, "ViewArt/toast");
  ImageNode(panel->transform(), "img_icon", "Feature/main_task", {0, 0.5f}, {100, 0}, {150, 150})
      ->set_preserveAspect(true);
  // The shift of 80 clears the icon: in the 620 wide panel the icon spans 25 to 175, and this 420
  // wide column, centred at 390, spans 180 to 600.
  Text* title = TextNode(panel->transform(), "txt_taskName", "", 36, Palette::White, {0.5f, 1}, {80, -40}, {420, 50},
                         TextAnchor::MiddleLeft);
  title->set_fontStyle(FontStyle::Bold);
  GameObject* slider = Node(panel->transform(), "Slider", {0.5f, 0.5f}, {80, 0}, {100, 26});
  slider->rectTransform()->set_sizeDelta({420, 26});
  AddImage(slider, "ViewArt/bar_back");
  // The fill's right offset runs from -100 (empty) to 0 (full) over its last 100 units.
  GameObject* handle = GameObject::Create("handle", slider->transform());
  RectTransform* h = handle->rectTransform();
  h->set_anchorMin({0, 0});
  h->set_anchorMax({1, 1});
  h->set_offsetMin({0, 0});
  // In the 420 wide slider this leaves the fill 320 wide at zero progress. OnShow changes only the
  // right offset, so the stretched anchors above must stay.
  h->set_offsetMax({-100, 0});
  AddImage(handle, "ViewArt/bar_fill");
  Text* count = TextNode(slider->transform(), "txt_icon_text", "", 24, Palette::White, {0.5f, 0.5f}, {0, 0}, {420, 30});
  // OnShow wraps the cleared count in a color tag, which would appear as plain text without this.
  count->set_supportRichText(true);
  Shade(count->gameObject(), {0, 0, 0, 0.5f});
  TextNode(panel->transform(), "txt_alert_text", "", 28, Palette::Cream, {0.5f, 0}, {80, 44}, {420, 44},
           TextAnchor::MiddleLeft);
  GameObject* m = Stretch(GameObject::Create("mask", panel->transform()));
  AddImage(m, "", Color::clear());
  // Has to follow the last graphic, since it only reaches those already in the tree; passing true
  // includes inactive ones.
  for (Graphic* g : root->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
  root->AddComponent<FeatureUnlockInfoView>();
  return root;
}

// These objects are constructed during static initialisation and tie each view's path to its
// builder, so the path constants are the only link between a view and its template.
const TemplateRegistration kUnlock(FeatureUnlockView::kPath, &BuildFeatureUnlockView);
const TemplateRegistration kInfo(FeatureUnlockInfoView::kPath, &BuildFeatureUnlockInfoView);

}  // namespace
