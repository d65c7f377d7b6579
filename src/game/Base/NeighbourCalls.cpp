/*
 * Passes the framework's calls on to the managers of the other subsystems and keeps no state of
 * its own. Many functions are a single forwarded call, so the order the managers need is up to the
 * caller. Several queries test the manager pointer first and answer with a neutral value while it
 * is null, which lets them be asked early in start-up. The room calls have no such fallback and
 * need their managers in place.
 */
#include "Base/NeighbourCalls.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AppManager.h"
#include "Event/EventManager.h"
#include "Main/AudioManager.h"
#include "Main/Currency.h"
#include "Main/DropDownManager.h"
#include "Main/ViewManager.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "Tool/ClickEffect.h"
#include "Tool/MonitoringTool.h"
#include "View/Chapter/ChapterStarManager.h"
#include "View/Feature/FeatureManager.h"
#include "View/Guide/GuideManager.h"
#include "View/Guide/GuideTrigger.h"
#include "View/Loading/LoadingView.h"
#include "View/Loading/NetCheckView.h"
#include "View/Mail/MailManager.h"
#include "View/Main/HomeScreen.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PausePanel.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/Ranking/RankingManager.h"
#include "View/Room/RoomManager.h"
#include "View/Shop/ShopManager.h"
#include "View/SkinShop/SkinManager.h"
#include "engine/core/templates.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

void NeighbourCalls::InitSdk() { Kovrin::KovrinSdk::Instance()->InitSdk(); }
void NeighbourCalls::ReportFirstFrame() { SdkHelper::Track("startAPP_loading", "view_state", "首帧"); }
engine::GameObject* NeighbourCalls::CreateLoadingView(engine::Transform* canvas) {
  return engine::Templates::Instantiate(LoadingView::kPath, canvas);
}

engine::GameObject* NeighbourCalls::CreateNetCheckView(engine::Transform* canvas) {
  return engine::Templates::Instantiate(NetCheckView::kPath, canvas);
}

void NeighbourCalls::ShowLoadingView() {
  // A missing AppManager, a missing loading object and an object without the LoadingView component
  // all end in the listener path below.
  engine::GameObject* loading = AppManager::inst ? AppManager::inst->LoadingView.Get() : nullptr;
  if (auto* view = loading ? loading->GetComponent<LoadingView>() : nullptr) {
    view->OnShow(nullptr);
    return;
  }
  // Without a loading view the end of loading follows "loading_success" directly.
  engine::GameObject* owner =
      AppManager::inst && AppManager::inst->objectPool ? AppManager::inst->objectPool->gameObject() : nullptr;
  // The listener has to reach its own registration, which exists only once AddListener has
  // returned. The outer pointer is therefore made first, captured by the lambda and filled by the
  // assignment.
  auto reg = std::make_shared<std::shared_ptr<EventListener>>();
  *reg = EventManager::AddListener(
      "loading_success",
      [reg](ArgPtr) {
        if (*reg) (*reg)->obj = nullptr;  // once
        // Tested again because the event arrives later, when the AppManager seen above may be
        // gone.
        if (AppManager::inst) AppManager::inst->LoadingEnd();
      },
      owner);
}
void NeighbourCalls::InitViewManager() { ViewManager::Init(); }
void NeighbourCalls::InitAudio() {
  AudioManager::Init();
  AudioManager::PlayInLaunch();
}
void NeighbourCalls::InitPlayState() { PianoGameManager::Init(); }
void NeighbourCalls::InitSongCatalogue() { MusicManager::Init(); }

void NeighbourCalls::RequestRemoteValue(const std::string& key,
                                        std::function<void(std::optional<std::string>)> answer) {
  // Two callbacks are folded into one: the one with text answers with a value, the one without
  // answers nullopt. An empty text is still a value, so callers can tell it from no answer.
  SdkHelper::GetRemoteInfo(
      key, [answer](const std::string& v) { answer(v); }, [answer] { answer(std::nullopt); });
}

void NeighbourCalls::ReportUserProperty(const std::string& key, const std::string& value) {
  SdkHelper::TrackUserState(key, Kovrin::SdkValue(value));
}

void NeighbourCalls::InitSkins() { SkinManager::Init(); }
int NeighbourCalls::SelectedSkinId() { return SkinManager::selectedSkinId(); }
void NeighbourCalls::InitMainTasks() { MainTask::Init(); }
void NeighbourCalls::InitRooms() { RoomManager::Init(); }
void NeighbourCalls::InitClickEffect() {
  if (!AppManager::inst) return;
  // Get-or-add keeps a repeated call from stacking a second ClickEffect on the AppManager's
  // object; Init does run again each time.
  ClickEffect* effect = AppManager::inst->gameObject()->GetOrAddComponent<ClickEffect>();
  effect->Init();
}
void NeighbourCalls::InitCurrency() { Currency::Init(); }
void NeighbourCalls::OpenView(const std::string& path) { ViewManager::OpenView(path); }
void NeighbourCalls::OpenHomeScreen() { HomeScreen::Open(); }
void NeighbourCalls::InitChapterStars() { ChapterStarManager::Init(); }
void NeighbourCalls::InitDropBags() { DropDownManager::Init(); }
void NeighbourCalls::InitShop() { ShopManager::Init(); }
void NeighbourCalls::InitGuide() { GuideManager::Init(); }
void NeighbourCalls::InitFeatures() { FeatureManager::Init(); }
// Precondition: both the room manager and the main task must exist, since their pointers are
// followed directly. The chapter is copied once, so a later change in the task needs another call.
void NeighbourCalls::SetRoomChapterToTaskChapter() { RoomManager::inst->SetChapter(MainTask::inst->chapter); }
void NeighbourCalls::InitMails() { MailManager::InitMails(); }
// Precondition: the room manager exists.
void NeighbourCalls::StartRoom() { RoomManager::inst->OnStart(); }

bool NeighbourCalls::SongRecordsReady() { return MusicManager::Instance().musicInfoSuccess; }

void NeighbourCalls::InitLeaderboards() { RankingManager::Init(); }

void NeighbourCalls::RefreshLeaderboardProfile() {
  RankingManager* ranking = RankingManager::Instance;
  // Before the leaderboards start there is nothing to refresh, and the profile change goes on
  // without them.
  if (!ranking) return;
  ranking->RefreshSelfInfo();
  ranking->UploadUserInfo();
}

void NeighbourCalls::SetSdkInOutCallback(std::function<void(const std::string&)> callback) {
  Kovrin::KovrinSdk::Instance()->SetInOutCallback(std::move(callback));
}
int NeighbourCalls::NormalBestScore(int levelId) {
  MusicInfo info = MusicManager::Instance().LevelIdToMusicInfo(levelId);
  // A level without a normal-mode record reads as 0, the same as a recorded score of 0.
  return info.modeInfo ? info.modeInfo->score() : 0;
}
bool NeighbourCalls::HasInterruptedGuides() {
  // The tests run left to right, each guarding the pointer the next one follows. A missing manager
  // or trigger counts as no interrupted guide.
  return GuideManager::inst && GuideManager::inst->guideTrigger &&
         !GuideManager::inst->guideTrigger->breakGuides.empty();
}
// False also while the main task does not exist yet, so an early caller reads it as not entered.
bool NeighbourCalls::AlreadyEnterMainView() { return MainTask::inst && MainTask::inst->AlreadyEnterMainView(); }
bool NeighbourCalls::IsGuideComplete(int id) { return GuideManager::IsGuideComplete(id); }
int NeighbourCalls::TaskChapter() {
  // Before the main task exists the stored chapter stands in for it, and a player with nothing
  // stored gets 101.
  return MainTask::inst ? MainTask::inst->chapter : engine::SecurePrefs::GetInt("taskChapter", 101);
}
bool NeighbourCalls::IsTaskComplete(int id) { return MainTask::inst && MainTask::inst->IsTaskComplete(id); }
void NeighbourCalls::FadeOutLoadingView(std::function<void()> done) {
  engine::GameObject* loading = AppManager::inst ? AppManager::inst->LoadingView.Get() : nullptr;
  auto* group = loading ? loading->GetComponent<engine::CanvasGroup>() : nullptr;
  // With nothing to fade, `done` runs inside this call; otherwise it runs when the 0.3 second fade
  // completes. Callers must have their state ready beforehand, as the callback can come before
  // this function returns.
  if (!group) {
    if (done) done();
    return;
  }
  engine::TweenFade(group, 0, 0.3f).OnComplete([done] {
    if (done) done();
  });
}
void NeighbourCalls::CreateMonitoringTool(bool show) {
  // Each call creates a new object; no search is made for an existing one.
  auto* tool = engine::GameObject::Create("MonitoringTool", nullptr, false)->AddComponent<MonitoringTool>();
  tool->isshow = show;
}
bool NeighbourCalls::ShowPausePanelOnReturn() { return PausePanel::Open(); }
void NeighbourCalls::SetPausePanelClickable(bool on) {
  // The panel is looked up on each call, so the setting is dropped when there is no panel and is
  // not remembered for a later one.
  if (PausePanel* panel = PausePanel::Get()) panel->canClick = on;
}
void NeighbourCalls::ResumePausePanel() {
  if (PausePanel* panel = PausePanel::Get()) panel->Resume();
}
// 0 stands for a shop not yet created as well as for a shop that reports 0 days.
int NeighbourCalls::MonthlyDays() { return ShopManager::inst ? ShopManager::inst->MonthlyDays : 0; }
void NeighbourCalls::ShowNativeAd(std::function<void()> closed) { SdkHelper::ShowNative(std::move(closed)); }

std::optional<int> NeighbourCalls::MainTaskDownloadTriggerId() {
  if (!MainTask::inst) return std::nullopt;
  // The optional keeps "no task chain yet" apart from a real id, which a fallback number could not
  // do.
  return MainTask::inst->GetDownLoadAAListenerID();
}
