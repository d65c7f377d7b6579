// The settlement view: the order of a win's effects (next song, awards without music coins,
// "finish_level", the saved best) before any advert, buttons that wait for the gift step, the gift
// counter of every third settlement, and the next-song and retry buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/AssetManager.h"
#include "Main/AwardType.h"
#include "Main/Currency.h"
#include "Tool/ClickEffect.h"
#include "View/PianoGame/PianoGameBoosterManager.h"
#include "View/PianoGame/SettlementManager.h"
#include "View/PianoGame/SettlementMassage.h"
#include "View/PianoGame/SongAwardPanel.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/PianoGame/overlay_scene.h"

namespace {

using overlaytest::OverlayScene;

// A song's totals on the score bar.
void SetResult(int point, int max, int stars, int perfect, int run, int miss) {
  // Writes the totals straight to the bar, so no tiles have to be played. Call it after EnterGame
  // and before Settle, which takes the result from here. The great count is not set; a test that
  // needs it sets it itself. Perfect and run decide the combo mark: 40, 40 and no miss give 2,
  // while any miss gives 0.
  StarLinePanel* bar = StarLinePanel::Instance;
  bar->max_total_point = max;
  bar->point = point;
  bar->starCount = stars;
  bar->perfectCount = perfect;
  bar->perfectcombo = run;
  bar->missCount = miss;
}

// Goes through OpenSettlement, which saves, grants and opens the view; opening the view alone does
// none of this.
void Settle(const char* status, PianoGameMode mode = PianoGameMode::Main) {
  SettlementManager::OpenSettlement(std::make_shared<SettlementMassage>(mode, status));
}

// Fetches the record anew on each call, so a check made after a settlement sees what was saved and
// not an older copy.
MusicModeInfo Normal(int level) { return *MusicManager::Instance().LevelIdToMusicInfo(level).modeInfo; }

struct SettlementFlow : ::testing::Test {
  std::unique_ptr<OverlayScene> scene;
  void SetUp() override { scene = std::make_unique<OverlayScene>(); }
  // Until the buttons are usable (stars, count-ups and the gift step).
  void UntilUsable() {
    // The frame limit makes a view that never becomes usable fail the assertion instead of hanging
    // the run. A failed ASSERT leaves only this helper; the calling test goes on.
    for (int i = 0; i < 600 && !OverlayScene::Settlement()->canclick; ++i) scene->Frame();
    ASSERT_TRUE(OverlayScene::Settlement()->canclick);
  }
  // Needs usable buttons, because ReturnToList does nothing before that; call UntilUsable first.
  void Leave() {
    OverlayScene::Settlement()->ReturnToList();
    scene->Frames(2);
  }
};

TEST_F(SettlementFlow, AWinUnlocksGrantsReportsThenSavesAndDropsMusicCoins) {
  scene->EnterGame(101);
  SetResult(820, 1000, 3, 40, 40, 0);
  // Taken before the settlement, so the checks compare differences and do not depend on what the
  // player starts with.
  int cash = Currency::GetAmount(CurrencyID::Cash), notes = Currency::GetAmount(CurrencyID::MusicCoin);
  // The next song must still be locked here, or finding it unlocked later would prove nothing.
  ASSERT_FALSE(MusicManager::Instance().LevelIdToMusicInfo(102).modeInfo->unlock());
  // A snapshot taken inside the event. The state after Settle cannot show the order of the steps,
  // because by then all of them are done. The score starts at -1, so a 0 read later really came
  // from the store.
  struct Seen {
    bool heard = false, nextUnlocked = false;
    int cash = 0, notes = 0, savedScore = -1;
    std::string level;
  };
  // Shared with the listener, which keeps its own reference and so never points to a dead local.
  auto seen = std::make_shared<Seen>();
  EventManager::AddListener(
      "finish_level",
      [seen](ArgPtr a) {
        seen->heard = true;
        // An argument of another type leaves the level empty, and the comparison with "101" below
        // then fails.
        if (auto* s = ArgAs<StringArg>(a)) seen->level = s->value;
        seen->nextUnlocked = MusicManager::Instance().LevelIdToMusicInfo(102).modeInfo->unlock();
        seen->cash = Currency::GetAmount(CurrencyID::Cash);
        seen->notes = Currency::GetAmount(CurrencyID::MusicCoin);
        seen->savedScore = Normal(101).score();
      },
      scene->listener);

  auto* tap = scene->app->gameObject()->AddComponent<ClickEffect>();
  Settle(SettlementMassage::kWon);
  EXPECT_TRUE(tap->enable);  // back on after the play
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::SettlementView));
  EXPECT_FALSE(OverlayScene::IsOpen(ViewType::PianoGameView));
  EXPECT_FALSE(OverlayScene::IsOpen(ViewType::PianoPrepareView));
  // Heard in order: the next song already unlocked and the awards (110 cash of level 101's first
  // win, not its music coin) granted, the best not yet saved.
  ASSERT_TRUE(seen->heard);
  EXPECT_EQ(seen->level, "101");
  EXPECT_TRUE(seen->nextUnlocked);
  EXPECT_EQ(seen->cash, cash + 110);
  EXPECT_EQ(seen->notes, notes);
  // 0 and not 820: the listener ran before the best was saved.
  EXPECT_EQ(seen->savedScore, 0);
  SettlementView* v = OverlayScene::Settlement();
  // One entry, the cash; the music coin of the first win is not listed as an award either.
  EXPECT_EQ(v->awardObjs.size(), 1u);
  EXPECT_TRUE(v->NewBest->gameObject()->activeSelf());  // against the score stored before the song
  // Saved right after.
  EXPECT_EQ(Normal(101).score(), 820);
  EXPECT_EQ(Normal(101).stars(), 3);
  // 40 perfects in an unbroken run of 40 without a miss give mark 2.
  EXPECT_EQ(Normal(101).fullperfect(), 2);
  EXPECT_EQ(Currency::GetAmount(CurrencyID::MusicCoin), notes);
  EXPECT_TRUE(v->nextlevel->gameObject()->activeSelf());
  EXPECT_FALSE(v->retry->gameObject()->activeSelf());
  EXPECT_TRUE(v->NextSongImg->activeSelf());
}

TEST_F(SettlementFlow, TheCountUpsEndAtTheTotalsAndTheStarsLight) {
  scene->EnterGame(101);
  SetResult(650, 1000, 2, 30, 30, 0);
  StarLinePanel::Instance->greatCount = 4;
  Settle(SettlementMassage::kWon);
  // The labels count up in steps, 650 by way of 200, 550 and 551, so the texts are final only once
  // the buttons are usable.
  UntilUsable();
  SettlementView* v = OverlayScene::Settlement();
  EXPECT_EQ(v->Score->text(), "650");
  EXPECT_EQ(v->PerfectCount->text(), "30");
  EXPECT_EQ(v->GreatCount->text(), "4");
  EXPECT_EQ(v->MissCount->text(), "0");
  // Loads the lit star by the same path as the view, so equal sprites mean a lit star. With two
  // stars earned the third must differ.
  auto lit = AssetManager::LoadSpriteResourcesByAtlas("Settlement/星星_有色");
  ASSERT_EQ(v->Star.size(), 3u);
  EXPECT_EQ(v->Star[0]->sprite(), lit);
  EXPECT_EQ(v->Star[1]->sprite(), lit);
  EXPECT_NE(v->Star[2]->sprite(), lit);
}

TEST_F(SettlementFlow, AWeakerWinKeepsTheBestValues) {
  scene->EnterGame(101);
  SetResult(900, 1000, 3, 50, 50, 0);
  Settle(SettlementMassage::kWon);
  UntilUsable();
  Leave();
  scene->EnterGame(101);
  // Worse in every value: 400 points against 900, one star against three, and two misses make the
  // mark 0 against 2. None of these may replace a stored best.
  SetResult(400, 1000, 1, 10, 3, 2);
  Settle(SettlementMassage::kWon);
  EXPECT_FALSE(OverlayScene::Settlement()->NewBest->gameObject()->activeSelf());
  EXPECT_EQ(Normal(101).score(), 900);
  EXPECT_EQ(Normal(101).stars(), 3);
  EXPECT_EQ(Normal(101).fullperfect(), 2);
}

TEST_F(SettlementFlow, ButtonsWaitForTheGiftStep) {
  scene->EnterGame(101);
  SetResult(700, 1000, 3, 40, 40, 0);
  Settle(SettlementMassage::kWon);
  SettlementView* v = OverlayScene::Settlement();
  // Half a second in, the stars and count-ups are still running, so the buttons must not act yet.
  scene->Wait(0.5f);
  EXPECT_FALSE(v->canclick);
  // Runs each button's method directly while canclick is false. Every one must return without
  // closing the view; the same PlayNextLevel call works further down once the gift step is over.
  for (auto press : {&SettlementView::PlayNextLevel, &SettlementView::ReturnToList, &SettlementView::ReturnToHall}) {
    (v->*press)();
    EXPECT_TRUE(OverlayScene::IsOpen(ViewType::SettlementView));
  }
  UntilUsable();
  v->PlayNextLevel();
  scene->Frames(2);
  EXPECT_FALSE(OverlayScene::IsOpen(ViewType::SettlementView));
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::PianoGameView));
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::PianoPrepareView));
}

TEST_F(SettlementFlow, NextSongStartsTheFoundLevelAndClearsTheBoosterChoice) {
  scene->EnterGame(101);
  // Fills the choice beforehand, so that finding it empty later shows that the next song cleared
  // it.
  PianoGameBoosterManager::Instance().SelectInGame = {101, 103};
  SetResult(700, 1000, 3, 40, 40, 0);
  Settle(SettlementMassage::kWon);
  UntilUsable();
  // Asked before the button is pressed, because pressing it changes the current level from which
  // the next one is sought. The check that follows rules out a search that found nothing.
  int next = PianoGameManager::Instance->FindNextSong();
  ASSERT_GT(next, 0);
  OverlayScene::Settlement()->PlayNextLevel();
  scene->Frames(2);
  EXPECT_EQ(PianoGameManager::Instance->NowSongLevelId(), next);
  EXPECT_TRUE(PianoGameBoosterManager::Instance().SelectInGame.empty());
}

TEST_F(SettlementFlow, RetryAfterALossStartsTheSameLevel) {
  scene->EnterGame(104);
  SetResult(300, 1000, 1, 10, 4, 3);
  Settle(SettlementMassage::kLost);
  SettlementView* v = OverlayScene::Settlement();
  EXPECT_TRUE(v->retry->gameObject()->activeSelf());
  EXPECT_FALSE(v->nextlevel->gameObject()->activeSelf());
  EXPECT_FALSE(v->NextSongImg->activeSelf());
  // With the next-song button hidden, retry takes a wide form of 300; it must return to 135 when
  // the view hides, or the next win would show it stretched.
  EXPECT_FLOAT_EQ(v->retry->gameObject()->rectTransform()->sizeDelta().x, 300.f);
  EXPECT_EQ(Normal(104).score(), 0);  // a loss saves nothing
  UntilUsable();
  v->retry->buttonMsg->Invoke();
  scene->Frames(2);
  EXPECT_EQ(PianoGameManager::Instance->NowSongLevelId(), 104);
  EXPECT_FALSE(OverlayScene::IsOpen(ViewType::SettlementView));
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::PianoGameView));
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::PianoPrepareView));
  // Hidden, the retry button takes its compact look again.
  EXPECT_FLOAT_EQ(v->retry->gameObject()->rectTransform()->sizeDelta().x, 135.f);
}

// Settles three times in a row, entering the game only once. The second round is a win without a
// miss, the others are losses with three, and each must count as one step towards the gift.
TEST_F(SettlementFlow, EveryThirdSettlementGivesTheFirstLockedSong) {
  using engine::PlayerPrefs;
  scene->EnterGame(104);
  std::vector<int> stored;
  for (int i = 0; i < 3; ++i) {
    // Won and lost settlements count alike.
    SetResult(300, 1000, 1, 10, 4, i == 1 ? 0 : 3);
    Settle(i == 1 ? SettlementMassage::kWon : SettlementMassage::kLost);
    UntilUsable();
    EXPECT_EQ(OverlayScene::Settlement()->songAwardPanel->awardCount, i + 1);
    // The stored counter runs one ahead of the settlements seen: 2 after the first, 3 after the
    // second, and back to 1 when the third gives the song.
    stored.push_back(PlayerPrefs::GetInt(SongAwardPanel::kCounterKey));
    // Leaves only after the first two rounds. The third view stays open, because its gift and the
    // reward view are checked below.
    if (i < 2) {
      EXPECT_FALSE(OverlayScene::IsOpen(ViewType::GetRewardView));
      Leave();
    }
  }
  EXPECT_EQ(stored, (std::vector<int>{2, 3, 1}));
  int gift = OverlayScene::Settlement()->songAwardPanel->nextsong;
  ASSERT_NE(gift, SongAwardPanel::kNoSong);
  EXPECT_TRUE(MusicManager::Instance().LevelIdToMusicInfo(gift).modeInfo->unlock());
  // The reward view opens with a delay, after the buttons have already become usable.
  scene->Wait(1.2f);
  EXPECT_TRUE(OverlayScene::IsOpen(ViewType::GetRewardView));
}

TEST_F(SettlementFlow, WithEverySongUnlockedTheCounterStaysAndTheButtonsStillWork) {
  // Leaves no locked song to give.
  for (auto& [id, info] : MusicManager::Instance().MusicList) info.Unlock(false);
  engine::PlayerPrefs::SetInt(SongAwardPanel::kCounterKey, 2);
  scene->EnterGame(104);
  SetResult(300, 1000, 1, 10, 4, 3);
  Settle(SettlementMassage::kLost);
  UntilUsable();
  EXPECT_EQ(OverlayScene::Settlement()->songAwardPanel->nextsong, SongAwardPanel::kNoSong);
  // An ordinary settlement would have moved the counter from 2 to 3. With nothing to give it
  // stays, and the buttons still became usable, so the gift step ended without a song.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SongAwardPanel::kCounterKey), 2);
}

TEST_F(SettlementFlow, AHardWinKeepsTheBestOfBothRecordsAndShowsTheBoosters) {
  scene->EnterGame(104, PianoGameMode::Hard);
  SetResult(640, 1000, 2, 20, 20, 0);
  Settle(SettlementMassage::kWon, PianoGameMode::Hard);
  SettlementView* v = OverlayScene::Settlement();
  EXPECT_TRUE(v->itemgroup->activeSelf());
  // Copied after the settlement. The hard record keeps weekly values besides its best ones, and a
  // first win fills both with the same 640 points and 2 stars.
  MusicModeInfo hard = *MusicManager::Instance().LevelIdToMusicInfo(104).hardMode;
  EXPECT_EQ(hard.score(), 640);
  EXPECT_EQ(hard.stars(), 2);
  EXPECT_EQ(hard.weekPoint(), 640);
  EXPECT_EQ(hard.weekStars(), 2);
  EXPECT_EQ(Normal(104).score(), 640);  // the normal record is saved too
  UntilUsable();
  Leave();

  scene->EnterGame(104, PianoGameMode::Hard);
  // A hard loss with fewer points: the view shows the picture for used-up energy in place of a
  // combo mark, and the stored 640 stays. The pointer v from the first settlement is used again,
  // so the view must be the same object when it reopens.
  SetResult(200, 1000, 0, 5, 5, 4);
  Settle(SettlementMassage::kLost, PianoGameMode::Hard);
  EXPECT_EQ(v->AllCombo->sprite(), AssetManager::LoadSpriteResourcesByAtlas("Settlement/EnergyExhausted"));
  EXPECT_EQ(MusicManager::Instance().LevelIdToMusicInfo(104).hardMode->score(), 640);
}

TEST_F(SettlementFlow, AMissingArgumentFillsNothingAndShowsNoAdvert) {
  // Opens the view directly, so it gets no settlement message. It must survive this without
  // filling in awards or enabling its buttons.
  ViewManager::OpenView(ViewType::SettlementView);
  scene->Wait(3);
  SettlementView* v = OverlayScene::Settlement();
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->canclick);
  EXPECT_TRUE(v->awardObjs.empty());
}

// The interstitial of the Android channel answers as the simulated host is told.
struct SettlementAdvert : ::testing::Test {
  // Uses the Android settings, because the interstitial is asked for on that channel and its
  // answer is set through the host's script.
  std::unique_ptr<OverlayScene> scene;
  void SetUp() override { scene = std::make_unique<OverlayScene>(overlaytest::Android()); }
};

TEST_F(SettlementAdvert, AnInterstitialThatNeverClosesNeitherLosesTheResultNorKillsTheButtons) {
  // The host takes the request and never answers, so only the view's own time limit can move it
  // on.
  scene->host().script().intersOutcome = engine::SimulatedHost::AdOutcome::Silent;
  scene->EnterGame(101);
  SetResult(760, 1000, 3, 30, 30, 0);
  Settle(SettlementMassage::kWon);
  EXPECT_EQ(scene->host().CountCalls("showInterstitialAd"), 1);
  EXPECT_EQ(Normal(101).score(), 760);  // saved before the advert
  SettlementView* v = OverlayScene::Settlement();
  // Stops half a second short of the limit, where the buttons must still be locked. The 4 s that
  // follow reach 3.5 s past it, which leaves time for the stars, the count-ups and the gift step.
  scene->Wait(SettlementView::kInterstitialWait - 0.5f);
  EXPECT_FALSE(v->canclick);
  scene->Wait(4);
  EXPECT_TRUE(v->canclick);
  EXPECT_EQ(v->Score->text(), "760");
}

TEST_F(SettlementAdvert, TheStarsWaitForTheInterstitialToClose) {
  scene->host().script().intersOutcome = engine::SimulatedHost::AdOutcome::Closed;
  scene->EnterGame(101);
  SetResult(760, 1000, 3, 30, 30, 0);
  Settle(SettlementMassage::kWon);
  EXPECT_EQ(scene->host().CountCalls("showInterstitialAd"), 1);
  // Here the host reports the close, so the view goes on from that answer. The loop is limited to
  // 300 frames, so a missed answer fails the check below instead of looping forever.
  for (int i = 0; i < 300 && !OverlayScene::Settlement()->canclick; ++i) scene->Frame();
  EXPECT_TRUE(OverlayScene::Settlement()->canclick);
}

}  // namespace
