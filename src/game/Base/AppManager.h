#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/device/date_time.h"
#include "engine/loop/routine.h"

class WordLanguageDelay;

// Editor-selected test language, in this order from 0.
enum class LanguageTestType {
  Chinese,
  English,
  Russian,
  Thai,
  Spanish,
  Vietnamese,
  Portuguese,
  Italian,
  French,
  German,
  Turkish
};
enum class AALabelTestType { All = 0, BR = 1, VN = 2 };
// The preference keys of the profile (the key text is the value's name).
enum class RankInfoSaveKey {
  userName,
  rankingCountry,
  rankingAvatar,
  song_booster_state,
  song_stars,
  song_point,
  song_achievement
};

// The root component of the start scene: runs the launch sequence, opens the first view when the
// loading view reports the end of loading, owns the player's profile and settings, and stamps the
// last play when the application pauses or quits.
class AppManager : public engine::Component {
 public:
  static AppManager* inst;

  // ---- scene references (set by the start scene) ----
  engine::Ref<engine::RectTransform> mainCanvas;
  engine::Ref<engine::Transform> objectPool;  // root of pooled world objects; owner of some listeners
  engine::Ref<engine::Transform> uiPool;      // root of pooled UI objects
  engine::Ref<engine::GameObject> eventObj;   // deactivated to block all touches
  engine::Ref<engine::GameObject> LoadingView;
  engine::Ref<engine::GameObject> NetCheckView;
  bool CouldPlayFeatureUnlock = true;
  bool CouldFallCoins = false;
  std::vector<std::string> uiLayer;  // ordered UI layer names of the object pools
  bool useGuide = true;              // the setting "useGuide" (on unless the settings switch it off)
  bool isVibration = true;
  bool isEffect = true;
  bool ifPause = false;
  bool testLanguage = false;
  LanguageTestType LanguageTesttype = LanguageTestType::English;
  ::AALabelTestType AALabelTestType = ::AALabelTestType::All;
  bool networkTestNo = false;
  bool IsOpenMonitoringTool = false;
  bool AutoShowMonitoringTool = false;
  bool openRoleMove = true;
  // When the last native ad shown on return closed (UTC).
  engine::DateTime showNativeTime = engine::DateTime::MinValue().AddTicks(1);
  std::vector<engine::Ref<WordLanguageDelay>> languageDelays;
  bool loadingsuccess = false;

  // Tests replace the song catalogue's readiness (step 10); unset, the catalogue answers.
  std::function<bool()> songRecordsReady;

  engine::GameObject* EventObj() const { return eventObj.Get(); }

  // ---- profile and settings, straight through the stores ----
  static std::string UserName();  // default "Player-" + the first 4 characters of the device id
  static void set_UserName(const std::string& value);
  static std::string UserCountry();
  static void set_UserCountry(const std::string& value);
  static int UserAvatar();  // default 8007
  static void set_UserAvatar(int value);
  static std::string Language();
  // Stores the word-table name, reloads the word table and dispatches "ChangeLanguage".
  static void set_Language(const std::string& value);
  static bool IsVibration();
  static void set_IsVibration(bool value);
  static bool IsSoundEffect();
  static void set_IsSoundEffect(bool value);

  // 0 not reachable, 1 over the carrier's network, 2 over a local area network.
  static int GetNetWorkState();
  // The word-table name of the device's system language.
  static std::string CheckLanguage();
  static std::string CheckLanguage(const std::string& systemLanguage);
  // The country of a first run: "HK", "TW" and "MO" count as "CN", "IV" as "US".
  static std::string NormaliseCountry(std::string country);

  // The loading view's bar has filled after "loading_success": open the first view.
  void LoadingEnd();
  // Editor hook: Language = the name of LanguageTesttype.
  void OnLanguageChange();
  // Engine-driven: the application was paused (true) or resumed; the application quits.
  void OnApplicationPause(bool pause);
  void OnApplicationQuit();
  // The platform's in/out callback: the player came back to the game.
  void OnReturnToGame(const std::string& unused);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Coroutine LaunchSequence();
  engine::Coroutine FirstView();
  void OnLevelSkinAnswer(const std::string* value);
  static void StampLastPlayed();
  static std::string DeviceCountry();
  int pauseListener_ = 0;
};
