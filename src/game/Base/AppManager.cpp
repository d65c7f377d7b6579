/*
 * Brings the game from the start scene to its first view and keeps the player's settings in the
 * preference stores. Start hooks the pause and quit events and runs LaunchSequence, a coroutine
 * that initialises the other systems in a fixed order, spread over several frames, and ends by
 * dispatching "loading_success". LoadingEnd then starts FirstView, which chooses between the home
 * screen and the piano view. Later returns to the game go through OnReturnToGame, while pausing
 * and quitting both stamp the time of the last play. The static settings methods work without an
 * instance and mirror into inst only when it is set.
 */
#include "Base/AppManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/AssetManager.h"
#include "Base/CurveManager.h"
#include "Base/NeighbourCalls.h"
#include "Base/ObjectPool.h"
#include "Config/ConfigManager.h"
#include "Config/NumParse.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/SkinConfig.h"
#include "Event/EventManager.h"
#include "Tool/WordLanguageDelay.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/host/java_bridge.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/ui/event_system.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;

AppManager* AppManager::inst = nullptr;

// ---- profile and settings ----

std::string AppManager::UserName() {
  return SecurePrefs::GetString("userName", "Player-" + engine::Device::deviceUniqueIdentifier().substr(0, 4));
}
void AppManager::set_UserName(const std::string& value) {
  SecurePrefs::SetString("userName", value);
  NeighbourCalls::RefreshLeaderboardProfile();
}
std::string AppManager::UserCountry() { return SecurePrefs::GetString("rankingCountry", ""); }
void AppManager::set_UserCountry(const std::string& value) {
  SecurePrefs::SetString("rankingCountry", value);
  NeighbourCalls::RefreshLeaderboardProfile();
}
int AppManager::UserAvatar() { return SecurePrefs::GetInt("rankingAvatar", 8007); }
void AppManager::set_UserAvatar(int value) {
  SecurePrefs::SetInt("rankingAvatar", value);
  NeighbourCalls::RefreshLeaderboardProfile();
}
std::string AppManager::Language() { return SecurePrefs::GetString("userLanguage", ""); }
// The order matters: the word table is reloaded before the event goes out, so a listener that
// reads its texts on "ChangeLanguage" finds the new language.
void AppManager::set_Language(const std::string& value) {
  SecurePrefs::SetString("userLanguage", value);
  ConfigManager::InitWordConfig(value);
  EventManager::Dispatch("ChangeLanguage");
}
// The store is the source of truth; each read also refreshes the instance's isVibration field, so
// code that looks at the field sees the stored value. IsSoundEffect does the same with isEffect.
bool AppManager::IsVibration() {
  bool on = PlayerPrefs::GetBool("isVibration", true);
  if (inst) inst->isVibration = on;
  return on;
}
void AppManager::set_IsVibration(bool value) {
  PlayerPrefs::SetBool("isVibration", value);
  if (inst) inst->isVibration = value;
}
bool AppManager::IsSoundEffect() {
  bool on = PlayerPrefs::GetBool("isEffect", true);
  if (inst) inst->isEffect = on;
  return on;
}
void AppManager::set_IsSoundEffect(bool value) {
  PlayerPrefs::SetBool("isEffect", value);
  if (inst) inst->isEffect = value;
}

int AppManager::GetNetWorkState() { return engine::Device::internetReachability(); }

std::string AppManager::CheckLanguage() { return CheckLanguage(engine::Device::systemLanguage()); }

std::string AppManager::CheckLanguage(const std::string& lang) {
  if (lang == "Chinese" || lang == "ChineseSimplified") return "Chinese";
  for (const char* name :
       {"French", "German", "Italian", "Portuguese", "Russian", "Spanish", "Thai", "Turkish", "Vietnamese"})
    if (lang == name) return name;
  return "English";  // every other language, Chinese (Traditional) included
}

// Upper-casing comes first so that "hk" matches as well as "HK". A code outside the listed ones is
// returned in upper case, an empty one stays empty.
std::string AppManager::NormaliseCountry(std::string country) {
  std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::toupper(c); });
  if (country == "HK" || country == "TW" || country == "MO") return "CN";
  if (country == "IV") return "US";
  return country;
}

// The device's country: the host activity's locale when a host is bound, else the region of the
// process's locale ("IV", the invariant region, when it names none).
std::string AppManager::DeviceCountry() {
  auto& bridge = engine::Engine::Current()->Service<engine::JavaBridge>();
  if (bridge.HasHost()) {
    try {
      engine::JavaClass player(engine::kJavaPlayerClass);
      return player.GetStaticObject("currentActivity")
          .CallObject("getResources")
          .CallObject("getConfiguration")
          .GetObject("locale")
          .CallString("getCountry");
    } catch (const std::exception& e) {
      // A failure in the host calls is only logged; control then falls through to the environment
      // variables below.
      engine::Log::Warning(std::string("device country from the host failed: ") + e.what());
    }
  }
  // The first variable that is set and not empty decides, even when it names no region.
  // "pt_BR.UTF-8" is cut to "pt_BR", the separator is at 2, the size 5 meets 2 + 3, and "BR" is
  // returned. "C" has no separator, so the loop ends and "IV" is returned.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string locale(v);
    locale = locale.substr(0, locale.find_first_of(".@"));
    size_t cut = locale.find_first_of("_-");
    if (cut != std::string::npos && locale.size() >= cut + 3) return locale.substr(cut + 1, 2);
    break;
  }
  return "IV";
}

// ---- lifecycle ----

void AppManager::Awake() {
  inst = this;
  useGuide = engine::Settings::GetBool("useGuide", true);
}

void AppManager::Start() {
  inst = this;
  languageDelays.clear();
  // The delayed texts are collected here but initialised only in LaunchSequence, once a word table
  // has been read.
  if (engine::GameObject* net = NetCheckView.Get()) {
    for (auto* d : net->GetComponentsInChildren<WordLanguageDelay>()) languageDelays.emplace_back(d);
    net->SetActive(false);
  }
  // An input switch that is already set is kept; eventObj is only the fallback.
  if (auto* events = engine::Engine::Current()->FindService<engine::EventSystem>())
    if (!events->inputSwitch()) events->SetInputSwitch(eventObj.Get());
  // The listeners hold a Ref instead of a bare this, so a call that comes after the component is
  // gone does nothing. The quit listener depends on this, because OnDestroy removes only the pause
  // listener.
  engine::Ref<AppManager> self(this);
  pauseListener_ = engine::Device::AddPauseListener([self](bool paused) {
    if (self) self->OnApplicationPause(paused);
  });
  engine::Engine::Current()->AddQuitListener([self] {
    if (self) self->OnApplicationQuit();
  });
  StartCoroutine(LaunchSequence());
}

void AppManager::OnDestroy() {
  if (pauseListener_) engine::Device::RemoveListener(pauseListener_);
  // Cleared only when it still points here, so destroying an older instance does not unset a newer
  // one.
  if (inst == this) inst = nullptr;
}

// ---- the launch sequence ----

engine::Coroutine AppManager::LaunchSequence() {
  // The NextFrame waits between the steps let the engine run a frame, so the launch does not hold
  // up the loop from start to end. Steps rely on earlier ones, so moving one means checking what
  // it reads.
  co_await engine::NextFrame{};

  // 1. platform SDK, first frame reported
  NeighbourCalls::InitSdk();
  NeighbourCalls::ReportFirstFrame();
  co_await engine::NextFrame{};

  // 2. loading view
  NeighbourCalls::ShowLoadingView();
  co_await engine::NextFrame{};

  // 3. assets, views, frame rate, first-run profile, language, configuration
  AssetManager::Init();
  NeighbourCalls::InitViewManager();
  engine::Time::set_targetFrameRate(60);
  // The country key doubles as the first-run mark: set_UserCountry writes it, so this block is
  // skipped on later launches.
  if (!SecurePrefs::HasKey("rankingCountry")) {
    SecurePrefs::SetString("101CleanRoleDirty", "huzi_01_2;");
    set_UserCountry(NormaliseCountry(DeviceCountry()));
  }
  // A first run stores the device's language, which reads its word table; later runs read the stored one.
  if (Language().empty())
    set_Language(CheckLanguage());
  else
    ConfigManager::InitWordConfig(Language());
  // Runs after either language branch, as the word table is read by then. References whose
  // component has gone are skipped.
  for (auto& d : languageDelays)
    if (d) d->Init();
  // Awaited to the end, because later steps look up configurations, such as SkinConfig in
  // OnLevelSkinAnswer and the album list in FirstView.
  co_await ConfigManager::InitConfigs();
  co_await engine::NextFrame{};

  // 4. network time, audio, play state, songs, the starting skin
  StaticUtlis::GetUtcTimeAsync();
  NeighbourCalls::InitAudio();
  NeighbourCalls::InitPlayState();
  NeighbourCalls::InitSongCatalogue();
  // The remote skin is asked for only while none is stored. Both outcomes of OnLevelSkinAnswer
  // write "level_skin", so an answered request is not repeated on the next launch.
  if (!SecurePrefs::HasKey("level_skin")) {
    engine::Ref<AppManager> self(this);
    NeighbourCalls::RequestRemoteValue("level_skin", [self](std::optional<std::string> v) {
      // A late answer still stores the skin ids.
      if (AppManager* app = self.Get())
        app->OnLevelSkinAnswer(v ? &*v : nullptr);
      else if (inst)
        inst->OnLevelSkinAnswer(v ? &*v : nullptr);
    });
  }
  // Gives a pending answer one frame to arrive, not an open-ended wait. An answer that came at
  // once has already stored the key, and no frame is spent.
  if (!SecurePrefs::HasKey("level_skin")) co_await engine::NextFrame{};

  // 5. skins, pools with the selected skin's tiles, tasks, rooms, curves, tap effect, wallet
  NeighbourCalls::InitSkins();
  ObjectPool::Init();
  // Read after InitSkins and after the frame given to the remote answer. Skin 2001 gives the pools
  // "Skin2001/2001_LightSlider.prefab" and "Skin2001/2001_LongSlider.prefab".
  int skin = NeighbourCalls::SelectedSkinId();
  std::string id = std::to_string(skin);
  ObjectPool::AddNewPool("Skin" + id + "/" + id + "_LightSlider.prefab");
  ObjectPool::AddNewPool("Skin" + id + "/" + id + "_LongSlider.prefab");
  NeighbourCalls::InitMainTasks();
  NeighbourCalls::InitRooms();
  CurveManager::Init();
  NeighbourCalls::InitClickEffect();
  NeighbourCalls::InitCurrency();
  co_await engine::NextFrame{};

  // 6. the first-play panel when no level was ever played
  if (!SecurePrefs::HasKey("LastPlayedLevel")) NeighbourCalls::OpenView("Prefab/NewPlayerLeadingPanel");
  co_await engine::NextFrame{};

  // 7. chapter stars, drop bags, shop
  NeighbourCalls::InitChapterStars();
  NeighbourCalls::InitDropBags();
  NeighbourCalls::InitShop();
  co_await engine::NextFrame{};

  // 8. tutorial
  NeighbourCalls::InitGuide();
  co_await engine::NextFrame{};

  // 9. feature unlocks, the room of the task chapter, mailbox, room start
  NeighbourCalls::InitFeatures();
  NeighbourCalls::SetRoomChapterToTaskChapter();
  NeighbourCalls::InitMails();
  NeighbourCalls::StartRoom();

  // 10. wait for the song records; then the leaderboard service, which reads the catalogue, the play
  // state, the profile and the task chapter, and settles past periods into the mailbox
  while (!(songRecordsReady ? songRecordsReady() : NeighbourCalls::SongRecordsReady())) co_await engine::NextFrame{};
  // Reached only once the records are ready; the loop above checks once a frame and has no time
  // limit, so "loading_success" waits for them too.
  NeighbourCalls::InitLeaderboards();
  EventManager::Dispatch("loading_success");
  // Set after the dispatch, so a listener called from inside Dispatch still reads false.
  loadingsuccess = true;
}

// Turns the remote number into a skin id by adding 2000, so "3" selects skin 2003. A null value,
// text that is no number and an id without a SkinConfig entry all end in the default skin 2001.
void AppManager::OnLevelSkinAnswer(const std::string* value) {
  // The smallest int stands for "no number", so one variable carries both the parsed value and the
  // failure.
  constexpr int kNoNumber = std::numeric_limits<int>::min();
  int number = value ? NumParse::TryInt(*value).value_or(kNoNumber) : kNoNumber;
  // Keeps number + 2000 within int: anything above 2147481647 is treated as no number.
  if (number > std::numeric_limits<int>::max() - 2000) number = kNoNumber;
  int skinId = number == kNoNumber ? 0 : number + 2000;
  if (value && (number == kNoNumber || !SkinConfig::GetConfig(skinId))) {
    // A remote value that names no skin would leave the play without tiles: the default serves.
    engine::Log::Error("level_skin: no skin for remote value \"" + *value + "\"");
    // Dropping the value sends a rejected answer down the same branch as a missing one. It has to
    // follow the log line, which still reads it.
    value = nullptr;
  }
  if (value) {
    engine::Log::Info("level_skin " + std::to_string(skinId));
    PlayerPrefs::SetBool(std::to_string(skinId) + "Lock", false);
    SecurePrefs::SetInt("level_skin", skinId);
    SecurePrefs::SetInt("selectedSkinId", skinId);
    // The property carries the remote number, not the skin id: "3" for 2003, and "1" for the
    // default 2001.
    NeighbourCalls::ReportUserProperty("level_skin", *value);
  } else {
    PlayerPrefs::SetBool("2001Lock", false);
    engine::Log::Info("default");
    SecurePrefs::SetInt("selectedSkinId", 2001);
    SecurePrefs::SetInt("level_skin", 2001);
    NeighbourCalls::ReportUserProperty("level_skin", "1");
  }
}

// ---- end of loading ----

void AppManager::LoadingEnd() {
  // The callback is registered only now, so returns to the game during the launch do not reach
  // OnReturnToGame through it.
  engine::Ref<AppManager> self(this);
  NeighbourCalls::SetSdkInOutCallback([self](const std::string& s) {
    if (self) self->OnReturnToGame(s);
  });
  StartCoroutine(FirstView());
}

engine::Coroutine AppManager::FirstView() {
  // 1. home screen or the play with its prepare overlay
  bool home = false;
  const auto& albums = PianoAlbumConfig::GetAllConfigs();
  if (!albums.empty()) {
    const PianoAlbumConfig& a = albums.back();
    // Level number of the last album's final level: album_id 103 with albumlevel_maxnum 20 gives
    // 20 + 3 * 100 = 320. A best score above zero there leads to the home screen; with no albums
    // this test is skipped.
    int lastLevel = a.albumlevel_maxnum + (a.album_id % 100) * 100;
    home = NeighbourCalls::NormalBestScore(lastLevel) > 0;
  }
  home = home || NeighbourCalls::HasInterruptedGuides();
  // The third way to the home screen needs all of its conditions together: main view entered
  // before, at least three outfit wins, guide 16200 open, chapter 101 current and task 101004
  // open.
  home = home || (NeighbourCalls::AlreadyEnterMainView() && SecurePrefs::GetInt("save_win_cloth_count", 0) >= 3 &&
                  !NeighbourCalls::IsGuideComplete(16200) && NeighbourCalls::TaskChapter() == 101 &&
                  !NeighbourCalls::IsTaskComplete(101004));
  if (home) {
    NeighbourCalls::OpenHomeScreen();
  } else {
    NeighbourCalls::OpenView("Prefab/PianoGameView");
    NeighbourCalls::OpenView("Prefab/PianoPrepareView");
  }
  co_await engine::NextFrame{};

  // 2. fade the loading view out; the developer overlay
  engine::Ref<engine::GameObject> loading = LoadingView;
  // The view is destroyed in the fade's callback, not here. The lambda holds its own Ref, so it
  // needs neither this component nor a view that still exists.
  NeighbourCalls::FadeOutLoadingView([loading] {
    if (engine::GameObject* go = loading.Get()) {
      go->SetActive(false);
      engine::Destroy(go);
    }
  });
  if (IsOpenMonitoringTool) NeighbourCalls::CreateMonitoringTool(AutoShowMonitoringTool);

  // 3. one-time amend of the first chapter's outfit bubbles
  if (NeighbourCalls::TaskChapter() == 101 && !PlayerPrefs::GetBool("AlreadyAmend111", false)) {
    // The count selects which bubbles to mark: 2 marks 101001 and 101006. Zero or more than three
    // marks none, yet the amend still counts as done.
    int count = SecurePrefs::GetInt("save_win_cloth_count", 0);
    std::vector<int> ids;
    if (count == 1) ids = {101001};
    if (count == 2) ids = {101001, 101006};
    if (count == 3) ids = {101001, 101006, 101003};
    for (int id : ids) PlayerPrefs::SetBool("ClothBubbleUnlock_" + std::to_string(id), true);
    // Written after the bubble flags, so a run cut short before this point is repeated, which only
    // sets the same flags to true again.
    PlayerPrefs::SetBool("AlreadyAmend111", true);
  }
}

void AppManager::OnLanguageChange() {
  // Indexed by the enum value, so the order must match LanguageTestType: English is 1 and picks
  // the second name. A new enumerator needs its name at the same position.
  static const char* kNames[] = {"Chinese",    "English", "Russian", "Thai",   "Spanish", "Vietnamese",
                                 "Portuguese", "Italian", "French",  "German", "Turkish"};
  set_Language(kNames[static_cast<int>(LanguageTesttype)]);
}

// ---- return, pause and quit ----

void AppManager::OnReturnToGame(const std::string&) {
  // A return within 3 seconds of the last native ad's closing is ignored, so coming back from an
  // ad does not at once lead to another. The field starts near the minimum date, so the first
  // return passes.
  if ((StaticUtlis::UtcNow() - showNativeTime).TotalSeconds() < 3) return;
  if (!NeighbourCalls::ShowPausePanelOnReturn()) return;
  if (NeighbourCalls::MonthlyDays() <= 0) {
    // Without monthly days the panel stays locked until the ad's callback unlocks and resumes it.
    // That part does not depend on this component; only the time stamp does.
    NeighbourCalls::SetPausePanelClickable(false);
    engine::Ref<AppManager> self(this);
    NeighbourCalls::ShowNativeAd([self] {
      NeighbourCalls::SetPausePanelClickable(true);
      NeighbourCalls::ResumePausePanel();
      if (self) self->showNativeTime = StaticUtlis::UtcNow();
    });
  } else {
    NeighbourCalls::SetPausePanelClickable(true);
    NeighbourCalls::ResumePausePanel();
  }
}

void AppManager::StampLastPlayed() {
  PlayerPrefs::SetString("date_last_played", StaticUtlis::UtcNow().ToInvariantString());
}

// Repeated reports of the same state are dropped, so each pause stamps once. ifPause starts false,
// so a resume without an earlier pause does nothing. A real resume reactivates eventObj, which
// also lifts a touch block set before the pause.
void AppManager::OnApplicationPause(bool pause) {
  if (pause == ifPause) return;
  ifPause = pause;
  if (!pause) {
    if (engine::GameObject* go = eventObj.Get()) go->SetActive(true);
  } else {
    StampLastPlayed();
  }
}

void AppManager::OnApplicationQuit() { StampLastPlayed(); }
