/*
 * Keeps the stack of open views. OpenView splits a combined opening into its parts and hands each
 * path to OpenOne, which reuses or builds the instance, settles its sorting order, shows it and
 * files it in openList; HideView undoes this. Both then move the shared back layer and dispatch an
 * event, and a tap on that layer goes to the front view. The state is one State object held by the
 * current engine, and Init has to run first, because it clears that state and fills the name table
 * that combined openings need.
 */
#include "Main/ViewManager.h"

#include <algorithm>
#include <memory>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Config/ConstConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/AudioManager.h"
#include "Main/UIView.h"
#include "Main/ViewSetting.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

bool IsCombined(const std::string& name) { return name == ViewType::EnterGame || name == ViewType::ReturnHall; }

std::string LastSegment(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Looked up anew on each call, so there must be a current engine; a callback that may run late has
// to check for one first.
ViewManager::State& ViewManager::S() { return engine::Engine::Current()->Service<State>(); }

UIView* ViewManager::Live(const std::string& path) {
  State& s = S();
  auto it = s.viewDic.find(path);
  return it == s.viewDic.end() ? nullptr : it->second.Get();
}

// A missing view or canvas counts as order 0, so callers need no null check.
int ViewManager::OrderOf(UIView* view) { return view && view->viewCanvas ? view->viewCanvas->sortingOrder : 0; }

void ViewManager::Init() {
  State& s = S();
  // Clears all earlier records, the open list included, so it has to come before the fields are
  // filled below.
  s = State{};
  s.inited = true;
  engine::Transform* canvas = AppManager::inst ? AppManager::inst->mainCanvas.Get() : nullptr;
  engine::Transform* back = canvas ? canvas->Find("ViewBack") : nullptr;
  if (!back && canvas) back = CreateViewBack(canvas)->transform();
  if (back) {
    s.backCanvas = back->gameObject()->GetComponent<engine::Canvas>();
    s.backImage = back->gameObject()->GetComponent<engine::Image>();
    if (s.backCanvas) s.backSorting = s.backCanvas->sortingOrder;
    if (auto* button = back->gameObject()->GetComponent<UIButton>()) button->AddClick([] { OnClickViewBack(); });
  } else {
    engine::Log::Error("ViewManager: no \"ViewBack\" under the main canvas");
  }
  s.StartCount = false;
  CoroutineManager::AddSecondUpdate([] { SecondUpdate(); }, "MainViewCount");
  // Maps a short name to its path, such as "MainView" to "Prefab/View/Main/MainView".
  for (const auto& [name, value] : ViewType::Fields()) s.name_view_dic[name] = value;
}

engine::GameObject* ViewManager::CreateViewBack(engine::Transform* canvas) {
  auto* go = engine::GameObject::Create("ViewBack", canvas);
  go->rectTransform()->StretchToParent();
  auto* c = go->AddComponent<engine::Canvas>();
  c->overrideSorting = true;
  c->sortingOrder = 0;
  go->AddComponent<engine::Image>()->set_color(engine::Color::clear());
  go->AddComponent<UIButton>();
  go->SetActive(false);
  return go;
}

void ViewManager::BlockInput() {
  State& s = S();
  // The callback holds a reference instead of a bare pointer, so it does nothing if the input
  // object is gone when the delay ends.
  engine::Ref<engine::GameObject> input = AppManager::inst ? AppManager::inst->eventObj : nullptr;
  if (input) input->SetActive(false);
  // A new block replaces the pending one, so the wait starts over: openings at 0 s and 0.1 s give
  // input back at 0.25 s, not at 0.15 s.
  if (s.tweenerEvent.IsActive()) s.tweenerEvent.Kill(false);
  s.tweenerEvent = CoroutineManager::TweenDelayInvoke(
      [input] {
        if (input) input->SetActive(true);
      },
      0.15f);
}

void ViewManager::OpenView(const std::string& viewName, ArgPtr args, bool managerEvent) {
  if (managerEvent) BlockInput();
  if (IsCombined(viewName)) {
    HideAllView(false);
    State& s = S();
    // "RoomView;MainView" is cut at the semicolon into "RoomView" and "MainView", opened in that
    // order. The parts are field names, not paths, hence the table lookup; an unknown one is
    // logged and the other still opens. The caller's `args` go to neither part.
    for (const std::string& part : {viewName.substr(0, viewName.find(';')), viewName.substr(viewName.find(';') + 1)}) {
      auto it = s.name_view_dic.find(part);
      if (it == s.name_view_dic.end()) {
        engine::Log::Error("ViewManager: no view type " + part);
        continue;
      }
      OpenView(it->second, nullptr, true);
    }
    return;
  }
  OpenOne(viewName, std::move(args), managerEvent);
}

void ViewManager::OpenOne(const std::string& path, ArgPtr args, bool) {
  State& s = S();
  UIView* view = Live(path);
  if (!view) {
    engine::Transform* parent = AppManager::inst ? AppManager::inst->mainCanvas.Get() : nullptr;
    engine::GameObject* go = AssetManager::InstPrefabResources(path, parent);
    if (!go) return;
    view = go->GetComponent<UIView>();
    if (!view) {
      engine::Log::Error("not find view script at " + path + " prefab ");
      engine::DestroyImmediate(go);
      return;
    }
    view->setting = go->GetOrAddComponent<ViewSetting>();
    view->viewCanvas = go->GetComponent<engine::Canvas>();
    // Registered before OnInit, so code run from there can already find the view through GetView.
    s.viewDic[path] = view;
    go->set_name(LastSegment(path));
    view->OnInit();
  }
  engine::Ref<UIView> keep(view);
  view->gameObject()->SetActive(true);
  // Must come before the insertion below, which picks the place in openList from the final sorting
  // order.
  AmendSorting(view);
  if (AudioManager::inst) AudioManager::inst->PlayOneShot(view->setting->openSoundName, 1);
  view->OnShow(args);
  if (!keep) return;  // the view destroyed itself while showing
  // Opening a view that is already open runs its OnShow again but adds no second entry and sends
  // no event.
  if (std::find(s.openList.begin(), s.openList.end(), path) == s.openList.end()) {
    int order = OrderOf(view);
    // Goes in before the first view with a higher order, so among equals the latest is in front:
    // with open orders 0, 10 and 20, a new 10 lands between the old 10 and the 20.
    auto at = std::find_if(s.openList.begin(), s.openList.end(),
                           [order](const std::string& p) { return OrderOf(Live(p)) > order; });
    s.openList.insert(at, path);
    ResetBackView();
    EventManager::Dispatch(EventName::open_view, std::make_shared<StringArg>(path));
  }
  // Idle time counts only while the home view is in front, and each opening that leaves it there
  // starts again from zero.
  if (IsMainViewFront()) {
    s.StartCount = true;
    s.countTime = 0;
  } else {
    s.StartCount = false;
  }
}

// Lifts a view that would open below the front one to 10 above it. With the view at 5 and the
// front at 20 the offset is 25, which gives 30. The same offset goes to its child canvases and
// particles, so their layering within the view is kept. A view level with the front or above it is
// left as it is.
void ViewManager::AmendSorting(UIView* view) {
  State& s = S();
  if (!view->setting->amendSortingOrder || s.openList.empty()) return;
  int a = OrderOf(view), b = OrderOf(Live(s.openList.back()));
  if (a >= b) return;
  int offset = b - a + 10;
  for (engine::ParticleSystem* ps : view->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false))
    ps->renderer.sortingOrder += offset;
  for (engine::Canvas* c : view->gameObject()->GetComponentsInChildren<engine::Canvas>(true)) c->sortingOrder += offset;
}

void ViewManager::ResetBackView() {
  State& s = S();
  engine::Canvas* canvas = s.backCanvas.Get();
  engine::Image* image = s.backImage.Get();
  if (!canvas) return;
  // Searches from the front backwards, so the layer serves the front-most view that wants it and
  // sits 2 below: a view at 30 puts it at 28. Without such a view the layer is switched off.
  for (auto it = s.openList.rbegin(); it != s.openList.rend(); ++it) {
    UIView* view = Live(*it);
    if (!view || !view->setting || !view->setting->hasBack) continue;
    canvas->sortingOrder = OrderOf(view) - 2;
    if (image) image->set_color(engine::Color{0, 0, 0, view->setting->grayBack ? view->setting->backLayerAlpha : 0.f});
    canvas->gameObject()->SetActive(true);
    return;
  }
  canvas->gameObject()->SetActive(false);
}

void ViewManager::HideView(const std::string& viewName, bool destroyView, bool enableActive) {
  State& s = S();
  auto at = std::find(s.openList.begin(), s.openList.end(), viewName);
  if (at == s.openList.end()) {
    engine::Log::Error("openViewList not find " + viewName);
    return;
  }
  UIView* view = Live(viewName);
  if (view) {
    view->gameObject()->SetActive(enableActive);
    view->OnHide();
  }
  // Searched again because OnHide may itself open or hide views, which changes the list and makes
  // the earlier iterator invalid.
  at = std::find(s.openList.begin(), s.openList.end(), viewName);
  if (at != s.openList.end()) s.openList.erase(at);
  if (destroyView) {
    // The entry goes now, so an opening within the fade builds a fresh instance the delayed
    // destroy cannot reach.
    s.viewDic.erase(viewName);
    if (view) {
      engine::Ref<engine::GameObject> old(view->gameObject());
      // While the view's tweens are still running the object is kept for another 0.3 s; otherwise
      // it is destroyed right away.
      if (view->groupTweener.IsActive())
        CoroutineManager::DelayInvoke([old] { engine::Destroy(old.Get()); }, 0.3f);
      else
        engine::Destroy(old.Get());
    }
  }
  // Has to follow the removal from openList, or the search could still choose the view just
  // hidden.
  ResetBackView();
  EventManager::Dispatch(EventName::hide_view, std::make_shared<StringArg>(viewName));
  if (IsMainViewFront()) {
    s.StartCount = true;
    s.countTime = 0;
  }
}

void ViewManager::HideAllView(bool destroyView) {
  State& s = S();
  // Walks over a copy, because an OnHide that opens or hides a view would change openList during
  // the loop.
  std::vector<std::string> paths = s.openList;
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    if (UIView* view = Live(*it)) {
      view->gameObject()->SetActive(false);
      view->OnHide();
      if (destroyView) {
        engine::Destroy(view->gameObject());
        s.viewDic.erase(*it);
      }
    }
    ResetBackView();
  }
  s.openList.clear();
}

UIView* ViewManager::GetView(const std::string& viewName) { return Live(viewName); }

std::string ViewManager::GetFrontView() {
  const State& s = S();
  return s.openList.empty() ? std::string() : s.openList.back();
}

// Takes a full path or a field name: "ShopView" is first sought in the list as it stands, then
// through its path. A combined opening is never reported as open, since only its parts enter the
// list.
bool ViewManager::IsOpenView(const std::string& view) {
  const State& s = S();
  if (!s.inited) return false;
  if (std::find(s.openList.begin(), s.openList.end(), view) != s.openList.end()) return true;
  auto it = s.name_view_dic.find(view);
  return it != s.name_view_dic.end() && std::find(s.openList.begin(), s.openList.end(), it->second) != s.openList.end();
}

bool ViewManager::IsMainViewFront() {
  const State& s = S();
  return !s.openList.empty() && s.openList.back() == ViewType::MainView;
}

void ViewManager::RefreshView(const std::string& viewName) {
  if (UIView* view = Live(viewName)) view->OnRefresh();
}

int ViewManager::OpenViewCount() { return static_cast<int>(S().openList.size()); }

// Sets the layer by hand; the setting lasts until ResetBackView next runs, as it does when a view
// is added to the list or hidden.
void ViewManager::SetViewBackSorting(int sorting, bool grayBack, bool open) {
  State& s = S();
  SetBackCanPass(true);
  if (engine::Canvas* c = s.backCanvas.Get()) {
    c->sortingOrder = sorting;
    if (engine::Image* image = s.backImage.Get())
      image->set_color(grayBack ? engine::Color{19 / 255.f, 17 / 255.f, 15 / 255.f, 0.8f} : engine::Color::clear());
    c->gameObject()->SetActive(open);
  }
}

// True makes the layer catch taps, false lets them through to what lies beneath.
void ViewManager::SetBackCanPass(bool stop) {
  if (engine::Image* image = S().backImage.Get()) {
    image->raycastTarget = stop;
    image->set_maskable(stop);
  }
}

void ViewManager::KillEventTweener() {
  State& s = S();
  if (s.tweenerEvent.IsActive()) s.tweenerEvent.Kill(false);
  s.tweenerEvent = {};
}

// Killing the tween also drops its callback, which would have turned input back on, so that is
// done by hand here.
void ViewManager::EndInputBlock() {
  State& s = S();
  if (!s.tweenerEvent.IsActive()) return;
  s.tweenerEvent.Kill(false);
  s.tweenerEvent = {};
  if (AppManager::inst && AppManager::inst->eventObj) AppManager::inst->eventObj->SetActive(true);
}

void ViewManager::OnClickViewBack() {
  State& s = S();
  if (s.openList.empty()) return;
  // A copy is needed: HideView takes its name by reference and goes on using it after erasing this
  // very list entry.
  std::string front = s.openList.back();
  UIView* view = Live(front);
  // Taps count for the front view alone. If it does not want the back layer the tap is ignored,
  // even when the layer is lying under a view further back.
  if (!view || !view->setting || !view->setting->hasBack) return;
  if (view->setting->hideOnClickBack)
    HideView(front, view->setting->hideDestory, view->setting->hideEnable);
  else
    view->OnClickBack();
}

void ViewManager::SecondUpdate() {
  State& s = S();
  if (!s.StartCount) return;
  s.countTime += 1;
  int limit = ConstConfig::GetInt("109");
  // With a limit of 60 the 61st tick passes it and leaves 1 on the counter. Counting then stays
  // off until the callback turns it on again or a view change brings the home view to the front.
  if (s.countTime > limit) {
    s.countTime -= limit;
    s.StartCount = false;
    SdkHelper::ShowInters("MainView", [] {
      // The callback may come after the engine has gone, and S() cannot work without one.
      if (engine::Engine::Current()) S().StartCount = true;
    });
  }
}

const std::vector<std::string>& ViewManager::openList() { return S().openList; }
int ViewManager::backSorting() { return S().backSorting; }
float ViewManager::countTime() { return S().countTime; }
bool ViewManager::StartCount() { return S().StartCount; }
engine::Canvas* ViewManager::backCanvas() { return S().backCanvas.Get(); }
engine::Image* ViewManager::backImage() { return S().backImage.Get(); }
