/*
 * Runs Dear ImGui once per frame for whoever has registered a draw callback. The render hook calls
 * `Frame`, which drops removed callbacks, creates the context on first need, copies the engine's
 * input into ImGui, runs the callbacks and passes the resulting draw lists to `Draw` for SDL. With
 * no callbacks left, ImGui is not run at all. ImGui's current context is global, so it is switched
 * to ours for the work and put back afterwards.
 */
#include "engine/render/imgui_overlay.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/render/display.h"
#include "engine/render/texture.h"

namespace engine {

ImGuiOverlay::ImGuiOverlay() {
  hook_ = Engine::Current()->AddHook(
      FramePhase::Render, [this] { Frame(); }, 500);
}

ImGuiOverlay::~ImGuiOverlay() {
  // The hook holds `this`, so it has to go before the object does. The engine may already be gone,
  // hence the null check.
  if (Engine* e = Engine::Current(); e && hook_) e->RemoveHook(hook_);
  if (ctx_) ImGui::DestroyContext(ctx_);
}

ImGuiOverlay& ImGuiOverlay::Current() { return Engine::Current()->Service<ImGuiOverlay>(); }

int ImGuiOverlay::AddDrawCallback(std::function<void()> draw) {
  // Ids count up from 1 and are not reused, so an old id cannot remove a newer callback.
  int id = next_++;
  callbacks_.push_back({id, std::move(draw)});
  return id;
}

void ImGuiOverlay::RemoveDrawCallback(int id) {
  for (auto& c : callbacks_)
    if (c.id == id) c.fn = nullptr;  // removed after the frame; safe from inside a callback
}

void ImGuiOverlay::EnsureContext() {
  if (ctx_) return;
  // CreateContext makes the new context current only if there was none, so the switch is explicit
  // and the earlier one is remembered for the end.
  ImGuiContext* prev = ImGui::GetCurrentContext();
  ctx_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written next to the program
  io.LogFilename = nullptr;
  const char* cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  if (std::filesystem::exists(cjk))
    io.Fonts->AddFontFromFileTTF(cjk, 18.f, nullptr, io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
  else
    io.Fonts->AddFontDefault();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // This call builds the font atlas, so the fonts must be added before it.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  fontTexture_ = Texture::FromRGBA(w, h, pixels);
  fontTexture_->name = "imgui font";
  // ImGui keeps a bare pointer, which `Draw` casts back to a Texture; `fontTexture_` keeps that
  // texture alive. Images shown by callbacks must likewise pass a Texture pointer as their id.
  io.Fonts->SetTexID(fontTexture_.get());
  // Key indices are our KeyCode values.
  io.KeyMap[ImGuiKey_Tab] = static_cast<int>(KeyCode::Tab);
  io.KeyMap[ImGuiKey_LeftArrow] = static_cast<int>(KeyCode::LeftArrow);
  io.KeyMap[ImGuiKey_RightArrow] = static_cast<int>(KeyCode::RightArrow);
  io.KeyMap[ImGuiKey_UpArrow] = static_cast<int>(KeyCode::UpArrow);
  io.KeyMap[ImGuiKey_DownArrow] = static_cast<int>(KeyCode::DownArrow);
  io.KeyMap[ImGuiKey_PageUp] = static_cast<int>(KeyCode::PageUp);
  io.KeyMap[ImGuiKey_PageDown] = static_cast<int>(KeyCode::PageDown);
  io.KeyMap[ImGuiKey_Home] = static_cast<int>(KeyCode::Home);
  io.KeyMap[ImGuiKey_End] = static_cast<int>(KeyCode::End);
  io.KeyMap[ImGuiKey_Insert] = static_cast<int>(KeyCode::Insert);
  io.KeyMap[ImGuiKey_Delete] = static_cast<int>(KeyCode::Delete);
  io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(KeyCode::Backspace);
  io.KeyMap[ImGuiKey_Space] = static_cast<int>(KeyCode::Space);
  io.KeyMap[ImGuiKey_Enter] = static_cast<int>(KeyCode::Return);
  io.KeyMap[ImGuiKey_Escape] = static_cast<int>(KeyCode::Escape);
  io.KeyMap[ImGuiKey_A] = static_cast<int>(KeyCode::A);
  io.KeyMap[ImGuiKey_C] = static_cast<int>(KeyCode::C);
  io.KeyMap[ImGuiKey_V] = static_cast<int>(KeyCode::V);
  io.KeyMap[ImGuiKey_X] = static_cast<int>(KeyCode::X);
  io.KeyMap[ImGuiKey_Y] = static_cast<int>(KeyCode::Y);
  io.KeyMap[ImGuiKey_Z] = static_cast<int>(KeyCode::Z);
  // With no earlier context, ours stays current.
  ImGui::SetCurrentContext(prev ? prev : ctx_);
}

void ImGuiOverlay::Frame() {
  callbacks_.erase(std::remove_if(callbacks_.begin(), callbacks_.end(), [](const Entry& e) { return !e.fn; }),
                   callbacks_.end());
  if (callbacks_.empty()) {
    // Cleared here because nothing below runs; otherwise the last frame's capture would go on
    // blocking input after the overlay closed.
    wantMouse_ = wantKeyboard_ = false;
    return;
  }
  EnsureContext();
  ImGuiContext* prev = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(ctx_);
  ImGuiIO& io = ImGui::GetIO();
  InputState& in = Input::State();
  float h = static_cast<float>(Screen::height());
  io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), h);
  // ImGui needs a time step above zero, so a zero step becomes 0.0001 seconds. Unscaled time keeps
  // the overlay independent of the game's time scale.
  io.DeltaTime = std::max(1e-4f, Engine::Current()->time().unscaledDeltaTime);
  Vector2 m = in.mousePosition();
  // The engine counts mouse y from the bottom and ImGui from the top: at height 720, a y of 700
  // becomes 20.
  io.MousePos = ImVec2(m.x, h - m.y);
  // A button pressed and released within one frame may no longer be held, so the press itself also
  // counts as down.
  for (int b = 0; b < 3; ++b) io.MouseDown[b] = in.GetMouseButton(b) || in.GetMouseButtonDown(b);
  io.MouseWheel = in.mouseScrollDelta().y;
  io.MouseWheelH = in.mouseScrollDelta().x;
  // The index is the KeyCode value, matching the KeyMap set in `EnsureContext`; 512 is the length
  // of KeysDown.
  for (int k = 0; k < static_cast<int>(KeyCode::Count) && k < 512; ++k)
    io.KeysDown[k] = in.GetKey(static_cast<KeyCode>(k));
  io.KeyShift = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
  io.KeyCtrl = in.GetKey(KeyCode::LeftControl) || in.GetKey(KeyCode::RightControl);
  io.KeyAlt = in.GetKey(KeyCode::LeftAlt) || in.GetKey(KeyCode::RightAlt);
  // Typed text goes in separately from key states, as UTF-8; text fields take their characters
  // from here.
  if (!in.inputString().empty()) io.AddInputCharactersUTF8(in.inputString().c_str());
  ImGui::NewFrame();
  // An entry emptied by an earlier callback in the same pass is skipped.
  for (size_t i = 0; i < callbacks_.size(); ++i)
    if (callbacks_[i].fn) callbacks_[i].fn();
  ImGui::Render();
  wantMouse_ = io.WantCaptureMouse;
  wantKeyboard_ = io.WantCaptureKeyboard;
  Draw();
  ImGui::SetCurrentContext(prev && prev != ctx_ ? prev : ctx_);
}

void ImGuiOverlay::Draw() {
  Display* d = Engine::Current()->FindService<Display>();
  // Without a display that draws, only the drawing is left out: the callbacks have already run and
  // the capture flags are set.
  if (!d || !d->Draws()) return;
  RenderDevice* dev = d->device();
  SDL_Renderer* r = dev->sdl();
  ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    const ImDrawVert* vtx = list->VtxBuffer.Data;
    const ImDrawIdx* idx = list->IdxBuffer.Data;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        // ImDrawCallback_ResetRenderState is a marker value, not a function, so calling it would
        // crash.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      // ImGui gives two corners, SDL wants a corner and a size: (10, 20) to (110, 70) becomes 100
      // by 50 at (10, 20).
      SDL_Rect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                    static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                    static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(r, &clip);
      dev->Touched(clip.x, clip.y, clip.w, clip.h);
      // Indices of a command count from its own vertex offset, so the base pointer moves by it and
      // the vertex count passed below shrinks by the same amount.
      const ImDrawVert* v = vtx + cmd.VtxOffset;
      auto* tex = dev->Resolve(static_cast<Texture*>(cmd.GetTexID()));
      // Position, colour and texture coordinates are read in place from ImGui's interleaved
      // vertices, using the vertex size as the stride for all three.
      SDL_RenderGeometryRaw(r, tex, &v->pos.x, sizeof(ImDrawVert), reinterpret_cast<const SDL_Color*>(&v->col),
                            sizeof(ImDrawVert), &v->uv.x, sizeof(ImDrawVert),
                            list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), idx + cmd.IdxOffset,
                            static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
    }
  }
  // Lifts the clip so that the last command's rectangle does not cut off later drawing.
  SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace engine
