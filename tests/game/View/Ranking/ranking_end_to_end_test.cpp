// End to end: the program with its leaderboards on an S3-compatible server (npm's s3rver on
// loopback). A player wins a song in the hard mode; the result and the identity are uploaded; the
// maintainer's board tool builds the boards from them; the song's leaderboard view shows the
// player's row among the generated rivals; a week later the next hard-mode result settles last week
// and the tier rewards arrive as mail, once.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/MyCloudTool.h"
#include "UIList/UIList.h"
#include "View/Mail/MailManager.h"
#include "View/PianoGame/PianoGameBoosterManager.h"
#include "View/Ranking/RankItems.h"
#include "View/Ranking/RankingManager.h"
#include "View/Ranking/SingleRankView.h"
#include "engine/device/device.h"
#include "engine/ui/text.h"
#include "game/View/PianoGame/play_program.h"
#include "support/s3_test_server.h"

namespace {

struct PlayEndToEndRanking : playtest::PlayProgramTest {
  S3TestServer s3{"quillmere-e2e"};

  nlohmann::json StoreSettings() const {
    return {{"cloudStore.endpoint", s3.endpoint()},
            {"cloudStore.bucket", s3.bucket()},
            {"cloudStore.accessKeyId", "S3RVER"},
            {"cloudStore.secretAccessKey", "S3RVER"}};
  }
  // Runs build/board-tool on the program's settings; its output.
  std::string BoardTool(const engine::DateTime& day) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.Year(), day.Month(), day.Day());
    const std::string cmd = std::string(QUILL_BINARY_DIR) + "/board-tool --settings " +
                            (root / "settings.json").string() + " --date " + date + " 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return "cannot run " + cmd;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    const int rc = ::pclose(p);
    EXPECT_EQ(WEXITSTATUS(rc), 0) << out;
    return out;
  }
  void PlayHard(int level) {
    bot = playtest::PlayBot();
    MusicModeInfo hard = *MusicManager::Instance().MusicList.at(level).hardMode;
    hard.SetUnlock(true);
    PianoGameManager::Instance->PianoGameMode = PianoGameMode::Hard;
    PianoGameBoosterManager::Instance().SelectInGame.clear();  // no boosters bought
    OpenLevel(level);
    // The warning of the hardest songs comes up over the overlay half a second after it: closed.
    Frames(45);
    if (Open(ViewType::HardWarningView)) ViewManager::HideView(ViewType::HardWarningView, true);
    Frames(15);
    ASSERT_NO_FATAL_FAILURE(PressStart());
    PlayToSettlement();
    ASSERT_TRUE(View()->if_success);
  }
  static std::vector<Mail> MailsOf(int id) {
    std::vector<Mail> out;
    for (const Mail& m : MailManager::Mails())
      if (m.mailId == id) out.push_back(m);
    return out;
  }
};

TEST_F(PlayEndToEndRanking, HardWinUploadedBoardsBuiltShownAndSettledOnce) {
  ASSERT_TRUE(s3.running()) << s3.error();
  ASSERT_NO_FATAL_FAILURE(StartProgram(true, StoreSettings()));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NE(RankingManager::Instance, nullptr);  // started by the launch
  // The first-play teaching song, then the player goes for the hard mode.
  ASSERT_NO_FATAL_FAILURE(DismissGuidance());
  ASSERT_NO_FATAL_FAILURE(PressStart());
  PlayToSettlement();
  AppManager::set_UserName("E2E-Pianist");  // the settings view's name: the identity goes up

  ASSERT_NO_FATAL_FAILURE(PlayHard(105));
  MusicModeInfo hard = *MusicManager::Instance().MusicList.at(105).hardMode;
  const int points = StarLinePanel::Instance->point;
  ASSERT_TRUE(Until([&] { return hard.weekPoint() == points; }, 60 * 5));
  Frames(30);  // the uploads land

  const engine::DateTime playDay = StaticUtlis::UtcNow();
  std::string built = BoardTool(playDay);
  EXPECT_NE(built.find("wrote Quillmere/ThisWeek/Level/105/billboard (1 rows)"), std::string::npos) << built;
  EXPECT_NE(built.find("wrote Quillmere/Total/Level/105/billboard (1 rows)"), std::string::npos) << built;
  EXPECT_NE(built.find("wrote Quillmere/ThisWeek/Album/101/billboard (1 rows)"), std::string::npos) << built;

  // The boards the game holds are fetched again once the copy is an hour old (the prepare overlay of
  // the next hard song asks for them).
  program->Step(3700);
  RankingManager::Instance->DownloadThisWeekData(105);
  ASSERT_TRUE(Until([] { return RankingManager::Instance->GetSingleWeekRankInfoCount() == 30; }, 60 * 5));
  ViewManager::OpenView(ViewType::SingleRankView, std::make_shared<IntArg>(105));
  Frames(40);
  auto* view = dynamic_cast<SingleRankView*>(ViewManager::GetView(ViewType::SingleRankView));
  ASSERT_NE(view, nullptr);
  RankingManager& m = *RankingManager::Instance;
  const std::string uid = engine::Device::deviceUniqueIdentifier();
  int mine = -1, rivals = 0;
  for (int i = 0; i < m.GetSingleWeekRankInfoCount(); ++i) {
    auto user = m.GetWeekSingleRankUserInfo(i);
    if (user->UserID == uid) mine = i;
    if (user->UserID.rfind("Robot-", 0) == 0) ++rivals;
  }
  EXPECT_EQ(rivals, 29);
  ASSERT_GE(mine, 0);
  EXPECT_EQ(m.GetWeekSingleRankUserInfo(mine)->UserName, "E2E-Pianist");
  EXPECT_EQ(m.GetWeekSingleRankLevelInfo(mine)->Point, points);
  ASSERT_NE(view->selfItem, nullptr);
  EXPECT_EQ(view->selfItem->index, mine);
  EXPECT_EQ(view->selfItem->role_name->text(), "E2E-Pianist");
  view->uiList->JumpToIndex(mine);  // the list shows the rows in its window
  Frames(5);
  bool listed = false;
  for (SingleRankItem* row : view->gameObject()->GetComponentsInChildren<SingleRankItem>(false))
    listed = listed || (row->role_name && row->role_name->text() == "E2E-Pianist");
  EXPECT_TRUE(listed);
  ViewManager::HideView(ViewType::SingleRankView);

  // A week later: the tool builds last week's boards; the next hard-mode result settles them.
  program->Step(7 * 86400);
  built = BoardTool(StaticUtlis::UtcNow());
  EXPECT_NE(built.find("wrote Quillmere/LastWeek/Level/105/billboard (1 rows)"), std::string::npos) << built;
  EXPECT_TRUE(MailsOf(1).empty());
  ASSERT_NO_FATAL_FAILURE(PlayHard(105));
  Frames(30);
  auto songs = MailsOf(1);
  ASSERT_EQ(songs.size(), 1u);
  EXPECT_EQ(songs[0].levelId, (std::vector<int32_t>{105}));
  EXPECT_EQ(songs[0].ranking, (std::vector<std::string>{"1"}));
  ASSERT_TRUE(songs[0].awards);
  EXPECT_FALSE(songs[0].awards->empty());
  EXPECT_EQ(MailsOf(3).size(), 1u);  // the album's week
  // Once: the results after it settle nothing again.
  ASSERT_NO_FATAL_FAILURE(PlayHard(105));
  Frames(30);
  EXPECT_EQ(MailsOf(1).size(), 1u);
  EXPECT_EQ(MailsOf(3).size(), 1u);
}

}  // namespace
