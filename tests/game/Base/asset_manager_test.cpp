/*
 * Checks AssetManager's loads by path, its atlas cache, asynchronous failure callbacks and the
 * chapter downloads started by task ids. The fixture gives each case an engine, an empty scratch
 * folder and a cleared log. Background work shows its effects only after Settle has driven the
 * workers and the loop. The download cases set the data folder before they request anything and
 * then judge by files on disk or log messages.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Base/AssetManager.h"
#include "engine/assets/addressables.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/loop/engine.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/texture.h"

namespace fs = std::filesystem;

namespace {
struct Assets : ::testing::Test {
  engine::Engine eng;
  fs::path dir = fs::temp_directory_path() / ("quill_assets_" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    // Several cases look for log text, so messages left by an earlier one must not remain to be
    // found.
    engine::Log::Clear();
  }
  void TearDown() override { fs::remove_all(dir); }
  // Lets the workers run dry, then steps one frame so that finished work can reach the main loop.
  // Work that starts more background work needs several rounds.
  void Settle() {
    eng.workers().WaitIdle();
    eng.Step(1 / 60.0);
  }
};
}  // namespace

TEST_F(Assets, BlankPathIsRefusedWithoutTouchingTheStore) {
  EXPECT_EQ(AssetManager::LoadAsset<TextAsset>("   "), nullptr);
  EXPECT_TRUE(engine::Log::Contains("asset path can not be null"));
  EXPECT_EQ(AssetManager::LoadPrefab(""), nullptr);
}

TEST_F(Assets, AtlasIsLoadedOnceAndTheSecondPieceNamesTheSprite) {
  auto& reg = engine::SpriteRegistry::Current();
  auto a = engine::Sprite::Create(engine::Texture::Create(2, 2));
  auto b = engine::Sprite::Create(engine::Texture::Create(2, 2));
  reg.Register("Atlas/TestAtlas/a", a);
  reg.Register("Atlas/TestAtlas/b", b);
  EXPECT_EQ(AssetManager::LoadSpriteResourcesByAtlas("TestAtlas/a"), a);
  // The first piece of the path names the atlas and the second the sprite; further pieces are
  // ignored.
  EXPECT_EQ(AssetManager::LoadSpriteResourcesByAtlas("TestAtlas/b/ignored"), b);
  EXPECT_EQ(AssetManager::atlass().size(), 1u);
  auto first = AssetManager::atlass().at("TestAtlas");
  // An unknown sprite gives null and leaves the cached atlas in place, as the comparison with the
  // earlier entry shows.
  EXPECT_EQ(AssetManager::LoadSpriteResourcesByAtlas("TestAtlas/none"), nullptr);
  EXPECT_EQ(AssetManager::atlass().at("TestAtlas"), first);
}

TEST_F(Assets, AsyncLoadOfAMissingKeyCallsFailOnlyWhenGiven) {
  int fails = 0, completes = 0;
  AssetManager::LoadAssetAsync<TextAsset>(
      "Missing/none.txt", [&](auto) { ++completes; }, [&] { ++fails; });
  // Without a fail callback the failure must pass quietly: no completion and no call through null.
  // The lambdas refer to local counters, so both loads have to settle before the test returns.
  AssetManager::LoadAssetAsync<TextAsset>(
      "Missing/none.txt", [&](auto) { ++completes; }, nullptr);
  Settle();
  Settle();
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(completes, 0);
}

TEST_F(Assets, ChapterPreDownloadOnlyForTheTriggerTaskUpToChapter102) {
  fs::path source = dir / "content";
  fs::create_directories(source / "c102");
  fs::create_directories(source / "c103");
  std::ofstream(source / "c102" / "room.txt") << "room 102";
  std::ofstream(source / "c103" / "room.txt") << "room 103";
  std::ofstream(source / "catalog.json")
      << R"({"entries": {"Chapter102/room.txt": {"file": "c102/room.txt", "labels": ["Chapter102"]},
                         "Chapter103/room.txt": {"file": "c103/room.txt", "labels": ["Chapter103"]}}})";
  // A local folder acts as the content server: its catalogue maps each key to a file and to the
  // label it is downloaded by.
  engine::Settings::SetString("RemoteContentBase", source.string());
  engine::Addressables::Current().SetDataFolder(dir / "data");

  AssetManager::DownloadList(101019, 101020);  // one below the trigger: nothing
  AssetManager::DownloadList(103020, 103020);  // chapter 103: above 102999, nothing
  Settle();
  // The refused requests are settled and checked before the real trigger, otherwise its download
  // would hide a wrong one.
  EXPECT_FALSE(fs::exists(dir / "data" / "HotUpdate" / "c102" / "room.txt"));
  EXPECT_FALSE(fs::exists(dir / "data" / "HotUpdate" / "c103" / "room.txt"));
  AssetManager::DownloadList(101020, 101020);
  Settle();
  EXPECT_TRUE(fs::exists(dir / "data" / "HotUpdate" / "c102" / "room.txt"));
  // The asset is asked for by its catalogue key, Chapter102/room.txt, although the file is stored
  // under c102.
  auto text = AssetManager::LoadAsset<TextAsset>("Chapter102/room.txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "room 102");
}

// Without a content server, the labels of the built-in chapters have nothing to fetch: no download
// is tried and no failure logged. A label that is not built in still goes to the built-in folders,
// and their missing catalogue is reported.
TEST_F(Assets, BuiltInChapterLabelsAreNotDownloadedWithoutAContentServer) {
  engine::Addressables::Current().SetDataFolder(dir / "data");
  ASSERT_TRUE(engine::Settings::GetString("RemoteContentBase").empty());
  AssetManager::DownloadList(101020, 101020);
  // The label is one chapter above the leading digits of the id: 101020 asks for Chapter102 and
  // 102020 for Chapter103.
  AssetManager::DownloadList(102020, 102020);
  Settle();
  Settle();
  // This has to come before the Chapter999 request, whose own message contains the word "failed".
  EXPECT_FALSE(engine::Log::Contains("failed")) << "a built-in label was fetched";
  EXPECT_TRUE(engine::Log::Contains("content of label \"Chapter102\" is built in"));
  EXPECT_TRUE(engine::Log::Contains("content of label \"Chapter103\" is built in"));
  EXPECT_FALSE(fs::exists(dir / "data" / "HotUpdate" / "catalog.json"));

  AssetManager::DownLoadRemote("Chapter999");
  // The failure may take several rounds to be reported; the limit of five keeps a missing message
  // from looping forever.
  for (int i = 0; i < 5 && !engine::Log::Contains("download of label \"Chapter999\" failed"); ++i) Settle();
  EXPECT_TRUE(engine::Log::Contains("download of label \"Chapter999\" failed"));
}
