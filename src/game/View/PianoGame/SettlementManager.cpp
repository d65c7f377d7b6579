/*
 * Hands a finished play over to the settlement view and turns its score bar into stored records.
 * The opener stops the run and swaps the views; the saving methods read points and stars from the
 * StarLinePanel instance and raise a stored value only when the new one is higher. The hard path
 * also decides which leaderboards the result enters and uploads after the values are set. The
 * arithmetic at the end feeds the settlement view's combo mark, percentage and rolling numbers.
 */
#include "View/PianoGame/SettlementManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "Config/PianoAlbumConfig.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/PianoGame/OverlayNeighbours.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/StarLinePanel.h"
#include "View/Ranking/RankingManager.h"
#include "engine/device/log.h"
#include "engine/prefs/prefs_group.h"

void SettlementManager::OpenSettlement(ArgPtr arg) {
  OverlayNeighbours::SetClickEffect(true);
  // The settlement view still reads the play view and the score bar through their Instance
  // pointers after this hide; where one is gone it falls back to zeros.
  if (PianoGameView* view = PianoGameView::Instance) {
    view->StartPlay = false;
    view->startCountLevelTime = false;
  }
  if (ViewManager::IsOpenView(ViewType::PianoGameView)) ViewManager::HideView(ViewType::PianoGameView);
  if (ViewManager::IsOpenView(ViewType::PianoPrepareView)) ViewManager::HideView(ViewType::PianoPrepareView);
  ViewManager::OpenView(ViewType::SettlementView, std::move(arg));
}

// Without a score bar nothing is written, so a missing bar cannot pass for a result of zero.
void SettlementManager::SaveUserPoints(MusicModeInfo info, int comboStatus) {
  StarLinePanel* bar = StarLinePanel::Instance;
  if (!bar) {
    engine::Log::Error("SettlementManager: no score bar to save from");
    return;
  }
  SaveBest(info, bar->point, bar->starCount, comboStatus);
}

// Each value is raised on its own, so the record can mix plays: 900 points with 3 stars, followed
// by 950 with 2, leaves 950 and 3. An equal value writes nothing.
void SettlementManager::SaveBest(MusicModeInfo info, int point, int stars, int comboStatus) {
  engine::PrefsGroup group;  // a best result is stored whole
  if (info.score() < point) info.SetScore(point);
  if (info.stars() < stars) info.SetStars(stars);
  if (info.fullperfect() < comboStatus) info.SetFullperfect(comboStatus);
}

namespace {

// A result enters a loaded board when the board is empty or its last row has fewer points.
template <class Info>
bool Enters(int count, const std::function<std::shared_ptr<Info>(int)>& row, int points) {
  // Reading the last row as the threshold relies on rows sorted from best to worst. A tie stays
  // out: against a last row of 500, 500 fails and 501 enters. A null last row counts as entered.
  if (count <= 0) return true;
  std::shared_ptr<Info> last = row(count - 1);
  return !last || last->Point < points;
}

}  // namespace

void SettlementManager::HardModeCheckPoint() {
  PianoGameManager* manager = PianoGameManager::Instance;
  StarLinePanel* bar = StarLinePanel::Instance;
  if (!manager || !bar) return;
  MusicInfo level = manager->NowMusicInfo();
  if (!level.hardMode) {
    engine::Log::Error("SettlementManager: level " + std::to_string(level.levelId) + " has no hard record");
    return;
  }
  MusicModeInfo hard = *level.hardMode;
  const int point = bar->point, stars = bar->starCount;
  // Integer division drops the song's number within the album: level 203 gives 2 + 100 = 102. The
  // boards take this id as text, the config as a number.
  const std::string album = std::to_string(level.levelId / 100 + 100);
  RankingManager* ranking = RankingManager::Instance;
  const PianoAlbumConfig* albumConfig = PianoAlbumConfig::GetConfig(level.levelId / 100 + 100);
  using Level = QuillmereBillboard::LevelInfo;
  using Album = QuillmereBillboard::AlbumInfo;
  // 1-2. Best score and stars of the hard record; the all-time boards it enters. The album boards
  // rank album sums, so they are compared with the album's new sum.
  bool totalSong = false, totalAlbum = false;
  // The all-time boards are looked at only when the score rises; a repeat of the old best uploads
  // nothing to them.
  if (hard.score() < point) {
    // Set before the album total is read below, because that comparison needs the sum with the new
    // score in it.
    hard.SetScore(point);
    if (ranking) {
      totalSong = Enters<Level>(
          ranking->GetSingleTotalRankInfoCount(), [&](int i) { return ranking->GetTotalSingleRankLevelInfo(i); },
          point);
      totalAlbum = albumConfig && Enters<Album>(
                                      ranking->GetAlbumTotalRankInfoCount(album),
                                      [&](int i) { return ranking->GetAlbumTotalRankAlbumInfo(album, i); },
                                      albumConfig->totalPointsCount());
    }
  }
  if (hard.stars() < stars) hard.SetStars(stars);
  // 3-5. Weekly values, rolled over first; the weekly boards they enter.
  if (ranking) ranking->CheckWeekPoints();
  bool weekSong = false, weekAlbum = false;
  if (hard.weekPoint() < point) {
    hard.SetWeekPoint(point);
    if (ranking) {
      // An all-time entry counts as a weekly one without a look at the weekly rows, but only when
      // the weekly value has risen too.
      weekSong = totalSong || Enters<Level>(
                                  ranking->GetSingleWeekRankInfoCount(),
                                  [&](int i) { return ranking->GetWeekSingleRankLevelInfo(i); }, point);
      weekAlbum = totalAlbum || (albumConfig && Enters<Album>(
                                                    ranking->GetAlbumWeekRankInfoCount(album),
                                                    [&](int i) { return ranking->GetAlbumWeekRankAlbumInfo(album, i); },
                                                    albumConfig->totalWeekPointsCount()));
    }
  }
  if (hard.weekStars() < stars) hard.SetWeekStars(stars);
  // 6. The album's challenge plays are counted by the play view at every hard start.
  // 7. Uploads.
  if (!ranking) return;
  if (totalSong) ranking->UploadSingle(level.levelId, PianoRankType::Total);
  if (weekSong) ranking->UploadSingle(level.levelId, PianoRankType::Week);
  if (weekAlbum) ranking->UploadAlbum(album, PianoRankType::Week);
  if (totalAlbum) ranking->UploadAlbum(album, PianoRankType::Total);
}

int SettlementManager::ComboStatus(int missCount, int perfectCount, int perfectcombo) {
  if (missCount > 0) return 0;
  return perfectCount == perfectcombo ? 2 : 1;
}

// The division is done in double, as integers would give 0 below the maximum. 1 of 8 is 12.5 and
// gives 12; 3 of 8 is 37.5 and gives 38. Points above the maximum give more than 100.
int SettlementManager::ScorePercent(int point, int maxPoint) {
  if (maxPoint <= 0) return 0;
  double v = double(point) / double(maxPoint) * 100.0;
  return static_cast<int>(std::nearbyint(v));  // the default rounding mode rounds halves to even
}

std::vector<int> SettlementManager::CountUpValues(int target) {
  std::vector<int> out{0};
  int v = 0;
  while (v < target) {
    int left = target - v;
    // The step is never larger than what is left, so the count cannot overshoot. For 650: two
    // steps of 100, 35 of 10 up to 550, then 100 of 1, which makes 138 values with the leading 0.
    v += left > 500 ? 100 : (left > 100 ? 10 : 1);
    out.push_back(v);
  }
  return out;
}
