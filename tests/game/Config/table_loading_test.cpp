/*
 * Checks how table text becomes typed records and what lookups give when a table or language is
 * missing. The local record classes pair header names with member pointers, and FromJson uses
 * those pairs to fill one record per row in data, with its key at the same position in dataKey.
 * The static lookups load their table on first use, and a failed load is reported once. The word
 * table is shared by the whole process, so the language test puts English back at its end.
 */
#include <gtest/gtest.h>

#include "Config/AutoSO.h"
#include "Config/ConfigManager.h"
#include "Config/ConfigTable.h"
#include "Config/SongConfig.h"
#include "Config/WordConfig.h"
#include "engine/device/log.h"

namespace {

struct Quiet : ::testing::Test {
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  void TearDown() override { engine::Log::SetEcho(true); }
};
using TableLoading = Quiet;

// A record class whose table does not exist.
class AbsentTestConfig : public ConfigTable<AbsentTestConfig, int> {
 public:
  // The name ends up in the asset path: the missing table is reported as
  // Config_SO/SO_AbsentTestConfig.
  static constexpr const char* kName = "AbsentTestConfig";
  int id = 0;
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid.
  static const std::vector<ConfigColumn<AbsentTestConfig>>& Columns() {
    static const std::vector<ConfigColumn<AbsentTestConfig>> c = {{"id", &AbsentTestConfig::id}};
    return c;
  }
};

// One field of every kind.
class KindsTestConfig : public ConfigTable<KindsTestConfig, int> {
 public:
  static constexpr const char* kName = "KindsTestConfig";
  int id = 0;
  float scale = 0;
  bool flag = false;
  std::string text;
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<std::string> words;
  // Same type as words, but its column entry carries the extra true, which keeps empty items: a;;b
  // gives three strings here and two in words.
  std::vector<std::string> keep;
  static const std::vector<ConfigColumn<KindsTestConfig>>& Columns() {
    static const std::vector<ConfigColumn<KindsTestConfig>> c = {
        {"id", &KindsTestConfig::id},       {"scale", &KindsTestConfig::scale},
        {"flag", &KindsTestConfig::flag},   {"text", &KindsTestConfig::text},
        {"ints", &KindsTestConfig::ints},   {"floats", &KindsTestConfig::floats},
        {"words", &KindsTestConfig::words}, {"keep", &KindsTestConfig::keep, true},
    };
    return c;
  }
};
using KindsSO = AutoSO<int, KindsTestConfig>;

}  // namespace

TEST_F(TableLoading, CellsConvertByFieldTypeAndBadCellsKeepDefaults) {
  // Cells are matched to fields by header name, so the column called unknown is skipped without
  // shifting the ones after it. The five rows cover good cells, blank cells, unreadable cells, a
  // repeated key and rows that end early.
  auto so = KindsSO::FromJson(R"({
    "columns": ["id", "unknown", "scale", "flag", "text", "ints", "floats", "words", "keep"],
    "rows": [
      ["7", "ignored", "0.5", "1", " as is ", "1;;2", "0.25;1", "a;;b;", "a;;b"],
      ["8", "", "", "", "", "", "", "", ""],
      ["x9", "", "oops", "False", "t", "1;y", "", "", ""],
      ["7", "", "", "", "second seven"],
      ["10"]
    ]})",
                              "KindsTestConfig");
  ASSERT_TRUE(so);
  ASSERT_EQ(so->data.size(), 5u);
  ASSERT_EQ(so->dataKey.size(), so->data.size());
  const KindsTestConfig& a = so->data[0];
  EXPECT_EQ(a.id, 7);
  EXPECT_FLOAT_EQ(a.scale, 0.5f);
  EXPECT_TRUE(a.flag);
  // Text cells are not trimmed.
  EXPECT_EQ(a.text, " as is ");
  EXPECT_EQ(a.ints, (std::vector<int>{1, 2}));
  EXPECT_EQ(a.floats, (std::vector<float>{0.25f, 1.f}));
  EXPECT_EQ(a.words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(a.keep, (std::vector<std::string>{"a", "", "b"}));
  const KindsTestConfig& blank = so->data[1];
  EXPECT_EQ(blank.id, 8);
  EXPECT_FALSE(blank.flag);
  EXPECT_TRUE(blank.ints.empty());
  const KindsTestConfig& bad = so->data[2];
  EXPECT_EQ(bad.id, 0);   // kept its default, and the rest of the row was still read
  EXPECT_TRUE(bad.flag);  // any text in a bool cell is true
  EXPECT_EQ(bad.text, "t");
  // One unreadable item leaves the whole list at its default; the 1 before it is not kept.
  EXPECT_TRUE(bad.ints.empty());
  EXPECT_TRUE(engine::Log::Contains("column id cannot read \"x9\""));
  EXPECT_TRUE(engine::Log::Contains("column ints cannot read \"1;y\""));
  EXPECT_EQ(so->data[4].id, 10);  // short rows read as blank cells
  // Keys follow row order with nothing merged: the unreadable id counts as 0 and the second 7
  // stays.
  EXPECT_EQ(so->dataKey, (std::vector<int>{7, 8, 0, 7, 10}));
}

TEST_F(TableLoading, MalformedTableFilesAreRefusedWithAnError) {
  // The last two are valid JSON of the wrong shape: a cell that is a number instead of a string,
  // and a row that is a string instead of an array.
  const char* bad[] = {"not json", "[]", R"({"columns": ["id"]})", R"({"columns": ["id"], "rows": [[7]]})",
                       R"({"columns": ["id"], "rows": ["7"]})"};
  for (const char* text : bad) {
    // Cleared for each text, or the message of the previous one would satisfy the check.
    engine::Log::Clear();
    EXPECT_EQ(KindsSO::FromJson(text, "KindsTestConfig"), nullptr) << text;
    EXPECT_TRUE(engine::Log::Contains("config table KindsTestConfig")) << text;
  }
}

TEST_F(TableLoading, AMissingTableIsOneErrorAndEmptyLookups) {
  // This must be the first use of AbsentTestConfig in the process, since the error is logged only
  // on the first attempt.
  EXPECT_EQ(AbsentTestConfig::Instance(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("config table not found: Config_SO/SO_AbsentTestConfig"));
  engine::Log::Clear();
  EXPECT_EQ(AbsentTestConfig::GetConfig(1), nullptr);
  EXPECT_TRUE(AbsentTestConfig::GetAllKeys().empty());
  EXPECT_TRUE(AbsentTestConfig::GetAllConfigs().empty());
  EXPECT_TRUE(engine::Log::Recent().empty());  // logged once only
}

TEST_F(TableLoading, TheFirstLookupLoadsTheShippedTable) {
  // No load call comes before this; the lookup itself brings the table in.
  const SongConfig* song = SongConfig::GetConfig("SG001");
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(song->song_filename, "song01");
  EXPECT_EQ(SongConfig::GetConfig("nope"), nullptr);
  EXPECT_EQ(&SongConfig::GetAllKeys(), &SO_SongConfig::Instance()->dataKey);  // the list itself
}

TEST_F(TableLoading, AMissingLanguageFallsBackToEnglishWithOneLine) {
  ConfigManager::InitWordConfig("English");
  // Held as a string of its own, because the next InitWordConfig replaces the table it came from.
  std::string english = WordConfig::GetValue("difficulty_grade1");
  engine::Log::Clear();
  ConfigManager::InitWordConfig("Thai");
  EXPECT_EQ(WordConfig::GetValue("difficulty_grade1"), english);
  EXPECT_EQ(engine::Log::Recent().size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("no word table for language \"Thai\""));
  ConfigManager::InitWordConfig("Chinese");
  // A language with its own table gives a different word, which shows that the match above came
  // from the fallback.
  EXPECT_NE(WordConfig::GetValue("difficulty_grade1"), english);
  ConfigManager::InitWordConfig("English");
}
