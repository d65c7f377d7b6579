/*
 * Drives the leaderboard screen of a single level. OnInit looks up the widgets by path, OnShow
 * stores the level id and its music info, and both tab buttons end in Select, which binds the rows
 * of that board and refreshes the texts. nowLevelId and musicInfo are the shared state, so they
 * must be set before a tab is selected.
 */
#include "View/Ranking/SingleRankView.h"

#include "AdditionalFunctions/SdkHelper.h"
#include "Config/WordConfig.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Music/MusicManager.h"
#include "View/Ranking/ChapterRankView.h"
#include "View/Ranking/RankItems.h"
#include "View/Ranking/RankRowParts.h"
#include "View/Ranking/RankViewCommon.h"
#include "View/Ranking/RankingManager.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

using RankRowParts::Part;

void SingleRankView::OnInit() {
  UIView::OnInit();
  engine::Transform* root = transform();
  song_img = Part<engine::RawImage>(root, "info_bg/icon_bg/icon_bottom/icon");
  album_name = Part<engine::Text>(root, "info_bg/difficulty/album_name");
  album_music_id = Part<engine::Text>(root, "info_bg/difficulty/album_music_id");
  t_difficulty_parent = root->Find("info_bg/difficulty_1/t_difficulty_parent");
  difficulty = Part<engine::Text>(t_difficulty_parent, "difficulty");
  difficultyNum = Part<engine::Text>(t_difficulty_parent, "difficulty_num");
  song_name = Part<engine::Text>(root, "info_bg/song_name");
  singer_name = Part<engine::Text>(root, "info_bg/singer_name");
  selfItem = Part<SingleRankSelfItem>(root, "SingleRankItem");
  // Called by hand here, so the player's row is ready before Select gives it a level.
  if (selfItem) selfItem->OnInit();
  RankViewCommon::InitFrame(this, kPath);
}

void SingleRankView::OnShow(ArgPtr arg) {
  UIView::OnShow(arg);
  SdkHelper::HideBanner();
  // An argument that is missing or of another type keeps the id of the previous showing, or -1 on
  // the first.
  if (auto* id = dynamic_cast<IntArg*>(arg.get())) nowLevelId = id->value;
  musicInfo = MusicManager::Instance().LevelIdToMusicInfo(nowLevelId);
  OnClickWeek();
  // Select returns before its own refresh when there is no RankingManager, so this call makes sure
  // the texts are still filled.
  OnRefresh();
}

void SingleRankView::OnRefresh() {
  if (album_name) album_name->set_text(WordConfig::GetValue("level_mode3"));
  // Level 305 reads "3-5"; the part after the dash is not zero-padded.
  if (album_music_id)
    album_music_id->set_text(std::to_string(nowLevelId / 100) + "-" + std::to_string(nowLevelId % 100));
  if (musicInfo.hardMode) {
    if (difficulty) difficulty->set_text(WordConfig::GetValue(musicInfo.hardMode->difficulty));
    if (difficultyNum) difficultyNum->set_text(std::to_string(musicInfo.hardMode->difficultyNum));
  }
  // Rebuilt after both texts are set, because their new lengths change the layout of the row they
  // share.
  if (t_difficulty_parent)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(t_difficulty_parent->gameObject()->rectTransform());
  if (week_date) week_date->set_text(ChapterRankView::WeekDates());
  // A negative id means no level was given: the cover and both names stay as they are.
  if (nowLevelId < 0) return;
  MusicManager& catalogue = MusicManager::Instance();
  if (auto cover = catalogue.GetCoverInfo(musicInfo.musicId)) {
    // The texture arrives later, so the callback checks that the view and its image still exist.
    engine::Ref<SingleRankView> self(this);
    catalogue.CoverLoader.LoadTextureAsync(cover, [self](std::shared_ptr<engine::Texture> t) {
      if (self && self->song_img) {
        self->song_img->set_texture(std::move(t));
        self->song_img->set_color(engine::Color::white());
      }
    });
  }
  if (song_name) song_name->set_text(musicInfo.musicName);
  if (singer_name) singer_name->set_text(musicInfo.singerName);
}

void SingleRankView::Select(bool week) {
  tabs.Select(week, true);
  // The tab and board switch before the manager is tested, so a click still has a visible result
  // without ranking data.
  RankViewCommon::ShowBoard(week);
  RankingManager* m = RankingManager::Instance;
  if (!m) return;
  if (selfItem) selfItem->SetData(nowLevelId);
  if (uiList) uiList->BindItems(kItemPath, week ? m->GetSingleWeekRankInfoCount() : m->GetSingleTotalRankInfoCount());
  OnRefresh();
}

void SingleRankView::OnClickWeek() { Select(true); }
void SingleRankView::OnClickTotal() { Select(false); }
void SingleRankView::OnClickAchieve() { RankViewCommon::ShowAchieveTip(); }

void SingleRankView::OnClickSettlement() {
  // Level 305 sends {103, 305}: the hundreds part plus 100, then the level id itself.
  ViewManager::OpenView(ViewType::RankSettlementView,
                        std::make_shared<IntArrayArg>(std::vector<int>{nowLevelId / 100 + 100, nowLevelId}));
}
