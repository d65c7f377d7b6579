// quillmere: builds the start scene and runs the frame loop.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Base/StartScene.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/display.h"
#include "engine/render/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// The start scene until the game's root object builds its own: a backdrop and the title.
void BuildStartScene() {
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

// Real-time frames paced to the target frame rate (vsync, when the display has it, paces as well).
void RunWindowLoop(engine::Engine& eng, int frames) {
  Uint64 freq = SDL_GetPerformanceFrequency(), last = SDL_GetPerformanceCounter();
  for (int n = 0; !eng.quitRequested() && (frames < 0 || n < frames); ++n) {
    Uint64 start = SDL_GetPerformanceCounter();
    eng.Step(static_cast<double>(start - last) / static_cast<double>(freq));
    last = start;
    int fps = eng.time().targetFrameRate > 0 ? eng.time().targetFrameRate : 60;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
    double left = 1.0 / fps - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
}

}  // namespace

int main(int argc, char** argv) {
  int frames = -1;
  bool headless = false;
  engine::DeviceConfig device;
  std::string screenshot;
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
      screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "quillmere: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  engine::Engine eng;
  if (!engine::Device::Configure(device)) return 2;  // the reason is logged
  if (!engine::Prefs::Open()) return 2;
  engine::DisplayOptions display;
  display.headless = headless;
  std::string error;
  if (!engine::Display::Current().Open(display, &error) || !engine::FontLibrary::Current().Ready(&error)) {
    std::fprintf(stderr, "quillmere: %s\n", error.c_str());
    engine::Prefs::Close();
    return 1;
  }
  // Windowed runs play through the sound card; headless runs keep the frame-clocked null device.
  if (!headless) engine::AudioMixer::Current()->SetDeviceMode(engine::AudioDeviceMode::Auto);
  BuildStartScene();
  StartScene::Build();  // the root object and the scheduler: the launch sequence starts next frame
  if (headless) {
    // Fixed 1/60 s frames without pacing: deterministic and fast.
    eng.StepFrames(frames < 0 ? 600 : frames, 1.0 / 60.0);
  } else {
    RunWindowLoop(eng, frames);
  }
  int rc = 0;
  if (!screenshot.empty() && !engine::Display::Current().SaveScreenshot(screenshot, &error)) {
    std::fprintf(stderr, "quillmere: %s\n", error.c_str());
    rc = 1;
  }
  eng.NotifyQuit();
  engine::Display::Current().Close();
  engine::Prefs::Close();
  return rc;
}
