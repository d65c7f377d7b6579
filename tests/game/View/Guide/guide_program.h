#pragma once
// The program started in-process on a data folder of its own (headless, fixed 1/60 s frames, the wall
// clock fixed), without any helper threads, so a test may fork while none runs; and the taps a player
// gives the tutorial: each dialogue is read to its end, the first reply is chosen and the control a
// forced click points at is tapped.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Base/AppManager.h"
#include "Config/GuideConfig.h"
#include "Config/NumParse.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Guide/DialogueView.h"
#include "View/Guide/GuideManager.h"
#include "View/Guide/GuideView.h"
#include "View/Guide/ReplyView.h"
#include "View/Guide/TypewriterEffect.h"
#include "View/PianoGame/NewPlayerLeadingPanel.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PianoPrepareView.h"
#include "View/Reward/GetRewardView.h"
#include "app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/date_time.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/display.h"
#include "game/View/PianoGame/play_bot.h"

namespace guideprog {

namespace fs = std::filesystem;

// A temporary folder with the program's settings file and its data folder. The tutorial is switched
// on unless a run asks otherwise, and the network clock is a closed loopback port, so the fixed wall
// clock is the game's "now".
class ProgramFolder {
 public:
  explicit ProgramFolder(nlohmann::json settings = nlohmann::json::object()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillmere-guide-XXXXXX";
    if (mkdtemp(tmpl.data())) root_ = tmpl;
    settings_ = std::move(settings);
    settings_["DaytimeHost"] = "127.0.0.1";
    settings_["DaytimePort"] = 9;
    SetGuide(true);
  }
  // Switches the tutorial on or off for the next run.
  void SetGuide(bool on) {
    settings_["useGuide"] = on;
    std::ofstream(root_ / "settings.json") << settings_.dump();
  }
  ~ProgramFolder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  app::AppOptions Options() const {
    app::AppOptions o;
    o.headless = true;
    o.device = {root_ / "data", root_ / "settings.json"};
    return o;
  }
  // Changes the stores as an earlier session of the player left them.
  bool Edit(const engine::DateTime& now, const std::function<void()>& edit) const {
    engine::Engine eng;
    engine::WallClock::Fix(now);
    if (!engine::Device::Configure(Options().device) || !engine::Prefs::Open()) return false;
    edit();
    engine::Prefs::Close();
    return true;
  }

 private:
  fs::path root_;
  nlohmann::json settings_;
};

// One run of the program; it quits as a player closes it when it goes.
class Program {
 public:
  Program(const app::AppOptions& options, const engine::DateTime& now) : app_(std::make_unique<app::App>(options)) {
    engine::WallClock::Fix(now);
    engine::Log::SetEcho(false);
    started_ = app_->Start() == 0;
    if (started_) engine::Display::Current().Close();  // undrawn frames: the scene is the same
  }
  ~Program() {
    if (started_) app_->Finish();
    engine::Log::SetEcho(true);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return started_; }
  playtest::PlayBot bot;

  void Frame() {
    bot.BeforeFrame();
    app_->engine().workers().WaitIdle();
    app_->Step(1.0 / 60.0);
  }
  bool Until(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static bool Open(const char* path) { return ViewManager::IsOpenView(path); }
  static bool InputOpen() {
    return AppManager::inst && AppManager::inst->eventObj && AppManager::inst->eventObj->activeSelf();
  }
  static engine::Transform* UnderCanvas(const std::string& path) {
    engine::RectTransform* canvas = AppManager::inst ? AppManager::inst->mainCanvas.Get() : nullptr;
    return canvas ? canvas->Find(path) : nullptr;
  }
  // A tap in the middle of a transform, as a finger gives it.
  void TapAt(engine::Transform* t) {
    if (!t) return;
    engine::Vector3 p = t->position();
    engine::Input::InjectPointerDown(1, {p.x, p.y});
    Frame();
    engine::Input::InjectPointerUp(1, {p.x, p.y});
    Frame();
  }
  // Taps a control once input is open; false when it is not there.
  bool Tap(engine::Transform* t) {
    if (!t || !Until(InputOpen, 60)) return false;
    TapAt(t);
    return true;
  }

  // The launch to its first view.
  bool Launched() {
    return Until([] { return AppManager::inst && AppManager::inst->loadingsuccess; }, 60 * 30) &&
           Until([] { return ViewManager::OpenViewCount() > 0; }, 60 * 10);
  }
  // Opens the play of a level as the song list does.
  void OpenLevel(int level) {
    ViewManager::HideView(ViewType::SettlementView);
    ViewManager::HideView(PianoPrepareView::kPath);
    ViewManager::HideView(PianoGameView::kPath);
    PianoGameManager::Instance->SetNowSongLevelId(level);
    ViewManager::OpenView(ViewType::EnterGame);
    Frame();
  }
  // Wins the song the prepare overlay shows with the touch bot, to its settlement.
  bool WinOpenSong() {
    auto view = [] { return PianoGameView::Instance; };
    if (Open(ViewType::SettlementView) ||
        !Until([&] { return view() && view()->hasRhythms && view()->level_use_clip && PianoPrepareView::Instance; },
               60 * 20))
      return false;
    Frames(10);
    // A fresh player's first song: the first-play panel turns its page, then closes.
    for (int page = 0; page < 2 && Open(NewPlayerLeadingPanel::kPath); ++page) {
      auto* panel = dynamic_cast<NewPlayerLeadingPanel*>(ViewManager::GetView(NewPlayerLeadingPanel::kPath));
      Frames(30);
      if (panel && panel->btn) TapAt(panel->btn->transform());
    }
    Frames(30);
    if (Open(NewPlayerLeadingPanel::kPath) || !Until(InputOpen, 60)) return false;
    TapAt(PianoPrepareView::Instance->startBtn.Get());
    if (!Until([&] { return view()->StartPlay; }, 120)) return false;
    return Until([] { return Open(ViewType::SettlementView); }, 60 * 400) && view()->if_success;
  }

  // One tap of a player who follows the tutorial, when one is due: the dialogue read on (a tap shows
  // the whole line, the next one the next line), the first reply, or the control of the forced click.
  // Taps come at least 20 frames apart, after the view's opening has let input through.
  void FollowGuide() {
    if (++sinceTap_ < 20 || !InputOpen()) return;
    GuideManager* g = GuideManager::inst;
    if (!g || !g->Guiding) return;
    const GuideConfig* row = GuideConfig::GetConfig(g->currentID);
    if (!row) return;
    engine::Transform* target = nullptr;
    if (row->eventType == "dialogue" && Open(ViewType::DialogueView) && DialogueView::inst) {
      target = DialogueView::inst->transform()->Find("panel/bg");
    } else if (row->eventType == "select_reply" && Open(ViewType::ReplyView) && ReplyView::inst) {
      target = ReplyView::inst->transform()->Find("select0");
    } else if (row->eventType == "force_click_button" && Open(ViewType::GuideView) && GuideView::Inst) {
      auto pieces = NumParse::Split(row->eventArg, ';', true);
      if (pieces.size() < 2) return;
      target = pieces[1] == "--"
                   ? (GuideView::Inst->btn_force_click_ui ? GuideView::Inst->btn_force_click_ui->transform() : nullptr)
                   : UnderCanvas(pieces[1]);
    }
    if (!target) return;
    sinceTap_ = 0;
    TapAt(target);
  }
  // Answers the tutorial's dialogues and forced clicks, which lie over every popup, until none is shown.
  bool ClearGuide() {
    return FollowUntil(
        [] { return !Open(ViewType::DialogueView) && !Open(ViewType::ReplyView) && !Open(ViewType::GuideView); },
        60 * 30);
  }

  // Follows the tutorial until `done`, within `frames`.
  bool FollowUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) {
      FollowGuide();
      Frame();
    }
    return done();
  }

 private:
  std::unique_ptr<app::App> app_;
  bool started_ = false;
  int sinceTap_ = 0;
};

// The reward popup while it is open.
inline GetRewardView* Reward() {
  return Program::Open(GetRewardView::kPath) ? dynamic_cast<GetRewardView*>(ViewManager::GetView(GetRewardView::kPath))
                                             : nullptr;
}

// What a player taps to close the reward popup: its close button where the popup shows one, else the
// "tap to close" line.
inline engine::Transform* RewardCloseControl() {
  GetRewardView* v = Reward();
  if (!v) return nullptr;
  if (v->closeBtn && v->closeBtn->gameObject()->activeInHierarchy()) return v->closeBtn->transform();
  return v->guide_area ? v->guide_area->transform() : nullptr;
}

// Wins the song the launch opens, then each of `more`, in the program with the tutorial off, as a player
// who plays without the guide would; the tutorial is switched back on for the next launch.
inline bool WinSongsUnguided(ProgramFolder& folder, const engine::DateTime& day, std::initializer_list<int> more) {
  folder.SetGuide(false);
  {
    Program p(folder.Options(), day);
    if (!p.started() || !p.Launched() || !p.WinOpenSong()) return false;
    for (int level : more) {
      p.OpenLevel(level);
      if (!p.WinOpenSong()) return false;
    }
  }
  folder.SetGuide(true);
  return true;
}

}  // namespace guideprog
