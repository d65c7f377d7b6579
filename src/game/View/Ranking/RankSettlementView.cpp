/*
 * Shows the reward tiers of one leaderboard, the awards the player's current rank would earn and
 * the time left. OnShow builds RankId from the opening argument and gives each tier row its id,
 * awards and rank line. OnRefresh then empties the totals and dispatches an event; each tier row
 * answers by setting its status and, if reached, adding its awards to the screen through the
 * static Instance. AvailableAwards draws those totals afterwards, and a per-second callback keeps
 * the countdown current.
 */
#include "View/Ranking/RankSettlementView.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/CoroutineManager.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Extend/ImageExtensions.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Ranking/RankRowParts.h"
#include "View/Ranking/RankingArt.h"
#include "View/Ranking/RankingManager.h"
#include "View/Ranking/RankingSettlementHelper.h"
#include "View/Reward/AwardItem.h"
#include "engine/core/game_object.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using engine::DateTime;
using engine::TimeSpan;
using RankRowParts::Part;

// Lets tier rows reach the screen from their event handler. OnInit sets it, and rows test it for
// null before use.
RankSettlementView* RankSettlementView::Instance = nullptr;

namespace {

constexpr engine::Color kObtained{0.961f, 0.78f, 0.345f, 1};

// Award type of an item id: its thousands (1001 -> 101).
Award ShownAward(int id, int count) { return Award(id / 1000 + 100, id, count, 0); }

// Up to 15 significant digits without trailing zeros: 3 gives "3" and 12.5 gives "12.5".
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace

// ---- tier rows ----

void RankSettlementItem::Awake() {
  engine::Transform* root = transform();
  Title = Part<engine::Text>(root, "Title");
  bg = gameObject()->GetComponent<engine::Image>();
  statusImg = Part<engine::Image>(root, "Status");
  if (engine::Transform* list = root->Find("Awards"))
    for (int i = 0; i < list->childCount(); ++i)
      if (auto* item = list->GetChild(i)->gameObject()->GetComponent<AwardItem>()) awardItems.push_back(item);
  // The handler holds a Ref and tests it before use, because the event can be dispatched when the
  // row no longer exists.
  engine::Ref<RankSettlementItem> self(this);
  EventManager::AddListener(
      "RefreshRankSettlementItem",
      [self](ArgPtr a) {
        if (self) self->Refresh(a);
      },
      gameObject());
}

void RankSettlementItem::OnShow(const std::string& id, const std::vector<std::vector<int>>& awards, float rank) {
  settlement_id = id;
  awardStr = awards;
  rankLine = rank;
  // The last character of the id is the tier digit, counted from 0: an id ending in 2 shows
  // ChartRank_3. This holds while tiers have one digit; the screen passes at most six.
  const int tier = id.empty() ? 0 : id.back() - '0';
  if (Title) Title->set_text(WordConfig::GetValue("ChartRank_" + std::to_string(tier + 1)));
  for (size_t k = 0; k < awardItems.size(); ++k) {
    // An award entry is an item id followed by a count. Slots without a complete entry are hidden.
    const bool shown = k < awardStr.size() && awardStr[k].size() >= 2;
    awardItems[k]->gameObject()->SetActive(shown);
    if (shown) awardItems[k]->SetShowItem(ShownAward(awardStr[k][0], awardStr[k][1]));
  }
}

void RankSettlementItem::Refresh(ArgPtr) {
  RankingArt::Register();
  // The tier id doubles as the preference key. A key that was never stored reads 0, meaning not
  // obtained yet; 1 means obtained, and such a tier adds nothing to the totals.
  const int flag = engine::SecurePrefs::GetInt(settlement_id, 0);
  if (flag == 1) {
    if (statusImg) ImageExtensions::LoadSprite(statusImg, "RankSettlement/已获得");
    if (bg) bg->set_color(kObtained);
  } else if (flag == 0) {
    RankSettlementView* view = RankSettlementView::Instance;
    RankingManager* m = RankingManager::Instance;
    // The check uses the screen's RankId, so OnShow has to set that before the refresh event goes
    // out.
    const bool reached = view && m && m->CheckRanking(view->RankId, rankLine);
    if (reached)
      for (const auto& row : awardStr)
        if (row.size() >= 2) view->AddReached(row[0], row[1]);
    if (statusImg) ImageExtensions::LoadSprite(statusImg, reached ? "RankSettlement/达标" : "RankSettlement/未达标");
    if (bg) bg->set_color(engine::Color::white());
  }
}

// ---- the screen ----

void RankSettlementView::OnInit() {
  UIView::OnInit();
  Instance = this;
  engine::Transform* root = transform();
  userRanking = Part<engine::Text>(root, "Bg/rewardPanel/Text");
  if (auto* close = Part<UIButton>(root, "Bg/titleBg/close")) {
    engine::Ref<RankSettlementView> self(this);
    close->AddClick([self] {
      if (self) self->OnClickClose();
    });
  }
  if (engine::Transform* t = root->Find("Bg/AwardItems/Viewport/Content")) scrollRt = t->gameObject()->rectTransform();
  awardItems.clear();
  if (engine::Transform* t = root->Find("Bg/AwardItems"))
    awardItems = t->gameObject()->GetComponentsInChildren<RankSettlementItem>(true);
  Awards = Part<engine::CanvasGroup>(root, "Bg/rewardPanel/Awards");
  myAwardItems.clear();
  if (engine::Transform* t = root->Find("Bg/rewardPanel/Awards"))
    for (int i = 0; i < t->childCount(); ++i)
      if (auto* item = t->GetChild(i)->gameObject()->GetComponent<AwardItem>()) myAwardItems.push_back(item);
  if (engine::Transform* t = root->Find("Bg/rewardPanel/None")) None = t->gameObject();
  if (engine::Transform* t = root->Find("Bg/count_down")) count_Down = t->gameObject()->rectTransform();
  if (engine::Transform* t = root->Find("Bg/count_down/Reset")) Reset = t->gameObject();
  leftTime = Part<engine::Text>(root, "Bg/count_down/Text");
  ViewTitle = Part<engine::Text>(root, "Bg/titleBg/title");
  engine::Ref<RankSettlementView> self(this);
  CoroutineManager::AddSecondUpdate(
      [self] {
        if (self) self->GetTime();
      },
      gameObject());
}

void RankSettlementView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  auto* ids = dynamic_cast<IntArrayArg*>(arg.get());
  RankingManager* m = RankingManager::Instance;
  // Without an id or a manager the screen stays as it was, although the base OnShow has already
  // run.
  if (!ids || ids->value.empty() || !m) return;
  // The kind of board comes from which view is open, not from the argument; an album then ignores
  // a second number in the argument.
  const bool album = ViewManager::IsOpenView(ViewType::ChapterRankView);
  const std::string part = album ? "000" : (ids->value.size() > 1 ? std::to_string(ids->value[1]) : "");
  SdkHelper::Track("UE", "view_show", album ? "章节排行榜" : "单曲排行榜");
  const bool week = m->RankType == static_cast<int>(PianoRankType::Week);
  if (ViewTitle)
    ViewTitle->set_text(
        WordConfig::GetValue(album ? (week ? "ChartRank_9" : "ChartRank_10") : (week ? "ChartRank_7" : "ChartRank_8")));
  if (Reset) Reset->SetActive(week);
  if (count_Down) count_Down->set_sizeDelta({week ? 320.f : 240.f, count_Down->sizeDelta().y});
  // The id is joined as text and read back as a number. Album 5 on the week board gives "5" +
  // "000" + "1" = 50001; a song with {12, 3} on the total board gives "12" + "3" + "2" = 1232.
  RankId = std::atoi((std::to_string(ids->value[0]) + part + std::to_string(m->RankType)).c_str());
  if (userRanking)
    userRanking->set_text(WordConfig::GetValue("ChartRank_11") + " <color=#FFDC8A>" + RankText(m->GetRanking(RankId)) +
                          "</color>");
  if (scrollRt) scrollRt->set_anchoredPosition({scrollRt->anchoredPosition().x, 0});
  for (size_t idx = 0; idx < awardItems.size() && idx < 6; ++idx) {
    const int i = static_cast<int>(idx);
    // The tier index is appended to RankId, so tier 0 of 50001 gets the id "500010". Missing
    // awards become an empty list, which hides all award slots of that row.
    awardItems[idx]->OnShow(std::to_string(RankId) + std::to_string(i),
                            RankingSettlementHelper::GetRankAwards(RankId, i).value_or(std::vector<std::vector<int>>{}),
                            RankingSettlementHelper::GetRankLine(i));
  }
  OnRefresh();
}

// One number carries two meanings: from 1 up it is a place, between 0 and 1 a share, and 0 or less
// means no rank. So 3 looks up ChartRankNum_3, and 0.125 shows the ChartRankNum_31 word with
// 12.5%.
std::string RankSettlementView::RankText(float r) {
  std::string text;
  if (r >= 1)
    text = WordConfig::GetValue("ChartRankNum_" + Number(r));
  else if (r > 0)
    text = WordConfig::GetValue("ChartRankNum_31") + " " + Number(static_cast<double>(r) * 100) + "%";
  else
    return "---";
  // A missing word leaves "null" in the text; the bare number or percentage then replaces the
  // whole text.
  if (text.find("null") != std::string::npos) text = r < 1 ? Number(static_cast<double>(r) * 100) + "% " : Number(r);
  return text;
}

void RankSettlementView::OnRefresh() {
  // Must come before the dispatch, or awards from the previous refresh would be counted again.
  // AvailableAwards has to follow it, since the rows fill the list while handling the event.
  CurrentAwardDictionary.clear();
  EventManager::Dispatch("RefreshRankSettlementItem");
  AvailableAwards();
  GetTime();
}

// Merges equal item ids and keeps the order of first arrival: {1001, 5} then {1001, 10} leaves one
// entry of 15. That order decides the slots in AvailableAwards.
void RankSettlementView::AddReached(int id, int count) {
  for (auto& [k, v] : CurrentAwardDictionary)
    if (k == id) {
      v += count;
      return;
    }
  CurrentAwardDictionary.emplace_back(id, count);
}

void RankSettlementView::AvailableAwards() {
  const bool none = CurrentAwardDictionary.empty();
  if (None) None->SetActive(none);
  // The award panel is hidden by alpha and stays active; its slots are switched one by one below.
  if (Awards) Awards->alpha = none ? 0.f : 1.f;
  for (size_t k = 0; k < myAwardItems.size(); ++k) {
    const bool shown = k < CurrentAwardDictionary.size();
    myAwardItems[k]->gameObject()->SetActive(shown);
    if (shown)
      myAwardItems[k]->SetShowItem(ShownAward(CurrentAwardDictionary[k].first, CurrentAwardDictionary[k].second));
  }
}

std::string RankSettlementView::PeriodLeft(const DateTime& now) {
  // Periods last 14 days from StartDate, and d is the number of whole days since then. For d = 16
  // the remainder is 2, so the end is 12 days after today's midnight; at 06:00 that leaves "11d
  // 18h".
  const int64_t d = (now - RankingSettlementHelper::StartDate()).ticks / TimeSpan::TicksPerDay;
  const DateTime end = now.Date().AddDays(static_cast<double>(14 - d % 14));
  const TimeSpan left = end - now;
  // The last hour reads as one hour, so the label does not drop to zero before the period ends.
  if (left < TimeSpan::FromSeconds(3600)) return "0d 1h";
  return std::to_string(left.Days()) + "d " + std::to_string(left.Hours()) + "h";
}

std::string RankSettlementView::WeekLeft(const DateTime& now) {
  // With DayOfWeek 3 the start lies two days back. At 10:30 that day, 4 days, 13 hours and 30
  // minutes remain, shown as "109h 30min" because days are folded into hours.
  const DateTime start = now.Date().AddDays(1 - now.DayOfWeek());
  const TimeSpan left = start.AddDays(7) - now;
  if (left < TimeSpan::FromSeconds(60)) return "0h 1min";
  return std::to_string(left.Days() * 24 + left.Hours()) + "h " + std::to_string(left.Minutes()) + "min";
}

// Called every second and also by OnRefresh, so the label is right at once instead of after the
// first tick. Both countdowns run on UTC.
void RankSettlementView::GetTime() {
  RankingManager* m = RankingManager::Instance;
  if (!leftTime || !m) return;
  const DateTime now = StaticUtlis::UtcNow();
  leftTime->set_text(m->RankType == static_cast<int>(PianoRankType::Total) ? PeriodLeft(now) : WeekLeft(now));
}

void RankSettlementView::OnClickClose() { ViewManager::HideView(kPath, false, false); }

void RankAchieveView::OnInit() {
  UIView::OnInit();
  // The handler captures nothing and hides the view by its path, so it needs no Ref guard like the
  // one in the settlement screen.
  if (auto* close = Part<UIButton>(transform(), "close")) close->AddClick([] { ViewManager::HideView(kPath); });
}

void RankAchieveView::OnClickClose() { ViewManager::HideView(kPath); }
