// The mail debug page and its award rows, placed on the mail list in developer builds only.
#ifdef QUILL_DEV_BUILD

#include "Main/ViewKit.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Mail/DebugDropdown.h"
#include "View/Mail/MailTemplateParts.h"
#include "View/Mail/MailTestPage.h"
#include "View/Setting/NameInputField.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"

namespace {

using namespace engine;
using namespace ViewKit;

// An input box with its hint above it. The name is the key by which MailTestPage::Init finds the
// field.
void Field(Transform* parent, const char* name, const char* hint, Vector2 pos) {
  GameObject* go = ImageNode(parent, name, "Atlas/Common/white", {0.5f, 1}, pos, {300, 56})->gameObject();
  TextNode(go->transform(), "hint", hint, 20, Palette::Muted, {0, 1}, {60, 10}, {120, 24});
  auto* field = go->AddComponent<NameInputField>();
  // The field is told which text shows its content; the hint is a text too, and comes first among
  // the children.
  field->textComponent = TextNode(go->transform(), "Text", "", 26, Palette::Ink, {0.5f, 0.5f}, {0, -4}, {290, 44});
  // Has no action yet: Init adds the click that focuses the field.
  go->AddComponent<UIButton>();
}

// The label starts empty because the options are set in MailTestPage::Init.
void Dropdown(Transform* parent, const char* name, Vector2 pos) {
  GameObject* go = ImageNode(parent, name, "Atlas/Common/btn_blue", {0.5f, 1}, pos, {300, 56})->gameObject();
  TextNode(go->transform(), "Label", "", 26, Palette::White, {0.5f, 0.5f}, {0, 0}, {290, 50});
  go->AddComponent<DebugDropdown>();
}

// The root's size must match the CellSize set in AddTestPage. The text is created before the
// component, whose OnInit looks it up among the children.
GameObject* BuildAwardRow(Transform* parent) {
  GameObject* root = Node(parent, "awardUIComponent", {0, 1}, {0, 0}, {600, 40});
  TextNode(root->transform(), "Text", "", 24, Palette::Ink, {0.5f, 0.5f}, {0, 0}, {590, 36}, TextAnchor::MiddleLeft);
  root->AddComponent<awardUIComponent>();
  return root;
}

const TemplateRegistration kAwardRow(MailTestPage::kRowPath, &BuildAwardRow);

}  // namespace

namespace MailTemplateParts {

// Adds the button and the page as children of the mail list, under the names that MailView::OnInit
// looks for.
void AddTestPage(engine::Transform* view) {
  ButtonNode(view, "TestBtn", "Atlas/Common/btn_purple", "", {0, 1}, {60, -60}, {90, 60});
  TextNode(view->Find("TestBtn"), "Text", "Test", 24, Palette::White, {0.5f, 0.5f}, {0, 0}, {86, 50});
  GameObject* page = Stretch(GameObject::Create("MailTestPage", view));
  AddImage(page, "Atlas/Common/white", Color{0.95f, 0.95f, 0.97f, 0.98f});
  Transform* p = page->transform();
  Dropdown(p, "Dropdown", {-170, -80});
  Dropdown(p, "AwardType", {170, -80});
  // These four inputs share two places: "id" with "date" on the left, "ranking" with "leftDay" on
  // the right. MailTestPage::ChangeStatus shows one pair at a time, so moving one input means
  // moving its partner.
  Field(p, "id", "level ids / album", {-170, -170});
  Field(p, "ranking", "ranks", {170, -170});
  Field(p, "date", "date", {-170, -170});
  Field(p, "leftDay", "days left", {170, -170});
  Field(p, "itemid", "item id", {-170, -260});
  Field(p, "count", "count", {170, -260});
  Field(p, "sendTime", "send date yyyy-MM-dd", {-170, -350});
  ButtonNode(p, "confirmAwardType", "Atlas/Common/btn_green", "", {0.5f, 1}, {170, -350}, {300, 56});
  TextNode(p->Find("confirmAwardType"), "Text", "Add award", 26, Palette::White, {0.5f, 0.5f}, {0, 0}, {290, 50});
  // Centred at -640 and 480 high, the list begins at -400, just below the send date box, which
  // ends at -378. It has room for twelve rows of 40.
  GameObject* list = Node(p, "Awards", {0.5f, 1}, {0, -640}, {620, 480});
  UIList* rows = ScrollList(list, false);
  rows->CellSize = {600, 40};
  ButtonNode(p, "confirmMail", "Atlas/Common/btn_green", "", {0.5f, 0}, {-150, 80}, {260, 76});
  TextNode(p->Find("confirmMail"), "Text", "Post mail", 28, Palette::White, {0.5f, 0.5f}, {0, 0}, {250, 60});
  ButtonNode(p, "returnbtn (1)", "Atlas/Common/btn_red", "", {0.5f, 0}, {150, 80}, {260, 76});
  TextNode(p->Find("returnbtn (1)"), "Text", "Close", 28, Palette::White, {0.5f, 0.5f}, {0, 0}, {250, 60});
  // Deactivated before the component is added, so that OnEnable, and with it Init, waits until the
  // page is first opened.
  page->SetActive(false);
  page->AddComponent<MailTestPage>();
}

}  // namespace MailTemplateParts

#endif  // QUILL_DEV_BUILD
