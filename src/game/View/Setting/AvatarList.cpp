/*
 * Lets the player preview avatars and choose one. OpenList puts the avatar in use first and binds
 * the list, whose units fetch their row by index in SetData. A tap on a unit only moves the shared
 * selectedId, refreshes the description and button, and dispatches "AvatarClick" so that units
 * redraw their marks. The choice is stored only by ChangeClick, on the use button. Units reach the
 * panel through Instance, which is set by the first OpenList, and do nothing while it is null.
 */
#include "View/Setting/AvatarList.h"

#include <memory>

#include "Base/AppManager.h"
#include "Config/ItemInfoConfig.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Main/GameArt.h"
#include "Main/ItemManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Setting/SettingView.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

AvatarList* AvatarList::Instance = nullptr;

namespace {

// Takes a WordConfig key, not the text to show.
void Toast(const char* word) {
  ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue(word)));
}

// Only status 1 locks an avatar; any other status leaves it usable.
bool Locked(int id) { return ItemManager::GetItemStatus(108, id) == 1; }

}  // namespace

void AvatarList::OnDestroy() {
  // The test keeps a dying panel from clearing a pointer that another panel has taken over.
  if (Instance == this) Instance = nullptr;
}

void AvatarList::OpenList() {
  if (!Init) {
    Init = true;
    Instance = this;
    if (auto* t = transform()->Find("Bg/btn")) {
      btn = t->gameObject()->GetComponent<UIButton>();
      if (btn) btn->AddClick([this] { ChangeClick(); });
    }
    BindClose();
    if (auto* t = transform()->Find("Bg/DescribeBg/Describe"))
      describeText = t->gameObject()->GetComponent<engine::Text>();
  }
  Open();
  int current = AppManager::UserAvatar();
  // Drops a selection that was made earlier but never applied.
  selectedId = current;
  avatarList.clear();
  const ItemInfoConfig* currentRow = nullptr;
  for (const ItemInfoConfig* row : SettingView::Avatars()) {
    // With 8001, 8007 and 8008 in the source list and 8007 in use, the result is 8007, 8001, 8008.
    if (row->Items_id == current)
      currentRow = row;
    else
      avatarList.push_back(row);
  }
  if (currentRow) avatarList.insert(avatarList.begin(), currentRow);
  // Must follow the filling of avatarList, since units index into it.
  if (uiList) uiList->BindItems(itemTemplate, static_cast<int>(avatarList.size()));
  SetInfos();
}

void AvatarList::SetInfos() {
  AvatarList* self = Instance;
  if (!self) return;
  const ItemInfoConfig* row = ItemInfoConfig::GetConfig(self->selectedId);
  bool locked = Locked(self->selectedId);
  if (self->describeText && row)
    self->describeText->set_text(WordConfig::GetValue(locked ? row->ItemsGet_desc : row->Items_desc));
  if (!self->btn) return;
  bool using_ = self->selectedId == AppManager::UserAvatar();
  if (auto* label = self->btn->gameObject()->GetComponentInChildren<engine::Text>())
    label->set_text(WordConfig::GetValue(using_ ? "using_status" : "use_button"));
  // Locked wins over in use for the colour, while the label depends on use alone.
  if (auto* image = self->btn->gameObject()->GetComponent<engine::Image>())
    image->set_color(locked   ? engine::Color{0.667f, 0.667f, 0.667f, 1}
                     : using_ ? engine::Color{0.78f, 0.894f, 0.247f, 1}
                              : engine::Color{0.424f, 0.816f, 0.498f, 1});
}

void AvatarList::ChangeClick() {
  if (selectedId == AppManager::UserAvatar()) return;
  if (Locked(selectedId)) {
    Toast("Tips_NoObtained");
    return;
  }
  // Stored before the refreshes, because SettingView and SetInfos read the avatar back from
  // AppManager.
  AppManager::set_UserAvatar(selectedId);
  ViewManager::RefreshView(ViewType::MainView);
  ViewManager::RefreshView(ViewType::SettingView);
  SetInfos();
  Toast("头像更换提示");
}

void AvatarUnit::OnInit() {
  img = gameObject()->GetComponent<engine::Image>();
  if (auto* t = transform()->Find("选中")) selected = t->gameObject()->GetComponent<engine::Image>();
  if (auto* t = transform()->Find("lock")) Lock = t->gameObject()->GetComponent<engine::Image>();
  if (auto* b = gameObject()->GetComponent<UIButton>())
    b->AddClick([this] {
      if (!AvatarList::Instance) return;
      // Set before the two calls below, which both read it.
      AvatarList::Instance->selectedId = _id;
      AvatarList::SetInfos();
      EventManager::Dispatch("AvatarClick");
    });
  EventManager::AddListener(
      "AvatarClick", [this](ArgPtr) { Mark(); }, gameObject());
}

void AvatarUnit::Mark() {
  if (selected) selected->gameObject()->SetActive(AvatarList::Instance && _id == AvatarList::Instance->selectedId);
}

void AvatarUnit::SetData(int index) {
  AvatarList* list = AvatarList::Instance;
  // An index outside the list leaves the unit as it was.
  if (!list || index < 0 || index >= static_cast<int>(list->avatarList.size())) return;
  _id = list->avatarList[static_cast<size_t>(index)]->Items_id;
  bool locked = Locked(_id);
  if (img) {
    img->set_sprite(GameArt::AtlasSprite("Avatars/" + std::to_string(_id)));
    img->set_color(locked ? engine::Color{0.4f, 0.4f, 0.4f, 1} : engine::Color::white());
  }
  if (Lock) Lock->gameObject()->SetActive(locked);
  Mark();
}
