/*
 * Checks that MyCloudTool moves files to and from an object store under the expected keys and
 * reports failures properly. Transfers run on workers and their results return through the main
 * queue, so the fixture pumps both before a test looks at files or results. The clock is fixed to
 * make the dated keys predictable, and the log is cleared so that error lines can be counted. The
 * tool is a single shared instance, so a test creates its data folder first and then calls Init to
 * pick up the store that belongs to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Base/MyCloudTool.h"
#include "engine/device/date_time.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "support/s3_test_server.h"
#include "support/temp_data_dir.h"

namespace {

// Binary mode keeps the bytes as they are. A file that is missing reads as an empty string, so a
// lost transfer shows up as a content mismatch.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts log entries, not occurrences: a needle found twice in one entry adds 1. Entries below or
// above the Error level are ignored.
int ErrorLines(const std::string& needle) {
  int n = 0;
  for (const auto& e : engine::Log::Recent())
    if (e.level == engine::LogLevel::Error && e.text.find(needle) != std::string::npos) ++n;
  return n;
}

struct CloudToolTest : ::testing::Test {
  engine::Engine eng;
  void SetUp() override {
    // 5 March 2024 becomes "2024/3/5" in the object keys, without leading zeros.
    engine::WallClock::Fix(engine::DateTime(2024, 3, 5, 13, 5, 9, engine::DateTimeKind::Utc));
    engine::Log::Clear();
  }
  // The clock is shared by the whole program, so leaving it fixed would carry over into later
  // tests.
  void TearDown() override { engine::WallClock::Release(); }
  // Frames until the workers are idle and nothing more comes back.
  void Settle() {
    for (int i = 0; i < 200; ++i) {
      eng.workers().WaitIdle();
      // A drained callback may start new work, and that work may queue another callback. The loop
      // therefore ends only after two empty drains with a wait between them, or after 200 rounds.
      if (eng.mainQueue().Drain() == 0) {
        eng.workers().WaitIdle();
        if (eng.mainQueue().Drain() == 0) break;
      }
    }
    eng.Step(1 / 60.0);
  }
  engine::StoreResult Finish(const engine::Task<engine::StoreResult>& t) {
    // The round limit keeps a task that never ends from hanging the test. Such a task fails the
    // expectation and yields a default StoreResult; Result is read only once the task has
    // completed.
    for (int i = 0; i < 1000 && !t.IsCompleted(); ++i) Settle();
    EXPECT_TRUE(t.IsCompleted());
    return t.IsCompleted() ? t.Result() : engine::StoreResult{};
  }
};

TEST_F(CloudToolTest, FolderStoreBesideTheDataFolderTakesUploadsUnderDatedKeys) {
  TempDataDir data;
  MyCloudTool& tool = MyCloudTool::Instance().Init();
  EXPECT_EQ(MyCloudTool::server(), MyCloudTool::Instance().Init().server());
  const std::filesystem::path store = data.path().parent_path() / "data-store";
  // The temporary stream is destroyed at the end of this statement, which closes the file, so its
  // content is on disk before the upload starts.
  std::ofstream(data / "single_105_info.json") << "{\"ItemFlag\":0}\n";
  tool.Upload((data / "single_105_info.json").string(), "level", "105/Week/dev-1");
  std::ofstream(data / "userInfo.json") << "{\"UserID\":\"dev-1\"}\n";
  tool.UploadUser((data / "userInfo.json").string(), "dev-1");
  Settle();
  // The key is the root folder, the date, the kind "level", and then the given name with ".json"
  // added: "105/Week/dev-1" ends as "105/Week/dev-1.json". UploadUser uses the kind "User" in the
  // same way.
  EXPECT_EQ(ReadFile(store / "Quillmere/2024/3/5/level/105/Week/dev-1.json"), "{\"ItemFlag\":0}\n");
  EXPECT_EQ(ReadFile(store / "Quillmere/2024/3/5/User/dev-1.json"), "{\"UserID\":\"dev-1\"}\n");
  EXPECT_EQ(ErrorLines("错误："), 0);
}

TEST_F(CloudToolTest, MissingBoardLogsOneErrorAndLeavesNoFile) {
  TempDataDir data;
  MyCloudTool& tool = MyCloudTool::Instance().Init();
  const std::string folder = data.path().string() + "/albumRankingList/101/Week/LastWeek/";
  // The period comes first in the key and the board path after it, with no date, as the key check
  // below shows.
  engine::StoreResult r = Finish(tool.DownLoad("LastWeek", "Album/101/billboard", folder, "billboard"));
  // A missing object is an answer from the store, so it counts as ServerError; ClientError is for
  // transfers that fail on our side.
  EXPECT_EQ(r.outcome, engine::StoreOutcome::ServerError);
  EXPECT_EQ(r.key, "Quillmere/LastWeek/Album/101/billboard");
  EXPECT_EQ(ErrorLines("错误："), 1);
  EXPECT_EQ(ErrorLines("NoSuchKey"), 1);
  // An empty or partial file left here could be taken for a downloaded board.
  EXPECT_FALSE(std::filesystem::exists(folder + "billboard"));

  // Present in the store: copied into the cache folder, which is made.
  const std::filesystem::path store = data.path().parent_path() / "data-store";
  std::filesystem::create_directories(store / "Quillmere/Total/Level/105");
  std::ofstream(store / "Quillmere/Total/Level/105/billboard") << "gz";
  const std::string totalFolder = data.path().string() + "/singleRankingList/105/Total/ThisWeek/";
  // Takes no period, because the key always starts its path with "Total": "Level/105/billboard" is
  // looked up at "Total/Level/105/billboard".
  engine::StoreResult t = Finish(tool.DownLoadTotal("Level/105/billboard", totalFolder, "billboard"));
  ASSERT_TRUE(t.ok()) << t.Describe();
  EXPECT_EQ(ReadFile(totalFolder + "billboard"), "gz");
}

TEST_F(CloudToolTest, HostileIdsNeverLeaveTheirFolders) {
  TempDataDir data;
  MyCloudTool& tool = MyCloudTool::Instance().Init();
  const std::filesystem::path store = data.path().parent_path() / "data-store";
  std::ofstream(data / "userInfo.json") << "{}\n";
  // Four steps up from the "2024/3/5/User" folder would end in the root folder of the store,
  // outside the dated part.
  tool.UploadUser((data / "userInfo.json").string(), "../../../../escaped");
  // The explicit length of 10 keeps the zero byte and what follows it; without it the string would
  // end after "a".
  tool.UploadUser((data / "userInfo.json").string(), std::string("a\0/../../b", 10));
  tool.Upload((data / "userInfo.json").string(), "level", "105/Week/../../../../../escaped");
  Settle();
  // Three uploads, three refusals: each bad key is logged once.
  EXPECT_EQ(ErrorLines("refused object key"), 3);
  // The walk starts at the parent folder, so it covers the data folder as well as the store beside
  // it.
  for (const auto& e : std::filesystem::recursive_directory_iterator(data.path().parent_path()))
    EXPECT_EQ(e.path().filename().string().find("escaped"), std::string::npos) << e.path();

  // Download destinations outside the data folder, or with a path in the file name, are refused.
  const std::string outside = data.path().parent_path().string() + "/elsewhere/";
  engine::StoreResult a = Finish(tool.DownLoad("ThisWeek", "Level/105/billboard", outside, "billboard"));
  EXPECT_EQ(a.outcome, engine::StoreOutcome::ClientError);
  engine::StoreResult b =
      Finish(tool.DownLoad("ThisWeek", "Level/105/billboard", data.path().string() + "/x/", "../../billboard"));
  EXPECT_EQ(b.outcome, engine::StoreOutcome::ClientError);
  // This path begins with the data folder's own text but resolves to the "elsewhere" folder next
  // to it, so comparing prefixes alone would let it through.
  engine::StoreResult c =
      Finish(tool.DownLoad("ThisWeek", "Level/105/billboard", data.path().string() + "/../elsewhere/", "billboard"));
  EXPECT_EQ(c.outcome, engine::StoreOutcome::ClientError);
  EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(CloudToolTest, S3CompatibleStoreFromTheSettings) {
  S3TestServer s3("quillmere-boards");
  ASSERT_TRUE(s3.running()) << s3.error();
  // The server must already be running, as its endpoint goes into these settings. They make Init
  // choose the S3 store in place of the folder store.
  TempDataDir data(nlohmann::json{{"cloudStore.endpoint", s3.endpoint()},
                                  {"cloudStore.bucket", s3.bucket()},
                                  {"cloudStore.region", "eu-west-1"},
                                  {"cloudStore.accessKeyId", "S3RVER"},
                                  {"cloudStore.secretAccessKey", "S3RVER"}});
  MyCloudTool& tool = MyCloudTool::Instance().Init();
  ASSERT_TRUE(MyCloudTool::server());
  // The description may end up in a log, so it must not contain the access key.
  EXPECT_EQ(MyCloudTool::server()->Describe().find("S3RVER"), std::string::npos);
  std::ofstream(data / "userInfo.json") << "{\"UserID\":\"dev-9\"}\n";
  tool.UploadUser((data / "userInfo.json").string(), "dev-9");
  Settle();
  const std::string folder = data.path().string() + "/check/";
  // Reads the upload back through the ordinary download: "2024" as the period and
  // "3/5/User/dev-9.json" as the path join to the same key that UploadUser wrote.
  engine::StoreResult back = Finish(tool.DownLoad("2024", "3/5/User/dev-9.json", folder, "user"));
  ASSERT_TRUE(back.ok()) << back.Describe();
  EXPECT_EQ(ReadFile(folder + "user"), "{\"UserID\":\"dev-9\"}\n");

  // Cleared so that the error count below covers the missing board alone.
  engine::Log::Clear();
  engine::StoreResult missing = Finish(tool.DownLoad("ThisWeek", "Album/101/billboard", folder, "billboard"));
  EXPECT_EQ(missing.outcome, engine::StoreOutcome::ServerError);
  EXPECT_EQ(ErrorLines("错误："), 1);
  EXPECT_FALSE(std::filesystem::exists(folder + "billboard"));
  for (const auto& e : engine::Log::Recent()) EXPECT_EQ(e.text.find("S3RVER"), std::string::npos) << e.text;
}

TEST_F(CloudToolTest, UnusableSettingsAreOneErrorAndTransfersFailOnOurSide) {
  TempDataDir data(nlohmann::json{{"cloudStore.endpoint", "ftp://nowhere"}, {"cloudStore.bucket", "b"}});
  MyCloudTool& tool = MyCloudTool::Instance().Init();
  // An endpoint that cannot be used leaves no server at all, after a single error line. The
  // download below must still complete, with ClientError, rather than wait for a store that does
  // not exist.
  EXPECT_EQ(MyCloudTool::server(), nullptr);
  EXPECT_EQ(ErrorLines("cloud store:"), 1);
  engine::StoreResult r = Finish(tool.DownLoad("ThisWeek", "Level/1/billboard", data.path().string() + "/", "b"));
  EXPECT_EQ(r.outcome, engine::StoreOutcome::ClientError);
}

}  // namespace
