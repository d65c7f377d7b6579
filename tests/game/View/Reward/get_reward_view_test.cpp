/*
 * Drives the reward popup and its award items through a view scene and checks what is granted,
 * what is shown and what runs on closing. A test opens the popup with a source text and a list of
 * awards; the grant happens during opening, and the source text also selects special forms and
 * closing steps. Closing hides the view and then needs frames for its fade-out before the deferred
 * actions have run. Balances and the view itself are shared between openings, so several tests
 * open it twice to show that nothing from the first list comes back. The last tests use the award
 * item and the name shortening without the popup.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "Effect/ViewCoinFlyEffect.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/Award.h"
#include "Main/Currency.h"
#include "Main/ItemManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/Reward/AwardItem.h"
#include "View/Reward/GetRewardView.h"
#include "View/Reward/SongNameFit.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/support/view_scene.h"

namespace {

using engine::GameObject;

struct Reward : ::testing::Test {
  viewtest::ViewScene scene;
  int monthly = 0;
  void SetUp() override {
    // The expected sums build on the starting balances: 50 of 1001, 500 of 1002 and 2 of 1003.
    Currency::Init();
    // The listener captures the fixture and is bound to a scene object; it counts how often the
    // monthly step is reported as finished.
    EventManager::AddListener(
        EventName::monthly_finish, [this](ArgPtr) { ++monthly; }, GameObject::Create("l"));
  }
  // Looks the popup up afresh each time. It also finds it after closing, because hiding keeps the
  // object for the next opening.
  static GetRewardView* View() { return dynamic_cast<GetRewardView*>(ViewManager::GetView(GetRewardView::kPath)); }
  static void Open(std::string by, std::vector<Award> awards, Action done = {}) {
    ViewManager::OpenView(GetRewardView::kPath,
                          std::make_shared<AwardArrayArg>(std::move(by), std::move(awards), done));
  }
  // Half a second of frames lets the fade-out finish. Checks on IssueAction or on the released
  // items would come too early right after HideView.
  void Close() {
    ViewManager::HideView(GetRewardView::kPath, false, false);
    scene.Seconds(0.5f);
  }
  static std::vector<std::string> Counts() {
    std::vector<std::string> out;
    for (AwardItem* item : View()->awardObjs) out.push_back(item->text->text());
    return out;
  }
};

// Grants come with opening, so the balances are checked before any frame runs and again after
// closing, where a second grant would show as 60 instead of 55.
TEST_F(Reward, GrantsOnceWhatItShows) {
  Open("商城", {{101, 1001, 5, 0}, {102, 2002, 1, 0}, {108, 8003, 0, 0}, {103, 3001, 2, 0}});
  EXPECT_EQ(Currency::GetAmount(1001), 55);
  EXPECT_EQ(ItemManager::GetItemStatus(102, 2002), 0);  // a skin award unlocks the skin
  EXPECT_EQ(ItemManager::GetItemStatus(108, 8003), 0);
  EXPECT_EQ(ItemManager::GetItemStatus(103, 3001), 3);
  GetRewardView* v = View();
  ASSERT_EQ(v->awardObjs.size(), 4u);
  EXPECT_EQ(Counts()[0], "x5");
  EXPECT_EQ(Counts()[1], "x1");
  EXPECT_TRUE(v->awardObjs[2]->avatarItem->activeSelf());  // the avatar shows its picture, no count
  EXPECT_FALSE(v->awardObjs[2]->normalItem->activeSelf());
  EXPECT_NE(v->awardObjs[2]->avatarImg->sprite(), nullptr);
  EXPECT_EQ(v->title->text(), "Rewards");
  scene.Seconds(0.5f);
  Close();
  EXPECT_EQ(Currency::GetAmount(1001), 55);
  EXPECT_EQ(ItemManager::GetItemStatus(103, 3001), 3);
  // The pointer taken before closing is still valid, since the view is only deactivated; its award
  // items have been given back.
  EXPECT_FALSE(v->gameObject()->activeSelf());
  EXPECT_TRUE(v->awardObjs.empty());
  // The next list grants only itself, with the items from the pool.
  Open("邮箱", {{101, 1002, 30, 0}});
  EXPECT_EQ(Currency::GetAmount(1001), 55);
  EXPECT_EQ(Currency::GetAmount(1002), 530);
  EXPECT_EQ(View()->awardObjs.size(), 1u);
}

// Four awards fit in a row. One row is 220 high and each further row adds 150, up to three rows: 5
// awards need two rows, 220 + 150 = 370, while 16 need four but stay at 520. The mask is on from
// the second row.
TEST_F(Reward, ScrollHeightAndMaskFollowTheRows) {
  struct Case {
    int n;
    float height;
    bool mask;
  };
  for (Case c : {Case{1, 220, false}, Case{4, 220, false}, Case{5, 370, true}, Case{8, 370, true}, Case{9, 520, true},
                 Case{16, 520, true}}) {
    std::vector<Award> list(static_cast<size_t>(c.n), Award{101, 1005, 1, 0});
    Open("章节星星", list);
    GetRewardView* v = View();
    EXPECT_FLOAT_EQ(v->transform()->Find("Scroll View")->gameObject()->rectTransform()->sizeDelta().y, c.height) << c.n;
    EXPECT_EQ(v->viewportMask->enabled(), c.mask) << c.n;
    // Equal awards are not merged: a list of 16 identical entries gives 16 items.
    EXPECT_EQ(static_cast<int>(v->awardObjs.size()), c.n);
    Close();
  }
}

TEST_F(Reward, CloseActionRunsOnceOnClosing) {
  int done = 0;
  Open("专辑奖励", {{101, 1002, 10, 0}}, [&] { ++done; });
  scene.Seconds(0.5f);
  EXPECT_EQ(done, 0);
  scene.Tap({360, 1180});  // a tap on the back layer hides the popup
  scene.Seconds(0.5f);
  EXPECT_FALSE(ViewManager::IsOpenView(GetRewardView::kPath));
  EXPECT_EQ(done, 1);
  // Opened again without an action. The count must stay at 1, so the earlier action may not
  // survive its own closing.
  Open("专辑奖励", {{101, 1002, 10, 0}});
  Close();
  EXPECT_EQ(done, 1);
}

// The caller's action runs inside HideView, whereas the IssueAction entries wait for the fade-out:
// still waiting at 0.15 s, done by 0.45 s, in the order they were added.
TEST_F(Reward, IssueActionsRunOnceInOrderAfterTheCloseAnimation) {
  std::vector<std::string> ran;
  Open("商城", {{101, 1001, 5, 0}}, [&] { ran.push_back("close"); });
  View()->IssueAction.push_back([&] { ran.push_back("diamonds"); });
  View()->IssueAction.push_back([&] { ran.push_back("cash"); });
  ViewManager::HideView(GetRewardView::kPath, false, false);
  EXPECT_EQ(ran, (std::vector<std::string>{"close"}));  // the fade-out is still running
  scene.Seconds(0.15f);
  EXPECT_EQ(ran.size(), 1u);
  scene.Seconds(0.3f);
  EXPECT_EQ(ran, (std::vector<std::string>{"close", "diamonds", "cash"}));
  EXPECT_TRUE(View()->IssueAction.empty());
  Open("商城", {{101, 1001, 5, 0}});
  Close();
  EXPECT_EQ(ran.size(), 3u);  // the list was cleared: nothing runs twice
}

// With this source text, closing raises monthly_finish and the action handed to Open is never
// called.
TEST_F(Reward, MonthlyCardPopupFinishesTheLaunchStepInsteadOfTheCallersAction) {
  int callers = 0;
  Open("月卡弹窗", {{101, 1001, 10, 0}}, [&] { ++callers; });
  Close();
  EXPECT_EQ(monthly, 1);
  EXPECT_EQ(callers, 0);
}

// The second Open comes before the first is closed. Both lists are granted (50 + 10 = 60 and 2 + 5
// = 7), and one Close then runs the closing steps of both. A later opening must find neither left
// over.
TEST_F(Reward, ReopeningWhileOpenKeepsTheEarlierCloseAction) {
  int chapter = 0;
  Open("月卡弹窗", {{101, 1001, 10, 0}});
  Open("章节奖励", {{101, 1003, 5, 0}}, [&] { ++chapter; });
  EXPECT_EQ(Currency::GetAmount(1001), 60);
  EXPECT_EQ(Currency::GetAmount(1003), 7);
  Close();
  EXPECT_EQ(monthly, 1);
  EXPECT_EQ(chapter, 1);
  Open("商城", {{101, 1002, 1, 0}});
  Close();
  EXPECT_EQ(monthly, 1);
  EXPECT_EQ(chapter, 1);
}

TEST_F(Reward, CashWithPlayCoinsIsGrantedAtOnceAndCountsUpAsTheCoinsLand) {
  Open("商城", {{101, 1002, 1, 0}});  // only to have an award item and a canvas to fly over
  Close();
  GameObject* host = GameObject::Create("Fly", scene.canvas->transform());
  auto* fly = host->AddComponent<ViewCoinFlyEffect>();
  GameObject* itemObj = engine::Templates::Instantiate(AwardItem::kPath, scene.canvas->transform());
  auto* item = itemObj->GetComponent<AwardItem>();
  auto coins = fly->ShowStepOne({360, 900, 0}, 5, nullptr, false, false);
  ASSERT_EQ(coins.size(), 5u);
  scene.Seconds(0.3f);
  int before = Currency::GetAmount(1002);
  // The fourth award field is an extra amount: 50 + 12 = 62 is added to the balance in this call,
  // while the text starts at x50 and catches up as the coins land.
  item->SetItem({101, 1002, 50, 12}, "关卡", fly, &coins, true);
  EXPECT_EQ(Currency::GetAmount(1002), before + 62);
  EXPECT_EQ(item->text->text(), "x50");
  std::vector<std::string> seen;
  for (int f = 0; f < 150; ++f) {
    scene.Step();
    // Only changes of the text are recorded, so the list does not depend on how many frames lie
    // between two landings.
    if (seen.empty() || seen.back() != item->text->text()) seen.push_back(item->text->text());
  }
  // 12 / min(12, 5) = 2 per landed coin (counted from 0); after the last one the whole 62.
  EXPECT_EQ(seen, (std::vector<std::string>{"x50", "x52", "x54", "x56", "x62"}));
  EXPECT_EQ(Currency::GetAmount(1002), before + 62);
  // Every coin is back in the queue once the flight is over, ready for the next one.
  EXPECT_EQ(fly->queue.size(), static_cast<size_t>(fly->PoolSize()));
}

TEST_F(Reward, ClosingAfterAChaptersRewardLeadsOnToTheTasks) {
  MainTask::Init();
  ASSERT_NE(MainTask::inst, nullptr);
  // The flag is set by hand to stand for a finished chapter. Closing the chapter reward uses it
  // up, so the task view opens once per chapter.
  MainTask::inst->CompleteChapter = true;
  Open("章节奖励", {{101, 1003, 5, 0}});
  Close();
  EXPECT_FALSE(MainTask::inst->CompleteChapter);
  // Chapter 101: the task view.
  EXPECT_TRUE(ViewManager::IsOpenView("Prefab/View/MainTask/MainTaskView"));
}

TEST_F(Reward, SongFormPresentsTheUnlockedSongAndGrantsNothing) {
  MusicManager::Init();
  // The song list arrives over several frames. The wait is capped at 120, so a failed load ends in
  // the ASSERT below and not in an endless loop.
  for (int i = 0; i < 120 && !MusicManager::Instance().musicInfoSuccess; ++i) scene.Step();
  ASSERT_TRUE(MusicManager::Instance().musicInfoSuccess);
  MusicInfo song = MusicManager::Instance().LevelIdToMusicInfo(102);
  ASSERT_FALSE(song.musicId.empty());
  int cash = Currency::GetAmount(1002);
  Open("歌曲", {{111, 102, 0, 0}});
  GetRewardView* v = View();
  auto* name = v->lilCover->transform()->Find("SongName")->gameObject()->GetComponent<engine::Text>();
  EXPECT_TRUE(v->lilCover->activeSelf());
  // Only the first three bytes are compared, because a long name may be shown shortened.
  EXPECT_EQ(name->text().substr(0, 3), song.musicName.substr(0, 3));
  EXPECT_TRUE(v->playBtn->gameObject()->activeSelf());
  EXPECT_TRUE(v->closeBtn->gameObject()->activeSelf());
  EXPECT_FALSE(v->closeText->gameObject()->activeSelf());
  // In this form a tap beside the popup does not close it; the play and close buttons take over
  // from the hint text.
  EXPECT_FALSE(v->setting->hideOnClickBack);
  EXPECT_FLOAT_EQ(v->transform()->Find("Scroll View")->gameObject()->rectTransform()->sizeDelta().y, 370);
  EXPECT_FLOAT_EQ(v->lines[0]->sizeDelta().x, 275);
  EXPECT_TRUE(v->awardObjs.empty());
  EXPECT_EQ(Currency::GetAmount(1002), cash);
  v->closeBtn->buttonMsg->Invoke();
  scene.Seconds(0.5f);
  // The same view serves ordinary rewards next, so closing must undo the song form: cover hidden,
  // tap-to-close restored, lines back from 275 to 165.
  EXPECT_FALSE(v->lilCover->activeSelf());
  EXPECT_TRUE(v->setting->hideOnClickBack);
  EXPECT_TRUE(v->closeText->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(v->lines[0]->sizeDelta().x, 165);
}

TEST_F(Reward, LongSongNamesAreShortenedToALetterAndAnEllipsis) {
  auto width = [](const std::string& s, void*) { return static_cast<float>(s.size()) * 10; };
  EXPECT_EQ(SongNameFit::Shorten("Short", 500, width, nullptr), "Short");
  // 60 characters at 10 units each: cut from the end, past the blank and the comma, to fit 500.
  std::string longName = "Moonlight Sonata, first movement: adagio sostenuto (live)!!";
  std::string cut = SongNameFit::Shorten(longName, 500, width, nullptr);
  EXPECT_LE(cut.size() * 10, 500u);
  ASSERT_GE(cut.size(), 4u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  // The character before the dots must be a letter or digit. The cast matters because isalnum is
  // undefined for negative char values.
  EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(cut[cut.size() - 4])));
  // rfind with position 0 tests for a prefix: the kept part must be the untouched beginning of the
  // name.
  EXPECT_EQ(longName.rfind(cut.substr(0, cut.size() - 3), 0), 0u);
}

TEST_F(Reward, DisplayOnlyFormsGrantNothing) {
  GameObject* obj = engine::Templates::Instantiate(AwardItem::kPath, scene.canvas->transform());
  auto* item = obj->GetComponent<AwardItem>();
  item->SetShowItem({101, 1001, 7, 0});
  EXPECT_EQ(item->text->text(), "x7");
  item->ShowX = false;
  item->SetShowItem({101, 1001, 7, 0});
  EXPECT_EQ(item->text->text(), "7");
  // ShowX was set to false above, yet passing the flag brings the "x" back. True also turns the
  // mask on and greys the text; false must take the mask off again, as items are reused.
  item->SetShowItem({101, 1001, 7, 0}, true);
  EXPECT_EQ(item->text->text(), "x7");
  EXPECT_TRUE(item->normalMask->activeSelf());
  EXPECT_NEAR(item->text->color().r, 0.4f, 1e-4);
  item->SetShowItem({101, 1001, 7, 0}, false);
  EXPECT_FALSE(item->normalMask->activeSelf());
  EXPECT_EQ(Currency::GetAmount(1001), 50);
  // Types above the avatar are neither shown nor granted.
  item->SetItem({109, 9001, 1, 0}, "商城", nullptr, nullptr, true);
  EXPECT_FALSE(item->normalItem->activeSelf());
  EXPECT_FALSE(item->avatarItem->activeSelf());
}

}  // namespace
