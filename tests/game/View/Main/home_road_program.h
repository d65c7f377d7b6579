#pragma once
// The program fixture of the play's end-to-end runs, with a restart on the same data folder and the
// taps a player gives the home screen.
#include <gtest/gtest.h>

#include <memory>

#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "app/app.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/display.h"
#include "game/View/PianoGame/play_program.h"

namespace hometest {

struct HomeProgramTest : playtest::PlayProgramTest {
  // Quits the program as a player closes it and starts it again on the same data folder.
  // `edit` changes the store between the runs, as an earlier session of the player would have left it.
  void Relaunch(bool headless, const std::function<void()>& edit = nullptr) {
    app::AppOptions options = program->options();
    ASSERT_EQ(program->Finish(), 0);
    program.reset();
    if (edit) {
      engine::Engine eng;
      ASSERT_TRUE(engine::Device::Configure(options.device));
      ASSERT_TRUE(engine::Prefs::Open());
      edit();
      engine::Prefs::Close();
    }
    program = std::make_unique<app::App>(options);
    ASSERT_EQ(program->Start(), 0);
    if (headless) engine::Display::Current().Close();
  }
  // Waits for the launch's end (the loading view gone).
  void LaunchToFirstView() {
    ASSERT_TRUE(Until([] { return AppManager::inst && AppManager::inst->loadingsuccess; }, 60 * 30));
    ASSERT_TRUE(Until([] { return ViewManager::OpenViewCount() > 0; }, 60 * 10));
    Frames(30);
  }
  // The button at a path under a view's object.
  static UIButton* ButtonOf(const char* viewPath, const char* child) {
    UIView* view = ViewManager::GetView(viewPath);
    if (!view) return nullptr;
    engine::Transform* t = view->transform()->Find(child);
    return t ? t->gameObject()->GetComponent<UIButton>() : nullptr;
  }
  // Taps a control once input is open (an opening holds input back for a moment).
  void Tap(UIButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Until([] { return AppManager::inst->eventObj && AppManager::inst->eventObj->activeSelf(); }, 60));
    TapAt(button->transform());
  }
  // Taps the control at `child` of an open view.
  void TapIn(const char* viewPath, const char* child) {
    UIButton* b = ButtonOf(viewPath, child);
    ASSERT_NE(b, nullptr) << viewPath << " / " << child;
    ASSERT_NO_FATAL_FAILURE(Tap(b));
  }
  // Wins a level with the bot from the prepare overlay to the settlement.
  void WinLevel(int level, bool first) {
    bot = playtest::PlayBot();
    if (!first) OpenLevel(level);
    ASSERT_NO_FATAL_FAILURE(PressStart());
    PlayToSettlement();
    ASSERT_TRUE(View()->if_success);
  }
};

}  // namespace hometest
