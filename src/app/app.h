#pragma once
// The program: its command line, its start-up (device, stores, display, fonts, the start scene) and
// its frame loop. main() only hands argc/argv over; tests start the same program in-process and drive
// its frames themselves.
#include <string>

#include "engine/device/device.h"
#include "engine/loop/engine.h"

namespace app {

struct AppOptions {
  bool headless = false;  // no window: frames go into a memory surface, the null audio device plays
  int frames = -1;        // frames to run; -1: until quit (headless: 600)
  engine::DeviceConfig device;
  std::string screenshot;  // a PNG of the last frame, written when the frames are done
};

// Reads --headless, --frames N, --data-dir DIR, --settings FILE and --screenshot FILE.
// False, with the reason, for an unknown argument or a missing value.
bool ParseArguments(int argc, char** argv, AppOptions* out, std::string* error);

class App {
 public:
  explicit App(AppOptions options);
  ~App();  // closes whatever Start opened, once
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Configures the device and the stores, opens the display and the fonts and builds the start scene;
  // the launch sequence starts with the next frame. 0, or the exit code of the failure (logged).
  int Start();
  // One frame of `dt` seconds.
  void Step(double dt) { eng_.Step(dt); }
  // The frames of the options: fixed 1/60 s frames headless, real-time paced frames in a window.
  void Run();
  // Writes the screenshot if one was asked for and closes the program. The exit code.
  int Finish();

  engine::Engine& engine() { return eng_; }
  const AppOptions& options() const { return options_; }

 private:
  void RunWindowLoop();

  AppOptions options_;
  engine::Engine eng_;
  bool prefsOpen_ = false;
  bool displayOpen_ = false;
  bool finished_ = false;
};

// Parses the command line, starts, runs and finishes the program.
int Main(int argc, char** argv);

}  // namespace app
