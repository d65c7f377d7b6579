#pragma once
#include <memory>
#include <string>
#include <vector>

#include "InfoStructures/MusicInfo.h"
#include "Main/UIView.h"
#include "View/PianoGame/PianoGameMode.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class RawImage;
class RectTransform;
class Text;
class Texture;
}  // namespace engine
class AwardItem;
class SongAwardPanel;
class UIButton;

// The result screen after every song: the level, the names, the score and the judgement counts, the
// win or fail look, an interstitial, and on a win the level's rewards, "finish_level", the best
// result and the next song. Its gift panel unlocks a locked song on every third settlement.
class SettlementView : public UIView {
 public:
  static SettlementView* Instance;
  static constexpr const char* kPath = "Prefab/View/PianoGame/SettlementView";
  static constexpr const char* kAwardItemPath = "Prefab/View/Reward/AwardItem";
  // Seconds of real time after which a shown interstitial that has not closed no longer holds the
  // settlement back.
  static constexpr float kInterstitialWait = 6.f;

  ::PianoGameMode _nowMode = ::PianoGameMode::Main;
  std::string _nowStatus;
  MusicInfo levelInfo;
  bool canclick = false;
  bool couldPlay = false;
  std::vector<engine::Ref<AwardItem>> awardObjs;
  engine::Sequence sq;
  bool init = false;

  // Elements, found by name at set-up.
  engine::Ref<engine::GameObject> gameInfos;                       // "GameInfos": the result panel
  engine::Ref<engine::Image> detailsLine;                          // "GameInfos/GameDetails/line"
  std::vector<engine::Ref<engine::Image>> Star;                    // the star images, in child order
  std::vector<engine::Ref<engine::ParticleSystem>> starParticles;  // one per star
  engine::Ref<UIButton> retry, nextlevel, nextSongBtn;
  engine::Ref<engine::Text> MusicName, SingerName, Difficulty, Score, PerfectCount, GreatCount, GoodCount, MissCount,
      Levelnum, NextMusic, NextSinger, NextDifficulty;
  std::vector<engine::Ref<engine::Text>> countTitles;
  std::vector<engine::Ref<engine::Image>> boosterImages;  // under "Itemgroup", named by booster id
  engine::Ref<engine::GameObject> itemgroup;              // "Itemgroup"
  engine::Ref<engine::GameObject> NextSongImg;            // the next-song box
  engine::Ref<engine::RawImage> nextCover, nextLilCover;  // "NextSongImg/Cover", "NextSongImg/lilCover"
  engine::Ref<engine::GameObject> returnBtn;              // "return": the home button
  engine::Ref<engine::RectTransform> awards;              // "GameInfos/awards"
  engine::Ref<engine::Image> AllCombo, NewBest;
  engine::Ref<engine::GameObject> winEffect;  // "winEffect"
  engine::Ref<engine::GameObject> bottomBtn;  // "BottomBtn"
  engine::Ref<SongAwardPanel> songAwardPanel;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override;

  void SetSettlementInfos();
  // Buttons.
  void PlayNextLevel();
  void PlayAgain();
  void ReturnToList();
  void ReturnToHall();
  void OpenRankingPage();
  // The next song's cover, audio and texts, loaded without blocking.
  void SetNextSongInfos();
  void SetCover(std::shared_ptr<engine::Texture> texture);
  void SetClip(engine::AudioClipPtr clip);
  // Counts `text` up to `target`.
  void ShowPoints(engine::Text* text, int target);

  // The combo mark of the song just played (from the score bar).
  static int CurrentComboStatus();
  bool Won() const;

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // On a win: the level awards, "finish_level" and the best result, in that order, before any ad.
  void GrantAndSave();
  // After the interstitial: the banner, the sound, the gift panel and the star and count-up sequence.
  engine::Coroutine SettlementRewards();
  void StartRewards();
  void GuideHook();
  void HideLeftovers();
  void RefreshHomeButton();
  void SetCompactRetry();
  int shownSerial_ = 0;  // bumped by every showing; late answers of an older one are dropped
  bool rewardsStarted_ = false;
  engine::Tween adWait_;
  std::vector<engine::Tween> countUps_;
  engine::Ref<engine::GameObject> listenerOwner_;
};
