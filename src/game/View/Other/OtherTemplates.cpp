// Template of the toast.
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "View/Other/AlertView.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"

namespace {

using namespace engine;
using namespace ViewKit;

GameObject* BuildAlertView(Transform* parent) {
  // The y of -200 is the point from which AlertView::OnShow starts its rise.
  GameObject* root = Node(parent, "AlertView", {0.5f, 0.5f}, {0, -200}, {600, 92});
  auto* canvas = root->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 500;
  auto* group = root->AddComponent<CanvasGroup>();
  group->alpha = 0;
  // Lets touches reach what lies under the toast.
  group->blocksRaycasts = false;
  root->AddComponent<ViewSetting>()->openSoundName = SoundEffectName::不播放;
  Image* back = AddImage(root, "ViewArt/toast");
  back->raycastTarget = false;
  Text* text = TextNode(root->transform(), "Text", "", 32, Palette::White, {0.5f, 0.5f}, {0, 0}, {560, 80});
  text->set_lineSpacing(0.95f);
  // AlertView::OnInit looks up the CanvasGroup and the Text built above.
  root->AddComponent<AlertView>();
  return root;
}

// Constructed during static initialisation, it ties the view's path to its builder without an
// explicit call.
const TemplateRegistration kAlert(AlertView::kPath, &BuildAlertView);

}  // namespace
