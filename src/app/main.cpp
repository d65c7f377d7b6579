// quillmere: builds the start scene and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/device/device.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs.h"

int main(int argc, char** argv) {
  int frames = -1;
  bool headless = false;
  engine::DeviceConfig device;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") {
      headless = true;
    } else if (a == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (a == "--data-dir" && i + 1 < argc) {
      device.dataDir = argv[++i];
    } else if (a == "--settings" && i + 1 < argc) {
      device.settingsFile = argv[++i];
    } else if (a == "--screenshot" && i + 1 < argc) {
      ++i;
    } else {
      std::fprintf(stderr, "quillmere: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  if (!headless) std::fprintf(stderr, "quillmere: no window backend yet; running headless\n");
  engine::Engine eng;
  if (!engine::Device::Configure(device)) return 2;  // the reason is logged
  if (!engine::Prefs::Open()) return 2;
  if (frames < 0) frames = 600;
  eng.StepFrames(frames, 1.0 / 60.0);
  eng.NotifyQuit();
  engine::Prefs::Close();
  return 0;
}
