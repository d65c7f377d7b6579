#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The one place where the framework calls into the services of the other subsystems (platform
// bridge, views, audio, songs, play, home, shop, mail). One function per call.
class NeighbourCalls {
 public:
  // Step 1: the platform SDK facade with no callbacks, then "startAPP_loading" {"view_state": "首帧"}.
  static void InitSdk();
  static void ReportFirstFrame();
  // The start scene's loading and network-check views under the main canvas (null when absent).
  static engine::GameObject* CreateLoadingView(engine::Transform* canvas);
  static engine::GameObject* CreateNetCheckView(engine::Transform* canvas);
  // Step 2: the loading view's show operation. Without a loading view in the build, the end of
  // loading follows "loading_success" directly.
  static void ShowLoadingView();
  // Step 3: the view manager.
  static void InitViewManager();
  // Step 4: audio with the launch music, the play state, the song catalogue; the remote value
  // "level_skin" (answer: the text, or nothing) and the user property.
  static void InitAudio();
  static void InitPlayState();
  static void InitSongCatalogue();
  static void RequestRemoteValue(const std::string& key, std::function<void(std::optional<std::string>)> answer);
  static void ReportUserProperty(const std::string& key, const std::string& value);
  // Step 5.
  static void InitSkins();
  static int SelectedSkinId();  // SkinManager.selectedSkinId: the stored "selectedSkinId", else 2001
  static void InitMainTasks();
  static void InitRooms();
  static void InitClickEffect();
  static void InitCurrency();
  // Step 6.
  static void OpenView(const std::string& path);
  // The home screen: the room under the home overlay, the navigation bar on the room.
  static void OpenHomeScreen();
  // Step 7.
  static void InitChapterStars();
  static void InitDropBags();
  static void InitShop();
  // Step 8.
  static void InitGuide();
  // Step 9.
  static void InitFeatures();
  static void SetRoomChapterToTaskChapter();
  static void InitMails();
  static void StartRoom();
  // Step 10.
  static bool SongRecordsReady();
  static void InitLeaderboards();  // RankingManager.Init

  // The first-view choice and the return handler.
  static void SetSdkInOutCallback(std::function<void(const std::string&)> callback);
  static int NormalBestScore(int levelId);  // the level's normal-mode best score (MusicInfo.modeInfo)
  static bool HasInterruptedGuides();
  static bool AlreadyEnterMainView();
  static bool IsGuideComplete(int id);
  static int TaskChapter();  // MainTask.inst.chapter
  static bool IsTaskComplete(int id);
  static void FadeOutLoadingView(std::function<void()> done);
  static void CreateMonitoringTool(bool show);
  static bool ShowPausePanelOnReturn();  // activates the pause menu; false when there is none
  static void SetPausePanelClickable(bool on);
  static void ResumePausePanel();
  static int MonthlyDays();
  static void ShowNativeAd(std::function<void()> closed);

  // The profile setters: while the leaderboard service runs, RankingManager.RefreshSelfInfo and then
  // UploadUserInfo.
  static void RefreshLeaderboardProfile();

  // AssetManager.DownloadList: the main task chain's chapter-download trigger id.
  static std::optional<int> MainTaskDownloadTriggerId();
};
