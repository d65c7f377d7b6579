/*
 * Plays whole program launches over a temporary data folder and checks what they leave behind.
 * RunProgram builds the start scene, steps a fixed number of frames, quits, and copies stored
 * values and observed events into a RunResult before it closes the stores, so a test compares
 * plain values after the engine is gone. Calling it twice over one folder plays a first start and
 * a later one. Other tests leave out the start scene and call AppManager directly; those that need
 * the stores open and close them themselves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Base/StartScene.h"
#include "Event/EventManager.h"
#include "Main/UIView.h"
#include "Main/ViewManager.h"
#include "engine/core/templates.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/host/java_bridge.h"
#include "engine/host/simulated_host.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/secure_prefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::SecurePrefs;

namespace {

// The defaults describe a player in the US with no platform channel and an empty remote
// configuration, so a test sets just the fields it is about.
struct RunOptions {
  std::string country = "US";
  std::string remoteConfig = "{}";
  bool answerRemote = true;
  std::string channel;               // the platform channel ("QervGoogle" talks to the simulated host)
  std::string remoteStr;             // a remote configuration already fetched
  std::function<bool()> songsReady;  // unset: the catalogue answers
  std::function<void()> before;      // runs after the stores open, before the first frame
};

// In the frame and lock fields -1 means "never seen" or "no such key". That keeps a missing lock
// apart from a stored lock of 0, which several tests expect.
struct RunResult {
  std::vector<std::string> opened;  // views opened, in order
  int64_t firstPlayPanelFrame = -1;
  int successCount = 0;
  int64_t successFrame = -1;
  std::string country, dirty, dateLastPlayed;
  bool amended = false, bubble101006 = false;
  int selectedSkin = 0, levelSkin = 0, lock2001 = -1, lock2003 = -1;
};

// One program run over `dir`: the start scene, frames until a while after "loading_success", quit.
RunResult RunProgram(const fs::path& dir, const RunOptions& o, int frames = 120) {
  // Declared before the engine, so it is destroyed after it: the listeners below hold a reference
  // to it for as long as the engine lives.
  RunResult r;
  engine::Engine eng;
  engine::Log::SetEcho(getenv("QUILL_TEST_ECHO") != nullptr);
  engine::DeviceConfig cfg;
  cfg.dataDir = dir;
  // The data folder has to be known before the stores open, because they live in it. This is what
  // lets a second run over the same folder find the values of the first.
  EXPECT_TRUE(engine::Device::Configure(cfg));
  EXPECT_TRUE(engine::Prefs::Open());
  engine::Settings::SetString("host.application", "simulated");
  if (!o.channel.empty()) engine::Settings::SetString("sdk.channel", o.channel);
  if (!o.remoteStr.empty()) SdkHelper::set_remoteStr(o.remoteStr);
  auto host = std::dynamic_pointer_cast<engine::SimulatedHost>(eng.Service<engine::JavaBridge>().host());
  // With a host of another type the cast gives null, and the scripted answers are left out.
  if (host) {
    host->script().country = o.country;
    host->script().remoteConfig = o.remoteConfig;
    host->script().answerRemoteConfig = o.answerRemote;
  }
  StartScene::Build();
  // Set after Build, which creates the AppManager instance, and before the first frame. An empty
  // function leaves the decision to the catalogue.
  AppManager::inst->songRecordsReady = o.songsReady;
  auto* counter = engine::GameObject::Create("counter", nullptr, false);
  EventManager::AddListener(
      "loading_success",
      [&r](ArgPtr) {
        // The count goes on while the frame keeps its first value, so a repeated "loading_success"
        // shows up as a count of 2 without moving successFrame.
        ++r.successCount;
        if (r.successFrame < 0) r.successFrame = engine::Time::frameCount();
      },
      counter);
  // Runs before the "open_view" listener below is added, so a view opened in this hook would not
  // appear in r.opened.
  if (o.before) o.before();
  EventManager::AddListener(
      "open_view",
      [&r](ArgPtr a) {
        if (auto* name = ArgAs<StringArg>(a)) r.opened.push_back(name->value);
      },
      counter);
  // The loop does not stop at "loading_success"; the frames after it would reveal a second one.
  for (int i = 0; i < frames; ++i) {
    eng.Step(1 / 60.0);
    // Waiting for the workers after each step puts the end of background work at a fixed frame,
    // which the tests that compare exact frame numbers depend on.
    eng.workers().WaitIdle();
    if (r.firstPlayPanelFrame < 0 && ViewManager::IsOpenView("Prefab/NewPlayerLeadingPanel"))
      r.firstPlayPanelFrame = engine::Time::frameCount();
  }
  // Quitting comes before the reads below, so values stored on quit are part of the result.
  eng.NotifyQuit();
  if (getenv("QUILL_TEST_ECHO"))
    for (auto& e : engine::Log::Recent()) fprintf(stderr, "log: %s\n", e.text.c_str());
  r.country = SecurePrefs::GetString("rankingCountry", "<none>");
  r.dirty = SecurePrefs::GetString("101CleanRoleDirty", "<none>");
  r.selectedSkin = SecurePrefs::GetInt("selectedSkinId", 0);
  r.levelSkin = SecurePrefs::GetInt("level_skin", 0);
  r.lock2001 = PlayerPrefs::HasKey("2001Lock") ? PlayerPrefs::GetInt("2001Lock") : -1;
  r.lock2003 = PlayerPrefs::HasKey("2003Lock") ? PlayerPrefs::GetInt("2003Lock") : -1;
  r.dateLastPlayed = PlayerPrefs::GetString("date_last_played", "");
  r.amended = PlayerPrefs::GetBool("AlreadyAmend111");
  r.bubble101006 = PlayerPrefs::GetBool("ClothBubbleUnlock_101006");
  engine::Prefs::Close();
  engine::Log::SetEcho(true);
  return r;
}

// Views the first-view choice opens; stand-ins where the build has no template of that path.
struct StandInView : UIView {};
// Paths that already have a template are skipped, so a real view is kept where the build has one.
// The object is named after the part behind the last slash: "Prefab/View/Main/NavigationView"
// gives "NavigationView". The lambda copies that name because the template outlives the loop.
void RegisterStandIns() {
  for (const char* path : {"Prefab/NewPlayerLeadingPanel", "Prefab/PianoGameView", "Prefab/PianoPrepareView",
                           "Prefab/View/Main/NavigationView"}) {
    if (engine::Templates::Has(path)) continue;
    std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
    engine::Templates::Register(path, [name](engine::Transform* parent) {
      auto* go = engine::GameObject::Create(name, parent);
      go->AddComponent<StandInView>();
      return go;
    });
  }
}

// The process id and the test name make the folder unique, so test programs running side by side
// do not share stores. It is wiped before and after a test but not between two RunProgram calls
// within one.
struct Launch : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("quill_launch_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

// The second run reports FR, yet the stored CN stays: a country once stored wins over the host's
// answer. The dirt string must also come back unchanged, since adding the first dirt again would
// make it longer.
TEST_F(Launch, FirstRunInTaiwanStoresChinaAndTheFirstDirtOnce) {
  RunOptions first;
  first.country = "TW";
  RunResult a = RunProgram(dir, first);
  EXPECT_EQ(a.successCount, 1);
  EXPECT_EQ(a.country, "CN");
  EXPECT_EQ(a.dirty, "huzi_01_2;");
  EXPECT_FALSE(a.dateLastPlayed.empty());

  RunOptions second;
  second.country = "FR";
  RunResult b = RunProgram(dir, second);
  EXPECT_EQ(b.country, "CN");
  EXPECT_EQ(b.dirty, "huzi_01_2;");
}

// Both skin keys get 2001 and its lock is stored as 0. The date stamp is checked by parsing it, as
// its value depends on the clock.
TEST_F(Launch, FreshFolderWithoutRemoteValueGetsTheDefaultSkin) {
  RunResult r = RunProgram(dir, RunOptions{});
  EXPECT_EQ(r.successCount, 1);
  EXPECT_EQ(r.country, "US");
  EXPECT_EQ(r.selectedSkin, 2001);
  EXPECT_EQ(r.levelSkin, 2001);
  EXPECT_EQ(r.lock2001, 0);
  auto stamp = engine::DateTime::Parse(r.dateLastPlayed);
  EXPECT_TRUE(stamp.has_value()) << r.dateLastPlayed;
}

TEST_F(Launch, RemoteLevelSkinThreeSelectsSkin2003) {
  RunOptions o;
  o.channel = "QervGoogle";  // answered through the host, frames later
  // The value arrives as the string "3" and ends as skin id 2003 in both skin keys, with a 0 under
  // "2003Lock".
  o.remoteConfig = R"({"level_skin":"3"})";
  RunResult r = RunProgram(dir, o);
  EXPECT_EQ(r.selectedSkin, 2003);
  EXPECT_EQ(r.levelSkin, 2003);
  EXPECT_EQ(r.lock2003, 0);
  EXPECT_EQ(r.lock2001, -1);  // the default path did not run
}

TEST_F(Launch, RemoteValueNamingNoSkinFallsBackToTheDefault) {
  RunOptions o;
  // This configuration is in place before the scene is built and needs no host answer. "x7"
  // matches no skin, so the outcome is the same as with no remote value at all.
  o.remoteStr = R"({"level_skin":"x7"})";
  RunResult r = RunProgram(dir, o);
  EXPECT_EQ(r.selectedSkin, 2001);
  EXPECT_EQ(r.lock2001, 0);
}

// Without an answer step 4 waits one frame; with "level_skin" stored it goes on in the same frame.
TEST_F(Launch, StoredLevelSkinSavesTheWaitingFrame) {
  RunOptions silent;
  silent.channel = "QervGoogle";
  silent.answerRemote = false;
  silent.songsReady = [] { return true; };  // the steps alone decide the frame
  // 300 frames at 1/60 s are 5 s, enough to pass the 3 s timeout; the usual 120 frames would be
  // just 2 s.
  RunResult first = RunProgram(dir, silent, 300);  // the request times out after 3 s: default stored
  // The comparison below means something only if this run really stored the skin, hence the
  // assert.
  ASSERT_EQ(first.levelSkin, 2001);
  RunResult second = RunProgram(dir, silent);
  // Frame numbers of two runs can be compared because each run has its own engine and counts its
  // frames from the same start.
  EXPECT_EQ(second.successFrame, first.successFrame - 1);
}

TEST_F(Launch, LoadingSuccessOnceOnTheFirstReadyFrame) {
  int64_t readyFrom = 40;
  RunOptions o;
  // The catalogue turns ready at frame 40, and the event must come in that very frame, neither
  // earlier nor one later. The remaining frames of the run show that it is not sent again.
  o.songsReady = [&] { return engine::Time::frameCount() >= readyFrom; };
  RunResult r = RunProgram(dir, o);
  EXPECT_EQ(r.successCount, 1);
  EXPECT_EQ(r.successFrame, readyFrom);
}

// A language outside the supported set falls back to English, and so does traditional Chinese,
// while both other Chinese names become "Chinese". Country codes are accepted in lower case: "hk"
// ends as "CN" just like "MO", and "de" merely changes case.
TEST(LaunchChoices, LanguageAndCountryRules) {
  EXPECT_EQ(AppManager::CheckLanguage("ChineseTraditional"), "English");
  EXPECT_EQ(AppManager::CheckLanguage("ChineseSimplified"), "Chinese");
  EXPECT_EQ(AppManager::CheckLanguage("Chinese"), "Chinese");
  EXPECT_EQ(AppManager::CheckLanguage("Vietnamese"), "Vietnamese");
  EXPECT_EQ(AppManager::CheckLanguage("Japanese"), "English");
  EXPECT_EQ(AppManager::NormaliseCountry("hk"), "CN");
  EXPECT_EQ(AppManager::NormaliseCountry("MO"), "CN");
  EXPECT_EQ(AppManager::NormaliseCountry("IV"), "US");
  EXPECT_EQ(AppManager::NormaliseCountry("de"), "DE");
}

TEST_F(Launch, RepeatedPauseReportWritesTheStampOnceAndResumeUnblocksInput) {
  engine::Engine eng;
  engine::DeviceConfig cfg;
  cfg.dataDir = dir;
  ASSERT_TRUE(engine::Device::Configure(cfg));
  ASSERT_TRUE(engine::Prefs::Open());
  auto* root = engine::GameObject::Create("AppManager", nullptr, false);
  // The root is inactive before AppManager is attached and no frame is stepped, so the pause and
  // quit calls below are what drives it.
  root->SetActive(false);
  auto* app = root->AddComponent<AppManager>();
  auto* input = engine::GameObject::Create("EventSystem", root->transform(), false);
  app->eventObj = input;
  app->OnApplicationPause(true);
  std::string first = PlayerPrefs::GetString("date_last_played", "");
  EXPECT_TRUE(engine::DateTime::Parse(first).has_value()) << first;
  // With the stamp removed, a second write would be visible as the key coming back.
  PlayerPrefs::DeleteKey("date_last_played");
  app->OnApplicationPause(true);  // the same report again: nothing
  EXPECT_FALSE(PlayerPrefs::HasKey("date_last_played"));
  // Stands for input that was blocked when the program went to the background; the resume report
  // has to switch the object on again.
  input->SetActive(false);
  app->OnApplicationPause(false);
  EXPECT_TRUE(input->activeSelf());
  app->OnApplicationQuit();
  EXPECT_TRUE(PlayerPrefs::HasKey("date_last_played"));
  engine::Prefs::Close();
}

TEST_F(Launch, ProfileDefaultsAndSettingsCache) {
  engine::Engine eng;
  engine::DeviceConfig cfg;
  cfg.dataDir = dir;
  ASSERT_TRUE(engine::Device::Configure(cfg));
  ASSERT_TRUE(engine::Prefs::Open());
  EXPECT_EQ(AppManager::UserName(), "Player-" + engine::Device::deviceUniqueIdentifier().substr(0, 4));
  EXPECT_EQ(AppManager::UserAvatar(), 8007);
  EXPECT_EQ(AppManager::UserCountry(), "");
  // The setter writes through to the secure store, which the next line reads directly.
  AppManager::set_UserAvatar(8003);
  EXPECT_EQ(SecurePrefs::GetInt("rankingAvatar"), 8003);
  auto* app = engine::GameObject::Create("AppManager", nullptr, false)->AddComponent<AppManager>();
  AppManager::set_IsVibration(false);
  EXPECT_FALSE(app->isVibration);
  // The fallback of 7 proves that a 0 was really stored, since a missing key would return 7.
  EXPECT_EQ(PlayerPrefs::GetInt("isVibration", 7), 0);  // a plain integer
  // Written past AppManager, so the cached isEffect knows nothing of it until IsSoundEffect reads
  // the store.
  PlayerPrefs::SetBool("isEffect", false);
  EXPECT_FALSE(AppManager::IsSoundEffect());
  EXPECT_FALSE(app->isEffect);  // reading refreshes the cache
  engine::Prefs::Close();
}

TEST_F(Launch, FreshPlayerSeesTheFirstPlayPanelThenThePlayWithItsPrepareOverlay) {
  RegisterStandIns();
  RunOptions o;
  o.before = [] {
    SecurePrefs::SetInt("save_win_cloth_count", 2);  // outfit choices made before the amend existed
  };
  RunResult r = RunProgram(dir, o);
  ASSERT_EQ(r.successCount, 1);
  // A panel that never opened leaves -1, which would pass the comparison on the next line, so this
  // check has to go with it.
  EXPECT_GT(r.firstPlayPanelFrame, 0);
  EXPECT_LT(r.firstPlayPanelFrame, r.successFrame);  // step 6, before the end of loading
  // Gives the position of the first opening of a view. One that never opened gives the size of the
  // list, which is why "less than size" means opened and "equal to size" means not opened.
  auto at = [&](const std::string& v) { return std::find(r.opened.begin(), r.opened.end(), v) - r.opened.begin(); };
  EXPECT_LT(at("Prefab/PianoGameView"), static_cast<long>(r.opened.size()));
  EXPECT_LT(at("Prefab/PianoGameView"), at("Prefab/PianoPrepareView"));
  EXPECT_EQ(at("Prefab/View/Main/NavigationView"), static_cast<long>(r.opened.size()));  // not the home screen
  EXPECT_TRUE(r.amended);
  EXPECT_TRUE(r.bubble101006);
}
