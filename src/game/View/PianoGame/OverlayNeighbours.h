#pragma once
#include <string>
#include <vector>

// The calls the prepare overlay and the settlement make into neighbouring services. Each call names
// the operation it stands for; a service not in the build (the leaderboard service) answers
// neutrally, and `Pending()` lists those.
namespace OverlayNeighbours {

// AppManager's ClickEffect.SetEnable: the touch particle on or off.
void SetClickEffect(bool on);

// RankingManager.Instance exists (the leaderboard service has been started).
bool RankingStarted();
// RankingManager.DownloadThisWeekData(levelId).
void DownloadThisWeekData(int levelId);
// RankingManager.CheckWeekPoints().
void CheckWeekPoints();

// Operations above whose service is missing from the build.
std::vector<std::string> Pending();

}  // namespace OverlayNeighbours
