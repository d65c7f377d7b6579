#pragma once
#include <functional>
#include <string>

#include "Event/IArg.h"
#include "InfoStructures/MusicInfo.h"
#include "View/PianoGame/PianoGameMode.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/loop/task.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The calls the play makes into the services of other parts of the game (song catalogue and
// loaders, feature unlocks, skins, settlement, revive offer, pause menu, prepare overlay). Each call
// names the operation it stands for.
class PlayNeighbours {
 public:
  // MusicManager.LevelIdToMusicInfo: the level's record; an empty record for an unknown level.
  static MusicInfo LevelIdToMusicInfo(int levelId);
  // MusicManager.GetNewestSong / GetNextSong.
  static int GetNewestSong(int chapter, bool locked);
  static int GetNextSong(int levelId, bool hard);

  // MusicManager.MusicJsonLoader.LoadJsonAsync with the catalogue's chart record of `chartKey`
  // ("{level}" or "{level}_hard"). The task completes once this request is done; `success` gets the
  // chart text, `fail` runs when it failed. A key the catalogue does not hold fails.
  using TextCallback = std::function<void(const std::string&)>;
  static engine::Task<bool> LoadJsonAsync(const std::string& chartKey, TextCallback success, Action fail);
  // MusicManager.ClipLoader.LoadClipAsync with the catalogue's audio record of `musicId`.
  using ClipCallback = std::function<void(engine::AudioClipPtr)>;
  static engine::Task<bool> LoadClipAsync(const std::string& musicId, ClipCallback success, Action fail);
  // The song's audio must last `seconds` to hold the chart being played (MusicClipInfo.MinLength):
  // a shorter clip is refused by the loader from now on.
  static void SetClipMinLength(const std::string& musicId, float seconds);
  // MusicManager.ClipLoader.Discard: the song's audio was found cut; its clip and cache file go.
  static void DiscardCutClip(const std::string& musicId);
  // MusicManager.CoverLoader.LoadTextureAsync with no callbacks.
  static void LoadCoverAsync(const std::string& musicId);

  // FeatureManager.GetFeatureUnlock(name, false).
  static bool GetFeatureUnlock(const std::string& featureName);
  // SkinManager.selectedSkinId and SkinManager.usingSkin.
  static int SelectedSkinId();
  static int UsingSkin();
  // AppManager.IsVibration (the plain flag "isVibration", default on).
  static bool IsVibration();
  // AppManager.GetNetWorkState: 0 not reachable, 1 carrier network, 2 local network.
  static int GetNetWorkState();
  // Shows the root object's network-check view; `retry` runs after a successful check.
  static void ShowNetCheck(Action retry);

  // SettlementManager.OpenSettlement with a SettlementMassage {mode, status}.
  static void OpenSettlement(PianoGameMode mode, const std::string& status);
  // MissPanel.CountDown on the revive offer object; `tile` may be null.
  static void MissPanelCountDown(engine::GameObject* misspanel, engine::RectTransform* tile);
  // MissPanel.OnPointerDown without a touch (a key press on the offer).
  static void MissPanelPress(engine::GameObject* misspanel);
  // Activates the root object's pause menu.
  static void ShowPausePanel();
  // PianoPrepareView.Instance exists, and its OpenControl switch.
  static bool PrepareViewExists();
  static bool PrepareOpenControl();
  // Kills the prepare overlay's start sequence `sq`, completing it.
  static void CompletePrepareStart();
};
