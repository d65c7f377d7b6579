/*
 * Opens a window or an in-memory frame, draws each frame at a fixed game size and scales it into
 * the window. Rendering takes one of two paths: a GPU renderer drawing into a target texture, or a
 * software renderer drawing into a surface, which a window then shows through a streaming texture.
 * Open builds the chosen path and registers frame hooks, BeginFrame clears, other render hooks
 * draw, and EndFrame presents. Readback, pixel queries and screenshots take the game-sized frame,
 * not the scaled window, and Close undoes whatever part of Open has succeeded.
 */
#include "engine/render/display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/device/temp_file.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"

namespace engine {

namespace {

// A GPU the renderer could use: a render node of the kernel's graphics drivers.
bool HasGpuDevice() {
  // With the error code, a missing /dev/dri gives an empty range instead of an exception, and the
  // answer is then false.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0 && access(e.path().c_str(), R_OK | W_OK) == 0)
      return true;
  return false;
}

// An OpenGL renderer whose driver rasterises on the processor (Mesa's llvmpipe or softpipe, say).
bool EmulatedGpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Comparing six characters accepts "opengl" as well as names that extend it, such as
  // "opengles2". Other renderers have no GL string to ask for.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up through SDL, so the program needs no direct link to GL. The query needs a current GL
  // context, hence the call right after the renderer is created.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  std::string text(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (text.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace

Display::~Display() { Close(); }

Display& Display::Current() { return Engine::Current()->Service<Display>(); }

// Usable without an engine or an open display: the default size is then returned, so layout code
// gets a nonzero size.
int Screen::width() {
  Engine* e = Engine::Current();
  Display* d = e ? e->FindService<Display>() : nullptr;
  return d && d->isOpen() ? d->width() : DisplayOptions{}.width;
}
int Screen::height() {
  Engine* e = Engine::Current();
  Display* d = e ? e->FindService<Display>() : nullptr;
  return d && d->isOpen() ? d->height() : DisplayOptions{}.height;
}

bool Display::Open(const DisplayOptions& options, std::string* error) {
  Close();
  options_ = options;
  // At least one pixel each way, because the viewport and pointer mapping divide by these sizes.
  options_.width = std::max(1, options_.width);
  options_.height = std::max(1, options_.height);
  auto fail = [&](const std::string& what) {
    // The SDL error is read before Close, whose own SDL calls could replace it.
    if (error) *error = what + ": " + SDL_GetError();
    Close();
    return false;
  };
  if (options_.headless) {
    // No video subsystem: a software renderer drawing into a memory surface.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return fail("cannot make the headless frame");
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return fail("cannot make the headless renderer");
  } else {
    // Without a display SDL would fall back to an invisible off-screen window; say so instead.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      if (error) *error = "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset); use --headless";
      Close();
      return false;
    }
    // Keeps SDL from also sending a made-up touch event for each mouse event, which would report
    // one press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Asks the X11 window manager to leave its compositor running for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot open a window (no display?)");
    videoInit_ = true;
    std::string picked = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL may pick a driver without a visible window even though a display variable is set. Such a
    // driver is accepted only when SDL_VIDEODRIVER was set.
    if (!driver && (picked == "offscreen" || picked == "dummy")) {
      if (error) *error = "cannot open a window: no display (SDL found only its " + picked + " driver); use --headless";
      Close();
      return false;
    }
    // The window starts at the screen's size, scaled down to fit the desktop when it is smaller.
    int ww = options_.width, wh = options_.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
      // One factor for both sides keeps the shape, and 1 as the limit prevents enlarging. A 720 ×
      // 1280 game on a usable 1920 × 1040 desktop gets 0.92 * 1040 / 1280 = 0.7475, so the window
      // is 538 × 956.
      float s = std::min({1.f, usable.h * 0.92f / wh, usable.w * 0.92f / ww});
      ww = std::max(1, static_cast<int>(ww * s));
      wh = std::max(1, static_cast<int>(wh * s));
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail("cannot open a window");
    // A renderer driver named by the user is used as it is; otherwise a GPU renderer, unless the
    // GPU would be emulated on the processor.
    bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (chosen || HasGpuDevice()) {
      Uint32 flags =
          SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
      windowRenderer_ = SDL_CreateRenderer(window_, -1, flags);
      // The driver's name can be asked only once a renderer exists, so an emulated one is created,
      // recognised and destroyed again. The null pointer then leads to the in-memory path below.
      if (windowRenderer_ && !chosen && EmulatedGpu(windowRenderer_)) {
        SDL_DestroyRenderer(windowRenderer_);
        windowRenderer_ = nullptr;
      }
    }
    if (windowRenderer_) {
      renderer_ = windowRenderer_;
      // The target has the game's size, so resizing the window changes only the final copy, not
      // what is drawn or read back.
      target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, options_.width,
                                  options_.height);
      if (!target_) return fail("cannot make the frame target");
    } else {
      // No GPU: frames are drawn in memory as the headless ones are and shown through one
      // streaming texture of the window's software renderer.
      // The window's surface as X shared memory; SDL would otherwise open a GL context to choose.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (!windowRenderer_) return fail("cannot make a renderer for the window");
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!surface_) return fail("cannot make the frame");
      renderer_ = SDL_CreateSoftwareRenderer(surface_);
      if (!renderer_) return fail("cannot make the frame's renderer");
      shown_ = SDL_CreateTexture(windowRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, options_.width,
                                 options_.height);
      if (!shown_) return fail("cannot make the window's frame texture");
      SDL_SetTextureScaleMode(shown_, SDL_ScaleModeLinear);
    }
    SDL_StartTextInput();
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SoftTarget frame;
  // Direct pixel access is offered only for 32-bit ARGB pixels that can be reached without
  // locking. Otherwise the device receives an empty SoftTarget.
  if (surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface_))
    frame = {static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch};
  device_ = std::make_unique<RenderDevice>(renderer_, frame);
  Engine* e = Engine::Current();
  // Headless runs have no window events to poll. The hook numbers are kept because the callbacks
  // capture this display and must be removed before it goes away.
  if (!options_.headless)
    hooks_.push_back(e->AddHook(
        FramePhase::Input, [this] { PollEvents(); }, -100));
  hooks_.push_back(e->AddHook(
      FramePhase::Render, [this] { BeginFrame(); }, -1000));
  hooks_.push_back(e->AddHook(
      FramePhase::Render, [this] { EndFrame(); }, 1000));
  BeginFrame();  // a defined (cleared) frame before the first step
  device_->FinishClear();
  return true;
}

void Display::RemoveHooks() {
  // The engine may already be gone when the display is destroyed, in which case there is nothing
  // to unregister from.
  if (Engine* e = Engine::Current())
    for (int h : hooks_) e->RemoveHook(h);
  hooks_.clear();
}

// Order matters: hooks go first so no callback meets a half-closed display, then the device, then
// textures before their renderers, and the surface after the software renderer that draws into it.
// On the GPU path renderer_ and windowRenderer_ are the same pointer, so the comparison prevents
// destroying it twice. Every step tolerates null, which lets a failed Open or a second Close come
// through here.
void Display::Close() {
  RemoveHooks();
  device_.reset();
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  if (shown_) SDL_DestroyTexture(shown_);
  shown_ = nullptr;
  if (renderer_ && renderer_ != windowRenderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
  windowRenderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoInit_ = false;
}

void Display::GameViewport(int* x, int* y, int* w, int* h) const {
  int ow = options_.width, oh = options_.height;
  if (windowRenderer_) SDL_GetRendererOutputSize(windowRenderer_, &ow, &oh);
  // The smaller ratio makes the whole game fit. For a 720 × 1280 game in a 1000 × 1280 output the
  // ratios are 1.39 and 1, so the game stays 720 wide with bars of (1000 - 720) / 2 = 140 on each
  // side.
  float s = std::min(static_cast<float>(ow) / options_.width, static_cast<float>(oh) / options_.height);
  *w = std::max(1, static_cast<int>(options_.width * s));
  *h = std::max(1, static_cast<int>(options_.height * s));
  *x = (ow - *w) / 2;
  *y = (oh - *h) / 2;
}

// Goes from window units to drawable pixels, which differ on high-DPI screens, then through the
// letterbox to game pixels with y upwards. In a 500 × 640 window with a 1000 × 1280 output, the
// point (250, 320) becomes pixel (500, 640), and with a 140-pixel bar it lands at (360, 640) of a
// 720 × 1280 game. The result is false over the bars, but the position is still written.
bool Display::WindowToScreen(float wx, float wy, Vector2* screen) const {
  int winW = 1, winH = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  SDL_GetRendererOutputSize(windowRenderer_, &ow, &oh);
  float px = wx * ow / std::max(1, winW), py = wy * oh / std::max(1, winH);  // drawable pixels
  int vx, vy, vw, vh;
  GameViewport(&vx, &vy, &vw, &vh);
  float sx = (px - vx) * options_.width / vw;
  float sy = (py - vy) * options_.height / vh;
  *screen = {sx, options_.height - sy};
  return sx >= 0 && sy >= 0 && sx <= options_.width && sy <= options_.height;
}

void Display::PollEvents() {
  if (!window_) return;
  InputState& input = Input::State();
  int winW = 1, winH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  auto map = [this](float x, float y, Vector2* s) { return WindowToScreen(x, y, s); };
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT || (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE)) {
      Engine::Current()->Quit();
      // A quit request is not passed on as input, and the events queued behind it are still
      // handled.
      continue;
    }
    translator_.Translate(ev, map, winW, winH, input);
  }
}

void Display::BeginFrame() {
  if (!renderer_ || !drawing_) return;
  // EndFrame leaves the renderer pointed at the window, so the target has to be bound again for
  // each frame.
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  if (device_ && device_->BeginFrame(clearColor)) return;  // a frame in memory: cleared where it shows
  SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  SDL_RenderClear(renderer_);
}

void Display::EndFrame() {
  if (!renderer_ || !drawing_) return;
  // Counts drawn frames only, and GetPixel uses the number to tell whether its copy is stale.
  ++frame_;
  device_->EndFrame();
  if (frame_ % 120 == 0) device_->Collect();
  // SDL may batch draw calls, so they are carried out now, before the surface's pixels are read
  // below.
  if (surface_) SDL_RenderFlush(renderer_);
  if (!window_) return;
  SDL_Texture* frame = target_;
  if (shown_) {
    SDL_UpdateTexture(shown_, nullptr, surface_->pixels, surface_->pitch);
    frame = shown_;
  } else {
    // The target texture is about to be the source of the copy, so drawing has to go to the window
    // instead.
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  int x, y, w, h, ow = 0, oh = 0;
  GameViewport(&x, &y, &w, &h);
  SDL_GetRendererOutputSize(windowRenderer_, &ow, &oh);
  // When the game covers the whole output the copy overwrites every pixel, so the clear is needed
  // only with bars.
  if (x > 0 || y > 0 || w < ow || h < oh) {  // the bars beside or above the game
    SDL_SetRenderDrawColor(windowRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(windowRenderer_);
  }
  SDL_Rect dst{x, y, w, h};
  SDL_RenderCopy(windowRenderer_, frame, nullptr, &dst);
  SDL_RenderPresent(windowRenderer_);
}

// The buffer becomes width * height * 4 bytes, with no padding between rows. On the memory path
// the device's clear and SDL's queued drawing are completed first, so the surface holds the
// current pixels.
bool Display::ReadFrame(std::vector<uint8_t>* rgba) {
  if (!renderer_) return false;
  rgba->resize(static_cast<size_t>(options_.width) * options_.height * 4);
  if (surface_) {
    device_->FinishClear();
    SDL_RenderFlush(renderer_);
    return SDL_ConvertPixels(options_.width, options_.height, surface_->format->format, surface_->pixels,
                             surface_->pitch, SDL_PIXELFORMAT_RGBA32, rgba->data(), options_.width * 4) == 0;
  }
  // The bound target is put back afterwards, so a read in the middle of a frame does not redirect
  // the drawing that follows.
  SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target_);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba->data(), options_.width * 4);
  SDL_SetRenderTarget(renderer_, prev);
  return rc == 0;
}

Color32 Display::GetPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= options_.width || y >= options_.height) return {0, 0, 0, 0};
  // Many queries on one frame share a single readback. A position outside the screen or a failed
  // read gives transparent black.
  if (readbackFrame_ != frame_ || readback_.empty()) {
    if (!ReadFrame(&readback_)) return {0, 0, 0, 0};
    readbackFrame_ = frame_;
  }
  // The bytes start at the top row while y counts from the bottom: at height 1280, y = 0 is row
  // 1279.
  int row = options_.height - 1 - y;
  const uint8_t* p = &readback_[(static_cast<size_t>(row) * options_.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool Display::SaveScreenshot(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write screenshot " + path + ": " + why;
    return false;
  };
  std::vector<uint8_t> rgba;
  if (!ReadFrame(&rgba)) return fail(isOpen() ? SDL_GetError() : "no display is open");
  // The surface borrows the memory of rgba, which must stay alive and unresized until the surface
  // is freed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), options_.width, options_.height, 32,
                                                      options_.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return fail(SDL_GetError());
  std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string why;
  std::optional<TempFile> temp = TempFile::Create(target, 0644, &why);
  if (!temp) {
    SDL_FreeSurface(s);
    return fail(why);
  }
  // The encoder writes the temporary by its name; the open temporary then flushes and renames it.
  int rc = IMG_SavePNG(s, temp->path().c_str());
  SDL_FreeSurface(s);
  // Returning before Commit leaves a failed encoding out of the final path.
  if (rc != 0) return fail(IMG_GetError());
  if (!temp->Commit(&why)) return fail(why);
  return true;
}

}  // namespace engine
