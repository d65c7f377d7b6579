/*
 * Fills the rows of the album and song leaderboards. OnInit finds the parts under the row's
 * transform, SetData fetches the records from RankingManager and calls OnRefresh, and OnRefresh
 * draws them, so OnInit has to run first. List rows look up a board entry by index, while the
 * player's own rows ask the manager to place the player on the board and keep the returned index
 * and result. RankingManager's RankType decides between the week and total boards throughout.
 */
#include "View/Ranking/RankItems.h"

#include <sstream>
#include <tuple>

#include "Base/AppManager.h"
#include "Config/WordConfig.h"
#include "View/Ranking/RankRowParts.h"
#include "View/Ranking/RankingManager.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using RankRowParts::Part;

namespace {

// Without a manager this is false, so ShownBoard then answers Week.
bool IsTotal() {
  return RankingManager::Instance && RankingManager::Instance->RankType == static_cast<int>(PianoRankType::Total);
}
// The board the views show now.
PianoRankType ShownBoard() { return IsTotal() ? PianoRankType::Total : PianoRankType::Week; }

// The parts every row has, and what they show of a person.
void FindPerson(engine::Transform* root, engine::Image*& icon, engine::Image*& flag, engine::Text*& name) {
  icon = Part<engine::Image>(root, "role_icon");
  flag = Part<engine::Image>(root, "country_icon");
  name = Part<engine::Text>(root, "role_name");
}
void ShowPerson(engine::Image* icon, engine::Image* flag, engine::Text* name, const std::string& head,
                const std::string& country, const std::string& userName) {
  RankRowParts::ShowAvatar(icon, head);
  RankRowParts::ShowFlag(flag, country);
  if (name) name->set_text(userName);
}
// The player's own identity on their row under the list.
void ShowSelf(engine::Image* icon, engine::Image* flag, engine::Text* name) {
  ShowPerson(icon, flag, name, std::to_string(AppManager::UserAvatar()), AppManager::UserCountry(),
             AppManager::UserName());
}
// A list row: its background marks the player's own row.
void TintOwnRow(engine::Image* background, const std::shared_ptr<QuillmereBillboard::UserInfo>& user) {
  // Without a user record the background keeps its colour. White is set explicitly because a list
  // row can be bound again to another index after having been tinted.
  if (background && user)
    background->set_color(user->UserName == AppManager::UserName() ? RankRowParts::kOwnRow : engine::Color::white());
}

// Collects the images on the direct children only. The list is cleared first, so a repeated OnInit
// does not double it, and a missing parent leaves it empty.
void Children(engine::Transform* parent, std::vector<engine::Image*>& out) {
  out.clear();
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i)
    if (auto* img = parent->GetChild(i)->gameObject()->GetComponent<engine::Image>()) out.push_back(img);
}

// Draws the prepared text in one of three layouts: a place is centred, a share is left-aligned and
// the dashes are centred.
void ApplySelfRank(engine::Text* rank, const SelfRankText& t) {
  if (!rank) return;
  rank->set_text(t.text);
  const bool centred = t.place || t.text == "---";
  rank->set_alignment(centred ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
  engine::RectTransform* rt = rank->gameObject()->rectTransform();
  // Only x changes, and y keeps its prefab value. The dashes change the alignment but leave x as
  // it is.
  if (t.text != "---") rt->set_anchoredPosition({t.place ? -281.6f : -252.7f, rt->anchoredPosition().y});
}

// C#'s default formatting of a double: the shortest text that reads back the same value.
std::string DoubleText(double v) {
  std::ostringstream out;
  out.precision(15);
  out << v;
  return out.str();
}

}  // namespace

// The index counts from 0 and the words from 1, so index 0 uses ChartRankNum_1 and index 29 uses
// ChartRankNum_30. Index -1, or 30 and above, falls through to the estimated share. Fewer than 1
// point gives the dashes whatever the index is, before any share is calculated.
SelfRankText MakeSelfRankText(int index, int points, bool total) {
  SelfRankText t;
  if (points < 1) {
    t.text = "---";
    return t;
  }
  const double share = RankingManager::SelfRankingCalculate(points, total ? 2 : 12);
  if (index >= 0 && index < 30) {
    std::string word = WordConfig::GetValue("ChartRankNum_" + std::to_string(index + 1));
    // A looked-up word starting with "null" counts as missing. The place flag is still set, so the
    // layout stays that of a place.
    t.text = word.rfind("null", 0) == 0 ? "" : word;
    t.place = true;
  } else {
    // The share is a fraction: 0.25 is shown as 25% on the second line.
    t.text = WordConfig::GetValue("ChartRankNum_31") + "\n" + DoubleText(share * 100) + "%";
  }
  return t;
}

// ---- album rows ----

void ChapterRankItem::OnInit() {
  engine::Transform* root = transform();
  rank_num = Part<engine::Text>(root, "rank_bottom/rank_num");
  rank_bottom = Part<engine::Image>(root, "rank_bottom");
  FindPerson(root, role_icon, country_icon, role_name);
  perfect = Part<engine::Text>(root, "perfect");
  score = Part<engine::Text>(root, "scoreBG/score");
  stars = Part<engine::Text>(root, "star/star_num");
  image_bg = gameObject()->GetComponent<engine::Image>();
  // Appear fades the row through this group, so one is added when the prefab has none.
  group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
}

// Binds the row to a board entry. The index is stored even when there is no manager; in that case
// nothing is fetched or drawn.
void ChapterRankItem::SetData(int i) {
  index = i;
  RankingManager* m = RankingManager::Instance;
  if (!m) return;
  const bool week = m->RankType == static_cast<int>(PianoRankType::Week);
  userInfo = week ? m->GetAlbumWeekRankUserInfo("", index) : m->GetAlbumTotalRankUserInfo("", index);
  albumInfo = week ? m->GetAlbumWeekRankAlbumInfo("", index) : m->GetAlbumTotalRankAlbumInfo("", index);
  TintOwnRow(image_bg, userInfo);
  OnRefresh();
}

void ChapterRankItem::OnRefresh() {
  // Both records are needed; if either is null the row keeps what it last showed and no animation
  // starts.
  if (!userInfo || !albumInfo) return;
  // The index counts from 0, the displayed place from 1.
  RankRowParts::ShowPlace(rank_bottom, rank_num, index + 1);
  ShowPerson(role_icon, country_icon, role_name, userInfo->Head, userInfo->Country, userInfo->UserName);
  RankRowParts::ShowAlbumAchievement(perfect, albumInfo->Achievement);
  if (score) score->set_text(std::to_string(albumInfo->Point));
  if (stars) stars->set_text(std::to_string(albumInfo->Stars));
  RankRowParts::Appear(seq, group, transform());
}

void ChapterRankSelfItem::OnInit() {
  engine::Transform* root = transform();
  rank_num = Part<engine::Text>(root, "rank_num");
  FindPerson(root, role_icon, country_icon, role_name);
  perfect = Part<engine::Text>(root, "perfect");
  score = Part<engine::Text>(root, "scoreBG/score");
  stars = Part<engine::Text>(root, "star/star_num");
}

void ChapterRankSelfItem::SetData(int id) {
  albumID = id;
  RankingManager* m = RankingManager::Instance;
  if (!m) return;
  userInfo = m->SelfUserInfo();
  // The manager returns the player's index and album result together, and both are taken from the
  // same call so that place and points agree.
  std::tie(index, albumInfo) = m->PlaceSelfOnAlbumBoard(std::to_string(id), ShownBoard());
  OnRefresh();
}

void ChapterRankSelfItem::OnRefresh() {
  // No result counts as 0 points, which makes the rank text the dashes and also shows 0 stars and
  // no achievement.
  const int points = albumInfo ? albumInfo->Point : 0;
  ApplySelfRank(rank_num, MakeSelfRankText(index, points, IsTotal()));
  ShowSelf(role_icon, country_icon, role_name);
  RankRowParts::ShowAlbumAchievement(perfect, albumInfo ? albumInfo->Achievement : 0);
  if (score) score->set_text(std::to_string(points));
  if (stars) stars->set_text(std::to_string(albumInfo ? albumInfo->Stars : 0));
}

// ---- song rows ----

void SingleRankItem::OnInit() {
  engine::Transform* root = transform();
  group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  rank_bottom = Part<engine::Image>(root, "rank_bottom");
  rank_num = Part<engine::Text>(root, "rank_bottom/rank_num");
  image_bg = gameObject()->GetComponent<engine::Image>();
  FindPerson(root, role_icon, country_icon, role_name);
  // Prop and star images are gathered once here; the star colours are set through the parent
  // transform in OnRefresh.
  Children(root->Find("prop"), itemImgs);
  Children(root->Find("star"), starImgs);
  achiveMent = Part<engine::Text>(root, "perfect");
  // Part gives null when a path finds nothing, and OnRefresh then skips that text, so a renamed
  // prefab child drops the value without an error.
  score = Part<engine::Text>(root, "scorebg/score");
}

void SingleRankItem::SetData(int i) {
  index = i;
  RankingManager* m = RankingManager::Instance;
  if (!m) return;
  const bool week = m->RankType == static_cast<int>(PianoRankType::Week);
  // User and result come from two lookups with the same index on the same board, so they describe
  // one entry.
  userInfo = week ? m->GetWeekSingleRankUserInfo(index) : m->GetTotalSingleRankUserInfo(index);
  levelInfo = week ? m->GetWeekSingleRankLevelInfo(index) : m->GetTotalSingleRankLevelInfo(index);
  TintOwnRow(image_bg, userInfo);
  OnRefresh();
}

void SingleRankItem::OnRefresh() {
  if (!userInfo || !levelInfo) return;
  RankRowParts::ShowPlace(rank_bottom, rank_num, index + 1);
  ShowPerson(role_icon, country_icon, role_name, userInfo->Head, userInfo->Country, userInfo->UserName);
  RankRowParts::ShowSongAchievement(achiveMent, levelInfo->Achievement);
  if (score) score->set_text(std::to_string(levelInfo->Point));
  RankRowParts::ShowStars(transform()->Find("star"), levelInfo->Stars);
  // Runs on every refresh, so binding the row to a new index replays the entrance.
  RankRowParts::Appear(seq, group, transform());
}

void SingleRankSelfItem::OnInit() {
  engine::Transform* root = transform();
  rank_num = Part<engine::Text>(root, "rank_num");
  FindPerson(root, role_icon, country_icon, role_name);
  Children(root->Find("prop"), itemImgs);
  Children(root->Find("star"), starImgs);
  achiveMent = Part<engine::Text>(root, "perfect");
  score = Part<engine::Text>(root, "scoreBG/score");
}

void SingleRankSelfItem::SetData(int id) {
  levelID = id;
  RankingManager* m = RankingManager::Instance;
  if (!m) return;
  userInfo = m->SelfUserInfo();
  // Album boards are addressed by text and song boards by number, hence no conversion of the id
  // here.
  std::tie(index, levelInfo) = m->PlaceSelfOnLevelBoard(id, ShownBoard());
  OnRefresh();
}

void SingleRankSelfItem::OnRefresh() {
  const int points = levelInfo ? levelInfo->Point : 0;
  ApplySelfRank(rank_num, MakeSelfRankText(index, points, IsTotal()));
  // Name, flag and avatar are read from AppManager at each refresh rather than from userInfo, so
  // they follow the current profile.
  ShowSelf(role_icon, country_icon, role_name);
  RankRowParts::ShowSongAchievement(achiveMent, levelInfo ? levelInfo->Achievement : 0);
  if (score) score->set_text(std::to_string(points));
  RankRowParts::ShowStars(transform()->Find("star"), levelInfo ? levelInfo->Stars : 0);
}
