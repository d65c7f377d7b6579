// The tutorial's road of a new player in a real window on a virtual X display: the same player as the
// headless road, from the launch through the first chapter's songs, tasks and room to the room of
// chapter 102. At each forced click the window's frame shows the guide's circle on the control and,
// where the step darkens the screen, the darkening away from it. The songs themselves are played with
// the window's drawing paused (nothing of the guide is on screen while they run; software-drawn song
// frames would make the road several minutes long). Skipped where Xvfb is not installed. With
// QUILL_VIEW_SHOTS set to a folder the frame of each forced click is written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Config/NumParse.h"
#include "View/Main/MainView.h"
#include "View/Room/RoomManager.h"
#include "engine/render/display.h"
#include "game/View/Guide/guide_bot.h"
#include "support/virtual_display.h"

namespace {

struct PlayEndToEndGuideWindow : guidetest::GuideRoadTest {
  xtest::WindowSession window;
  int circlesSeen = 0, darkSeen = 0;
};

bool Ring(engine::Color32 c) { return c.r > 200 && c.g > 140 && c.b < 150; }
int Brightest(engine::Color32 c) { return std::max({int(c.r), int(c.g), int(c.b)}); }

}  // namespace

TEST_F(PlayEndToEndGuideWindow, TheGuideOverlayIsDrawnOverTheControlItPointsAt) {
  if (!std::filesystem::exists(xtest::kXvfb)) GTEST_SKIP() << "no Xvfb";
  std::string error;
  ASSERT_TRUE(window.Start(&error)) << error;

  ASSERT_NO_FATAL_FAILURE(StartProgram(false));
  ASSERT_FALSE(engine::Display::Current().headless());
  ASSERT_NO_FATAL_FAILURE(Launch());
  const char* shots = std::getenv("QUILL_VIEW_SHOTS");
  beforeForcedTap = [&](int rowId) {
    engine::Display& screen = engine::Display::Current();
    if (shots && *shots)
      screen.SaveScreenshot(std::string(shots) + "/guide_window_" + std::to_string(rowId) + ".png", nullptr);
    const GuideConfig* row = GuideConfig::GetConfig(rowId);
    ASSERT_NE(row, nullptr);
    engine::Vector3 c = Circled();
    // The ring lies about 80 units around the circled point (a little more while it pulses).
    bool ring = false;
    for (int dx = 60; dx <= 110 && !ring; ++dx) ring = Ring(screen.GetPixel(int(c.x) + dx, int(c.y)));
    for (int dx = 60; dx <= 110 && !ring; ++dx) ring = Ring(screen.GetPixel(int(c.x) - dx, int(c.y)));
    EXPECT_TRUE(ring) << "no guide circle drawn around the control of row " << rowId;
    circlesSeen += ring;
    if (NumParse::Split(row->eventArg, ';', true)[2] != "1") return;
    // Away from the control the screen lies under the dark layer.
    int farX = c.x < 360 ? 690 : 30, farY = c.y < 640 ? 1180 : 160;
    engine::Color32 far = screen.GetPixel(farX, farY);
    EXPECT_LT(Brightest(far), 80) << "row " << rowId << " left the screen undarkened at " << farX << "," << farY;
    darkSeen += Brightest(far) < 80;
  };
  onSong = [](bool playing) { engine::Display::Current().SetDrawing(!playing); };
  ASSERT_NO_FATAL_FAILURE(
      Follow([] { return GuideManager::IsGuideComplete(14800) && GuideManager::inst && !GuideManager::inst->Guiding; },
             60 * 60 * 30));
  Frames(30);
  for (int head : {10400, 10500, 16200, 10100, 10200, 16400, 15700, 10300, 11400, 16600,
                   16700, 11500, 10800, 10600, 10900, 10700, 11000, 11100, 14700, 14800})
    EXPECT_TRUE(GuideManager::IsGuideComplete(head)) << head;
  EXPECT_EQ(songs, (std::vector<int>{101, 102, 103, 104, 105}));
  EXPECT_TRUE(engine::Display::Current().drawing());
  EXPECT_EQ(circlesSeen, static_cast<int>(forcedRows.size()));
  EXPECT_GE(circlesSeen, 60);
  EXPECT_GE(darkSeen, 40);
  EXPECT_FALSE(engine::Log::Contains("tutorial chain"));
  // The window shows the room of chapter 102 under the home screen.
  EXPECT_EQ(RoomManager::inst->shownChapter, 102);
  EXPECT_TRUE(Open(MainView::kPath));
}
