// A player in the launched game for the memory runs: from the home screen to the song list, then
// each song started from its item, played by the end-to-end runs' bot to the settlement and back to
// the list by the settlement's own button — every frame 1/60 s and drawn when the game has a display.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Base/AppManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Main/NavigationView.h"
#include "View/Music/MusicItem.h"
#include "View/Music/MusicListView.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PianoPrepareView.h"
#include "View/PianoGame/SettlementView.h"
#include "engine/input/input.h"
#include "engine/ui/scroll_rect.h"
#include "game/View/PianoGame/play_bot.h"
#include "home_driver.h"

namespace songlist {

// The pack songs a player with progress has won: they play without a song server.
inline const std::vector<int> kLevels = {101, 102, 103};

// A settings file in `dir` that switches the tutorial's guide off: the runs play songs, not the guide.
inline homebench::fs::path NoGuideSettings(const homebench::fs::path& dir) {
  homebench::fs::path file = dir / "settings.json";
  std::ofstream(file) << R"({"useGuide": false})";
  return file;
}

inline double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

class Player {
 public:
  explicit Player(homebench::Home& game) : game_(game) { bot_.playing = false; }

  // One frame: the bot's touches, the workers' results in, a 1/60 s step.
  void Frame() {
    bot_.BeforeFrame();
    game_.eng.workers().WaitIdle();
    game_.eng.Step(1 / 60.0);
    ++frames;
  }
  bool Until(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }

  // From the home screen: the navigation bar's album tab. Empty, or what went wrong.
  std::string OpenSongList() {
    if (!Tap(ButtonOf(NavigationView::kPath, "rect_album/btn_album"))) return "no album tab";
    return Until([] { return ViewManager::IsOpenView(ViewType::MusicListView); }, 60) ? "" : "no song list";
  }

  // From the song list: starts `level` from its item, plays it to the settlement and goes back to
  // the list. Empty, or what went wrong.
  std::string PlayLevel(int level) {
    const std::string name = "level " + std::to_string(level) + ": ";
    engine::Transform* start = nullptr;
    if (!Until([&] { return (start = StartOf(level)) != nullptr; }, 120)) return name + "not in the song list";
    // The list opens at the song played last: the wheel brings the song's button into its window.
    auto* list = dynamic_cast<MusicListView*>(ViewManager::GetView(ViewType::MusicListView));
    engine::RectTransform* window = list && list->uiList ? list->uiList->ViewPort : nullptr;
    if (!window) return name + "no song list window";
    engine::Vector2 middle = engine::RectTransformUtility::ScreenCenter(window);
    for (int i = 0; i < 120 && start; ++i) {
      engine::Vector3 at = start->position();
      if (engine::RectTransformUtility::RectangleContainsScreenPoint(window, {at.x, at.y})) break;
      engine::Input::InjectHover(middle);
      engine::Input::InjectWheel({0, at.y > middle.y ? 1.f : -1.f});
      Frame();
      start = StartOf(level);
    }
    if (!Tap(start ? start->gameObject()->GetComponent<UIButton>() : nullptr)) return name + "no start button";
    auto ready = [] {
      PianoGameView* v = PianoGameView::Instance;
      return v && ViewManager::IsOpenView(PianoPrepareView::kPath) && v->hasRhythms && v->level_use_clip;
    };
    if (!Until(ready, 60 * 20)) return name + "the play did not load";
    if (!PianoPrepareView::Instance || !Tap(PianoPrepareView::Instance->startBtn.Get())) return name + "no start";
    if (!Until([] { return PianoGameView::Instance->StartPlay; }, 120)) return name + "the song did not start";
    bot_ = playtest::PlayBot();
    if (!Until([] { return ViewManager::IsOpenView(ViewType::SettlementView); }, 60 * 400))
      return name + "no settlement";
    bot_.playing = false;
    if (!PianoGameView::Instance || !PianoGameView::Instance->if_success) return name + "not won";
    auto* settlement = dynamic_cast<SettlementView*>(ViewManager::GetView(ViewType::SettlementView));
    if (!settlement || !Until([&] { return settlement->canclick; }, 60 * 10)) return name + "the settlement stays";
    if (!Tap(ButtonOf(ViewType::SettlementView, "BottomBtn/list"))) return name + "no song-list button";
    return Until([] { return ViewManager::IsOpenView(ViewType::MusicListView); }, 120) ? "" : name + "no way back";
  }

  // Home screen → song list → each of kLevels. Empty, or what went wrong.
  std::string PlaySongs() {
    if (std::string e = OpenSongList(); !e.empty()) return e;
    for (int level : kLevels)
      if (std::string e = PlayLevel(level); !e.empty()) return e;
    return "";
  }

  long long frames = 0;

 private:
  static UIButton* ButtonOf(const char* viewPath, const char* child) {
    UIView* view = ViewManager::GetView(viewPath);
    engine::Transform* t = view ? view->transform()->Find(child) : nullptr;
    return t ? t->gameObject()->GetComponent<UIButton>() : nullptr;
  }
  // The start button of the level's item among the items the song list shows.
  static engine::Transform* StartOf(int level) {
    UIView* list = ViewManager::GetView(ViewType::MusicListView);
    if (!list) return nullptr;
    for (MusicItem* item : list->gameObject()->GetComponentsInChildren<MusicItem>(false))
      if (item->_info.levelId == level) return item->transform()->Find("afterunlock/Start");
    return nullptr;
  }
  // A finger's tap in the middle of a control once input is open (an opening view holds it back).
  template <class Control>
  bool Tap(Control* control) {
    if (!control) return false;
    if (!Until([] { return AppManager::inst->eventObj && AppManager::inst->eventObj->activeSelf(); }, 60)) return false;
    engine::Vector3 p = control->transform()->position();
    engine::Input::InjectPointerDown(1, {p.x, p.y});
    Frame();
    engine::Input::InjectPointerUp(1, {p.x, p.y});
    Frame();
    return true;
  }

  homebench::Home& game_;
  playtest::PlayBot bot_;
};

}  // namespace songlist
