/*
 * Opens the chapter star list and the street view in a rendered scene and checks what they show
 * and what a tap changes. The star tests replace the shipped rows with UseRows, run Init again so
 * the manager works on the new rows, and write level records to give out stars before a view
 * opens. The street tests set up tasks and rooms first and open the view at chapter 101;
 * OnClickHouse then selects a card and OnClickChapterBtn enters it. Progress lives in static
 * managers and preferences, so the order of these steps matters.
 */
#include <gtest/gtest.h>

#include "Config/ChapterStarConfig.h"
#include "InfoStructures/MusicModeInfo.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "UIList/UIList.h"
#include "View/Chapter/ChapterStarItem.h"
#include "View/Chapter/ChapterStarManager.h"
#include "View/Chapter/ChapterStarView.h"
#include "View/Chapter/StreetView.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/Room/RoomManager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/View/view_shots.h"

namespace {

struct ChapterViews : ::testing::Test {
  viewtest::ShotScene scene;
  void SetUp() override {
    Currency::Init();
    ChapterStarManager::Init();
  }
  // Wins levels 101, 102, … with three stars each until `stars` are reached.
  static void Stars(int stars) {
    // Twelve stars become 3 each on 101 to 104; a total such as 8 would end with a level of 2.
    for (int level = 101; stars > 0; ++level, stars -= 3) {
      MusicModeInfo r = MusicManager::Instance().NormalRecord(level);  // the difficulty the level plays
      r.SetScore(1000);
      r.SetStars(std::min(3, stars));
    }
  }
  static ChapterStarConfig StarRow(int id, int count) {
    ChapterStarConfig r;
    r.id = id;
    r.max_star_count = count;
    // Two awards split by a slash; the first adds 2 to currency 1003, the amount the claim test
    // measures.
    r.awardInfo = "1003;2/1002;200";
    return r;
  }
  ChapterStarView* OpenStars() {
    ViewManager::OpenView(ChapterStarView::kPath);
    scene.Step(2);
    return dynamic_cast<ChapterStarView*>(ViewManager::GetView(ChapterStarView::kPath));
  }
  // Matches on the row id, not on the position among the children; null means that no item found
  // holds the row.
  ChapterStarItem* ItemOf(ChapterStarView* view, int id) {
    for (auto* item : view->gameObject()->GetComponentsInChildren<ChapterStarItem>(false))
      if (item->config.id == id) return item;
    return nullptr;
  }
};

TEST_F(ChapterViews, TheStarListOpensAtTheFirstRowThatNeedsAttention) {
  std::vector<ChapterStarConfig> rows;
  for (int i = 0; i < 8; ++i) rows.push_back(StarRow(100001 + i, 3 * (i + 1)));
  ChapterStarConfig::UseRows(rows);
  ChapterStarManager::Init();
  struct Case {
    int stars, claimed;
    int index;
    bool lowered;
  };
  // Rows need 3, 6, 9 … 24 stars. With 9 stars and two rows claimed, index 2 is the first one to
  // claim; with nothing earned or everything claimed the list opens at index 0.
  for (const Case& c : {Case{0, 0, 0, false}, Case{9, 2, 2, true}, Case{24, 8, 0, false}}) {
    Stars(c.stars);
    // Claims and records stay from the case before, which works because later cases claim more
    // rows and earn more stars.
    for (int i = 0; i < c.claimed; ++i) ChapterStarManager::SetChapterStarClaimed(100001 + i);
    ChapterStarView* view = OpenStars();
    ASSERT_NE(view, nullptr);
    UIList* list = view->uiList;
    float top = list->GetContentMoveY(c.index);
    float y = list->RectTransform()->anchoredPosition().y;
    // A list opened further down stops short of the row's own offset, so part of the row above
    // stays in view.
    if (c.lowered)
      EXPECT_NEAR(y, top - list->CellSize.y / 1.7f, 1) << c.stars;
    else
      EXPECT_NEAR(y, top, 1) << c.stars;
    ViewManager::HideView(ChapterStarView::kPath, false, false);
  }
}

TEST_F(ChapterViews, ARowIsClaimedOnceAndTheStreetPointClears) {
  ChapterStarConfig::UseRows({StarRow(100001, 6), StarRow(100002, 12), StarRow(100003, 30)});
  ChapterStarManager::Init();
  Stars(12);
  ViewManager::OpenView(StreetView::kPath);
  auto* street = dynamic_cast<StreetView*>(ViewManager::GetView(StreetView::kPath));
  ASSERT_NE(street, nullptr);
  EXPECT_TRUE(street->star_red_point->activeSelf());
  ChapterStarView* view = OpenStars();
  scene.Seconds(0.4f);
  scene.Save("chapter_stars");
  ChapterStarItem* first = ItemOf(view, 100001);
  ChapterStarItem* last = ItemOf(view, 100003);
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->State, ChapterStarItemState::NotClaimed);
  EXPECT_EQ(first->progressText->text(), "6/6");  // capped
  EXPECT_EQ(last->State, ChapterStarItemState::NotComplete);
  EXPECT_EQ(last->progressText->text(), "12/30");
  EXPECT_TRUE(first->lightbg->gameObject()->activeSelf());
  EXPECT_GT(scene.TextPixels(last->progressText), 40);

  int coins = Currency::GetAmount(1003);
  first->OnClickAward();
  EXPECT_TRUE(ChapterStarManager::GetChapterStarClaimedState(100001));
  EXPECT_EQ(first->State, ChapterStarItemState::Claimed);
  EXPECT_TRUE(first->maskImage->gameObject()->activeSelf());
  // The state changes inside the click, while the currency is read after half a second, once the
  // grant has had time to run.
  scene.Seconds(0.5f);
  EXPECT_EQ(Currency::GetAmount(1003), coins + 2);
  first->OnClickAward();  // claimed: a tip and a shake, nothing granted
  scene.Seconds(0.5f);
  EXPECT_EQ(Currency::GetAmount(1003), coins + 2);
  // This is the last row left to claim; the street's point cannot clear while it stands open.
  ItemOf(view, 100002)->OnClickAward();
  ViewManager::HideView(ViewType::GetRewardView, false, false);
  ViewManager::HideView(ChapterStarView::kPath, false, true);
  EXPECT_FALSE(street->star_red_point->activeSelf());
}

struct Street : ChapterViews {
  StreetView* street = nullptr;
  void SetUp() override {
    // The chapter is set before the view opens, so the view already finds tasks, rooms and chapter
    // 101 in place.
    ChapterViews::SetUp();
    MainTask::Init();
    RoomManager::Init();
    RoomManager::inst->SetChapter(101);
    ViewManager::OpenView(StreetView::kPath);
    street = dynamic_cast<StreetView*>(ViewManager::GetView(StreetView::kPath));
    scene.Step(4);
  }
  bool Enter() const { return street->RoomButton->gameObject()->activeSelf(); }
  bool Locked() const { return street->Lock->gameObject()->activeSelf(); }
};

TEST_F(Street, EachHouseShowsItsChapterCard) {
  ASSERT_NE(street, nullptr);
  street->OnClickHouse(0);
  scene.Seconds(0.5f);
  scene.Save("street");
  EXPECT_EQ(street->SelectHouse, 101);
  EXPECT_EQ(street->chapterInfoBtnText->text(), "Return");
  EXPECT_EQ(street->chapterInfoName->text(), "Cozy Cottage");
  EXPECT_EQ(street->chapterInfoChapter->text(), "1");
  EXPECT_TRUE(Enter());
  EXPECT_FALSE(Locked());
  EXPECT_NEAR(street->chapterInfoHandle->color().g, 207 / 255.f, 0.01f);
  EXPECT_GT(scene.TextPixels(street->chapterInfoName), 100);
  EXPECT_FLOAT_EQ(street->chapterInfoBack->localScale().x, -1);  // the house stands left of the middle

  street->OnClickHouse(1);  // the next chapter, while tasks are open
  EXPECT_EQ(street->chapterInfoBtnText->text(), "Go");
  EXPECT_FALSE(Enter());
  EXPECT_TRUE(Locked());
  street->OnClickHouse(2);
  EXPECT_TRUE(Locked());
  EXPECT_FLOAT_EQ(street->chapterInfoHandle->fillAmount(), 0);
}

TEST_F(Street, EnteringAnEarlierChapterOnlyShowsItsRoom) {
  // Writing the field moves the tasks on without finishing any, which makes house 0 an earlier,
  // complete chapter.
  MainTask::inst->chapter = 102;
  street->OnClickHouse(0);
  EXPECT_TRUE(Enter());
  EXPECT_FLOAT_EQ(street->chapterInfoHandle->fillAmount(), 1);
  street->OnClickChapterBtn();
  EXPECT_EQ(RoomManager::inst->shownChapter, 101);
  EXPECT_EQ(MainTask::inst->chapter, 102);
  EXPECT_FALSE(ViewManager::IsOpenView(StreetView::kPath));
}

}  // namespace
