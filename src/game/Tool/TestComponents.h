#pragma once
#include <string>

#include "engine/core/component.h"

// Test components kept in the build without callers.
class MyTestView : public engine::Component {};
class PointerTest : public engine::Component {};

// Writes each comma-separated integer of InputStr as value / 10 × 10 + change, each followed by a comma.
class MyMathTool : public engine::Component {
 public:
  std::string InputStr;
  std::string OutputStr;
  int change = 0;
  void ChangeLast();
};

// Loads the built-in sprite "Atlas/Avatars[8003]" into its own image.
class TestSprites : public engine::Component {
 public:
  void Load();
};
