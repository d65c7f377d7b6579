/*
 * Feeds short chart texts to JsonRead and checks the events it builds, or the error it gives when
 * it refuses a chart. Accepted and refused charts each have a table, and one test body runs for
 * each row. A read either yields the complete list or leaves it empty, even when the same reader
 * held events before. The last test covers the comparer, including times that are not a number.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "View/Music/JsonRead.h"
#include "engine/device/log.h"

namespace {

// The time is the one after reading, with the reader's shift of 2180 added, not the one in the
// JSON.
struct Expected {
  float time;
  std::string key;
};

// The name becomes part of the test name, so it must be unique in its table and use only letters,
// digits and underscores.
struct ReadCase {
  const char* name;
  const char* json;
  std::vector<Expected> events;
};

class ChartReadTable : public ::testing::TestWithParam<ReadCase> {};

// The sizes are compared with an assertion first, since the loop indexes both lists.
TEST_P(ChartReadTable, GivesTheEventsInOrder) {
  const ReadCase& c = GetParam();
  JsonRead reader;
  ASSERT_TRUE(reader.ParseENJsonToObj(c.json)) << reader.error();
  ASSERT_EQ(reader.rhythms.size(), c.events.size());
  for (size_t i = 0; i < c.events.size(); ++i) {
    EXPECT_FLOAT_EQ(reader.rhythms[i].time, c.events[i].time) << "event " << i;
    EXPECT_EQ(reader.rhythms[i].pressKey, c.events[i].key) << "event " << i;
  }
}

// Times gain 2180, so 1000 becomes 3180. A light is dropped when the last event in the list is a
// heavy of the same time; SPheavy doesn't do this, and a light before the heavy stays. A tag01 or
// startHigh no later than the event before it moves ahead of it, by one place only: startHigh at
// 400 passes 900 but not 500. In the case with heavy, tag01 and light at 800, tag01 moves forward,
// heavy is last again, and the light is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartReadTable,
    ::testing::Values(
        ReadCase{"PairThenTapAtSameTime",
                 R"([{"time":1000,"pressKey":"heavy"},{"time":1000,"pressKey":"light"}])",
                 {{3180, "heavy"}}},
        ReadCase{
            "PairThenTwoTaps",
            R"([{"time":1000,"pressKey":"heavy"},{"time":1000,"pressKey":"light"},{"time":1000,"pressKey":"light"}])",
            {{3180, "heavy"}}},
        ReadCase{"TapThenPairBothStay",
                 R"([{"time":1000,"pressKey":"light"},{"time":1000,"pressKey":"heavy"}])",
                 {{3180, "light"}, {3180, "heavy"}}},
        ReadCase{"PairThenTapLaterStays",
                 R"([{"time":1000,"pressKey":"heavy"},{"time":1001,"pressKey":"light"}])",
                 {{3180, "heavy"}, {3181, "light"}}},
        ReadCase{"SpecialPairDoesNotCoverATap",
                 R"([{"time":1000,"pressKey":"SPheavy"},{"time":1000,"pressKey":"light"}])",
                 {{3180, "SPheavy"}, {3180, "light"}}},
        ReadCase{"FirstTapAtZero", R"([{"time":0,"pressKey":"light"}])", {{2180, "light"}}},
        ReadCase{"LateHoldStartMovesBack",
                 R"([{"time":500,"pressKey":"light"},{"time":800,"pressKey":"light"},{"time":800,"pressKey":"tag01"}])",
                 {{2680, "light"}, {2980, "tag01"}, {2980, "light"}}},
        ReadCase{
            "LateHighStartMovesOnePlaceOnly",
            R"([{"time":500,"pressKey":"light"},{"time":900,"pressKey":"light"},{"time":400,"pressKey":"startHigh"}])",
            {{2680, "light"}, {2580, "startHigh"}, {3080, "light"}}},
        ReadCase{"LateHoldEndStays",
                 R"([{"time":900,"pressKey":"light"},{"time":700,"pressKey":"tag02"}])",
                 {{3080, "light"}, {2880, "tag02"}}},
        ReadCase{"TapAfterMovedStartComparesWithLastOfList",
                 R"([{"time":800,"pressKey":"heavy"},{"time":800,"pressKey":"tag01"},{"time":800,"pressKey":"light"}])",
                 {{2980, "tag01"}, {2980, "heavy"}}},
        ReadCase{"TimeAsText", R"([{"time":"12.5","pressKey":"light"}])", {{2192.5f, "light"}}},
        ReadCase{"TimeAsNumber", R"([{"time":12.5,"pressKey":"light"}])", {{2192.5f, "light"}}},
        ReadCase{"TimeWithExponentAndSpaces", R"([{"time":" 1.25e1 ","pressKey":"light"}])", {{2192.5f, "light"}}},
        ReadCase{"UnknownKindsAndMembersKept",
                 R"([{"time":1,"pressKey":"tag06","extra":{"a":[1,2,{"b":null}],"c":true},"s":"x\"y"}])",
                 {{2181, "tag06"}}},
        ReadCase{"EscapedTextDecoded", R"([{"time":"1\u0030","pressKey":"\u006cight"}])", {{2190, "light"}}},
        ReadCase{"EmptyArray", " [ ] ", {}},
        ReadCase{"ByteOrderMarkAndWhitespace",
                 "\xEF\xBB\xBF\n[\n {\"time\": 5, \"pressKey\": \"light\"}\n]\n",
                 {{2185, "light"}}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Integers may come as text with spaces around them, so " 7 " reads as 7. An absent one stays 0
// and is no error.
TEST(ChartRead, OptionalIntegersAreKeptFromTextOrNumber) {
  JsonRead reader;
  ASSERT_TRUE(reader.ParseENJsonToObj(R"([{"time":1,"pressKey":"light","index":"3","style":-2,"line":" 7 "},
                                          {"time":2,"pressKey":"light"}])"))
      << reader.error();
  ASSERT_EQ(reader.rhythms.size(), 2u);
  EXPECT_EQ(reader.rhythms[0].index, 3);
  EXPECT_EQ(reader.rhythms[0].style, -2);
  EXPECT_EQ(reader.rhythms[0].line, 7);
  EXPECT_EQ(reader.rhythms[1].index, 0);
  // These flags are not set by reading such an event.
  EXPECT_FALSE(reader.rhythms[0].haveInsert);
  EXPECT_FALSE(reader.rhythms[0].check);
}

struct BadCase {
  const char* name;
  const char* json;
  // Matched as a substring, so the rest of the message may change without breaking the test.
  const char* reason;  // part of the error text
};

class ChartRejectTable : public ::testing::TestWithParam<BadCase> {};

// The good read comes first so that the list holds an event. Without it, an empty list after the
// failure would not show that the failed read cleared it.
TEST_P(ChartRejectTable, FailsWholeReadWithClearError) {
  const BadCase& c = GetParam();
  engine::Log::SetEcho(false);
  // Removes earlier entries, so the message found below must come from this reader.
  engine::Log::Clear();
  JsonRead reader;
  ASSERT_TRUE(reader.ParseENJsonToObj(R"([{"time":1,"pressKey":"light"}])"));
  EXPECT_FALSE(reader.ParseENJsonToObj(c.json));
  EXPECT_TRUE(reader.rhythms.empty()) << "no partial list may remain";
  EXPECT_NE(reader.error().find(c.reason), std::string::npos) << reader.error();
  EXPECT_TRUE(engine::Log::Contains("JsonRead: chart rejected")) << "the failure is logged";
  engine::Log::SetEcho(true);
}

// One bad event refuses the whole chart, even after good ones. Events are counted from 0, so
// "event 1" is the second. The text "3.0" is refused as an index although its value is whole, and
// null is not the same as leaving the member out. After a trailing comma the reader expects
// another object, which is why that case reports "object".
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartRejectTable,
    ::testing::Values(BadCase{"EmptyText", "", "empty"}, BadCase{"OnlySpaces", "  \n ", "empty"},
                      BadCase{"NotAnArray", R"({"time":1,"pressKey":"light"})", "array"},
                      BadCase{"ElementNotObject", "[1]", "object"},
                      BadCase{"IndexWithFraction", R"([{"time":1,"pressKey":"light","index":"3.0"}])", "\"index\""},
                      BadCase{"StyleNotNumber", R"([{"time":1,"pressKey":"light","style":"x"}])", "\"style\""},
                      BadCase{"LineIsNull", R"([{"time":1,"pressKey":"light","line":null}])", "\"line\""},
                      BadCase{"IndexOverflow", R"([{"time":1,"pressKey":"light","index":99999999999}])", "\"index\""},
                      BadCase{"NoTime", R"([{"time":1,"pressKey":"light"},{"pressKey":"light"}])",
                              "event 1: no \"time\""},
                      BadCase{"NoPressKey", R"([{"time":1}])", "no \"pressKey\""},
                      BadCase{"PressKeyNotText", R"([{"time":1,"pressKey":null}])", "\"pressKey\""},
                      BadCase{"TimeNotNumber", R"([{"time":"soon","pressKey":"light"}])", "\"time\""},
                      BadCase{"TimeNaN", R"([{"time":"NaN","pressKey":"light"}])", "\"time\""},
                      BadCase{"TimeWithComma", R"([{"time":"12,5","pressKey":"light"}])", "\"time\""},
                      BadCase{"TimeIsTrue", R"([{"time":true,"pressKey":"light"}])", "\"time\""},
                      BadCase{"Truncated", R"([{"time":1,"pressKey":"li)", "not closed"},
                      BadCase{"ArrayNotClosed", R"([{"time":1,"pressKey":"light"})", "not closed"},
                      BadCase{"TrailingComma", R"([{"time":1,"pressKey":"light"},])", "object"},
                      BadCase{"TextAfterArray", R"([{"time":1,"pressKey":"light"}] x)", "after the end"},
                      BadCase{"BadNumber", R"([{"time":01,"pressKey":"light"}])", "malformed"},
                      BadCase{"BadEscape", R"([{"time":1,"pressKey":"\q"}])", "escape"},
                      BadCase{"LoneSurrogate", R"([{"time":1,"pressKey":"\ud800"}])", "surrogate"},
                      BadCase{"DeepNesting",
                              "[{\"time\":1,\"pressKey\":\"light\",\"x\":"
                              "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                              "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]",
                              "too deep"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// NaN compares false with everything, so a plain less-than would make it equal to every time and
// break the ordering a sort needs. Placing it before all numbers and equal to itself keeps the
// order consistent.
TEST(RhythmComparer, OrdersByTimeWithNaNFirst) {
  Rhythm a, b, nan;
  a.time = 1;
  b.time = 2;
  nan.time = std::numeric_limits<float>::quiet_NaN();
  EXPECT_LT(RhythmComparer::Compare(a, b), 0);
  EXPECT_GT(RhythmComparer::Compare(b, a), 0);
  EXPECT_EQ(RhythmComparer::Compare(a, a), 0);
  EXPECT_LT(RhythmComparer::Compare(nan, a), 0);
  EXPECT_GT(RhythmComparer::Compare(a, nan), 0);
  EXPECT_EQ(RhythmComparer::Compare(nan, nan), 0);
}

}  // namespace
