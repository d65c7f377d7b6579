#include "Base/NeighbourCalls.h"

#include <set>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Event/EventManager.h"
#include "Main/AudioManager.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/secure_prefs.h"

namespace {

// Services the framework calls that are not in the build yet; each entry names the call.
const std::vector<std::string> kPending = {
    "LoadingView (start scene)",
    "NetCheckView (start scene)",
    "LoadingView.OnShow",
    "ViewManager.Init",
    "PianoGameManager.Init",
    "MusicManager.Init",
    "SkinManager.Init",
    "MainTask.Init",
    "RoomManager.Init",
    "ClickEffect.Init",
    "Currency.Init",
    "ViewManager.OpenView",
    "ChapterStarManager.Init",
    "DropDownManager.Init",
    "ShopManager.Init",
    "GuideManager.Init",
    "FeatureManager.Init",
    "RoomManager.SetChapter(MainTask.chapter)",
    "MailManager.InitMails",
    "RoomManager.OnStart",
    "MusicManager.musicInfoSuccess",
    "MusicInfo best score of the last album level",
    "GuideManager.guideTrigger.breakGuides",
    "MainTask.AlreadyEnterMainView",
    "GuideManager.IsGuideComplete",
    "MainTask.inst.chapter",
    "MainTask.IsTaskComplete",
    "LoadingView fade",
    "MonitoringTool",
    "PausePanel",
    "ShopManager.MonthlyDays",
    "MainTask.GetDownLoadAAListenerID",
};

struct Logged {
  std::set<std::string> names;
};

// Logs once per engine that `name` is not in the build; false, so callers can skip.
bool Missing(const std::string& name) {
  auto& logged = engine::Engine::Current()->Service<Logged>();
  if (logged.names.insert(name).second) engine::Log::Warning("launch: " + name + " is not in this build; skipped");
  return false;
}

}  // namespace

void NeighbourCalls::InitSdk() { Kovrin::KovrinSdk::Instance()->InitSdk(); }
void NeighbourCalls::ReportFirstFrame() { SdkHelper::Track("startAPP_loading", "view_state", "首帧"); }
engine::GameObject* NeighbourCalls::CreateLoadingView(engine::Transform* canvas) {
  Missing("LoadingView (start scene)");
  return nullptr;
}

engine::GameObject* NeighbourCalls::CreateNetCheckView(engine::Transform* canvas) {
  Missing("NetCheckView (start scene)");
  return nullptr;
}

void NeighbourCalls::ShowLoadingView() {
  Missing("LoadingView.OnShow");
  engine::GameObject* owner =
      AppManager::inst && AppManager::inst->objectPool ? AppManager::inst->objectPool->gameObject() : nullptr;
  auto reg = std::make_shared<std::shared_ptr<EventListener>>();
  *reg = EventManager::AddListener(
      "loading_success",
      [reg](ArgPtr) {
        if (*reg) (*reg)->obj = nullptr;  // once
        if (AppManager::inst) AppManager::inst->LoadingEnd();
      },
      owner);
}
void NeighbourCalls::InitViewManager() { Missing("ViewManager.Init"); }
void NeighbourCalls::InitAudio() {
  AudioManager::Init();
  AudioManager::PlayInLaunch();
}
void NeighbourCalls::InitPlayState() { Missing("PianoGameManager.Init"); }
void NeighbourCalls::InitSongCatalogue() { Missing("MusicManager.Init"); }

void NeighbourCalls::RequestRemoteValue(const std::string& key,
                                        std::function<void(std::optional<std::string>)> answer) {
  SdkHelper::GetRemoteInfo(
      key, [answer](const std::string& v) { answer(v); }, [answer] { answer(std::nullopt); });
}

void NeighbourCalls::ReportUserProperty(const std::string& key, const std::string& value) {
  SdkHelper::TrackUserState(key, Kovrin::SdkValue(value));
}

void NeighbourCalls::InitSkins() { Missing("SkinManager.Init"); }
int NeighbourCalls::SelectedSkinId() { return engine::SecurePrefs::GetInt("selectedSkinId", 2001); }
void NeighbourCalls::InitMainTasks() { Missing("MainTask.Init"); }
void NeighbourCalls::InitRooms() { Missing("RoomManager.Init"); }
void NeighbourCalls::InitClickEffect() { Missing("ClickEffect.Init"); }
void NeighbourCalls::InitCurrency() { Missing("Currency.Init"); }
void NeighbourCalls::OpenView(const std::string& path) { Missing("ViewManager.OpenView"); }
void NeighbourCalls::InitChapterStars() { Missing("ChapterStarManager.Init"); }
void NeighbourCalls::InitDropBags() { Missing("DropDownManager.Init"); }
void NeighbourCalls::InitShop() { Missing("ShopManager.Init"); }
void NeighbourCalls::InitGuide() { Missing("GuideManager.Init"); }
void NeighbourCalls::InitFeatures() { Missing("FeatureManager.Init"); }
void NeighbourCalls::SetRoomChapterToTaskChapter() { Missing("RoomManager.SetChapter(MainTask.chapter)"); }
void NeighbourCalls::InitMails() { Missing("MailManager.InitMails"); }
void NeighbourCalls::StartRoom() { Missing("RoomManager.OnStart"); }

bool NeighbourCalls::SongRecordsReady() {
  // No catalogue in the build: nothing to wait for.
  Missing("MusicManager.musicInfoSuccess");
  return true;
}

void NeighbourCalls::SetSdkInOutCallback(std::function<void(const std::string&)> callback) {
  Kovrin::KovrinSdk::Instance()->SetInOutCallback(std::move(callback));
}
int NeighbourCalls::NormalBestScore(int levelId) {
  Missing("MusicInfo best score of the last album level");
  return 0;
}
bool NeighbourCalls::HasInterruptedGuides() {
  Missing("GuideManager.guideTrigger.breakGuides");
  return false;
}
bool NeighbourCalls::AlreadyEnterMainView() {
  Missing("MainTask.AlreadyEnterMainView");
  return false;
}
bool NeighbourCalls::IsGuideComplete(int id) {
  Missing("GuideManager.IsGuideComplete");
  return false;
}
int NeighbourCalls::TaskChapter() {
  Missing("MainTask.inst.chapter");
  return engine::SecurePrefs::GetInt("taskChapter", 101);
}
bool NeighbourCalls::IsTaskComplete(int id) {
  Missing("MainTask.IsTaskComplete");
  return false;
}
void NeighbourCalls::FadeOutLoadingView(std::function<void()> done) {
  Missing("LoadingView fade");
  if (done) done();
}
void NeighbourCalls::CreateMonitoringTool(bool show) { Missing("MonitoringTool"); }
bool NeighbourCalls::ShowPausePanelOnReturn() { return Missing("PausePanel"); }
void NeighbourCalls::SetPausePanelClickable(bool on) { Missing("PausePanel"); }
void NeighbourCalls::ResumePausePanel() { Missing("PausePanel"); }
int NeighbourCalls::MonthlyDays() {
  Missing("ShopManager.MonthlyDays");
  return 0;
}
void NeighbourCalls::ShowNativeAd(std::function<void()> closed) { SdkHelper::ShowNative(std::move(closed)); }

std::optional<int> NeighbourCalls::MainTaskDownloadTriggerId() {
  Missing("MainTask.GetDownLoadAAListenerID");
  return std::nullopt;
}

std::vector<std::string> NeighbourCalls::Pending() { return kPending; }
