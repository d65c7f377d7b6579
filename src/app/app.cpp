/*
 * Turns a command line into one run of the program: arguments become options, and an App opens the
 * engine's services, runs frames and closes them again. Start sets one flag once prefs are open
 * and another once display and fonts are ready, and Finish closes by those flags. Run chooses
 * between fixed steps and the paced window loop. Finish does its work once; the destructor calls
 * it on paths that never reached it.
 */
#include "app/app.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Base/StartScene.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/display.h"
#include "engine/render/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app {
namespace {

// The start scene until the game's root object builds its own: a backdrop and the title.
void BuildStartCanvas() {
  using namespace engine;
  auto* root = GameObject::Create("StartCanvas");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  auto* back = GameObject::Create("Back", root->transform());
  back->rectTransform()->StretchToParent();
  back->AddComponent<Image>()->set_color(Color::Hex(0x1E2233));
  auto* title = GameObject::Create("Title", root->transform());
  title->rectTransform()->set_sizeDelta({600, 120});
  auto* text = title->AddComponent<Text>();
  text->set_text("Quillmere");
  text->set_fontSize(64);
  text->set_alignment(TextAnchor::MiddleCenter);
}

// strtol stops at the first character it can't use, so "12x" leaves end on 'x' and is refused.
// Empty text needs its own test because end then already points at the terminator. A number too
// large for a long is clamped to its limits and fails the range check.
bool ParseFrames(const std::string& s, int* out) {
  char* end = nullptr;
  long n = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || n < -1 || n > 100000000) return false;
  *out = static_cast<int>(n);
  return true;
}

}  // namespace

// The default of 600 frames named here repeats the literal in App::Run; change both together.
const char* Usage() {
  return "usage: quillmere [--headless] [--frames N] [--data-dir DIR] [--settings FILE] [--screenshot FILE]\n"
         "\n"
         "  --headless         run without a window: frames are drawn into memory, no sound card is used\n"
         "  --frames N         stop after N frames (-1: until the game quits; headless runs default to 600)\n"
         "  --data-dir DIR     the data folder (default: $XDG_DATA_HOME/quillmere, else\n"
         "                     ~/.local/share/quillmere)\n"
         "  --settings FILE    a JSON object of named settings\n"
         "  --screenshot FILE  write the last frame as a PNG\n"
         "  --help, -h         print this and exit\n";
}

// Options are stored as they are read, so out may be partly filled when this returns false. A
// repeated flag keeps its last value.
bool ParseArguments(int argc, char** argv, AppOptions* out, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      out->help = true;
      continue;
    }
    // Checking for the value up front lets the branches below use ++i without leaving argv. The
    // next argument is taken whatever it looks like: "--settings --headless" names a file called
    // "--headless".
    bool takesValue = a == "--frames" || a == "--data-dir" || a == "--settings" || a == "--screenshot";
    if (takesValue && i + 1 >= argc) {
      *error = a + " needs a value";
      return false;
    }
    if (takesValue && argv[i + 1][0] == '\0') {
      *error = a + " needs a value, not an empty text \"\"";
      return false;
    }
    if (a == "--headless") {
      out->headless = true;
    } else if (a == "--frames") {
      if (!ParseFrames(argv[++i], &out->frames)) {
        *error = std::string("--frames needs a whole number, not ") + argv[i];
        return false;
      }
    } else if (a == "--data-dir") {
      out->device.dataDir = argv[++i];
    } else if (a == "--settings") {
      out->device.settingsFile = argv[++i];
    } else if (a == "--screenshot") {
      out->screenshot = argv[++i];
    } else {
      *error = "unknown argument " + a;
      return false;
    }
  }
  return true;
}

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
  // Reached when Start failed or the caller never finished; the screenshot name is cleared so that
  // this path only closes.
  if (!finished_) {
    options_.screenshot.clear();
    Finish();
  }
}

int App::Start() {
  if (!engine::Device::Configure(options_.device)) return 2;  // the reason is logged
  if (!engine::Prefs::Open()) return 2;
  prefsOpen_ = true;
  engine::DisplayOptions display;
  display.headless = options_.headless;
  std::string error;
  if (!engine::Display::Current().Open(display, &error) || !engine::FontLibrary::Current().Ready(&error)) {
    std::fprintf(stderr, "quillmere: %s\n", error.c_str());
    return 1;
  }
  displayOpen_ = true;
  // Windowed runs play through the sound card; headless runs keep the frame-clocked null device.
  if (!options_.headless) engine::AudioMixer::Current()->SetDeviceMode(engine::AudioDeviceMode::Auto);
  BuildStartCanvas();
  StartScene::Build();  // the root object and the scheduler: the launch sequence starts next frame
  return 0;
}

void App::Run() {
  if (options_.headless) {
    // Fixed 1/60 s frames without pacing: deterministic and fast.
    eng_.StepFrames(options_.frames < 0 ? 600 : options_.frames, 1.0 / 60.0);
  } else {
    RunWindowLoop();
  }
}

// Real-time frames paced to the target frame rate (vsync, when the display has it, paces as well).
void App::RunWindowLoop() {
  Uint64 freq = SDL_GetPerformanceFrequency(), last = SDL_GetPerformanceCounter();
  for (int n = 0; !eng_.quitRequested() && (options_.frames < 0 || n < options_.frames); ++n) {
    Uint64 start = SDL_GetPerformanceCounter();
    // Measured from start to start, so the previous frame's delay counts in the step; the first
    // step is close to 0.
    eng_.Step(static_cast<double>(start - last) / static_cast<double>(freq));
    last = start;
    int fps = eng_.time().targetFrameRate > 0 ? eng_.time().targetFrameRate : 60;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
    // At 60 fps a frame that took 5 ms leaves about 11.7 ms and sleeps 11, as the cast drops the
    // fraction. SDL_Delay takes whole milliseconds, so a remainder of 1 ms or less is not slept.
    double left = 1.0 / fps - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
}

int App::Finish() {
  if (finished_) return 0;
  // Set before the work, so a later call does nothing and returns 0 even if this one returns 1.
  finished_ = true;
  int rc = 0;
  std::string error;
  if (displayOpen_ && !options_.screenshot.empty() &&
      !engine::Display::Current().SaveScreenshot(options_.screenshot, &error)) {
    std::fprintf(stderr, "quillmere: %s\n", error.c_str());
    rc = 1;
  }
  // Quit is announced after the screenshot and while display and prefs are still open, so code
  // reacting to it can use both.
  if (displayOpen_) eng_.NotifyQuit();
  if (displayOpen_) engine::Display::Current().Close();
  if (prefsOpen_) engine::Prefs::Close();
  return rc;
}

int Main(int argc, char** argv) {
  AppOptions options;
  std::string error;
  if (!ParseArguments(argc, argv, &options, &error)) {
    std::fprintf(stderr, "quillmere: %s\n\n%s", error.c_str(), Usage());
    return 2;
  }
  if (options.help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  App program(std::move(options));
  int rc = program.Start();
  if (rc != 0) return rc;
  program.Run();
  return program.Finish();
}

}  // namespace app
