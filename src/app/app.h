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
  bool help = false;       // --help: print the usage and run nothing
};

// Reads --headless, --frames N, --data-dir DIR, --settings FILE, --screenshot FILE and --help.
// False, with the reason, for an unknown argument, a missing or empty value or a bad number.
bool ParseArguments(int argc, char** argv, AppOptions* out, std::string* error);
// The flags and what each does, as --help prints them.
const char* Usage();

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

// Parses the command line, starts, runs and finishes the program. --help prints the usage and gives
// 0; a refused command line prints the reason and the usage to stderr and gives 2.
int Main(int argc, char** argv);

}  // namespace app
