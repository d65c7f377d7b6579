/*
 * Forwards the play's requests to the song catalogue and its loaders, to features, skins and
 * settings, and to the panels around the play, so that the play need not include their headers.
 * The functions are static and keep no state of their own; they work on singletons or on objects
 * passed in. The loading calls first turn a key into a catalogue record and then hand that record
 * to the matching loader. Chart and audio requests report a missing record as a failure, whereas
 * the cover, minimum-length and discard calls quietly do nothing. Panel calls check that their
 * target exists before using it.
 */
#include "View/PianoGame/PlayNeighbours.h"

#include "Base/AppManager.h"
#include "Main/UIView.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Feature/FeatureManager.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/MissPanel.h"
#include "View/PianoGame/PausePanel.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PianoPrepareView.h"
#include "View/PianoGame/SettlementManager.h"
#include "View/PianoGame/SettlementMassage.h"
#include "View/SkinShop/SkinManager.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/tween/tweens.h"

// ---- song catalogue and loaders ----

MusicInfo PlayNeighbours::LevelIdToMusicInfo(int levelId) {
  return MusicManager::Instance().LevelIdToMusicInfo(levelId);
}

int PlayNeighbours::GetNewestSong(int chapter, bool locked) {
  return MusicManager::Instance().GetNewestSong(chapter, locked);
}

int PlayNeighbours::GetNextSong(int levelId, bool hard) { return MusicManager::Instance().GetNextSong(levelId, hard); }

engine::Task<bool> PlayNeighbours::LoadJsonAsync(const std::string& chartKey, TextCallback success, Action fail) {
  MusicManager& catalogue = MusicManager::Instance();
  std::shared_ptr<MusicJsonInfo> info = catalogue.GetJsonInfo(chartKey);
  if (!info) {
    engine::Log::Error("play: the catalogue has no chart \"" + chartKey + "\"");
    // For an unknown key `fail` runs inside this call, before the caller has received the task.
    // The caller's state must therefore be ready for `fail` before it makes the request.
    if (fail) fail();
    return engine::Task<bool>::FromResult(false);
  }
  return catalogue.MusicJsonLoader.LoadJsonAsync(info, std::move(success), std::move(fail));
}

// An unknown song follows the same path as an unknown chart: an error in the log, `fail` at once
// if given, and an already completed task holding false.
engine::Task<bool> PlayNeighbours::LoadClipAsync(const std::string& musicId, ClipCallback success, Action fail) {
  MusicManager& catalogue = MusicManager::Instance();
  std::shared_ptr<MusicClipInfo> info = catalogue.GetClipInfo(musicId);
  if (!info) {
    engine::Log::Error("play: the catalogue has no audio of song \"" + musicId + "\"");
    if (fail) fail();
    return engine::Task<bool>::FromResult(false);
  }
  return catalogue.ClipLoader.LoadClipAsync(info, std::move(success), {}, 0, std::move(fail));
}

void PlayNeighbours::SetClipMinLength(const std::string& musicId, float seconds) {
  // The length is written to the song's catalogue record, not to a loaded clip. An unknown id
  // changes nothing.
  if (std::shared_ptr<MusicClipInfo> info = MusicManager::Instance().GetClipInfo(musicId)) info->MinLength = seconds;
}

void PlayNeighbours::DiscardCutClip(const std::string& musicId) {
  MusicManager& catalogue = MusicManager::Instance();
  if (std::shared_ptr<MusicClipInfo> info = catalogue.GetClipInfo(musicId)) catalogue.ClipLoader.Discard(info, "cut");
}

// The caller gets no task and no callback, so it cannot learn from this call whether the cover
// arrived.
void PlayNeighbours::LoadCoverAsync(const std::string& musicId) {
  MusicManager& catalogue = MusicManager::Instance();
  if (std::shared_ptr<CoverInfo> info = catalogue.GetCoverInfo(musicId))
    catalogue.CoverLoader.LoadTextureAsync(info, nullptr, nullptr);
}

// ---- features, skins, settings ----

bool PlayNeighbours::GetFeatureUnlock(const std::string& featureName) {
  return FeatureManager::GetFeatureUnlock(featureName, false);
}

int PlayNeighbours::SelectedSkinId() { return SkinManager::selectedSkinId(); }

int PlayNeighbours::UsingSkin() { return SkinManager::usingSkin(); }

bool PlayNeighbours::IsVibration() {
  // The live setting wins while the app manager exists. Without it the stored preference is read,
  // and a player who never set it gets vibration.
  if (AppManager::inst) return AppManager::inst->isVibration;
  return engine::PlayerPrefs::GetBool("isVibration", true);
}

int PlayNeighbours::GetNetWorkState() { return AppManager::GetNetWorkState(); }

void PlayNeighbours::ShowNetCheck(Action retry) {
  // The view is reached in steps, any of which may give null: no app manager, no view object, or
  // an object without a UIView. In these cases `retry` is dropped without being run.
  engine::GameObject* check = AppManager::inst ? AppManager::inst->NetCheckView.Get() : nullptr;
  UIView* view = check ? check->GetComponent<UIView>() : nullptr;
  if (!view) {
    engine::Log::Error("play: no network and no network-check view to show");
    return;
  }
  // The object is made active before OnShow is called on it, and OnShow receives `retry` wrapped
  // as its argument.
  check->SetActive(true);
  view->OnShow(std::make_shared<ActionArg>(std::move(retry)));
}

// ---- settlement, revive offer, pause menu, prepare overlay ----

void PlayNeighbours::OpenSettlement(PianoGameMode mode, const std::string& status) {
  SettlementManager::OpenSettlement(std::make_shared<SettlementMassage>(mode, status));
}

void PlayNeighbours::MissPanelCountDown(engine::GameObject* misspanel, engine::RectTransform* tile) {
  // A null panel object, or one without a MissPanel, makes this a no-op, so callers need not check
  // first. The press call below follows the same rule.
  if (MissPanel* offer = misspanel ? misspanel->GetComponent<MissPanel>() : nullptr) offer->CountDown(tile);
}

void PlayNeighbours::MissPanelPress(engine::GameObject* misspanel) {
  if (MissPanel* offer = misspanel ? misspanel->GetComponent<MissPanel>() : nullptr) offer->OnPointerDown();
}

void PlayNeighbours::ShowPausePanel() { PausePanel::Open(); }

bool PlayNeighbours::PrepareViewExists() { return PianoPrepareView::Instance != nullptr; }

bool PlayNeighbours::PrepareOpenControl() {
  // Without an overlay the answer is false, so a caller that must tell "no overlay" from "switch
  // off" also needs PrepareViewExists.
  return PianoPrepareView::Instance && PianoPrepareView::Instance->OpenControl;
}

void PlayNeighbours::CompletePrepareStart() {
  // Passing true completes the start animation instead of leaving it where it stopped. Without an
  // overlay nothing happens.
  if (PianoPrepareView* prepare = PianoPrepareView::Instance) prepare->sq.Kill(true);
}
