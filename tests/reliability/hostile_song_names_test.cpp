// Song, cover and chart names from tables or remote lists that could leave their folder or cannot be
// file names get no paths, with a logged refusal, and the songs beside them keep theirs.
#include <gtest/gtest.h>

#include <string>

#include "InfoStructures/CoverInfo.h"
#include "InfoStructures/MusicClipInfo.h"
#include "InfoStructures/MusicInfo.h"
#include "InfoStructures/MusicJsonInfo.h"
#include "InfoStructures/SongPaths.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "support/temp_data_dir.h"

namespace {

class HostileSongNames : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  void TearDown() override { engine::Log::SetEcho(true); }

  static MusicInfo Song() {
    MusicInfo info;
    info.musicId = "SG001";
    info.levelId = 205;
    info.coverFile = "song01.jpg";
    info.musicFile = "song01.mp3";
    info.folderName = "song01";
    return info;
  }

  engine::Engine eng;
  TempDataDir data{nlohmann::json{{"SongServerBase", "https://songs.example/base"}}};
};

const std::string kHostile[] = {
    "../../etc",
    "..",
    "/etc/passwd",
    "/",
    "C:\\Windows",
    std::string("song\0.mp3", 9),
    std::string("\0", 1),
    std::string(300, 'a'),  // longer than any file system allows a name to be
    std::string(4096, 's') + ".mp3",
};

TEST_F(HostileSongNames, EveryNameFieldRefusesPathsOutsideItsFolder) {
  for (const std::string& bad : kHostile) {
    SCOPED_TRACE(testing::PrintToString(bad.substr(0, 40)));
    EXPECT_FALSE(SongPaths::IsPlainName(bad));

    MusicInfo cover = Song();
    cover.coverFile = bad;
    EXPECT_TRUE(CoverInfo(cover).CachePath.empty());
    EXPECT_TRUE(CoverInfo(cover).HttpPath.empty());

    MusicInfo clip = Song();
    clip.musicFile = bad;
    EXPECT_TRUE(MusicClipInfo(clip).CachePath.empty());
    EXPECT_TRUE(MusicClipInfo(clip).HttpPath.empty());

    MusicInfo folder = Song();
    folder.folderName = bad;
    EXPECT_TRUE(CoverInfo(folder).HttpPath.empty());
    EXPECT_FALSE(MusicJsonInfo(folder, "E").UrlIsValid());

    MusicInfo id = Song();
    id.musicId = bad;
    MusicJsonInfo chart(id, "H");
    EXPECT_TRUE(chart.CachePath.empty());
    EXPECT_TRUE(chart.LocalPath.empty());
    EXPECT_FALSE(chart.UrlIsValid());
  }
  EXPECT_TRUE(engine::Log::Contains("refused in a path"));

  // The game goes on: a plain song made after them still gets every path.
  MusicInfo plain = Song();
  EXPECT_EQ(CoverInfo(plain).HttpPath, "https://songs.example/base/song01/fm/song01.jpg");
  EXPECT_EQ(MusicJsonInfo(plain, "H").CachePath, data.path().string() + "/Download/json/SG001_H.json");
}

TEST_F(HostileSongNames, NamesUpToTheFileNameLimitStayPlain) {
  EXPECT_TRUE(SongPaths::IsPlainName(std::string(255, 'a')));
  EXPECT_TRUE(SongPaths::IsPlainName("song.v2.mp3"));
  EXPECT_TRUE(SongPaths::IsPlainName("my song #1"));
}

}  // namespace
