#pragma once
#include <string>
#include <vector>

#include "Effect/CoinFlyEffectInfo.h"
#include "InfoStructures/MusicInfo.h"
#include "View/PianoGame/PianoGameMode.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class NightEffect;

// The one state of the current play: the level and mode being played, the judgement line's height,
// the first-play teaching switch and the skin objects behind the play field; plus three jobs around
// a song: the skin of the play view, the prefetch of the next song and the coin step of a won song.
// Made by Init in the launch sequence; lives as long as the engine.
class PianoGameManager {
 public:
  static PianoGameManager* Instance;

  static constexpr engine::Color easyColor{0.427f, 0.816f, 0.494f, 1};
  static constexpr engine::Color normalColor{0.318f, 0.651f, 0.992f, 1};
  static constexpr engine::Color hardColor{0.886f, 0.325f, 0.188f, 1};
  // The parent of the play view's coin counter, looked up once.
  static engine::Ref<engine::RectTransform> parent;
  // The coins scattered by the last coin step of a won song; the settlement flies them on and clears
  // the list.
  static std::vector<CoinFlyEffectInfo> infos;

  ::PianoGameMode PianoGameMode = ::PianoGameMode::Main;
  int _nextSong = 0;
  int nowSongLevelId = -1;
  bool clickByMusicList = false;
  engine::Ref<engine::GameObject> bgEffectPrefab;
  engine::Ref<NightEffect> nightEffect;
  bool EffectOn = false;
  int newPlayerMode = -1;

  // Creates Instance and the tile factory, and forces the night layer off on every refresh of the
  // play view ("RefreshPianoGameView").
  static void Init();

  // The current level; the catalogue's newest song when none was set.
  int NowSongLevelId();
  void SetNowSongLevelId(int id) { nowSongLevelId = id; }
  MusicInfo NowMusicInfo();
  std::string NowSongMusicId();
  // The level after the current one (stored in _nextSong).
  int FindNextSong();
  void SetFindNextSong(int id) { _nextSong = id; }
  bool NewPlayerModeOpen();
  void SetNewPlayerModeOpen(bool on) { newPlayerMode = on ? 1 : 0; }
  // Teaching is on for level 101 while its normal best score is 0 or less.
  void CheckNewPlayer();

  // The judgement line as a fraction of the play view's height: the encrypted "decisionP", 0.29.
  static float decisionP();
  static void SetDecisionP(float value);

  // Shows the background effect exactly when the night layer is off; nothing when unchanged.
  void NightEffectSwitch(bool flag);
  // Applies the selected skin to the play view's background.
  void SetGameSkin();
  // Fire-and-forget prefetch of the next song's cover, audio and chart.
  void DownloadNextSong();
  // The coin step of a won song, ending in the win settlement.
  void ShowCoin();
};
