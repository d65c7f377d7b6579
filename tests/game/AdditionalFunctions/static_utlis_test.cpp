/*
 * Checks the general helpers of StaticUtlis: float and angle arithmetic, weighted-pick lists,
 * plane geometry, transform paths and asynchronous file writes and copies. The first groups are
 * plain calls with fixed inputs. The file cases share a fixture that owns an engine and a scratch
 * folder, and each operation there returns a task that completes only after the workers and the
 * main loop have been driven.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "AdditionalFunctions/StaticUtlis.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"

namespace fs = std::filesystem;

TEST(Numbers, FloatTestsAndAngles) {
  // The tolerance is exclusive: 0.001 itself is no longer zero, while 0.0009 still is.
  EXPECT_FALSE(StaticUtlis::FloatIsZero(0.001f));
  EXPECT_TRUE(StaticUtlis::FloatIsZero(0.0009f));
  EXPECT_TRUE(StaticUtlis::FloatIsZeroMin(0.1f));
  EXPECT_FLOAT_EQ(StaticUtlis::AngleTo360(-30), 330);
  EXPECT_FLOAT_EQ(StaticUtlis::AngleTo180(190), -170);
  EXPECT_FLOAT_EQ(StaticUtlis::AngleTo180(-190), 170);
  float r = 0;
  // 1e20 cubed is 1e60, far above the float maximum of about 3.4e38, so the call reports false
  // instead of handing back infinity as a success.
  EXPECT_FALSE(StaticUtlis::TryPow(1e20f, 3, r));
  EXPECT_TRUE(StaticUtlis::TryPow(2, 10, r));
  EXPECT_FLOAT_EQ(r, 1024);
}

TEST(Lists, WeightedPickHelpers) {
  auto sums = StaticUtlis::GetListOrderSum({3, 1, 6});
  EXPECT_EQ(sums, (std::vector<int>{3, 4, 10}));
  // The index is that of the first running sum not below the value: 4 lands on the second entry,
  // and 1 on the first. A value above the total, such as 11, gives 3, which is one past the end
  // and must not be used as an index unchecked.
  EXPECT_EQ(StaticUtlis::GetInsertionIndex(sums, 4), 1);
  EXPECT_EQ(StaticUtlis::GetInsertionIndex(sums, 11), 3);
  EXPECT_EQ(StaticUtlis::GetInsertionIndex(sums, 1), 0);
  EXPECT_EQ(StaticUtlis::CalculateAllValueSum(std::vector<int>{}), 0);
  EXPECT_EQ(StaticUtlis::CalculateAllValueSum(std::vector<int>{INT32_MAX, 1}), INT32_MIN);  // wraps
  EXPECT_EQ(StaticUtlis::ToLogString({1, 22}), "1\t22\t");
}

TEST(Geometry, TriangleAndSignedAngles) {
  EXPECT_TRUE(StaticUtlis::IsInTriangle2D({1, 1}, {0, 0}, {4, 0}, {0, 4}));
  EXPECT_TRUE(StaticUtlis::IsInTriangle2D({1, 1}, {0, 0}, {0, 4}, {4, 0}));   // other winding
  EXPECT_FALSE(StaticUtlis::IsInTriangle2D({2, 0}, {0, 0}, {4, 0}, {0, 4}));  // on an edge
  EXPECT_FALSE(StaticUtlis::IsInTriangle2D({5, 5}, {0, 0}, {4, 0}, {0, 4}));
  EXPECT_NEAR(StaticUtlis::Vector2Angle({1, 0}, {0, 1}), -90, 1e-4);  // counter-clockwise is negative
  EXPECT_NEAR(StaticUtlis::Vector2Angle({0, 1}, {1, 0}), 90, 1e-4);
  EXPECT_NEAR(StaticUtlis::Vector3Angle({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90, 1e-4);
  // A fixed seed makes the draw repeatable. The rectangle reads as x, y, width and height, with
  // the upper bounds excluded, so x lies in [10, 15) and y in [20, 22).
  std::mt19937 rng(7);
  auto p = StaticUtlis::GetRandomPos({10, 20, 5, 2}, &rng);
  EXPECT_GE(p.x, 10);
  EXPECT_LT(p.x, 15);
  EXPECT_GE(p.y, 20);
  EXPECT_LT(p.y, 22);
}

TEST(ObjectPaths, FullHierarchyAndUiForms) {
  engine::Engine eng;
  auto* r = engine::GameObject::Create("R");
  auto* a = engine::GameObject::Create("A", r->transform());
  auto* b = engine::GameObject::Create("B", a->transform());
  auto* c = engine::GameObject::Create("C", b->transform());
  auto* d = engine::GameObject::Create("D", c->transform());
  EXPECT_EQ(StaticUtlis::GetObjectFullPath(d->transform()), "R/A/B/C/D");
  // The hierarchy path leaves out the root R. The UI form below leaves out the top two levels and
  // puts the given tail in place of the object's own name, so D becomes B/C/tail.
  EXPECT_EQ(StaticUtlis::GetObjectHierarchyPath(d->transform()), "A/B/C/D");
  EXPECT_EQ(StaticUtlis::GetUICompentPath(d->transform(), "tail"), "B/C/tail");
}

namespace {
struct Files : ::testing::Test {
  engine::Engine eng;
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("quill_utlis_" + std::to_string(::getpid()));
  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // Drives a file task to its end: the workers finish first, then one engine step must be enough
  // to complete the task. The result is read only once the task is complete, so a stuck task fails
  // the check and returns false.
  bool Finish(engine::Task<bool> t) {
    eng.workers().WaitIdle();
    eng.Step(1 / 60.0);
    EXPECT_TRUE(t.IsCompleted());
    return t.IsCompleted() && t.Result();
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};
}  // namespace

// A second write of a cache file replaces it: two writes of 10 bytes leave 10 bytes, not 20.
TEST_F(Files, RewritingAFileReplacesItAndCreatesFolders) {
  fs::path file = dir / "Download" / "bgm" / "song.mp3";
  std::vector<uint8_t> first(10, 'a'), second(10, 'b');
  EXPECT_TRUE(Finish(StaticUtlis::WriteByteToFile(file.string(), first)));
  EXPECT_TRUE(Finish(StaticUtlis::WriteByteToFile(file.string(), second)));
  EXPECT_EQ(Read(file), std::string(10, 'b'));
  // The file must be alone in its folder, so a write may leave no temporary file beside it.
  for (auto& e : fs::directory_iterator(file.parent_path())) EXPECT_EQ(e.path().filename(), "song.mp3");
}

TEST_F(Files, FailedWriteReportsFalse) {
  fs::create_directories(dir);
  std::ofstream(dir / "blocker") << "x";  // a file where a folder is needed
  // A path below a regular file cannot be created, so the write fails and must say so through its
  // result.
  EXPECT_FALSE(Finish(StaticUtlis::WriteByteToFile((dir / "blocker" / "f.bin").string(), {1, 2, 3})));
}

TEST_F(Files, CopyHonoursOverwriteAndMissingSource) {
  fs::create_directories(dir);
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // copy starts.
  std::ofstream(dir / "src") << "new";
  std::ofstream(dir / "dst") << "old";
  // An existing target with overwrite off is left alone and still counts as success, so true does
  // not prove that anything was copied.
  EXPECT_TRUE(Finish(StaticUtlis::CopyFileToAsync((dir / "src").string(), (dir / "dst").string(), false)));
  EXPECT_EQ(Read(dir / "dst"), "old");
  EXPECT_TRUE(Finish(StaticUtlis::CopyFileToAsync((dir / "src").string(), (dir / "dst").string(), true)));
  EXPECT_EQ(Read(dir / "dst"), "new");
  EXPECT_FALSE(Finish(StaticUtlis::CopyFileToAsync((dir / "none").string(), (dir / "dst").string(), true)));
}
