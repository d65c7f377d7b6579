/*
 * Draws a log window and the small button that opens it through the ImGui overlay. Each component
 * registers a draw callback in Awake and removes it in OnDestroy, and the callback calls OnGUI
 * only while its Ref to the component still tests true. Button presses go to Press, which on the
 * third quick press shows the viewer; the button then stays hidden until the window's close box
 * calls Hide.
 */
#include "Tool/MyLogPanelCaller.h"

#include <imgui.h>

#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/time.h"
#include "engine/render/display.h"
#include "engine/render/imgui_overlay.h"

void LogViewer::Awake() {
  engine::Ref<LogViewer> self(this);
  gui_ = engine::ImGuiOverlay::Current().AddDrawCallback([self] {
    if (self) self->OnGUI();
  });
}

void LogViewer::OnDestroy() {
  if (gui_) engine::ImGuiOverlay::Current().RemoveDrawCallback(gui_);
}

void LogViewer::OnGUI() {
  if (!isShowing) return;
  ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos({io.DisplaySize.x * 0.05f, io.DisplaySize.y * 0.1f}, ImGuiCond_Once);
  ImGui::SetNextWindowSize({io.DisplaySize.x * 0.9f, io.DisplaySize.y * 0.7f}, ImGuiCond_Once);
  bool open = true;
  // Begin returns false for a collapsed window, yet ImGui requires End either way, so End stays
  // outside the if.
  if (ImGui::Begin("Log", &open)) {
    for (const engine::LogEntry& e : engine::Log::Recent(300)) {
      ImVec4 c = e.level == engine::LogLevel::Error     ? ImVec4(1, 0.4f, 0.4f, 1)
                 : e.level == engine::LogLevel::Warning ? ImVec4(1, 0.85f, 0.3f, 1)
                                                        : ImVec4(0.9f, 0.9f, 0.9f, 1);
      ImGui::TextColored(c, "%s", e.text.c_str());
    }
  }
  ImGui::End();
  if (!open) Hide();
}

void MyLogPanelCaller::Awake() {
  if (!viewer) viewer = gameObject()->GetOrAddComponent<LogViewer>();
  engine::Ref<MyLogPanelCaller> self(this);
  gui_ = engine::ImGuiOverlay::Current().AddDrawCallback([self] {
    if (self) self->OnGUI();
  });
}

void MyLogPanelCaller::OnDestroy() {
  if (gui_) engine::ImGuiOverlay::Current().RemoveDrawCallback(gui_);
}

void MyLogPanelCaller::Press(double now) {
  // The 1.5 s count from the first press, not between presses: 0, 0.7 and 1.4 open the viewer,
  // while with 0, 1 and 1.6 the third press starts a new series.
  if (hitCount == 0 || now - firstHit >= 1.5) {
    hitCount = 1;
    firstHit = now;
    return;
  }
  if (++hitCount >= 3) {
    if (viewer) viewer->Show();
    hitCount = 0;
  }
}

void MyLogPanelCaller::OnGUI() {
  if (!isEnable || (viewer && viewer->isShowing)) return;
  ImGui::SetNextWindowPos({engine::Screen::width() * 0.5f, 30});
  ImGui::SetNextWindowBgAlpha(0);
  ImGui::Begin("LogCaller", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_AlwaysAutoResize);
  if (ImGui::Button("看Log", {200, 50})) Press(engine::Time::realtimeSinceStartup());
  ImGui::End();
}
