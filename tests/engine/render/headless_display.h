#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/engine.h"
#include "engine/render/display.h"

namespace rendertest {

// An engine with the display opened headless, for tests that draw frames and read their pixels.
struct HeadlessDisplay : ::testing::Test {
  engine::Engine eng;
  engine::Display& display = engine::Display::Current();
  void SetUp() override {
    std::string err;
    engine::DisplayOptions o;
    o.headless = true;
    ASSERT_TRUE(display.Open(o, &err)) << err;
  }
};

}  // namespace rendertest
