/*
 * Lets the player try three variants of one item in the room, then keep one or go back. OnShow
 * unpacks the item and its kind, asks RoomManager for the stored variant and keeps it in
 * saveIndex, and OnRefresh loads the three pictures. OnClickSkin switches the room at once, before
 * anything is saved. OnClickOK then has RoomManager save the choice, while OnClickCancel switches
 * back to saveIndex. Buttons count from 0 to 2; RoomManager takes clothing variants from 0 but
 * furniture variants from 1.
 */
#include "View/Room/SkinSelectView.h"

#include <algorithm>

#include "AdditionalFunctions/SdkHelper.h"
#include "Config/ClothingConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Extend/ImageExtensions.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Guide/GuideManager.h"
#include "View/Main/RoomCalls.h"
#include "View/MainTask/GuideHold.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Finds a child by path and returns its component of type T. A null root or a path that isn't
// found gives null, which callers test before use.
template <class T>
T* At(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Anchored y of a button at rest and when chosen, so a chosen button sits 74 - 54 = 20 units
// higher.
constexpr float kLow = 54, kHigh = 74;

void NavigationClose(bool on) { EventManager::Dispatch("navigation_close_click", std::make_shared<BoolArg>(on)); }

}  // namespace

void SkinSelectView::OnInit() {
  UIView::OnInit();
  engine::Transform* root = transform();
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i);
    // Null results are pushed too, so entry i of the three lists stays button i even when a child
    // is not found.
    icons.push_back(At<engine::Image>(root, "panel/btn_Image_" + n + "/img_icon_" + n));
    selects.push_back(At<engine::Image>(root, "panel/btn_Image_" + n + "/img_select_" + n));
    items.push_back(At<engine::Image>(root, "panel/btn_Image_" + n));
  }
  btn_cancel = At<UIButton>(root, "panel/btn_cancel");
  btn_ok = At<UIButton>(root, "panel/btn_ok");
  title = At<engine::Text>(root, "panel/title");
  engine::Ref<SkinSelectView> self(this);
  if (btn_cancel)
    btn_cancel->AddClick([self] {
      if (self) self->OnClickCancel();
    });
  if (btn_ok)
    btn_ok->AddClick([self] {
      if (self) self->OnClickOK();
    });
  for (int i = 0; i < 3; ++i)
    if (UIButton* b = items[static_cast<size_t>(i)]
                          ? items[static_cast<size_t>(i)]->gameObject()->GetComponent<UIButton>()
                          : nullptr)
      b->AddClick([self, i] {
        if (self) self->OnClickSkin(i);
      });
  for (engine::Image* s : selects)
    if (s) s->gameObject()->SetActive(false);
  // -1 means no button is raised yet, so the first OnShow lowers all three.
  uiSelectIndex = -1;
}

// Puts one button in its chosen or resting state: x is kept, y switches between kLow and kHigh,
// and the mark follows. Indexes outside 0 to 2 are ignored, which lets OnClickSkin pass an old
// uiSelectIndex of -1 or 3.
void SkinSelectView::Raise(int button, bool up) {
  if (button < 0 || button > 2) return;
  if (engine::Image* img = items[static_cast<size_t>(button)]) {
    engine::RectTransform* rt = img->gameObject()->rectTransform();
    rt->set_anchoredPosition({rt->anchoredPosition().x, up ? kHigh : kLow});
  }
  if (engine::Image* mark = selects[static_cast<size_t>(button)]) mark->gameObject()->SetActive(up);
}

void SkinSelectView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  if (ViewManager::IsOpenView(ViewType::NavigationView)) ViewManager::HideView(ViewType::NavigationView);
  NavigationClose(false);
  SdkHelper::Track("UE", "view_show", "家具/服装三选一");
  // A view shown again still carries the raised button of its last use, so that one goes down
  // before the stored variant is raised.
  if (uiSelectIndex >= 0 && uiSelectIndex <= 2) {
    Raise(uiSelectIndex, false);
  } else {
    for (int i = 0; i < 3; ++i) Raise(i, false);
  }
  auto* values = ArgAs<IntArrayArg>(arg);
  if (!values || values->value.size() < 3) {
    engine::Log::Error("SkinSelectView: opened without an item, kind and origin");
    return;
  }
  const std::vector<int>& v = values->value;
  skinID = v[0];
  skinType = v[1];
  if (v.size() == 4) {
    oringinMainTask = true;
    skinMainTaskID = v[3];
  }
  // When opened from a task the player has to choose: cancel is hidden, OnClickBack does nothing
  // while it is, and btn_ok comes back only with a click on a variant.
  if (v[2] != 0) {
    if (btn_cancel) btn_cancel->gameObject()->SetActive(false);
    if (btn_ok) btn_ok->gameObject()->SetActive(false);
  } else if (btn_cancel) {
    btn_cancel->gameObject()->SetActive(true);
  }
  RoomManager* rooms = RoomManager::inst;
  int current = -1;
  if (skinType == 1) {
    if (title) title->set_text(WordConfig::GetValue("挑选喜欢的家具"));
    // Furniture variants count from 1, so a stored 2 raises button 1. Without a RoomManager the 4
    // becomes 3, which is outside the button range, and nothing is raised.
    saveIndex = rooms ? rooms->SkinSelectGetFurnitureIndex(skinID) : 4;
    current = saveIndex - 1;
  } else {
    if (title) title->set_text(WordConfig::GetValue("挑选喜欢的服饰"));
    // ShowClothBubble in TypeSelectView tests this flag, so a clothing item gets its bubble there
    // once this view has been opened for it.
    engine::PlayerPrefs::SetBool("ClothBubbleUnlock_" + std::to_string(skinID), true);
    saveIndex = rooms ? rooms->GetClothIndex(skinID, false) : 3;
    current = saveIndex;
  }
  uiSelectIndex = current;
  if (uiSelectIndex >= 0 && uiSelectIndex <= 2) Raise(uiSelectIndex, true);
  OnRefresh();
}

// For furniture, the icon_path entry of this button wins unless it is "--" or absent. Otherwise
// the path is built from the first icon name, the chapter and button + 1: with icon "sofa", button
// 1 gives "Furniture101/sofa2" in chapter 101 and
// "Chapter102/Atlas/Furniture102.spriteatlas[sofa2]" in chapter 102. Clothing has only the built
// form.
std::string SkinSelectView::VariantPath(int kind, int id, int button, int chapter) {
  int v = button + 1;
  std::string c = std::to_string(chapter);
  if (kind == 1) {
    const FurnitureConfig* f = FurnitureConfig::GetConfig(id);
    if (!f) return {};
    std::vector<std::string> names = NumParse::Split(f->icon, ';', false);
    std::string n = names.empty() ? std::string() : names[0];
    std::vector<std::string> paths = NumParse::Split(f->icon_path, ';', false);
    if (!NumParse::IsBlank(f->icon_path) && static_cast<size_t>(button) < paths.size() &&
        paths[static_cast<size_t>(button)] != "--")
      return paths[static_cast<size_t>(button)];
    if (chapter == 101) return "Furniture101/" + n + std::to_string(v);
    return "Chapter" + c + "/Atlas/Furniture" + c + ".spriteatlas[" + n + std::to_string(v) + "]";
  }
  const ClothingConfig* cl = ClothingConfig::GetConfig(id);
  if (!cl) return {};
  if (chapter == 101) return "Cloth101/" + cl->icon + std::to_string(v);
  return "Chapter" + c + "/Atlas/Cloth" + c + ".spriteatlas[" + cl->icon + std::to_string(v) + "]";
}

void SkinSelectView::OnRefresh() {
  int chapter = RoomManager::inst ? RoomManager::inst->shownChapter : 101;
  for (int i = 0; i < 3; ++i) {
    engine::Image* img = icons[static_cast<size_t>(i)];
    if (!img) continue;
    std::string path = VariantPath(skinType, skinID, i, chapter);
    // The old sprite is cleared first so that the null test below detects a picture that did not
    // load, instead of finding the previous item's picture.
    img->set_sprite(nullptr);
    if (!path.empty()) ImageExtensions::LoadSprite(img, path);
    std::shared_ptr<engine::Sprite> s = img->sprite();
    if (!s) {
      img->set_color(engine::Color::clear());
      continue;
    }
    img->set_color(engine::Color::white());
    float w = s->rect().width, h = s->rect().height;
    float lo = std::min(w, h), hi = std::max(w, h);
    // A long thin picture is tiled once its long side is more than five times the short one: 300 x
    // 50 is tiled (300 > 250), 200 x 50 is not.
    img->set_type(lo > 0 && hi > 5 * lo ? engine::Image::Type::Tiled : engine::Image::Type::Simple);
  }
}

void SkinSelectView::OnClickSkin(int index) {
  if (index < 0 || index > 2) return;
  if (btn_ok) btn_ok->gameObject()->SetActive(true);
  // Lowering comes before raising, so a click on the button that is already up leaves it up.
  Raise(uiSelectIndex, false);
  selectIndex = uiSelectIndex = index;
  Raise(index, true);
  RoomManager* rooms = RoomManager::inst;
  if (!rooms) return;
  if (skinType == 2) {
    rooms->SwitchCloth(skinID, index);
    return;
  }
  if (const FurnitureConfig* f = FurnitureConfig::GetConfig(skinID)) {
    std::string chapter = std::to_string(rooms->shownChapter);
    for (const std::string& pos : NumParse::Split(f->skin_pos, ';', true)) {
      // Sets the state flag for each position key of the piece. ShowFurnitureBubble reads the flag
      // of the first key to decide whether the piece gets a bubble.
      engine::PlayerPrefs::SetBool(std::string(RoomManager::FurnitureState) + chapter + "_" + pos, true);
      engine::PlayerPrefs::SetBool("furnitureStateDirty" + chapter + "_" + pos, true);
    }
    RoomCalls::ShowFurniture(skinID);
  }
  rooms->SwitchFurniture(skinID, index + 1, true);
}

void SkinSelectView::OnClickCancel() {
  RoomManager* rooms = RoomManager::inst;
  if (skinType == 2) {
    ViewManager::HideView(kPath);
    ViewManager::OpenView(ViewType::TypeSelectView, std::make_shared<IntArg>(2));
    if (rooms) rooms->SwitchCloth(skinID, saveIndex);
    return;
  }
  if (rooms && rooms->ResumePosBySelectBubble) {
    // The callback is moved out and the member cleared before the call, so it runs only once.
    auto resume = std::move(rooms->ResumePosBySelectBubble);
    rooms->ResumePosBySelectBubble = nullptr;
    resume();
  }
  // saveIndex already counts from 1 for furniture, so it needs no + 1 here, unlike the index in
  // OnClickSkin.
  if (rooms) rooms->SwitchFurniture(skinID, saveIndex, false);
  ViewManager::HideView(kPath);
  ViewManager::OpenView(ViewType::TypeSelectView, std::make_shared<IntArg>(1));
  if (skinID == 103013) RoomCalls::RestartRobot();
  if (rooms && rooms->canResume) {
    rooms->canResume = false;
    if (rooms->ResumeRoleAndRoomPosNoMove) rooms->ResumeRoleAndRoomPosNoMove();
  }
}

void SkinSelectView::OnClickBack() {
  if (btn_cancel && btn_cancel->gameObject()->activeSelf()) OnClickCancel();
}

void SkinSelectView::OnClickOK() {
  NavigationClose(true);
  SdkHelper::Track("UE", std::vector<Kovrin::SdkValue>{
                             Kovrin::SdkValue(std::string("button")), Kovrin::SdkValue(std::string("三选一界面_确认")),
                             Kovrin::SdkValue(std::string("view_show")), Kovrin::SdkValue(std::string("任务"))});
  RoomManager* rooms = RoomManager::inst;
  if (rooms) {
    if (skinType == 2) {
      rooms->SaveClothData();
    } else {
      if (rooms->ResumePosBySelectBubble) {
        auto resume = std::move(rooms->ResumePosBySelectBubble);
        rooms->ResumePosBySelectBubble = nullptr;
        resume();
      }
      rooms->SaveFurnitureData();
      if (skinID == 103013) RoomCalls::RestartRobot();
    }
  }
  int chapter = MainTask::inst ? MainTask::inst->chapter : 101;
  // The navigation view stays closed while the guide tied to this task is unfinished and the
  // task's chapter is not behind the current one. The chapter is the id divided by 1000: 102005
  // gives 102, which holds in chapter 102 but not in 103.
  bool held = GuideHolds("finish_main_task", skinMainTaskID) &&
              !GuideManager::IsGuideComplete(GuideChainFor("finish_main_task", skinMainTaskID)) &&
              skinMainTaskID / 1000 >= chapter;
  if (!held) {
    ViewManager::OpenView(ViewType::NavigationView, std::make_shared<StringArg>("Room"));
    ViewManager::RefreshView(ViewType::NavigationView);
  }
  EventManager::Dispatch("finish_main_task", std::make_shared<IntArg>(skinMainTaskID));
  ViewManager::HideView(kPath);
  // RoomView gets the item id only for furniture that came from a task; otherwise it opens without
  // an argument.
  bool arrival = oringinMainTask && skinType == 1;
  if (engine::Templates::Has(ViewType::RoomView))
    ViewManager::OpenView(ViewType::RoomView, arrival ? std::make_shared<IntArg>(skinID) : nullptr);
  RoomCalls::PlayRole();
  // OnShow only sets this flag and never clears it, so without the reset a later opening from a
  // bubble would count as a task.
  oringinMainTask = false;
  bool guiding = GuideManager::inst && GuideManager::inst->Guiding;
  if (rooms && rooms->canResume && !guiding) {
    rooms->canResume = false;
    if (rooms->ResumeRoleAndRoomPos) rooms->ResumeRoleAndRoomPos();
  }
}
