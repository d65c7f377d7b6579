/*
 * Holds the state of the current play and runs the jobs around a song. Init creates the one
 * instance and a listener that resets the night layer on every refresh of the play view. The level
 * id is resolved lazily, and the song info, the teaching check and the search for the next song
 * all go through it. Skin objects arrive asynchronously and are stored for NightEffectSwitch, so
 * their callbacks apply the night state as it is on arrival. ShowCoin passes a won song on to the
 * settlement, with or without flying coins.
 */
#include "View/PianoGame/PianoGameManager.h"

#include <algorithm>
#include <string>

#include "Base/AssetManager.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Event/EventManager.h"
#include "View/PianoGame/NightEffect.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PlayNeighbours.h"
#include "View/PianoGame/SkinArt.h"
#include "View/PianoGame/SliderManager.h"
#include "View/PianoGame/StarLinePanel.h"
#include "engine/device/log.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

PianoGameManager* PianoGameManager::Instance = nullptr;
engine::Ref<engine::RectTransform> PianoGameManager::parent;
std::vector<CoinFlyEffectInfo> PianoGameManager::infos;

namespace {
constexpr const char* kWon = "胜利";
}  // namespace

void PianoGameManager::Init() {
  engine::EngineOwned<PianoGameManager, &PianoGameManager::Instance>::Make();
  Instance->nowSongLevelId = -1;
  Instance->newPlayerMode = -1;
  // These two are static and not part of the new instance, so values left by an earlier one must
  // be cleared by hand.
  parent.Reset();
  infos.clear();
  SliderManager::Init();
  EventManager::AddListener(
      "RefreshPianoGameView",
      [](ArgPtr) {
        if (!Instance) return;
        // NightEffectSwitch returns early when the state is unchanged. Setting true first forces
        // the switch to false to reach the background objects.
        Instance->EffectOn = true;
        Instance->NightEffectSwitch(false);
      },
      "PianoGameManager");
}

int PianoGameManager::NowSongLevelId() {
  // The newest song is looked up once and then kept, so the level stays the same until
  // SetNowSongLevelId changes it.
  if (nowSongLevelId == -1) nowSongLevelId = PlayNeighbours::GetNewestSong(0, false);
  return nowSongLevelId;
}

MusicInfo PianoGameManager::NowMusicInfo() { return PlayNeighbours::LevelIdToMusicInfo(NowSongLevelId()); }

std::string PianoGameManager::NowSongMusicId() { return NowMusicInfo().musicId; }

int PianoGameManager::FindNextSong() {
  _nextSong = PlayNeighbours::GetNextSong(NowSongLevelId(), false);
  return _nextSong;
}

bool PianoGameManager::NewPlayerModeOpen() {
  // A negative value means not checked yet; after the check it is 0 or 1.
  if (newPlayerMode < 0) CheckNewPlayer();
  return newPlayerMode == 1;
}

void PianoGameManager::CheckNewPlayer() {
  MusicInfo info = NowMusicInfo();
  // Without info for the normal mode the teaching stays off.
  bool teaching = info.levelId == 101 && info.modeInfo && info.modeInfo->score() <= 0;
  newPlayerMode = teaching ? 1 : 0;
}

float PianoGameManager::decisionP() { return engine::SecurePrefs::GetFloat("decisionP", 0.29f); }

void PianoGameManager::SetDecisionP(float value) { engine::SecurePrefs::SetFloat("decisionP", value); }

void PianoGameManager::NightEffectSwitch(bool flag) {
  if (flag == EffectOn) return;
  EffectOn = flag;
  if (engine::GameObject* bg = bgEffectPrefab.Get()) bg->SetActive(!flag);
  if (NightEffect* night = nightEffect.Get()) night->set_enabled(flag);
}

void PianoGameManager::SetGameSkin() {
  PianoGameView* view = PianoGameView::Instance;
  if (!view) return;
  int skin = PlayNeighbours::SelectedSkinId();
  SkinArt::Register(skin);
  engine::Image* bg = view->bgImage.Get();
  // The loaded skin objects become children of the background image, so without it there is
  // nothing to attach them to.
  if (!bg) return;
  bg->set_sprite(AssetManager::LoadSpriteResources("Atlas/Skin/" + std::to_string(skin) + "bg"));
  engine::Transform* under = bg->transform();
  if (skin == 2001) {
    AssetManager::InstPrefabAsync(
        "Skin" + std::to_string(skin) + "/bgEffect.prefab", under,
        [](engine::GameObject* go) {
          if (!Instance) return;
          Instance->bgEffectPrefab = go;
          // The night state may have changed while the prefab was loading, so it is read here and
          // not when the load was requested.
          go->SetActive(!Instance->EffectOn);
        },
        nullptr);
  }
  AssetManager::InstPrefabAsync(
      "Skin" + std::to_string(skin) + "/bgNight.prefab", under,
      [](engine::GameObject* go) {
        go->SetActive(true);
        // The manager can be gone by the time the prefab arrives, so Instance is tested before the
        // night layer is stored.
        if (!Instance) return;
        Instance->nightEffect = go->GetComponent<NightEffect>();
        if (NightEffect* night = Instance->nightEffect.Get()) night->set_enabled(Instance->EffectOn);
      },
      nullptr);
}

void PianoGameManager::DownloadNextSong() {
  int next = FindNextSong();
  if (next == -1) return;
  MusicInfo info = PlayNeighbours::LevelIdToMusicInfo(next);
  if (info.musicId.empty()) return;
  // Same form as PianoGameView::ChartKey: level 101 gives "101" in the normal mode and "101_hard"
  // in the hard mode.
  std::string chartKey = std::to_string(next) + (PianoGameMode == ::PianoGameMode::Hard ? "_hard" : "");
  PlayNeighbours::LoadCoverAsync(info.musicId);
  // The chart is requested only after the audio has loaded. The key is captured by value because
  // this call has long returned by then.
  PlayNeighbours::LoadClipAsync(info.musicId, nullptr, nullptr).ContinueWith([chartKey](const bool& ok) {
    if (ok) PlayNeighbours::LoadJsonAsync(chartKey, nullptr, nullptr);
  });
}

void PianoGameManager::ShowCoin() {
  PianoGameView* view = PianoGameView::Instance;
  engine::RectTransform* counter = view ? view->coincount.Get() : nullptr;
  if (!parent && counter && counter->parent() && counter->parent()->IsRect())
    parent = static_cast<engine::RectTransform*>(counter->parent());
  StarLinePanel* bar = StarLinePanel::Instance;
  int coins = bar ? bar->coin : 0;
  ::PianoGameMode mode = PianoGameMode;
  // With no coins to show, or no counter to show them at, the settlement opens at once. The parent
  // goes back to x 0 first.
  if (coins <= 0 || !counter) {
    if (engine::RectTransform* p = parent.Get()) p->set_anchoredPosition({0, p->anchoredPosition().y});
    PlayNeighbours::OpenSettlement(mode, kWon);
    return;
  }
  engine::Sequence pulse = engine::NewSequence();
  pulse.Append(engine::TweenScale(counter, 0.95f, 0.1f))
      .Append(engine::TweenScale(counter, 1.05f, 0.1f))
      .Append(engine::TweenScale(counter, 1.0f, 0.1f))
      .SetTarget(counter);
  // The pulse takes 0.3 seconds and the counter may be destroyed meanwhile, so the callback holds
  // a Ref and tests it.
  engine::Ref<engine::RectTransform> counterRef(counter);
  pulse.OnComplete([counterRef, coins, mode] {
    if (StarLinePanel* b = StarLinePanel::Instance)
      if (engine::Text* t = b->coinText.Get()) t->set_text("0");
    engine::Vector3 at = counterRef ? counterRef->position() : engine::Vector3{};
    PianoGameView* v = PianoGameView::Instance;
    ViewCoinFlyEffect* fly = v ? v->coinFlyEffect.Get() : nullptr;
    if (!fly) {
      PlayNeighbours::OpenSettlement(mode, kWon);
      return;
    }
    // At most eight coins fly: 3 coins give 3, 50 coins give 8. The settlement opens from the
    // callback passed here, in the mode captured when ShowCoin began.
    infos = fly->ShowStepOne(
        at, std::min(coins, 8), [mode] { PlayNeighbours::OpenSettlement(mode, kWon); }, false, false);
  });
}
