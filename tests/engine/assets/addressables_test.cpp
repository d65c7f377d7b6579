/*
 * Checks loading by key, reference counting, asynchronous delivery and label downloads against
 * real folders on disk. The fixture writes a small catalog with its files and points the current
 * Addressables at them, with a separate data folder for downloads. Asynchronous work goes to the
 * engine's workers, and its results appear only once the main thread steps a frame, which is why
 * tests wait and step before looking at a task. Remote sources are plain temporary folders, so no
 * network is involved.
 */
#include "engine/assets/addressables.h"

#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "temp_folder.h"

using namespace engine;

namespace {

// Keys and file paths are independent: a key is what callers ask for, the file is where the
// content lies inside the folder. Labels are optional, as the last entry shows.
constexpr const char* kCatalog = R"({"entries": {
  "Chapter102/Prefabs/role1.prefab": {"file": "c102/role1.json", "labels": ["Chapter102"]},
  "Chapter102/Bg/room.png": {"file": "c102/room.png", "labels": ["Chapter102", "Rooms"]},
  "Shared/a.txt": {"file": "shared/a.txt"}
}})";

// Member order matters: eng is constructed before aa is bound, because Current() belongs to the
// engine that is running.
struct Fixture : ::testing::Test {
  Engine eng;
  TempFolder content, data;
  Addressables& aa = Addressables::Current();
  void SetUp() override {
    content.Write("catalog.json", kCatalog);
    content.Write("c102/role1.json", "role");
    content.Write("c102/room.png", "png");
    content.Write("shared/a.txt", "a");
    // The catalog and its files are already on disk at this point, so the folder is complete when
    // it is handed over.
    aa.SetContentFolders({content.path});
    aa.SetDataFolder(data.path);
    Log::SetEcho(false);
    // Log checks search for text, so messages left by earlier tests must not be able to satisfy
    // them.
    Log::Clear();
  }
  // The echo setting is global to the log and would otherwise stay off for the tests that follow.
  void TearDown() override { Log::SetEcho(true); }
  // Lets background work finish, then runs one frame. Both halves are needed: the workers do the
  // reading, but tasks complete and continuations run during the step.
  void Settle() {
    eng.workers().WaitIdle();
    eng.Step(1.0 / 60);
  }
};

}  // namespace

TEST_F(Fixture, LabelsAreSetsOfKeys) {
  auto keys = aa.KeysForLabel("Chapter102");
  EXPECT_EQ(keys.size(), 2u);
  EXPECT_EQ(aa.KeysForLabel("Rooms"), std::vector<std::string>{"Chapter102/Bg/room.png"});
  EXPECT_TRUE(aa.KeysForLabel("Nothing").empty());
  EXPECT_TRUE(aa.Exists("Shared/a.txt"));
  EXPECT_FALSE(aa.Exists("Shared/b.txt"));
}

TEST_F(Fixture, BlockingLoadsCountReferencesUntilReleased) {
  AssetRef first = aa.Load("Shared/a.txt");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Text(), "a");
  AssetRef second = aa.Load("Shared/a.txt");
  EXPECT_EQ(first.get(), second.get());  // served from the cache
  EXPECT_EQ(aa.RefCount("Shared/a.txt"), 2);
  // Two loads took two references, so the first release must leave the asset loaded.
  aa.Release("Shared/a.txt");
  EXPECT_EQ(aa.RefCount("Shared/a.txt"), 1);
  aa.Release("Shared/a.txt");
  EXPECT_EQ(aa.RefCount("Shared/a.txt"), 0);
  // Rewriting the file tells a cached answer from a fresh read: "a" here would mean that the old
  // content outlived its last reference.
  content.Write("shared/a.txt", "changed");
  EXPECT_EQ(aa.Load("Shared/a.txt")->Text(), "changed");  // released content was dropped

  EXPECT_EQ(aa.Load("Missing"), nullptr);
  EXPECT_TRUE(Log::Contains("addressable key not found: Missing"));
  aa.Release("Never/loaded");
  EXPECT_TRUE(Log::Contains("not loaded: Never/loaded"));
}

TEST_F(Fixture, AsyncLoadsArriveOnTheMainThreadAfterTheCall) {
  AssetRef got, missing;
  bool missingArrived = false;
  auto t = aa.LoadAsync("Chapter102/Prefabs/role1.prefab");
  // The continuations write to locals captured by reference, so Settle has to run before this test
  // returns.
  t.ContinueWith([&](const AssetRef& r) { got = r; });
  aa.LoadAsync("Missing").ContinueWith([&](const AssetRef& r) {
    missing = r;
    missingArrived = true;
  });
  // Holds even if a worker has already read the file, since completion waits for the next frame.
  EXPECT_FALSE(t.IsCompleted());
  EXPECT_FALSE(missingArrived);
  Settle();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Text(), "role");
  EXPECT_TRUE(missingArrived);
  // An unknown key still completes its task, with a null asset, so a waiting caller is not left
  // hanging.
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(aa.RefCount("Chapter102/Prefabs/role1.prefab"), 1);

  // A cached key still answers asynchronously, and counts once more.
  auto again = aa.LoadAsync("Chapter102/Prefabs/role1.prefab");
  EXPECT_FALSE(again.IsCompleted());
  Settle();
  // Same object as the first load, not a second copy.
  EXPECT_EQ(again.Result().get(), got.get());
  EXPECT_EQ(aa.RefCount("Chapter102/Prefabs/role1.prefab"), 2);
}

TEST_F(Fixture, DownloadByLabelFillsTheDataFolderAndItsCatalog) {
  TempFolder remote;
  remote.Write("catalog.json", R"({"entries": {
    "Chapter103/Prefabs/role1.prefab": {"file": "c103/role1.json", "labels": ["Chapter103"]},
    "Chapter103/Bg/room.png": {"file": "c103/room.png", "labels": ["Chapter103"]},
    "Other/x.txt": {"file": "other/x.txt", "labels": ["Other"]}}})");
  remote.Write("c103/role1.json", "role103");
  remote.Write("c103/room.png", "png103");
  remote.Write("other/x.txt", "x");
  EXPECT_FALSE(aa.Exists("Chapter103/Prefabs/role1.prefab"));

  auto t = aa.DownloadLabel("Chapter103", "file://" + remote.path.string());
  Settle();
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_TRUE(t.Result().ok) << t.Result().error;
  EXPECT_EQ(t.Result().keys.size(), 2u);
  // Downloads keep the catalog's relative path below HotUpdate, and entries without the requested
  // label are not fetched.
  EXPECT_TRUE(std::filesystem::exists(data.path / "HotUpdate/c103/room.png"));
  EXPECT_FALSE(std::filesystem::exists(data.path / "HotUpdate/other/x.txt"));
  EXPECT_EQ(aa.Load("Chapter103/Prefabs/role1.prefab")->Text(), "role103");

  // The downloaded catalog survives a restart of the asset system.
  Engine next;
  // Current() now answers for the second engine, so nothing registered through aa carries over.
  // Chapter102 comes from the content folder's catalog and Chapter103 from the one the download
  // left in the data folder.
  Addressables& fresh = Addressables::Current();
  fresh.SetContentFolders({content.path});
  fresh.SetDataFolder(data.path);
  EXPECT_EQ(fresh.KeysForLabel("Chapter103").size(), 2u);
  EXPECT_EQ(fresh.KeysForLabel("Chapter102").size(), 2u);
}

TEST_F(Fixture, DownloadRefusesFilesOutsideTheFolderAndReportsFailures) {
  TempFolder remote;
  // One entry per way of leaving the folder: through the file path, through the key, and through
  // the label.
  remote.Write("catalog.json", R"({"entries": {
    "Evil/key": {"file": "../../escape.txt", "labels": ["Evil"]},
    "../evil": {"file": "ok.txt", "labels": ["Evil"]},
    "Fine/key": {"file": "fine.txt", "labels": ["../Evil"]}}})");
  remote.Write("fine.txt", "fine");

  auto evil = aa.DownloadLabel("Evil", remote.path.string());
  auto badLabel = aa.DownloadLabel("../Evil", remote.path.string());
  auto nowhere = aa.DownloadLabel("Chapter103", (remote.path / "missing").string());
  Settle();
  EXPECT_FALSE(evil.Result().ok);  // every entry of the label was dropped
  EXPECT_FALSE(badLabel.Result().ok);
  EXPECT_FALSE(nowhere.Result().ok);
  EXPECT_FALSE(nowhere.Result().error.empty());
  EXPECT_TRUE(Log::Contains("outside its folder"));
  // Seen from HotUpdate, "../../escape.txt" lands beside the data folder. Both that place and the
  // data folder itself are checked.
  EXPECT_FALSE(std::filesystem::exists(data.path / "escape.txt"));
  EXPECT_FALSE(std::filesystem::exists(data.path.parent_path() / "escape.txt"));
}

// Does without the fixture because the data folder must come from Device rather than from
// SetDataFolder.
TEST(Addressables, DownloadsGoToTheDevicesDataFolderByDefault) {
  Engine eng;
  TempFolder data, remote;
  ASSERT_TRUE(Device::Configure({data.path / "quill", {}}));
  remote.Write("catalog.json",
               R"({"entries": {"Chapter102/a.txt": {"file": "c102/a.txt", "labels": ["Chapter102"]}}})");
  remote.Write("c102/a.txt", "a");
  Addressables& aa = Addressables::Current();
  // With no content folders, the final load can only be answered by the download.
  aa.SetContentFolders({});
  EXPECT_EQ(aa.DownloadFolder(), data.path / "quill" / "HotUpdate");
  auto t = aa.DownloadLabel("Chapter102", remote.path.string());
  eng.workers().WaitIdle();
  eng.Step(1.0 / 60);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_TRUE(t.Result().ok) << t.Result().error;
  EXPECT_EQ(aa.Load("Chapter102/a.txt")->Text(), "a");
}
