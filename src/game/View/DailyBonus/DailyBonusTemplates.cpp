// Templates of the sign-in page and of one day.
#include "Main/TapSink.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "View/DailyBonus/DailyBonusItem.h"
#include "View/DailyBonus/DailyBonusView.h"
#include "View/Reward/AwardItem.h"
#include "View/Shop/ShopArt.h"
#include "engine/anim/animator.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"

namespace {

using namespace engine;
using namespace ViewKit;

// One day: a card with a coloured band and label, award slots, the claimed tick and, for coming
// days, a lock; `slots` award icons side by side.
GameObject* Day(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, int slots) {
  // Registered here as well as in the page builder, because BuildDay can make a single day without
  // the page.
  ShopArt::Register();
  GameObject* root = Node(parent, name, {0.5f, 0.5f}, pos, size);
  Image* card = AddImage(root, "DailyBonus/day");
  Image* light = ImageNode(root->transform(), "light", "DailyBonus/band", {0.5f, 1}, {0, -24}, {size.x - 16, 40});
  Image* dark = ImageNode(root->transform(), "dark", "Atlas/Common/white", {0.5f, 0}, {0, 10}, {size.x - 40, 6});
  Text* title = TextNode(root->transform(), "title", name, 26, Palette::White, {0.5f, 1}, {0, -24}, {size.x - 20, 40});
  title->set_fontStyle(FontStyle::Bold);
  float slotScale = 0.72f, step = 104;
  for (int k = 0; k < slots; ++k) {
    GameObject* slot = Templates::Instantiate(AwardItem::kPath, root->transform());
    // A slot that can't be made leaves its place empty; the others keep their positions.
    if (!slot) continue;
    // Centres the row on the card: one slot sits at 0, two sit at -52 and 52.
    slot->rectTransform()->set_anchoredPosition({(k - (slots - 1) * 0.5f) * step, -14});
    slot->transform()->set_localScale({slotScale, slotScale, 1});
  }
  GameObject* shine = Stretch(GameObject::Create("shine", root->transform()));
  AddImage(shine, "ViewArt/glow", Color{1, 0.95f, 0.6f, 0.8f});
  // Starts fully transparent; a tap on a claimed day fades a canvas group among the item's
  // children in and out.
  shine->AddComponent<CanvasGroup>()->alpha = 0;
  GameObject* received = Stretch(GameObject::Create("received", root->transform()));
  AddImage(received, "Shop/mask");
  ImageNode(received->transform(), "tick", "ViewArt/tick", {0.5f, 0.5f}, {0, -6}, {70, 70});
  // Hidden until a status is set, as is the lock below.
  received->SetActive(false);
  GameObject* beforeGet =
      ImageNode(root->transform(), "beforeGet", "ViewArt/lock", {1, 0}, {-26, 26}, {36, 36})->gameObject();
  beforeGet->SetActive(false);
  // Images are first taken out of hit testing, then the card alone is put back, so a tap on an
  // icon or band reaches the card. Passing true includes the tick and lock, whose objects are
  // inactive by now. An image added after this loop would need the same treatment.
  for (Image* img : root->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
  card->raycastTarget = true;
  root->AddComponent<UIButton>();
  auto* anim = root->AddComponent<Animator>();
  // Off from the start, so nothing plays until the claim animation enables it.
  anim->set_enabled(false);
  auto* item = root->AddComponent<DailyBonusItem>();  // last: it finds its parts when it wakes
  // These can be set after the component is added because waking looks up only the "received"
  // mark, the title and the button.
  item->LightImages.push_back(light);
  item->DarkImages.push_back(dark);
  item->beforeGet = beforeGet;
  return root;
}

// A lone day for use outside the page's grid, with the size of an ordinary day and one award slot.
GameObject* BuildDay(Transform* parent) { return Day(parent, "Day1", {0, 0}, {200, 200}, 1); }

GameObject* BuildDailyBonusView(Transform* parent) {
  ShopArt::Register();
  GameObject* root = ViewRoot(parent, "DailyBonusView", 45);
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = true;
  setting->grayBack = true;
  GameObject* bg = Node(root->transform(), "Bg", {0.5f, 0.5f}, {0, 0}, {680, 900});
  AddImage(bg, "ViewArt/panel");
  bg->AddComponent<TapSink>();
  ImageNode(bg->transform(), "Header", "ViewArt/ribbon", {0.5f, 1}, {0, -10}, {480, 130});
  Text* title = WordNode(bg->transform(), "Title", "SignIn_Title", 42, Palette::White, {0.5f, 1}, {0, 0}, {420, 70});
  title->set_fontStyle(FontStyle::Bold);
  ButtonNode(bg->transform(), "closeBtn", "ViewArt/close", "", {1, 1}, {-40, -40}, {72, 72});
  // Two rows of three: the remainder gives x of -210, 0 and 210, days 1 to 3 at y 183 and days 4
  // to 6 at -32.
  for (int i = 1; i <= 6; ++i)
    Day(bg->transform(), "Day" + std::to_string(i), {((i - 1) % 3) * 210.f - 210, i <= 3 ? 183.f : -32.f}, {200, 200},
        1);
  // The seventh day fills a row of its own, nearly as wide as the three columns, with two award
  // slots.
  Day(bg->transform(), "Day7", {0, -250}, {620, 190}, 2);
  // Added after the days and buttons, so the view finds its children in place when it wakes.
  root->AddComponent<DailyBonusView>();
  return root;
}

// These objects are constructed during static initialisation and tie each path to its builder, so
// no explicit call is needed to register them.
const TemplateRegistration kDay(DailyBonusView::kDayPath, &BuildDay);
const TemplateRegistration kDailyBonus(DailyBonusView::kPath, &BuildDailyBonusView);

}  // namespace
