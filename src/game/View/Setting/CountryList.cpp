/*
 * Shows the flags as a list and stores the tapped one at once as the user's country, with no
 * separate confirm button. InitNow loads the flags into a list shared through the engine and binds
 * the closing buttons; OpenList then binds the list and scrolls to the current country. Units find
 * their flag by index in the shared list, and "CountryClick" makes them redraw their marks.
 */
#include "View/Setting/CountryList.h"

#include <algorithm>
#include <memory>

#include "Base/AppManager.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Main/GameArt.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Setting/SettingView.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/render/sprite.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

// Kept as an engine service, so the static accessor reaches the same flags from the panel, its
// units and SettingView without a panel instance.
struct Flags {
  std::vector<std::shared_ptr<engine::Sprite>> list;
};

}  // namespace

std::vector<std::shared_ptr<engine::Sprite>>& CountryList::countrys() {
  return engine::Engine::Current()->Service<Flags>().list;
}

// "Aearth" gives "Ae"; a name shorter than two characters comes back whole.
std::string CountryList::Code(const engine::Sprite& flag) { return flag.name.substr(0, 2); }

void CountryList::InitNow() {
  countrys().clear();
  for (const std::string& name : GameArt::AtlasSpriteNames("NationalFlag"))
    if (auto s = GameArt::AtlasSprite("NationalFlag/" + name)) countrys().push_back(s);
  // Set before Open can call BindClose, which then returns early and leaves the two handlers below
  // as the bound ones.
  closeBound_ = true;  // bound here: input goes first on the button, after the fade on the panel
  if (engine::Transform* back = transform()->Find("Bg/returnbtn"))
    if (auto* b = back->gameObject()->GetComponent<UIButton>()) {
      b->AddClick([this] {
        canvasGroup->blocksRaycasts = false;
        if (tw.IsActive()) tw.Kill(false);
        tw = engine::TweenFade(canvasGroup, 0, 0.1f).SetEase(engine::Ease::Linear);
      });
      b->AddBothBtnDownAndUp(true);
    }
  if (auto* self = gameObject()->GetComponent<UIButton>())
    self->AddClick([this] {
      if (tw.IsActive()) tw.Kill(false);
      engine::CanvasGroup* g = canvasGroup;
      // The panel keeps catching input until the fade completes, so a tap during it doesn't reach
      // the view below.
      tw = engine::TweenFade(canvasGroup, 0, 0.1f).SetEase(engine::Ease::Linear).OnComplete([g] {
        g->blocksRaycasts = false;
      });
    });
  Init = true;
}

void CountryList::OpenList() {
  if (!Init) InitNow();
  Open();
  if (!uiList) return;
  uiList->BindItems(itemTemplate, static_cast<int>(countrys().size()));
  std::string country = AppManager::UserCountry();
  for (size_t i = 0; i < countrys().size(); ++i)
    if (Code(*countrys()[i]) == country) {
      // Jumps to the first flag with the stored code; with no match the list isn't scrolled.
      uiList->JumpToIndex(static_cast<int>(i));
      break;
    }
}

void CountryUnit::OnInit() {
  img = gameObject()->GetComponent<engine::Image>();
  if (auto* t = transform()->Find("selected")) selected = t->gameObject()->GetComponent<engine::Image>();
  if (auto* b = gameObject()->GetComponent<UIButton>())
    b->AddClick([this] {
      if (Name == AppManager::UserCountry()) return;
      // Stored before the dispatch, because Mark compares against the stored country.
      AppManager::set_UserCountry(Name);
      if (SettingView::Instance && SettingView::Instance->Country && img)
        SettingView::Instance->Country->set_sprite(img->sprite());
      EventManager::Dispatch("CountryClick");
      ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue("国家变更成功")));
    });
  EventManager::AddListener(
      "CountryClick", [this](ArgPtr) { Mark(); }, gameObject());
}

void CountryUnit::Mark() {
  // The empty test keeps a unit without data unmarked even when no country is stored.
  if (selected) selected->gameObject()->SetActive(!Name.empty() && Name == AppManager::UserCountry());
}

void CountryUnit::SetData(int index) {
  auto& flags = CountryList::countrys();
  if (index < 0 || index >= static_cast<int>(flags.size())) return;
  _id = index;
  Name = CountryList::Code(*flags[static_cast<size_t>(index)]);
  if (img) img->set_sprite(flags[static_cast<size_t>(index)]);
  Mark();
}
