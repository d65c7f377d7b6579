#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/sdl_events.h"
#include "engine/render/color32.h"
#include "engine/render/render_device.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine {

struct DisplayOptions {
  int width = 720;  // the game screen in pixels (portrait)
  int height = 1280;
  bool headless = false;  // no window and no display needed: frames go into a memory surface
  std::string title = "Quillmere";
  bool vsync = true;
};

// The per-engine screen: a resizable window whose frames are letterboxed into it, or a headless
// surface. Both draw the same frame into a target of the screen's size, which screenshots read.
// Without a GPU (or with one emulated on the processor) a window's frame is drawn in memory like the
// headless one, rect commands by our rasteriser, and shown through one streaming texture.
// Once open it hooks the frame: window events in FramePhase::Input, begin (order -1000) and end
// (order 1000) of drawing in FramePhase::Render.
class Display {
 public:
  Display() = default;
  ~Display();
  static Display& Current();

  // False with a one-line reason when the window or the renderer cannot be made.
  bool Open(const DisplayOptions& options, std::string* error);
  void Close();
  bool isOpen() const { return device_ != nullptr; }
  bool headless() const { return options_.headless; }
  int width() const { return options_.width; }
  int height() const { return options_.height; }
  RenderDevice* device() const { return device_.get(); }
  // Drawing can be paused (a window nobody looks at, or a run that needs only some of its frames):
  // the frames go on, laid out and with their events, but nothing is drawn and the window keeps its
  // last frame. On again, the next frame is drawn whole.
  void SetDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  // True when this frame is drawn: the display is open and drawing is on.
  bool Draws() const { return isOpen() && drawing_; }
  // True when frames are drawn in memory (headless, or a window without a GPU).
  bool framesInMemory() const { return surface_ != nullptr; }

  // The finished frame as a PNG (written to a temporary file and renamed over `path`).
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
  // The frame's RGBA bytes, rows from the top.
  bool ReadFrame(std::vector<uint8_t>* rgba);
  // One pixel of the finished frame in screen coordinates (origin bottom left, like pointer positions).
  Color32 GetPixel(int x, int y);

  Color32 clearColor{0, 0, 0, 255};
  // Pixels of the window that show the game (letterbox), in the window's drawable pixels.
  void GameViewport(int* x, int* y, int* w, int* h) const;

 private:
  void PollEvents();
  void BeginFrame();
  void EndFrame();
  bool WindowToScreen(float wx, float wy, Vector2* screen) const;
  void RemoveHooks();

  DisplayOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;                 // the frame in memory (headless, or a window without a GPU)
  struct SDL_Renderer* renderer_ = nullptr;        // draws the frame
  struct SDL_Renderer* windowRenderer_ = nullptr;  // shows it in the window (renderer_ on a GPU)
  struct SDL_Texture* target_ = nullptr;           // the frame, drawn on the GPU
  struct SDL_Texture* shown_ = nullptr;            // the in-memory frame, streamed to the window
  std::unique_ptr<RenderDevice> device_;
  SdlInputTranslator translator_;
  std::vector<int> hooks_;
  bool videoInit_ = false;
  int64_t frame_ = 0;
  bool drawing_ = true;
  std::vector<uint8_t> readback_;
  int64_t readbackFrame_ = -1;
};

// The game screen's size in pixels: the open display's, or 720 × 1280 when none is open.
struct Screen {
  static int width();
  static int height();
};

}  // namespace engine
