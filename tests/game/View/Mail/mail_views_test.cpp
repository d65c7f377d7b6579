/*
 * Drives the mail screens inside a simulated scene and checks what a player would read on them,
 * from the list to a single mail, claiming and deleting. A test fills MailManager first and then
 * opens a view, because the views take their rows and texts from that shared store. Clicks go
 * straight to the button messages, and scene steps let views open, close and refresh before the
 * next check. Mail status links the screens: 0 is new, 1 is opened with awards still to claim, and
 * 2 is finished. Currency balances are compared before and after a claim, so the tests don't
 * depend on the starting amounts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Config/ConfigManager.h"
#include "Config/WordConfig.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Mail/DebugDropdown.h"
#include "View/Mail/MailDetailView.h"
#include "View/Mail/MailItem.h"
#include "View/Mail/MailManager.h"
#include "View/Mail/MailTestPage.h"
#include "View/Mail/MailView.h"
#include "View/Other/AlertView.h"
#include "View/Reward/AwardItem.h"
#include "View/Reward/GetRewardView.h"
#include "View/Setting/NameInputField.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/ui/text.h"
#include "game/View/services_scene.h"

using engine::DateTime;

namespace {

struct MailScreens : ::testing::Test {
  svctest::ServicesScene scene;  // today is 2025-06-10 (UTC)
  DateTime today = DateTime(2025, 6, 10, 0, 0, 0, engine::DateTimeKind::Utc);
  // The expected texts and the month-first dates below are English, so both the word table and the
  // device language are set before a view opens.
  void SetUp() override {
    ConfigManager::InitWordConfig("English");
    Currency::Init();
    engine::Device::SetSystemLanguage("English");
  }
  // Sets the status directly, so a test can start from an opened or finished mail without clicking
  // through the screens. Awards are written as type, item id and count, then a fourth value.
  static Mail Make(int kind, int status, DateTime sent, std::vector<Award> awards = {}) {
    Mail m(kind, std::move(awards), sent);
    m.status = status;
    return m;
  }
  // Returns the list after three frames. Call it after the mails are stored, and before Rows(),
  // which dereferences MailView::Instance.
  MailView* OpenList() {
    ViewManager::OpenView(MailView::kPath);
    scene.Step(3);
    return MailView::Instance;
  }
  // Keeps only the rows active in the hierarchy and sorts them by idx, so rows[0] is the top mail
  // whatever order the child search returns. The pointers are fetched again after the list
  // changes.
  static std::vector<MailItem*> Rows() {
    std::vector<MailItem*> rows;
    for (MailItem* r : MailView::Instance->gameObject()->GetComponentsInChildren<MailItem>())
      if (r->gameObject()->activeInHierarchy()) rows.push_back(r);
    std::sort(rows.begin(), rows.end(), [](MailItem* a, MailItem* b) { return a->idx < b->idx; });
    return rows;
  }
  static MailDetailView* Detail() { return dynamic_cast<MailDetailView*>(ViewManager::GetView(MailDetailView::kPath)); }
  // A failed ASSERT here leaves only this helper; the calling test carries on and fails at its
  // later checks.
  static void ClickButton(UIButton* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->buttonMsg);
    b->buttonMsg->Invoke();
  }
  // Gives an empty string when there is no alert view or it has no text, so a missing alert shows
  // up as a failed comparison and not a crash.
  static std::string AlertText() {
    auto* alert = dynamic_cast<AlertView*>(ViewManager::GetView(AlertView::kPath));
    return alert && alert->text ? alert->text->text() : "";
  }
};

}  // namespace

TEST_F(MailScreens, ListShowsRowsNewFirstWithDatesTitlesAndMarks) {
  // Stored out of order on purpose: finished three days ago, new today, opened yesterday. The list
  // should show them as 6, 3, 5.
  MailManager::SetMails({Make(5, 2, today.AddDays(-3)), Make(6, 0, today, {{101, 1001, 5, 0}}),
                         Make(3, 1, today.AddDays(-1), {{101, 1002, 50, 0}})});
  MailView* v = OpenList();
  ASSERT_NE(v, nullptr);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(MailManager::Mails()[0].mailId, 6);  // reordered when opened from home
  EXPECT_EQ(rows[0]->titleText->text(), "Welcome!");
  EXPECT_EQ(rows[0]->dateText->text(), "6/10/2025");
  EXPECT_TRUE(rows[0]->alertImg->activeSelf());
  // An opened mail with an unclaimed award keeps the unread background but loses the alert mark.
  EXPECT_TRUE(rows[1]->unreadBg->activeSelf());
  EXPECT_FALSE(rows[1]->alertImg->activeSelf());
  EXPECT_FALSE(rows[2]->unreadBg->activeSelf());
  // Only status 0 counts here: mail 3 still has its unread background, yet the number is 1.
  EXPECT_EQ(v->unreadText->text(), "Unread:1");
  EXPECT_FALSE(v->alertText->activeSelf());
  engine::Device::SetSystemLanguage("ChineseSimplified");
  // Filling the row again rebuilds its date text in the language now set.
  rows[0]->SetData(0);
  EXPECT_EQ(rows[0]->dateText->text(), "2025/6/10");
}

TEST_F(MailScreens, LongTitlesAreShortenedToFit) {
  MailManager::SetMails({Make(1, 0, today)});
  OpenList();
  engine::Text* t = Rows()[0]->titleText;
  MailItem::FitTitle(t, "Short");
  EXPECT_EQ(t->text(), "Short");
  MailItem::FitTitle(t, "WWWWWWWWWWWWWW");  // 14 wide letters: starts from the first 10
  std::string shown = t->text();
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  // At most ten kept letters plus three dots.
  EXPECT_LE(shown.size(), 13u);
  EXPECT_LE(t->preferredWidth(), 230.f);
}

TEST_F(MailScreens, OpeningAMailMarksItAndShowsItsBodyAndAwards) {
  // Level ids carry the chapter in their hundreds: 105 - 1 × 100 gives Song 1-5, and 112 gives
  // Song 1-12. The rank "3" is a place, while "0.1" is a share shown as 10%.
  MailManager::SaveSingleSettlementMail(1, {105, 112}, {"3", "0.1"}, {{101, 1001, 10, 0}}, today);
  OpenList();
  Rows()[0]->Click();
  scene.Step(3);
  // Opening stops at 1 because the award is still unclaimed; the claim below moves it to 2.
  EXPECT_EQ(MailManager::Mails()[0].status, 1);
  EXPECT_FALSE(ViewManager::IsOpenView(MailView::kPath));
  MailDetailView* d = Detail();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mailTitle->text(), "Song leaderboard - weekly");
  EXPECT_EQ(d->title->text(), "Dear player,");
  EXPECT_EQ(d->rankings->text(),
            "\tSong 1-5: <font=\"AlibabaPuHuiTi-3-115-Black SDF\"><color=#FFB54C>No. 3</color></font>\n"
            "\tSong 1-12: <font=\"AlibabaPuHuiTi-3-115-Black SDF\"><color=#FFB54C>Top 10%</color></font>\n");
  EXPECT_TRUE(d->rankingParent->gameObject()->activeSelf());
  EXPECT_EQ(d->ExpirationTime->text(), "Expires in:30 days");
  EXPECT_TRUE(d->awardBg->activeSelf());
  EXPECT_EQ(d->mailBtn->gameObject()->GetComponentInChildren<engine::Text>()->text(), "Claim");

  int diamonds = Currency::GetAmount(1001);
  ClickButton(d->mailBtn);
  EXPECT_EQ(Currency::GetAmount(1001), diamonds + 10);
  EXPECT_EQ(MailManager::Mails()[0].status, 2);
  EXPECT_EQ(d->mailBtn->gameObject()->GetComponentInChildren<engine::Text>()->text(), "Delete");
  AwardItem* icon = d->awardParent->GetChild(0)->gameObject()->GetComponent<AwardItem>();
  EXPECT_TRUE(icon->normalMask && icon->normalMask->activeSelf());  // greyed: received
  // Calls Claim directly, since the button has already turned into Delete and could no longer test
  // a second claim.
  d->Claim();
  EXPECT_EQ(Currency::GetAmount(1001), diamonds + 10);  // claimed once
}

TEST_F(MailScreens, MonthlyMailBodyAndAwardRowWidth) {
  std::vector<Award> five{
      {101, 1001, 1, 0}, {101, 1002, 2, 0}, {101, 1003, 3, 0}, {101, 1004, 4, 0}, {103, 3001, 5, 0}};
  MailManager::SaveMonthlyMail("06/08/2025 00:00:00", 12, five);
  // Opens the mail by its index in the store, without going through the list.
  ViewManager::OpenView(MailDetailView::kPath, std::make_shared<IntArg>(0));
  MailDetailView* d = Detail();
  EXPECT_EQ(d->content->text(), "Your monthly card gift of 06/08/2025 00:00:00. Days left: 12");
  EXPECT_FALSE(d->rankingParent->gameObject()->activeSelf());
  EXPECT_FALSE(d->ending->gameObject()->activeSelf());  // the leaderboards' closing text
  EXPECT_EQ(d->awardParent->childCount(), 5);           // three icons and two copies
  EXPECT_FLOAT_EQ(d->awardParent->sizeDelta().x, 680.f);
}

TEST_F(MailScreens, AlbumMailHighlightsItsRankAndAMailWithoutAwardsIsDoneOnOpening) {
  MailManager::SaveAlbumSettlementMail(3, 101, "0.3", {}, today);
  OpenList();
  Rows()[0]->Click();
  MailDetailView* d = Detail();
  // With nothing to claim, opening skips status 1 and the button offers Delete at once.
  EXPECT_EQ(MailManager::Mails()[0].status, 2);
  EXPECT_EQ(d->content->text(),
            "Album 101 this week: <font=\"AlibabaPuHuiTi-3-115-Black SDF\"><color=#FFB54C>Top 30%</color></font>");
  EXPECT_FALSE(d->awardBg->activeSelf());
  EXPECT_EQ(d->mailBtn->gameObject()->GetComponentInChildren<engine::Text>()->text(), "Delete");
  EXPECT_EQ(MailDetailView::RankText("1"), "No. 1");
}

TEST_F(MailScreens, BoardMailValuesOutsideTheirRangesShowNoRankAndTheMailStillOpens) {
  // A rank is a place 1 to 30 or a share between 0 and 1; anything else shows "---" and is logged.
  const std::pair<const char*, const char*> ranks[] = {
      {"30", "No. 30"}, {"0.5", "Top 50%"}, {"", "---"},   {"nan", "---"}, {"inf", "---"},
      {"-3", "---"},    {"0", "---"},       {"31", "---"}, {"2.5", "---"}, {"1", "No. 1"}};
  for (const auto& [rank, shown] : ranks) {
    SCOPED_TRACE(rank);
    // Cleared for each value, so a message logged for an earlier rank can't satisfy this one.
    engine::Log::Clear();
    EXPECT_EQ(MailDetailView::RankText(rank), shown);
    // An empty rank also shows "---", but its log message is not checked.
    if (std::string(shown) == "---" && *rank) {
      EXPECT_TRUE(engine::Log::Contains(std::string("mail: the rank \"") + rank + "\" is neither a place nor a share"));
    }
  }
  // A chapter of 2^30 wrapped its level base (chapter × 100) to 0 and divided by it.
  Mail wild(1, {}, today);
  // 2^30 × 100 equals 25 × 2^32, which leaves 0 in 32 bits.
  wild.chapterId = 1 << 30;
  // Neither id fits the chapter, so each is shown unchanged; in "--7" the first dash is the
  // separator and the second the minus sign.
  wild.levelId = std::vector<int32_t>{105, -7};
  // One rank for two levels: the unreadable "abc" and the absent second entry both show "---".
  wild.ranking = std::vector<std::string>{"abc"};
  MailManager::SetMails({wild});
  OpenList();
  Rows()[0]->Click();
  scene.Step(3);
  EXPECT_EQ(Detail()->rankings->text(),
            "\tSong 1073741824-105: <font=\"AlibabaPuHuiTi-3-115-Black SDF\"><color=#FFB54C>---</color></font>\n"
            "\tSong 1073741824--7: <font=\"AlibabaPuHuiTi-3-115-Black SDF\"><color=#FFB54C>---</color></font>\n");
}

TEST_F(MailScreens, DeletingTheLastMailReturnsToAnEmptyList) {
  MailManager::SaveMonthlyMail("06/08/2025 00:00:00", 12, {});
  OpenList();
  Rows()[0]->Click();
  // The mail has no awards, so this button is already Delete.
  ClickButton(Detail()->mailBtn);
  scene.Step(30);
  EXPECT_TRUE(MailManager::Mails().empty());
  EXPECT_EQ(AlertText(), "Deleted.");
  EXPECT_TRUE(ViewManager::IsOpenView(MailView::kPath));
  EXPECT_TRUE(MailView::Instance->alertText->activeSelf());
  EXPECT_EQ(MailView::Instance->unreadText->text(), "Unread:0");
}

TEST_F(MailScreens, ClaimAllAndDeleteReadFromTheList) {
  // Claim All should take from both new and opened mails: 5 + 3 of item 1003 and 2 of item 1001.
  MailManager::SetMails({Make(1, 0, today, {{101, 1003, 5, 0}, {101, 1001, 2, 0}}),
                         Make(2, 1, today, {{101, 1003, 3, 0}}), Make(6, 2, today)});
  MailView* v = OpenList();
  engine::Transform* root = v->transform();
  int notes = Currency::GetAmount(1003), diamonds = Currency::GetAmount(1001);
  ClickButton(root->Find("Claim All")->gameObject()->GetComponent<UIButton>());
  EXPECT_EQ(Currency::GetAmount(1003), notes + 8);
  EXPECT_EQ(Currency::GetAmount(1001), diamonds + 2);
  for (const Mail& m : MailManager::Mails()) EXPECT_EQ(m.status, 2);
  ViewManager::HideView(GetRewardView::kPath);
  scene.Step(30);

  // All three mails have status 2 by now, so the one that survives is kept for its kind and not
  // its status.
  ClickButton(root->Find("Delete Read")->gameObject()->GetComponent<UIButton>());
  ASSERT_TRUE(v->tipsBg->activeSelf());  // asks first
  ClickButton(root->Find("TipsBg/Confirm")->gameObject()->GetComponent<UIButton>());
  EXPECT_FALSE(v->tipsBg->activeSelf());
  ASSERT_EQ(MailManager::Mails().size(), 1u);  // the new-player gift's kind is kept
  EXPECT_EQ(MailManager::Mails()[0].mailId, 6);
  EXPECT_EQ(Rows().size(), 1u);

  // Only the kept mail is left, so an alert appears in place of the confirmation.
  ClickButton(root->Find("Delete Read")->gameObject()->GetComponent<UIButton>());
  EXPECT_FALSE(v->tipsBg->activeSelf());
  EXPECT_EQ(AlertText(), WordConfig::GetValue("浮窗_无可删除邮件"));
}

#ifdef QUILL_DEV_BUILD
TEST_F(MailScreens, DebugPageComposesAMonthlyMailWithAnAward) {
  MailView* v = OpenList();
  ClickButton(v->transform()->Find("TestBtn")->gameObject()->GetComponent<UIButton>());
  MailTestPage* page = MailTestPage::Instance;
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->id->gameObject()->activeSelf());
  EXPECT_FALSE(page->date->gameObject()->activeSelf());
  for (int i = 0; i < 4; ++i) page->mailType->Next();  // "5": the monthly card
  EXPECT_TRUE(page->date->gameObject()->activeSelf());
  EXPECT_FALSE(page->ranking->gameObject()->activeSelf());
  page->date->set_text("06/08/2025 00:00:00");
  page->leftDay->set_text("9");
  page->itemid->set_text("1001");
  page->count->set_text("15");
  // Only the item id and count were entered; the award type 101 is filled in by the page. This
  // must come before ConfirmMail, which puts the collected awards into the mail and empties the
  // page's list.
  page->ConfirmAward();
  ASSERT_EQ(page->awards.size(), 1u);
  EXPECT_EQ(page->awards[0].type, 101);
  page->ConfirmMail();
  ASSERT_EQ(MailManager::Mails().size(), 1u);
  const Mail& m = MailManager::Mails()[0];
  EXPECT_EQ(m.mailId, 5);
  EXPECT_EQ(m.leftTime, 9);
  ASSERT_TRUE(m.awards.has_value());
  EXPECT_EQ((*m.awards)[0].count, 15);
  EXPECT_TRUE(page->awards.empty());
  // The list opened at the start shows the new mail without being reopened.
  EXPECT_EQ(Rows().size(), 1u);
}
#endif
