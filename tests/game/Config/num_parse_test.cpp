/*
 * Checks the text-to-number helpers and the two key-value tables that are built from text split at
 * '^'. A Try function returns an empty optional for unreadable text, while the plain Int logs the
 * problem and gives 0. The table tests pass small texts to SetData, read values back through the
 * getters and look for the expected messages in the log. Log and tables are shared by the whole
 * process, so the fixture empties the log before a test and reloads the tables after it.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "Config/ConfigManager.h"
#include "Config/ConstConfig.h"
#include "Config/NumParse.h"
#include "Config/WordConfig.h"
#include "engine/device/log.h"

namespace {
struct Quiet : ::testing::Test {
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  void TearDown() override {
    // Put the shipped tables back for the tests that follow.
    ConfigManager::InitConstConfig();
    ConfigManager::InitWordConfig("English");
    // The echo returns last, so whatever the reload logs is still quiet.
    engine::Log::SetEcho(true);
  }
};
using NumParseTest = Quiet;
using KeyValueTables = Quiet;
}  // namespace

TEST_F(NumParseTest, IntegersFollowTheInvariantRules) {
  struct Case {
    const char* text;
    bool nullAble;
    // An empty want means the text must be refused. Blank text depends on nullAble: 0 when true,
    // refused when false. The lowest int is written as -2147483647 - 1 because 2147483648 does not
    // fit an int before the minus is applied.
    std::optional<int> want;
  } cases[] = {
      {"42", false, 42},
      {"  -7 ", false, -7},
      {"+3", false, 3},
      {"7\r", false, 7},
      {"", true, 0},
      {"   ", true, 0},
      {"", false, std::nullopt},
      {"1.5", false, std::nullopt},
      {"12a", false, std::nullopt},
      {"- 1", false, std::nullopt},
      {"2147483647", false, 2147483647},
      {"-2147483648", false, -2147483647 - 1},
      {"2147483648", false, std::nullopt},
      {"1 2", false, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(NumParse::TryInt(c.text, c.nullAble), c.want) << '"' << c.text << '"';
  // Values outside 0 to 255 are refused, not wrapped: a cast would turn 256 into 0 and -1 into
  // 255.
  EXPECT_EQ(NumParse::TryByte("255"), uint8_t{255});
  EXPECT_EQ(NumParse::TryByte("256"), std::nullopt);
  EXPECT_EQ(NumParse::TryByte("-1"), std::nullopt);
  EXPECT_EQ(NumParse::TryLong("-9223372036854775808"), INT64_MIN);
  // The plain form logs and gives 0.
  EXPECT_EQ(NumParse::Int("abc"), 0);
  EXPECT_TRUE(engine::Log::Contains("\"abc\" is not an int"));
}

TEST_F(NumParseTest, FloatsIgnoreTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the pointer.
  std::string saved = old ? old : "C";
  // A locale with decimal commas, when the machine has one.
  bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  // Without the German locale setlocale changes nothing and the checks run under the current one.
  // With it, a locale-aware parser would stop at the dot and read 0.25 as 0.
  EXPECT_FLOAT_EQ(NumParse::Float("0.25"), 0.25f);
  EXPECT_FLOAT_EQ(NumParse::Float(" -1.5e2 "), -150.f);
  EXPECT_FLOAT_EQ(NumParse::Float("1,000.5"), 1000.5f);  // ',' groups digits
  EXPECT_DOUBLE_EQ(NumParse::Double("+2.5"), 2.5);
  EXPECT_EQ(NumParse::TryFloat("0,25x"), std::nullopt);
  EXPECT_EQ(NumParse::TryFloat(",5"), std::nullopt);
  EXPECT_EQ(NumParse::TryFloat("", false), std::nullopt);
  EXPECT_EQ(NumParse::TryFloat("", true), 0.f);
  std::setlocale(LC_NUMERIC, saved.c_str());
  (void)german;
}

TEST_F(NumParseTest, BooleansWithAndWithoutBlanks) {
  EXPECT_TRUE(NumParse::Boolean("false", true));  // any non-blank text is true
  EXPECT_FALSE(NumParse::Boolean(" ", true));
  EXPECT_TRUE(NumParse::Boolean("TRUE"));
  EXPECT_FALSE(NumParse::Boolean("fAlSe"));
  EXPECT_EQ(NumParse::TryBoolean("yes"), std::nullopt);
}

TEST_F(NumParseTest, ListsAndGrids) {
  // Empty items are dropped, but one unreadable item refuses the whole list.
  EXPECT_EQ(NumParse::IntArray("1;;2;"), (std::vector<int>{1, 2}));
  EXPECT_EQ(NumParse::FloatArray("0.5;1"), (std::vector<float>{0.5f, 1.f}));
  EXPECT_EQ(NumParse::TryIntArray("1;x"), std::nullopt);
  EXPECT_TRUE(NumParse::IntArray("").empty());

  auto grid = NumParse::IntArray2("1;2/3");
  ASSERT_TRUE(grid);
  // The short row is filled up to the grid's width, so 3 becomes 3, 0.
  EXPECT_EQ(*grid, (std::vector<std::vector<int>>{{1, 2}, {3, 0}}));
  EXPECT_FALSE(NumParse::IntArray2(""));
  EXPECT_FALSE(NumParse::IntArray2("//"));
  auto words = NumParse::StringArray2("1001;5//1002;;7/x");
  ASSERT_TRUE(words);
  // Empty rows and cells vanish before the filling, so 1002;;7 fits two columns.
  EXPECT_EQ(*words, (std::vector<std::vector<std::string>>{{"1001", "5"}, {"1002", "7"}, {"x", ""}}));
  // The list form leaves rows at their own lengths.
  EXPECT_EQ(NumParse::IntList2("1;2;3/4//5;6"), (std::vector<std::vector<int>>{{1, 2, 3}, {4}, {5, 6}}));
}

TEST_F(KeyValueTables, ConstantsSkipFourHeaderTokens) {
  // Line ends split tokens just as '^' does, so the first two lines give a, b, c, d and the pairs
  // start at 105.
  ConstConfig::SetData("a^b\nc^d\n105^7\n114^300\r\n107^1.99;;2.99\n111^1001;5/1003;10");
  EXPECT_EQ(ConstConfig::GetInt("105"), 7);
  EXPECT_EQ(ConstConfig::GetInt("114"), 300);  // the carriage return is trailing white space
  // The empty middle item counts here, unlike in IntArray.
  EXPECT_EQ(ConstConfig::GetStringArray("107").size(), 3u);
  EXPECT_EQ(ConstConfig::GetStringArray2("111"),
            (std::vector<std::vector<std::string>>{{"1001", "5"}, {"1003", "10"}}));
  EXPECT_EQ(ConstConfig::GetString("a"), "");  // header cells are not keys
  EXPECT_TRUE(engine::Log::Contains("not find const value,key=a"));
  engine::Log::Clear();
  EXPECT_EQ(ConstConfig::GetInt("nothing"), 0);
  EXPECT_EQ(ConstConfig::GetFloat("nothing"), 0.f);
  EXPECT_TRUE(engine::Log::Contains("not find const value,key=nothing"));
}

TEST_F(KeyValueTables, WordsKeepTheFirstOfARepeatedKey) {
  WordConfig::SetData("k^v\nhello^Hi\nhello^Ho\ndangling");
  EXPECT_EQ(WordConfig::GetValue("hello"), "Hi");
  // Counted by hand because Contains cannot tell one message from two.
  int repeats = 0;
  for (const auto& e : engine::Log::Recent())
    if (e.text == "word config key repeat : hello") ++repeats;
  EXPECT_EQ(repeats, 1);
  EXPECT_EQ(WordConfig::GetValue("missing"), "null-missing");
  EXPECT_TRUE(engine::Log::Contains("not find WordConfig ,key=missing"));
  EXPECT_EQ(WordConfig::config().count("dangling"), 0u);  // an unpaired last token is ignored
  WordConfig::SetData("k^v\nother^O");
  EXPECT_EQ(WordConfig::GetValue("hello"), "null-hello");  // a new table replaces the old one
}
