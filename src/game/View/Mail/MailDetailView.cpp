/*
 * Shows one mail of MailManager's list and lets the player claim its awards or delete it. OnShow
 * replaces the placeholders in the configured words, stacks the body parts, binds the one button
 * and builds the award items. Claim passes the work to MailManager and repaints through OnRefresh;
 * Delete erases the mail, saves, announces the change and closes. The methods share idx, a
 * position in a list that can shrink, so they check it against the list before use. Hiding opens
 * the mail list again.
 */
#include "View/Mail/MailDetailView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Config/MailConfig.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "View/Mail/MailManager.h"
#include "View/Mail/MailView.h"
#include "View/Reward/AwardItem.h"
#include "View/Reward/GetRewardView.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/device/log.h"
#include "engine/render/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using engine::TimeSpan;

namespace {

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty: it would match at each position and the loop
// would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// Seven significant digits without trailing zeros: 3 gives "3", and 0.123 × 100 gives "12.3" even
// if the product is slightly off in binary.
std::string General(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

// The start marker opens font, then colour, and the end marker closes them in reverse, so a text
// needs both markers in pairs. OnInit registers the font named here.
void Highlight(std::string& s) {
  ReplaceAll(s, "【变色开始】", "<font=\"" + std::string(MailDetailView::kHighlightFont) + "\"><color=#FFB54C>");
  ReplaceAll(s, "【变色结束】", "</color></font>");
}

// The pointer leads into the vector and is good only until mails are added or erased; an index
// outside the list gives null.
Mail* MailAt(int i) {
  auto& mails = MailManager::Mails();
  return i >= 0 && i < static_cast<int>(mails.size()) ? &mails[static_cast<size_t>(i)] : nullptr;
}

// An unset list and an empty one count the same.
bool HasAwards(const Mail& m) { return m.awards && !m.awards->empty(); }

// A text's height fitted to what it holds.
void FitVertically(engine::RectTransform* rt) {
  if (!rt) return;
  if (auto* t = rt->gameObject()->GetComponent<engine::Text>())
    rt->set_sizeDelta({rt->sizeDelta().x, t->preferredHeight()});
}

}  // namespace

// Reads a rank as a place or a share. A whole number from 1 to kLastPlace picks its own word, so
// "1" gives ChartRankNum_1; a value between 0 and 1 becomes a percentage, so "0.256" gives the
// word ChartRankNum_31 and " 25.6%". Blank text means no rank, and other values such as "0" or
// "1.5" are logged and shown as no rank.
std::string MailDetailView::RankText(const std::string& rank) {
  if (NumParse::IsBlank(rank)) return kNoRank;
  auto v = NumParse::TryDouble(rank);
  const bool place = v && *v >= 1 && *v <= kLastPlace && *v == std::floor(*v);
  const bool share = v && *v > 0 && *v < 1;
  if (!place && !share) {
    // Cut to 80 bytes so that a damaged, very long string does not flood the log.
    engine::Log::Error("mail: the rank \"" + rank.substr(0, 80) + "\" is neither a place nor a share");
    return kNoRank;
  }
  if (place) return WordConfig::GetValue("ChartRankNum_" + General(*v));
  return WordConfig::GetValue("ChartRankNum_31") + " " + General(*v * 100) + "%";
}

// Writes one line per level; levelId and ranking run in parallel, so entry k of one belongs to
// entry k of the other.
std::string MailDetailView::RankLines(const Mail& m) {
  std::string lines;
  // The conditional yields a temporary vector, which the const reference keeps alive to the end of
  // the function.
  const auto& levels = m.levelId ? *m.levelId : std::vector<int32_t>{};
  // A level id is its chapter × 100 plus its number within the chapter.
  const int64_t chapterBase = static_cast<int64_t>(m.chapterId) * 100;
  for (size_t k = 0; k < levels.size(); ++k) {
    std::string line = WordConfig::GetValue("单曲榜排名成绩");
    Highlight(line);
    // For chapter 3 and level id 312 the base is 300 and the line reads "3-12". Chapter 0 would
    // divide by zero, so the id is then used as it is.
    const int64_t level = chapterBase != 0 ? levels[k] % chapterBase : levels[k];
    ReplaceAll(line, "章节数-关卡数", std::to_string(m.chapterId) + "-" + std::to_string(level));
    // A ranking list that is shorter than the levels gives an empty rank, and the level is still
    // listed, as unranked.
    std::string rank = m.ranking && k < m.ranking->size() ? (*m.ranking)[k] : std::string();
    ReplaceAll(line, "【名次信息】", RankText(rank));
    lines += "\t" + line + "\n";
  }
  return lines;
}

std::string MailDetailView::FillBody(std::string body, const Mail& m) {
  ReplaceAll(body, "【换行】", "\n");
  // The rank is read only if the body has a place for it, so a bad value is not logged for mails
  // that do not show it. A mail without ranking gets an empty text here, not the no-rank word.
  if (body.find("【名次信息】") != std::string::npos)
    ReplaceAll(body, "【名次信息】", m.ranking && !m.ranking->empty() ? RankText(m.ranking->front()) : std::string());
  ReplaceAll(body, "【章节数】", std::to_string(m.chapterId));
  ReplaceAll(body, "【2024-01-01】", m.dateTime.value_or(""));
  ReplaceAll(body, "【剩余天数】", std::to_string(m.leftTime));
  Highlight(body);
  return body;
}

void MailDetailView::OnInit() {
  UIView::OnInit();
  engine::FontLibrary& fonts = engine::FontLibrary::Current();
  // Highlight names this font in its tags, so it must exist before the first text is set; one
  // registered earlier is kept.
  if (!fonts.FindFont(kHighlightFont)) fonts.RegisterFont(kHighlightFont, fonts.HeavyFont());
  engine::Transform* root = transform();
  // A path that is not found gives null, and the methods below test the pointers before use.
  auto text = [root](const char* path) -> engine::Text* {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  };
  auto rect = [root](const char* path) -> engine::RectTransform* {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->rectTransform() : nullptr;
  };
  mailTitle = text("MailTitle");
  title = text("Title");
  content = text("Scroll View/Viewport/Content/MailContent");
  ending = text("Scroll View/Viewport/Content/MailContent (1)");
  rankings = text("Scroll View/Viewport/Content/LevelInfoBg/LevelInfo");
  rankingParent = rect("Scroll View/Viewport/Content/LevelInfoBg");
  mailContentRt = rect("Scroll View/Viewport/Content");
  ExpirationTime = text("ExpirationTime");
  awardParent = rect("AwardBg/Scroll View/Viewport/Content");
  if (engine::Transform* t = root->Find("AwardBg")) awardBg = t->gameObject();
  if (engine::Transform* t = root->Find("Btn")) mailBtn = t->gameObject()->GetComponent<UIButton>();
  if (engine::Transform* t = root->Find("returnbtn"))
    if (auto* back = t->gameObject()->GetComponent<UIButton>())
      back->AddClick([] { ViewManager::HideView(kPath, false, false); });
}

// Handler, colour and label follow the same flag, so the button cannot announce one action and run
// the other.
void MailDetailView::BindButton(bool claim) {
  if (!mailBtn) return;
  if (claim)
    mailBtn->AddClick([this] { Claim(); });
  else
    mailBtn->AddClick([this] { Delete(); });
  if (auto* img = mailBtn->gameObject()->GetComponent<engine::Image>())
    img->set_color(claim ? engine::Color{0.404f, 0.776f, 0.475f, 1} : engine::Color{1, 0.875f, 0.443f, 1});
  if (auto* label = mailBtn->gameObject()->GetComponentInChildren<engine::Text>())
    label->set_text(WordConfig::GetValue(claim ? "领取" : "删除"));
}

// Reuses the items already under the strip and adds the ones that are lacking. With three items
// and five awards, three are refilled and two created; for a later mail with two awards the last
// three are hidden, not destroyed.
void MailDetailView::ShowAwards(bool addCopies) {
  Mail* m = MailAt(idx);
  if (!m || !awardParent || !HasAwards(*m)) return;
  const auto& awards = *m->awards;
  bool received = m->status == 2;
  int existing = awardParent->childCount();
  for (int j = 0; j < existing; ++j) {
    engine::GameObject* child = awardParent->GetChild(j)->gameObject();
    if (j >= static_cast<int>(awards.size())) {
      child->SetActive(false);
      continue;
    }
    child->SetActive(true);
    if (auto* item = child->GetComponent<AwardItem>()) item->SetShowItem(awards[static_cast<size_t>(j)], received);
  }
  int children = existing;
  if (addCopies) {
    // Starts behind the reused items; if there are already enough, the loop does not run.
    for (size_t j = static_cast<size_t>(existing); j < awards.size(); ++j) {
      engine::GameObject* copy = engine::Templates::Instantiate(AwardItem::kPath, awardParent);
      if (!copy) break;
      ++children;
      if (auto* item = copy->GetComponent<AwardItem>()) item->SetShowItem(awards[j], received);
    }
  }
  // An item takes 130 on top of a fixed 30: four need 550 and keep the minimum of 580, five widen
  // the strip to 680.
  awardParent->set_sizeDelta(
      {std::max(580.f, 30.f + 130.f * static_cast<float>(children)), awardParent->sizeDelta().y});
}

// Stacks the active children downwards with gaps of 10. Heights of 100 and 60 land at 0 and -110
// and give a content height of 180, the last gap included. It has to run after the texts are set
// and the parts switched on or off, since both change the result.
void MailDetailView::LayOutBody() {
  if (!mailContentRt) return;
  float y = 0;
  for (int i = 0; i < mailContentRt->childCount(); ++i) {
    engine::GameObject* child = mailContentRt->GetChild(i)->gameObject();
    // Hidden parts leave no hole. The view itself must be active, or the whole body would be
    // skipped.
    if (!child->activeInHierarchy()) continue;
    engine::RectTransform* rt = child->rectTransform();
    // Only texts are fitted here; the ranking box keeps the height OnShow gave it.
    if (child->GetComponent<engine::Text>()) FitVertically(rt);
    rt->set_anchoredPosition({rt->anchoredPosition().x, -y});
    y += rt->sizeDelta().y + 10;
  }
  mailContentRt->set_sizeDelta({mailContentRt->sizeDelta().x, y});
}

void MailDetailView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  auto* index = ArgAs<IntArg>(arg);
  if (!index) {
    BindButton(false);
    return;
  }
  idx = index->value;
  Mail* m = MailAt(idx);
  if (!m) {
    engine::Log::Error("mail detail: no mail at index " + std::to_string(idx));
    BindButton(false);
    return;
  }
  // A mail id without a row still opens, with an empty title and body.
  const MailConfig* row = MailConfig::GetConfig(m->mailId);
  if (mailTitle) mailTitle->set_text(row ? WordConfig::GetValue(row->Mail_Title) : std::string());
  if (title) title->set_text(WordConfig::GetValue("称呼语"));
  if (content) content->set_text(FillBody(row ? WordConfig::GetValue(row->Mail_Content) : std::string(), *m));
  if (rankingParent) rankingParent->gameObject()->SetActive(m->mailId < 3);
  // This part is addressed by its position, so the order of the children under Content has to be
  // kept.
  if (mailContentRt && mailContentRt->childCount() > 2)
    mailContentRt->GetChild(2)->gameObject()->SetActive(m->mailId < 5);
  if (m->mailId < 3 && rankings) {
    const std::string lines = RankLines(*m);
    rankings->set_text(lines);
    // The list is fitted first, then its box is made 20 higher, both before LayOutBody stacks the
    // box by its height.
    FitVertically(rankings->rectTransform());
    if (rankingParent) rankingParent->set_sizeDelta({rankingParent->sizeDelta().x, rankings->preferredHeight() + 20});
  }
  if (ending) ending->set_text(WordConfig::GetValue("排行榜邮件通用结尾"));
  LayOutBody();
  // Counted from today's UTC midnight: a mail that expires on the 20th shows 5 on the 15th and 0
  // on its last day. The division drops part days.
  int days = static_cast<int>((m->expirationTime - StaticUtlis::UtcNow().Date()).ticks / TimeSpan::TicksPerDay);
  if (ExpirationTime)
    ExpirationTime->set_text(WordConfig::GetValue("有效时间") + ":" + std::to_string(days) +
                             WordConfig::GetValue("天"));
  if (awardBg) awardBg->SetActive(HasAwards(*m));
  // Brings the award strip back to its start, as an earlier mail may have left it scrolled.
  if (awardParent) awardParent->set_anchoredPosition({0, awardParent->anchoredPosition().y});
  // Deleting is offered once nothing is left to claim, which includes mails that came without
  // awards.
  BindButton(HasAwards(*m) && m->status != 2);
  ShowAwards(true);
}

void MailDetailView::Claim() {
  Mail* m = MailAt(idx);
  // Stops a further tap from claiming again once the status is 2.
  if (!m || m->status == 2 || !HasAwards(*m)) return;
  MailManager::Claim(idx);
  // Reads the mail's status afresh, so the button and the award marks show what the claim has
  // changed.
  OnRefresh();
}

void MailDetailView::OnRefresh() {
  if (awardParent) awardParent->set_anchoredPosition({0, awardParent->anchoredPosition().y});
  Mail* m = MailAt(idx);
  if (!m) return;
  BindButton(m->status != 2 && HasAwards(*m));
  // OnShow has already created the items for this mail, so they are just repainted.
  ShowAwards(false);
}

void MailDetailView::Delete() {
  auto& mails = MailManager::Mails();
  // Later mails move up by one, so from here on idx means another mail or none and must not be
  // used.
  if (idx >= 0 && idx < static_cast<int>(mails.size())) mails.erase(mails.begin() + idx);
  // Saved before the event goes out, so listeners react to a list that has already been handed
  // over for saving.
  MailManager::SaveNow(false);
  EventManager::Dispatch("ChangeMailStatus");
  ViewManager::OpenView(ViewType::AlertView, std::make_shared<StringArg>(WordConfig::GetValue("浮窗_成功删除")));
  ViewManager::HideView(kPath, false, false);
}

void MailDetailView::OnHide() {
  UIView::OnHide();
  // Both ways of closing, the return button and a deletion, lead back to the list through here.
  ViewManager::OpenView(MailView::kPath, std::make_shared<BoolArg>(false));
}
