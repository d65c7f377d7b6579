/*
 * Shows one album's leaderboard with its finished songs, stars and challenge figures, for the
 * current week or for all time. OnInit finds the widgets once by their path; OnShow then picks the
 * album, fills the parts that do not depend on the period and opens the week tab. Both tabs run
 * through Select, which refills everything that differs between week and total. albumID is the
 * shared state: it must be set before Select, as the figures, the player's own row and the list
 * are all looked up by it.
 */
#include "View/Ranking/ChapterRankView.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "AdditionalFunctions/StaticUtlis.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/WordConfig.h"
#include "Extend/ImageExtensions.h"
#include "Main/AudioManager.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Music/AlbumItemRank.h"
#include "View/Music/MusicListView.h"
#include "View/Music/MusicManager.h"
#include "View/Ranking/RankItems.h"
#include "View/Ranking/RankRowParts.h"
#include "View/Ranking/RankViewCommon.h"
#include "View/Ranking/RankingManager.h"
#include "View/Room/RoomManager.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

using RankRowParts::Part;

// Gives the week as month.day-month.day without leading zeros, such as "3.4-3.10" for 4 to 10
// March.
std::string ChapterRankView::WeekDates() {
  engine::DateTime begin, end;
  StaticUtlis::GetWeekBeginAndEnd(engine::DateTime::Now(), begin, end);
  return std::to_string(begin.Month()) + "." + std::to_string(begin.Day()) + "-" + std::to_string(end.Month()) + "." +
         std::to_string(end.Day());
}

void ChapterRankView::OnInit() {
  UIView::OnInit();
  engine::Transform* root = transform();
  cover = Part<engine::Image>(root, "info_bg/albumitem_parent/AlbumItem/cover");
  album_name = Part<engine::Text>(root, "info_bg/albumName");
  finishLevel_allLevel = Part<engine::Text>(root, "info_bg/levelnum/Text");
  finishStar_allStar = Part<engine::Text>(root, "info_bg/starNum/Text");
  challenge_num = Part<engine::Text>(root, "info_bg/challenge_parent/challenge_num");
  selfItem = Part<ChapterRankSelfItem>(root, "ChapterRankItem");
  albumItemRank = Part<AlbumItemRank>(root, "info_bg/albumitem_parent/AlbumItem");
  if (selfItem) selfItem->OnInit();
  RankViewCommon::InitFrame(this, kPath);
}

void ChapterRankView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  SdkHelper::HideBanner();
  if (albumItemRank && MusicListView::Instance) albumItemRank->SetData(MusicListView::Instance->ChangeAlbumId());
  if (AudioManager::inst && RoomManager::inst) AudioManager::inst->PlayerBackMusicRank(RoomManager::inst->shownChapter);
  // Without an IntArg the album of the previous showing stays selected.
  if (auto* id = dynamic_cast<IntArg*>(arg.get())) albumID = id->value;
  // Cover art is numbered by the last two digits of the id without padding: album 1203 loads the
  // picture ending in 3.
  if (cover) ImageExtensions::LoadSprite(cover, "MusicList/专辑" + std::to_string(albumID % 100));
  if (album_name) {
    const PianoAlbumConfig* album = PianoAlbumConfig::GetConfig(albumID);
    std::string word = album ? WordConfig::GetValue(album->album_name) : "";
    // The last non-empty ":"-separated part of the word.
    std::string last;
    size_t start = 0;
    // For "One:Two:" the parts are "One", "Two" and an empty one, so "Two" stays. After a trailing
    // colon start equals the word's size, which substr still accepts and returns as empty.
    while (start <= word.size()) {
      size_t end = word.find(':', start);
      std::string part = word.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!part.empty()) last = part;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    album_name->set_text(last);
  }
  if (week_date) week_date->set_text(WeekDates());
  OnClickWeek();
  // The layout is rebuilt only after OnClickWeek, because that call sets the challenge number
  // whose width the row has to fit.
  if (challenge_num && challenge_num->transform()->parent())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
        challenge_num->transform()->parent()->gameObject()->rectTransform());
}

// Pairs with the ranking music that OnShow starts.
void ChapterRankView::OnHide() {
  if (AudioManager::inst) AudioManager::inst->PauseBackMusicHideRank();
}

// Writes the three figures for the chosen period. An album without a config row leaves the old
// texts standing.
void ChapterRankView::FillInfo(bool week) {
  const PianoAlbumConfig* album = PianoAlbumConfig::GetConfig(albumID);
  if (!album) return;
  // The song count is the same for both periods and stays 0 if the album is not in infoList. Each
  // song has up to three stars, so 12 songs give "/12" and "/36".
  int n = 0;
  auto& list = MusicManager::Instance().infoList;
  if (auto it = list.find(albumID); it != list.end()) n = static_cast<int>(it->second.size());
  if (finishLevel_allLevel)
    finishLevel_allLevel->set_text(std::to_string(week ? album->weekFinishLevelCount() : album->finishLevelCount()) +
                                   "/" + std::to_string(n));
  if (finishStar_allStar)
    finishStar_allStar->set_text(std::to_string(week ? album->totalWeekStarsCount() : album->totalStarsCount()) + "/" +
                                 std::to_string(n * 3));
  if (challenge_num)
    challenge_num->set_text(std::to_string(week ? album->ChallengeWeekTime() : album->ChallengeTime()));
}

// The tab, the figures and the board are switched even without a RankingManager; the player's row
// and the list need it and are then left as they were.
void ChapterRankView::Select(bool week) {
  tabs.Select(week, false);
  FillInfo(week);
  RankViewCommon::ShowBoard(week);
  RankingManager* m = RankingManager::Instance;
  if (!m) return;
  if (selfItem) selfItem->SetData(albumID);
  // The manager's counts are keyed by the album id as text, and the count for the chosen period
  // sets how many rows the list binds.
  const std::string id = std::to_string(albumID);
  if (uiList) uiList->BindItems(kItemPath, week ? m->GetAlbumWeekRankInfoCount(id) : m->GetAlbumTotalRankInfoCount(id));
  OnRefresh();
}

void ChapterRankView::OnClickWeek() { Select(true); }
void ChapterRankView::OnClickTotal() { Select(false); }
void ChapterRankView::OnClickAchieve() { RankViewCommon::ShowAchieveTip(); }

void ChapterRankView::OnClickSettlement() {
  // The album chosen in the music list takes precedence; this view's own albumID serves when that
  // list does not exist. The settlement view receives it as a list of one.
  const int album = MusicListView::Instance ? MusicListView::Instance->ChangeAlbumId() : albumID;
  ViewManager::OpenView(ViewType::RankSettlementView, std::make_shared<IntArrayArg>(std::vector<int>{album}));
}
