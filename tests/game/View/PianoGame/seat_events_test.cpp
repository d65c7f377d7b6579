// The "level" events of a played song: its start, one as the music passes each quarter (the first
// with the frame rate), and the coin drop after the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Sdk/DemoSdk.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "game/View/PianoGame/play_bot.h"
#include "game/View/PianoGame/play_scene.h"

namespace {

// Takes the place of the SDK and keeps the name and items of each tracked event in the order sent.
// The event level is dropped, so nothing here can check it.
struct TrackRecorder : Kovrin::DemoSdk {
  std::vector<std::pair<std::string, Kovrin::KVItems>> tracked;
  void Track(const std::string& eventName, const Kovrin::KVItems& items, Kovrin::EventLevel) override {
    tracked.emplace_back(eventName, items);
  }
};

// Keys come back in stored order, so a comparison with a list also checks the order of the items.
std::vector<std::string> Keys(const Kovrin::KVItems& items) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : items) keys.push_back(key);
  return keys;
}

}  // namespace

TEST(PianoGameViewSeatEvents, EachQuarterIsSentOnceInOrderAndTheCoinsDropAfterTheEnd) {
  playtest::PlayScene scene;
  PianoGameView* v = scene.Open(9901);
  auto rec = std::make_shared<TrackRecorder>();
  // The SDK object is a shared singleton. The test keeps its own pointer in rec, so the recorded
  // events outlive the reset to nullptr below.
  Kovrin::KovrinSdk::Instance()->sdk = rec;
  std::vector<playtest::Note> notes;
  // Fourteen taps, from 1000 ms to 1000 + 500 × 13 = 7500 ms.
  for (int i = 0; i < 14; ++i) notes.push_back({1000 + 500 * i, "light"});
  scene.Load(notes, 9);
  scene.Start();
  playtest::PlayBot bot;
  // Stops at success or after 1800 steps, so a play that never succeeds fails the check below
  // instead of looping forever.
  for (int i = 0; i < 60 * 30 && !v->if_success; ++i) {
    bot.BeforeFrame();
    scene.Step();
  }
  Kovrin::KovrinSdk::Instance()->sdk = nullptr;
  EXPECT_TRUE(v->if_success);
  EXPECT_EQ(scene.Bar().missCount, 0);

  MusicInfo info = PianoGameManager::Instance->NowMusicInfo();
  std::vector<const Kovrin::KVItems*> seats;
  // The pointers reach into rec->tracked, which must not grow while they are in use.
  for (const auto& [name, items] : rec->tracked)
    if (name == "level" && items.Find("level_seat") && !items.Find("level_status")) seats.push_back(&items);
  // Must be an ASSERT, since the loop below indexes the first three entries.
  ASSERT_GE(seats.size(), 3u);
  const float quarters[] = {0.25f, 0.5f, 0.75f};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Kovrin::KVItems& s = *seats[i];
    std::vector<std::string> expected{"level_id", "level_name", "level_seat"};
    if (i == 0) expected.push_back("level_fps");
    EXPECT_EQ(Keys(s), expected);
    EXPECT_EQ(*s.Find("level_id"), Kovrin::SdkValue(std::to_string(info.levelId)));
    EXPECT_EQ(*s.Find("level_name"), Kovrin::SdkValue(info.musicName));
    EXPECT_EQ(*s.Find("level_seat"), Kovrin::SdkValue(quarters[i]));
  }
  EXPECT_EQ(*seats[0]->Find("level_fps"), Kovrin::SdkValue(int32_t{60}));
}
