/*
 * Checks the Utility helpers: MD5 digests of text and files, transform paths, component search,
 * static field tables, weighted picks and second-based time values. Cases that need objects,
 * random picks or the clock create an engine first.
 */
#include "AdditionalFunctions/Utility.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/device/date_time.h"
#include "engine/loop/engine.h"
#include "game/support/scoped_time_zone.h"

namespace {
struct Mark : engine::Component {};
// Gives the field lookup its input: a type lists its static strings as name and value pairs
// through StaticFields.
struct ViewPaths {
  static std::vector<StaticField<std::string>> StaticFields() {
    return {{"A", "Prefab/View/A"}, {"B", "Prefab/View/B"}};
  }
};
}  // namespace

// Text digests come back in lower case and file digests in upper case, so the two must be brought
// to one case before they are compared.
TEST(Utility, DigestsOfTextAndFileAgreeInTheirCases) {
  EXPECT_EQ(Utility::GetStringMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  const std::string text = "曲 quill";
  auto file = std::filesystem::temp_directory_path() / ("quill_md5_" + std::to_string(::getpid()));
  std::ofstream(file, std::ios::binary) << text;
  std::string lower = Utility::GetStringMD5(text), upper = lower;
  // Taking unsigned char matters because toupper is undefined for negative values other than EOF.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  EXPECT_EQ(Utility::GetFileMD5(file.string()), upper);
  std::filesystem::remove(file);
  // A missing file gives an empty digest, not an error.
  EXPECT_EQ(Utility::GetFileMD5(file.string()), "");
}

TEST(Utility, PathsComponentsAndStaticFields) {
  engine::Engine eng;
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B", a->transform());
  auto* c = engine::GameObject::Create("C", b->transform());
  auto* d = engine::GameObject::Create("D", a->transform());
  auto* ma = a->AddComponent<Mark>();
  auto* mc = c->AddComponent<Mark>();
  auto* md = d->AddComponent<Mark>();
  EXPECT_EQ(Utility::GetTransformPath(c->transform()), "A/B/C");
  std::vector<Mark*> found;
  Utility::GetChildComponentDepth(found, a->transform());
  // The search includes the starting object and goes depth first: C, two levels down under B,
  // comes before A's direct child D. B carries no Mark and adds no entry.
  EXPECT_EQ(found, (std::vector<Mark*>{ma, mc, md}));
  auto fields = Utility::GetFieldInfosByType<ViewPaths, std::string>();
  EXPECT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields["B"], "Prefab/View/B");
}

TEST(Utility, WeightedPickAndSecondCounts) {
  engine::Engine eng;
  EXPECT_EQ(Utility::GetWeightIndex({}), -1);
  // With no positive weight there is nothing to pick, so callers must handle -1 before indexing.
  EXPECT_EQ(Utility::GetWeightIndex({"0", "0"}), -1);
  EXPECT_EQ(Utility::GetWeightIndex({"0", "5", "0"}), 1);
  int seen[2] = {0, 0};
  // Weights 1 and 3 suggest about 50 and 150 picks out of 200. Only the order of the counts is
  // checked, since the picks are random.
  for (int i = 0; i < 200; ++i) ++seen[Utility::GetWeightIndex({"1", "3"})];
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], seen[0]);
  EXPECT_EQ(Utility::SwitchSecondTo24(3723), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(Utility::GetWeek(0), 4);  // 1970-01-01 was a Thursday
  ScopedTimeZone tz("UTC-2");         // two hours east: the local clock reads 02:00
  engine::WallClock::Fix(engine::DateTime(1970, 1, 2, 0, 0, 0, engine::DateTimeKind::Utc));
  // The seconds are counted on the local clock: the fixed instant is 86400 s after the epoch and
  // the zone adds 7200, so this is not a Unix timestamp.
  EXPECT_EQ(Utility::GetTimeSecond(), 86400 + 7200);
}
