// The program in a real window on a virtual X display: a player with three songs won launches to the
// home screen over room 101, and the window's frame shows the room with the home overlay's top row and
// the navigation bar. Skipped where Xvfb is not installed. With
// QUILL_VIEW_SHOTS set to a folder the frame is also written there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "View/Main/MainView.h"
#include "View/Main/NavigationView.h"
#include "View/Room/RoomView.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/render/display.h"
#include "game/View/Main/home_road_program.h"
#include "support/virtual_display.h"

namespace {

struct PlayEndToEndHomeWindow : hometest::HomeProgramTest {
  xtest::WindowSession window;
};

// A pixel of the frame at a point of a transform.
engine::Color32 PixelAt(engine::Transform* t) {
  engine::Vector3 p = t->position();
  return engine::Display::Current().GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

}  // namespace

TEST_F(PlayEndToEndHomeWindow, TheHomeScreenOverTheRoomIsDrawnInTheWindow) {
  if (!std::filesystem::exists(xtest::kXvfb)) GTEST_SKIP() << "no Xvfb";
  std::string error;
  ASSERT_TRUE(window.Start(&error)) << error;

  ASSERT_NO_FATAL_FAILURE(StartProgram(false));
  ASSERT_NO_FATAL_FAILURE(LaunchToFirstView());
  // A player with three songs won opens on the home screen over the room.
  ASSERT_NO_FATAL_FAILURE(Relaunch(false, [] {
    for (int level : {101, 102, 103}) {
      engine::SecurePrefs::SetInt(std::to_string(level) + "_0_score", 900);
      engine::SecurePrefs::SetInt(std::to_string(level) + "_0", 1);
    }
  }));
  ASSERT_FALSE(engine::Display::Current().headless());
  ASSERT_NO_FATAL_FAILURE(LaunchToFirstView());
  ASSERT_TRUE(Until([] { return Open(RoomView::kPath) && Open(MainView::kPath) && Open(NavigationView::kPath); }, 120));
  Frames(60);  // fades done

  engine::Display& screen = engine::Display::Current();
  if (const char* dir = std::getenv("QUILL_VIEW_SHOTS"); dir && *dir) {
    EXPECT_TRUE(screen.SaveScreenshot(std::string(dir) + "/home_window.png", &error)) << error;
  }

  // The bar along the bottom: its dark violet, not the room.
  engine::Transform* bar = NavigationView::Inst->transform()->Find("bar");
  ASSERT_NE(bar, nullptr);
  engine::Color32 barPixel = screen.GetPixel(360, 20);
  EXPECT_GT(barPixel.b, barPixel.g);
  EXPECT_GT(barPixel.b, 60);
  // The overlay's task button and the room under the middle of the screen are drawn, and differ.
  engine::Transform* task = MainView::Instance->transform()->Find("rect_task/btn_task_par");
  ASSERT_NE(task, nullptr);
  engine::Color32 taskPixel = PixelAt(task);
  engine::Color32 room = screen.GetPixel(360, 640);
  EXPECT_NE(taskPixel, room);
  EXPECT_NE(room, screen.clearColor);
  EXPECT_NE(room, barPixel);
  // The room's rug (shown from the start) is on screen where the room put it.
  RoomView* view = RoomView::Instance();
  ASSERT_NE(view, nullptr);
  auto rug = view->allSkinImage.find("6");
  ASSERT_NE(rug, view->allSkinImage.end());
  ASSERT_TRUE(rug->second && rug->second->gameObject()->activeInHierarchy());
  EXPECT_NE(PixelAt(rug->second->transform()), screen.clearColor);
}
