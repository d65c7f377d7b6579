/*
 * Turns the inputs of the debug page into mails and posts them through MailManager. The first
 * OnEnable runs Init, which finds the inputs by name and wires the buttons; later openings only
 * reset the page through ChangeStatus. Awards collect in a list that ConfirmAward extends, the
 * rows display through the static Instance, and ConfirmMail sends along with the mail. The list is
 * emptied after a post, when the kind changes and when the page closes, so awards don't carry over
 * to another mail.
 */
#include "View/Mail/MailTestPage.h"

#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Mail/DebugDropdown.h"
#include "View/Mail/MailManager.h"
#include "View/Mail/MailViewCalls.h"
#include "View/Setting/NameInputField.h"
#include "engine/core/game_object.h"
#include "engine/device/date_time.h"
#include "engine/device/log.h"
#include "engine/ui/text.h"

MailTestPage* MailTestPage::Instance = nullptr;

// The order matters: Init fills the dropdown from this list and ConfirmAward uses the dropdown's
// value as an index into it, so value 1 is "Skin" and gives type 102. SetData searches it the
// other way, from type to name.
const std::vector<std::pair<std::string, int>>& MailTestPage::AwardTypeNames() {
  static const std::vector<std::pair<std::string, int>> names = {
      {"Currency", 101}, {"Skin", 102},   {"MusicItem", 103}, {"Package", 104}, {"RandomPackage", 105}, {"Ad", 106},
      {"Hp", 107},       {"Avatar", 108}, {"Furniture", 109}, {"Cloth", 110},   {"Music", 111}};
  return names;
}

void MailTestPage::OnDestroy() {
  // Clears the pointer only if it still refers to this page, so a newer page that has taken over
  // Instance keeps it.
  if (Instance == this) Instance = nullptr;
}

void MailTestPage::Init() {
  inited_ = true;
  Instance = this;
  engine::Transform* root = transform();
  auto find = [root](const char* path) -> engine::GameObject* {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject() : nullptr;
  };
  // Finds an input, makes it editable and lets a tap on its button focus it. It returns null for a
  // missing node, which the other methods read as empty text.
  auto field = [&find](const char* path) -> NameInputField* {
    engine::GameObject* go = find(path);
    auto* f = go ? go->GetComponent<NameInputField>() : nullptr;
    if (f) {
      f->interactable = true;
      if (auto* b = go->GetComponent<UIButton>()) b->AddClick([f] { f->Select(); });
    }
    return f;
  };
  if (auto* go = find("Dropdown")) mailType = go->GetComponent<DebugDropdown>();
  if (auto* go = find("AwardType")) awardType = go->GetComponent<DebugDropdown>();
  if (mailType) {
    mailType->SetOptions({"1", "2", "3", "4", "5"});
    mailType->onValueChanged = [this](int i) { ChangeStatus(i); };
  }
  if (awardType) {
    std::vector<std::string> names;
    for (const auto& [name, type] : AwardTypeNames()) names.push_back(name);
    awardType->SetOptions(names);
  }
  id = field("id");
  ranking = field("ranking");
  date = field("date");
  leftDay = field("leftDay");
  itemid = field("itemid");
  count = field("count");
  sendTime = field("sendTime");
  uilist = gameObject()->GetComponentInChildren<UIList>(true);
  auto click = [&find](const char* path, std::function<void()> f) {
    if (auto* go = find(path))
      if (auto* b = go->GetComponent<UIButton>()) b->AddClick(std::move(f));
  };
  click("confirmAwardType", [this] { ConfirmAward(); });
  click("confirmMail", [this] { ConfirmMail(); });
  engine::Ref<engine::GameObject> self(gameObject());
  // Holds a weak reference, checked at the click, instead of the page's raw pointer.
  click("returnbtn (1)", [self] {
    if (self) self->SetActive(false);
  });
}

void MailTestPage::OnEnable() {
  if (!inited_) Init();
  ChangeStatus(mailType ? mailType->value : 0);
}

void MailTestPage::OnDisable() { awards.clear(); }

// The index is one less than the number shown, so 4 is kind "5", the monthly card. The two pairs
// of inputs occupy the same places on the page, and exactly one pair is left visible.
void MailTestPage::ChangeStatus(int i) {
  bool monthly = i == 4;
  for (NameInputField* f : {date, leftDay})
    if (f) f->gameObject()->SetActive(monthly);
  for (NameInputField* f : {id, ranking})
    if (f) f->gameObject()->SetActive(!monthly);
  awards.clear();
  // Binding zero rows goes with clearing the awards, so that no row is left showing an award that
  // is gone.
  if (uilist) uilist->BindItems(kRowPath, 0);
}

void MailTestPage::ConfirmAward() {
  int type = AwardTypeNames()[static_cast<size_t>(awardType ? awardType->value : 0)].second;
  auto itemId = NumParse::TryInt(itemid ? itemid->text() : "");
  auto amount = NumParse::TryInt(count ? count->text() : "");
  // Text that doesn't parse as a number adds nothing and leaves the inputs and the earlier awards
  // as they were.
  if (!itemId || !amount) {
    engine::Log::Warning("mail test page: the item id and the count must be whole numbers");
    return;
  }
  awards.emplace_back(type, *itemId, *amount, 0);
  if (uilist) uilist->BindItems(kRowPath, static_cast<int>(awards.size()));
}

void MailTestPage::ConfirmMail() {
  // The field holds a date alone, so midnight is appended to make the full date and time that is
  // parsed.
  auto when = engine::DateTime::Parse((sendTime ? sendTime->text() : "") + " 00:00:00");
  int v = mailType ? mailType->value : 0;
  // The monthly kind doesn't use the send time and may leave it blank. For the other four this
  // check is what makes dereferencing the result below valid.
  if (v < 4 && !when) {
    engine::Log::Warning("mail test page: the send time is not a date");
    return;
  }
  if (v < 2) {
    std::vector<int> levels;
    // Blank parts are skipped, so "101, ,102" gives two levels, 101 and 102.
    for (const std::string& part : NumParse::Split(id ? id->text() : "", ',', true))
      if (!NumParse::IsBlank(part)) levels.push_back(NumParse::Int(part, true));
    std::vector<std::string> ranks = NumParse::Split(ranking ? ranking->text() : "", ',', true);
    if (levels.empty()) {
      engine::Log::Warning("mail test page: a song mail needs level ids");
      return;
    }
    // The id is the number shown in the dropdown: 1 or 2 for song mails here, 3 or 4 for album
    // mails below.
    MailManager::SaveSingleSettlementMail(v + 1, levels, ranks, awards, *when);
  } else if (v < 4) {
    MailManager::SaveAlbumSettlementMail(v + 1, NumParse::Int(id ? id->text() : "", true),
                                         ranking ? ranking->text() : "", awards, *when);
  } else {
    MailManager::SaveMonthlyMail(date ? date->text() : "", NumParse::Int(leftDay ? leftDay->text() : "", true), awards);
  }
  if (IMailListView* list = LiveMailListView()) list->ScrollToTop();
  // MailView listens for this event and redraws its rows, unread count and empty notice.
  EventManager::Dispatch("ChangeMailStatus");
  // Comes after the save calls, which take the list by reference.
  awards.clear();
  if (uilist) uilist->BindItems(kRowPath, 0);
}

void awardUIComponent::OnInit() { text = gameObject()->GetComponentInChildren<engine::Text>(); }

void awardUIComponent::SetData(int index) {
  MailTestPage* page = MailTestPage::Instance;
  // A row can be asked for an index the list no longer has, or when no page exists; it then keeps
  // its old text.
  if (!page || !text || index < 0 || index >= static_cast<int>(page->awards.size())) return;
  const Award& a = page->awards[static_cast<size_t>(index)];
  // The number stands in for a type that has no name. An award of type 102 with id 7 and count 1
  // reads "Skin 7 1".
  std::string name = std::to_string(a.type);
  for (const auto& [n, type] : MailTestPage::AwardTypeNames())
    if (type == a.type) name = n;
  text->set_text(name + " " + std::to_string(a.id) + " " + std::to_string(a.count));
}
