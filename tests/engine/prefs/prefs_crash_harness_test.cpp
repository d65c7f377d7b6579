#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_group.h"
#include "engine/prefs/secure_prefs.h"
#include "support/kill_round.h"
#include "support/temp_data_dir.h"

using namespace engine;

namespace {

constexpr int kKills = 200;
constexpr int kSlots = 16;

// The value step `i` writes into the large text entry: sometimes bigger than a page.
std::string TextOf(int i) { return "t" + std::to_string(i) + std::string(i % 7 == 0 ? 9000 : 40, 'x'); }

// Runs in the child: an engine of its own on the same folder, then steps without end. Each step sets
// a slot (encrypted int), the text (encrypted), and last the plain "step"; then reports the step as
// saved through the pipe.
[[noreturn]] void Writer(const TempDataDir& data, int report) {
  Engine eng;
  if (!Device::Configure({data.path(), data.settingsFile()}) || !Prefs::Open()) _exit(5);
  for (int i = PlayerPrefs::GetInt("step", -1) + 1;; ++i) {
    bool ok = SecurePrefs::SetInt("slot" + std::to_string(i % kSlots), i);
    ok &= SecurePrefs::SetString("text", TextOf(i));
    ok &= PlayerPrefs::SetInt("step", i);
    if (!ok || write(report, &i, sizeof i) != sizeof i) _exit(6);
  }
}

// Runs in the child: each step sets every slot (a large text among them) and the plain "step" to the
// step in one group of writes, then reports the step.
[[noreturn]] void GroupWriter(const TempDataDir& data, int report) {
  Engine eng;
  if (!Device::Configure({data.path(), data.settingsFile()}) || !Prefs::Open()) _exit(5);
  for (int i = PlayerPrefs::GetInt("step", -1) + 1;; ++i) {
    bool ok = true;
    {
      PrefsGroup group;
      for (int s = 0; s < kSlots; ++s) ok &= SecurePrefs::SetInt("slot" + std::to_string(s), i);
      ok &= SecurePrefs::SetString("text", TextOf(i));
      ok &= PlayerPrefs::SetInt("step", i);
    }
    if (!ok || write(report, &i, sizeof i) != sizeof i) _exit(6);
  }
}

}  // namespace

// A group of writes killed at any moment is stored whole or not at all.
TEST(PrefsCrashHarness, RandomKillsInsideGroupsLeaveWholeGroups) {
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> reportsBeforeKill(0, 30);

  Engine eng;
  TempDataDir data;
  Prefs::Close();
  Log::SetEcho(false);
  int reported = -1;
  for (int round = 0; round < kKills / 2 && !HasFailure(); ++round) {
    ASSERT_TRUE(killtest::KillRound([&](int fd) { GroupWriter(data, fd); }, reportsBeforeKill(rng),
                                    [&](int step) { reported = step; }, 10'000));
    ASSERT_TRUE(Prefs::Open());
    int stored = PlayerPrefs::GetInt("step", -1);
    ASSERT_GE(stored, reported) << "round " << round << ": a reported step was lost";
    ASSERT_LE(stored, reported + 1) << "round " << round;
    if (stored >= 0) {
      EXPECT_EQ(SecurePrefs::GetString("text"), TextOf(stored)) << "round " << round;
    }
    for (int s = 0; s < kSlots; ++s) {
      EXPECT_EQ(SecurePrefs::GetInt("slot" + std::to_string(s), -1), stored) << "round " << round << " slot " << s;
    }
    Prefs::Close();  // a connection must not cross fork()
  }
  Log::SetEcho(true);
  EXPECT_GT(reported, kKills / 2);
}

// The program is killed with SIGKILL at random moments while it saves; after each kill the store must
// open clean and hold every step the writer reported saved (and at most the one it was in the middle of).
TEST(PrefsCrashHarness, RandomKillsWhileSavingLoseNothingReported) {
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> reportsBeforeKill(0, 30);

  Engine eng;
  TempDataDir data;
  Prefs::Close();
  Log::SetEcho(false);
  int reported = -1;  // the last step any writer reported saved
  for (int round = 0; round < kKills && !HasFailure(); ++round) {
    ASSERT_TRUE(killtest::KillRound([&](int fd) { Writer(data, fd); }, reportsBeforeKill(rng),
                                    [&](int step) { reported = step; }, 10'000));

    Log::Clear();
    ASSERT_TRUE(Prefs::Open());
    ASSERT_FALSE(Log::Contains("damaged")) << "round " << round;
    int stored = PlayerPrefs::GetInt("step", -1);
    ASSERT_GE(stored, reported) << "round " << round << ": a reported step was lost";
    ASSERT_LE(stored, reported + 1) << "round " << round;
    // Everything of the stored step is there; of the next one, only what it may have written before the kill.
    std::string text = SecurePrefs::GetString("text");
    if (stored >= 0) {
      EXPECT_TRUE(text == TextOf(stored) || text == TextOf(stored + 1)) << "round " << round;
    }
    for (int s = 0; s < kSlots && stored >= 0; ++s) {
      int last = stored - ((stored - s) % kSlots + kSlots) % kSlots;  // the last step <= stored of this slot
      int v = SecurePrefs::GetInt("slot" + std::to_string(s), -1);
      bool ok = last >= 0 ? v == last : v == -1;
      if ((stored + 1) % kSlots == s) ok |= v == stored + 1;
      EXPECT_TRUE(ok) << "round " << round << " slot " << s << " = " << v << ", stored step " << stored;
    }
    Prefs::Close();  // a connection must not cross fork()
  }
  Log::SetEcho(true);
  EXPECT_GT(reported, kKills);  // the writers got well into their work
  for (const auto& e : std::filesystem::directory_iterator(data.path())) {
    std::string name = e.path().filename().string();
    EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    EXPECT_EQ(name.find(".new-"), std::string::npos) << name;  // no half-made store left behind
  }
}
