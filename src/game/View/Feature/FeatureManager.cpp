/*
 * Decides whether a feature is open by reading its unlock_condition against stored progress, and
 * opens FeatureUnlockView for features whose animation flag is still unset. Init fills the lookup
 * tables, registers the listeners and then settles the skin shop threshold from the remote value
 * or the table. The listeners call back into GetFeatureUnlock, which finds rows through those
 * tables. Progress, flags and the threshold live in the preference stores, so the answers carry
 * over between runs.
 */
#include "View/Feature/FeatureManager.h"

#include <memory>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "InfoStructures/MusicModeInfo.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Guide/GuideManager.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"

using engine::PlayerPrefs;
using engine::SecurePrefs;

FeatureManager* FeatureManager::inst = nullptr;

namespace {

// The presence of this key means the threshold has been settled: Init then skips the remote
// request, and GetFeatureUnlock prefers the stored number to the table's.
constexpr const char* kShopUnlockKey = "scene_shop_unlock";

// The listener owner when the start scene has no pool root.
struct ListenerOwnerHolder {
  engine::Ref<engine::GameObject> owner;
};

engine::GameObject* ListenerOwner() {
  if (AppManager::inst && AppManager::inst->objectPool) return AppManager::inst->objectPool->gameObject();
  // The fallback object is kept in an engine service, so later calls share one owner.
  auto& holder = engine::Engine::Current()->Service<ListenerOwnerHolder>();
  if (!holder.owner) holder.owner = engine::GameObject::Create("FeatureListener", nullptr, false);
  return holder.owner.Get();
}

// Works before Init too, by scanning the table, where the first row with the name wins. Callers
// must handle null for an unknown name.
const FeatureConfig* Row(const std::string& name) {
  if (FeatureManager::inst) return FeatureManager::inst->name_features.find(name);
  for (const auto& row : FeatureConfig::GetAllConfigs())
    if (row.feature_name == name) return &row;
  return nullptr;
}

// The normal-mode record of a level: the stored record the catalogue's song entry also reads, so the
// rules can be asked during the launch, before the catalogue is built.
MusicModeInfo NormalRecord(int levelId) { return MusicManager::Instance().NormalRecord(levelId); }

// Prefers the live chapter; before MainTask exists it reads the saved one, with 101 as the
// starting chapter.
int CurrentChapter() { return MainTask::inst ? MainTask::inst->chapter : SecurePrefs::GetInt("taskChapter", 101); }

bool Guiding() { return GuideManager::inst && GuideManager::inst->Guiding; }

bool PlayInHardMode() {
  return PianoGameManager::Instance && PianoGameManager::Instance->PianoGameMode == PianoGameMode::Hard;
}

void OpenUnlockView(const std::string& name) {
  ViewManager::OpenView(ViewType::FeatureUnlockView, std::make_shared<StringArg>(name));
}

// Listens until `handle` answers true (the listener is then removed).
void ListenUntil(const std::string& event, std::function<bool(const ArgPtr&)> handle) {
  // The handler needs its own registration, which exists only after AddListener returns, so it
  // gets a shared slot that is filled afterwards. The slot holds a weak pointer because a strong
  // one would make the registration and its handler keep each other alive.
  auto self = std::make_shared<std::weak_ptr<EventListener>>();
  *self = EventManager::AddListener(
      event,
      [self, handle = std::move(handle)](ArgPtr arg) {
        if (!handle(arg)) return;
        if (auto reg = self->lock()) reg->obj = nullptr;
      },
      ListenerOwner());
}

// The "open_view" handler of one feature; true once it is done listening.
bool OnOpenView(const std::string& name, const ArgPtr& arg) {
  const FeatureConfig* row = Row(name);
  auto* path = ArgAs<StringArg>(arg);
  // Returning false here keeps the listener, so a view opened during the guide or while the
  // feature is locked is simply tried again at the next open_view.
  if (!row || !path || path->value != row->located_ui || Guiding() || !FeatureManager::GetFeatureUnlock(name, false))
    return false;
  bool played = PlayerPrefs::GetBool(FeatureManager::AnimFlag(name), false);
  if (name == FeatureName::single_rank) {
    if (played) return true;
    // single_rank is announced only over the prepare view in hard mode, whereas its row's
    // located_ui alone would also match in other modes.
    if (!PlayInHardMode() || !ViewManager::IsOpenView(ViewType::PianoPrepareView)) return false;
  } else {
    if (played) return true;
    // Apart from single_rank, only shop opens its animation from this handler; other features keep
    // listening until their flag is found set.
    if (name != FeatureName::shop) return false;
    if (AppManager::inst && !AppManager::inst->CouldPlayFeatureUnlock) {
      engine::Log::Info("ready");
      return false;
    }
  }
  OpenUnlockView(name);
  return true;
}

// Covers the player switching to hard mode while the prepare view is already open, when no new
// open_view event would arrive.
bool OnChangeModeToHard(const ArgPtr&) {
  if (PlayerPrefs::GetBool(FeatureManager::AnimFlag(FeatureName::single_rank), false)) return true;
  if (!FeatureManager::GetFeatureUnlock(FeatureName::single_rank, false) ||
      !ViewManager::IsOpenView(ViewType::PianoPrepareView))
    return false;
  OpenUnlockView(FeatureName::single_rank);
  return true;
}

}  // namespace

void FeatureManager::Init() {
  // The instance must exist and its tables must be filled before ListenerPlayFeatureAnim runs,
  // because that reads id_features and its handlers look rows up in name_features.
  engine::EngineOwned<FeatureManager, &FeatureManager::inst>::Make();
  inst->id_features = FeatureConfig::GetAllConfigs();
  inst->initChapter = SecurePrefs::GetInt("taskChapter", 101);
  for (const auto& row : inst->id_features)
    if (!inst->name_features.Add(row.feature_name, row))
      engine::Log::Error("feature name repeated in the feature table: " + row.feature_name);
  ListenerPlayFeatureAnim();

  if (SecurePrefs::HasKey(kShopUnlockKey)) return;
  const FeatureConfig* skin = Row(FeatureName::skin_shop);
  auto fields = skin ? NumParse::Split(skin->unlock_condition, ';', false) : std::vector<std::string>{};
  // For a condition such as "1;20" this is "20"; a missing row or field gives "0".
  const std::string tableValue = fields.size() > 1 ? fields[1] : "0";
  // Captures the text by value, so it can still run if the remote answer comes after Init has
  // returned. Adding 100 tells SetShopUnlock that the number came from the table.
  auto useTable = [tableValue] {
    engine::Log::Info(tableValue);
    int c = NumParse::Int(tableValue);
    SecurePrefs::SetInt(kShopUnlockKey, c);
    SetShopUnlock(std::to_string(c + 100));
  };
  SdkHelper::GetRemoteInfo(
      kShopUnlockKey,
      [useTable](const std::string& value) {
        // A remote value that is not a number keeps the table's threshold.
        if (NumParse::TryInt(value)) {
          SetShopUnlock(value);
        } else {
          engine::Log::Error("remote scene_shop_unlock is not a number: " + value);
          useTable();
        }
      },
      useTable);
}

// if_init matters only for chapter rules with need_pass, where it compares against the chapter
// held at launch instead of the current one.
bool FeatureManager::GetFeatureUnlock(const std::string& feature_name, bool if_init) {
  const FeatureConfig* row = Row(feature_name);
  if (!row) {
    engine::Log::Error("not find feature:" + feature_name);
    return false;
  }
  auto fields = NumParse::Split(row->unlock_condition, ';', false);
  const std::string kind = fields.empty() ? std::string() : fields[0];
  if (kind == "1") {
    if (fields.size() < 2) {
      engine::Log::Error("feature " + feature_name + " has no level count in its rule");
      return false;
    }
    // Only the number before the first underscore counts, so "20_5" gives 20.
    int n = NumParse::Int(NumParse::Split(fields[1], '_', false)[0]);
    if (feature_name == FeatureName::skin_shop && SecurePrefs::HasKey(kShopUnlockKey))
      n = SecurePrefs::GetInt(kShopUnlockKey);
    // Up to 100 the number is a count of cleared levels; above that it is a level id. So 20 needs
    // twenty clears, while 103 looks at the record of level 103.
    if (n <= 100) return MusicManager::Instance().levelclear >= n;
    MusicModeInfo record = NormalRecord(n);
    return record.unlock() && (!row->need_pass || record.score() > 0);
  }
  if (kind == "2") {
    if (fields.size() < 3) {
      engine::Log::Error("feature " + feature_name + " has no task in its rule");
      return false;
    }
    int chapter = NumParse::Int(fields[1]);
    if (row->need_pass) {
      int current = if_init ? (inst ? inst->initChapter : CurrentChapter()) : CurrentChapter();
      // The comparison is strict, as a chapter is passed once a later one is current. If the game
      // started in 101 and has reached 102, a rule for 101 is true now but false with if_init.
      return chapter < current;
    }
    int task = NumParse::Int(fields[2]);
    for (int id : MainTask::ParseProgress(SecurePrefs::GetString(MainTask::ProgressKey(chapter))))
      if (id == task) return true;
    return false;
  }
  // An empty condition also ends here, so a feature without a rule is open.
  return true;
}

void FeatureManager::ListenerPlayFeatureAnim() {
  std::vector<FeatureConfig> rows = inst ? inst->id_features : FeatureConfig::GetAllConfigs();
  for (const auto& row : rows) {
    if (row.unlock_form != "2" || PlayerPrefs::GetBool(AnimFlag(row.feature_name), false)) continue;
    // If the feature's view is already open, its open_view event has gone by, so the animation is
    // opened directly instead of waiting.
    if (ViewManager::IsOpenView(row.located_ui)) {
      OpenUnlockView(row.feature_name);
    } else {
      // The listener outlives this loop and its local rows, so it captures its own copy of the
      // name.
      std::string name = row.feature_name;
      ListenUntil(EventName::open_view, [name](const ArgPtr& arg) { return OnOpenView(name, arg); });
    }
  }
  // single_rank can have both this listener and the open_view one; whichever is called after the
  // flag is set finds it and ends.
  if (!PlayerPrefs::GetBool(AnimFlag(FeatureName::single_rank), false))
    ListenUntil("ChangeModeToHard", OnChangeModeToHard);
}

// The hundreds carry the source and the remainder is the threshold: "20" stores 20 and reports
// "20", while "120" stores 20 and reports "default". Thresholds therefore need to stay between 0
// and 99 to survive the remainder.
void FeatureManager::SetShopUnlock(const std::string& str) {
  int v = NumParse::Int(str);
  engine::Log::Info(std::to_string(v % 100));
  SecurePrefs::SetInt(kShopUnlockKey, v % 100);
  SdkHelper::TrackUserState(kShopUnlockKey, Kovrin::SdkValue(v <= 100 ? std::to_string(v % 100) : "default"));
}

bool FeatureManager::ChallengeAndRankCanUnlock() {
  // Needs a positive score stored under this key, and turns false for good once the flag is saved
  // as true.
  return SecurePrefs::GetInt("103_Easy_score") > 0 && !PlayerPrefs::GetBool("already_open_musicLisrt", false);
}
