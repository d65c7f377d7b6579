/*
 * Checks that CurveManager parses curves from JSON and finds them by name, and that the shipped
 * asset holds the curves listed here.
 */
#include <gtest/gtest.h>

#include "Base/CurveManager.h"
#include "engine/loop/engine.h"

TEST(Curves, LookupByNameFirstEntryWinsAndUnknownIsNull) {
  CurveManager m;
  std::string error;
  ASSERT_TRUE(CurveManager::Parse(R"({"clickDown": [[0,0,0,0],[1,1,0,0]],
      "CurveList": [{"name": "a", "curve": [[0,0,0,0],[1,2,0,0]]},
                    {"name": "a", "curve": [[0,0,0,0],[1,3,0,0]]}]})",
                                  m, &error))
      << error;
  engine::Engine eng;
  // The shared pointer refers to a local object, so it has to be cleared before the test returns.
  CurveManager::inst = &m;
  // Both entries are named "a" and end at 2 and 3; the value 2 shows that the first one wins.
  EXPECT_FLOAT_EQ(CurveManager::GetCurve("a")->Evaluate(1), 2);
  EXPECT_EQ(CurveManager::GetCurve("nothing"), nullptr);
  EXPECT_EQ(CurveManager::GetCurve("clickDown"), m.clickDown);
  EXPECT_EQ(CurveManager::GetCurve("clickUp"), nullptr);
  CurveManager::inst = nullptr;
  // A key with two numbers instead of four is refused.
  EXPECT_FALSE(CurveManager::Parse(R"({"clickDown": [[0,0]]})", m, &error));
}

TEST(Curves, ShippedAssetHasEveryCurveTheGameAsksFor) {
  engine::Engine eng;
  CurveManager::Init();
  ASSERT_NE(CurveManager::inst, nullptr);
  for (const char* name :
       {"clickDown", "clickUp", "clickDownSmall", "clickUpSmall", "clickDownLiner", "clickUpLiner", "furnitureCurve"}) {
    auto c = CurveManager::GetCurve(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_NEAR(c->Evaluate(1), 1, 1e-5) << name;  // every ease ends on its target
  }
}
