/*
 * Checks that haptic requests are recorded with their pattern and the number of frames stepped so
 * far, separately for each engine.
 */
#include "engine/device/haptics.h"

#include <gtest/gtest.h>

#include "engine/loop/engine.h"

using namespace engine;

TEST(Haptics, RequestsAreRecordedPerEngine) {
  Engine eng;
  eng.Step(1 / 60.0);
  Haptics::ShortPulse();
  eng.Step(1 / 60.0);
  Haptics::Failure();
  ASSERT_EQ(Haptics::Record().size(), 2u);
  EXPECT_EQ(Haptics::Record()[0].pattern, HapticPattern::ShortPulse);
  EXPECT_EQ(Haptics::Record()[0].frame, 1);
  EXPECT_EQ(Haptics::Record()[1].pattern, HapticPattern::Failure);
  EXPECT_EQ(Haptics::Record()[1].frame, 2);
  {
    // The static calls now reach this newer engine, whose record starts empty.
    Engine other;
    EXPECT_TRUE(Haptics::Record().empty());
  }
  Haptics::ClearRecord();
  EXPECT_TRUE(Haptics::Record().empty());
}
