#include "View/PianoGame/SettlementManager.h"

#include <algorithm>
#include <cmath>

#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/PianoGame/OverlayNeighbours.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/StarLinePanel.h"
#include "engine/device/log.h"

void SettlementManager::OpenSettlement(ArgPtr arg) {
  OverlayNeighbours::SetClickEffect(true);
  if (PianoGameView* view = PianoGameView::Instance) {
    view->StartPlay = false;
    view->startCountLevelTime = false;
  }
  if (ViewManager::IsOpenView(ViewType::PianoGameView)) ViewManager::HideView(ViewType::PianoGameView);
  if (ViewManager::IsOpenView(ViewType::PianoPrepareView)) ViewManager::HideView(ViewType::PianoPrepareView);
  ViewManager::OpenView(ViewType::SettlementView, std::move(arg));
}

void SettlementManager::SaveUserPoints(MusicModeInfo info, int comboStatus) {
  StarLinePanel* bar = StarLinePanel::Instance;
  if (!bar) {
    engine::Log::Error("SettlementManager: no score bar to save from");
    return;
  }
  SaveBest(info, bar->point, bar->starCount, comboStatus);
}

void SettlementManager::SaveBest(MusicModeInfo info, int point, int stars, int comboStatus) {
  if (info.score() < point) info.SetScore(point);
  if (info.stars() < stars) info.SetStars(stars);
  if (info.fullperfect() < comboStatus) info.SetFullperfect(comboStatus);
}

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
  int point = bar->point, stars = bar->starCount;
  // Best score and stars of the hard record.
  if (hard.score() < point) hard.SetScore(point);
  if (hard.stars() < stars) hard.SetStars(stars);
  // Weekly values, rolled over first by the leaderboard service when it runs.
  if (OverlayNeighbours::RankingStarted()) OverlayNeighbours::CheckWeekPoints();
  if (hard.weekPoint() < point) hard.SetWeekPoint(point);
  if (hard.weekStars() < stars) hard.SetWeekStars(stars);
  // The album's challenge plays are counted by the play view at every hard start, so they are not
  // counted again here. Board entries and uploads belong to the leaderboard service, which this
  // build does not start.
}

int SettlementManager::ComboStatus(int missCount, int perfectCount, int perfectcombo) {
  if (missCount > 0) return 0;
  return perfectCount == perfectcombo ? 2 : 1;
}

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
    v += left > 500 ? 100 : (left > 100 ? 10 : 1);
    out.push_back(v);
  }
  return out;
}
