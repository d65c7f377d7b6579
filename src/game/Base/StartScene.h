#pragma once

// Builds the start scene: the main canvas with the UI pool root and the start views, the world pool
// root, the input switch object, the scheduler and the root object that runs the launch sequence.
class StartScene {
 public:
  static void Build();
};
