#pragma once
#include <functional>
#include <memory>
#include <vector>

struct ImGuiContext;

namespace engine {

class Texture;

// Dear ImGui drawn above everything (developer overlay, log viewer). Other layers register draw
// callbacks, which run every frame between ImGui's NewFrame and Render in FramePhase::Render
// (order 500, after the UI). Input comes from the engine's input state (so tests can drive it);
// ImGui's draw lists go through SDL_RenderGeometry in our own small function.
class ImGuiOverlay {
 public:
  ImGuiOverlay();
  ~ImGuiOverlay();
  static ImGuiOverlay& Current();

  int AddDrawCallback(std::function<void()> draw);
  void RemoveDrawCallback(int id);
  // ImGui had the pointer or the keyboard in the last frame (pointer presses then skip the UI).
  bool WantCaptureMouse() const { return wantMouse_; }
  bool WantCaptureKeyboard() const { return wantKeyboard_; }
  ImGuiContext* context() const { return ctx_; }

 private:
  void Frame();
  void EnsureContext();
  void Draw();

  struct Entry {
    int id;
    std::function<void()> fn;
  };
  std::vector<Entry> callbacks_;
  int next_ = 1;
  int hook_ = 0;
  ImGuiContext* ctx_ = nullptr;
  std::shared_ptr<Texture> fontTexture_;
  bool wantMouse_ = false, wantKeyboard_ = false;
};

}  // namespace engine
