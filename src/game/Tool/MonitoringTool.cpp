/*
 * Measures the frame rate and draws a developer panel that stays hidden until a series of quick
 * taps in one corner. Update counts frames at all times, but looks for taps only while the panel
 * is closed. The GUI callback registered in Awake draws the panel once isshow is set, and its
 * buttons call the same public actions that other code can call.
 */
#include "Tool/MonitoringTool.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "Base/AppManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "Tool/DevActions.h"
#include "engine/input/input.h"
#include "engine/loop/time.h"
#include "engine/render/display.h"
#include "engine/render/imgui_overlay.h"

MonitoringTool* MonitoringTool::Instance = nullptr;

void MonitoringTool::Awake() {
  Instance = this;
  Init();
  engine::Ref<MonitoringTool> self(this);
  // The overlay holds this callback separately from the component, so it checks the reference
  // before drawing, and OnDestroy removes it.
  gui_ = engine::ImGuiOverlay::Current().AddDrawCallback([self] {
    if (self) self->OnGUI();
  });
}

void MonitoringTool::OnDestroy() {
  if (gui_) engine::ImGuiOverlay::Current().RemoveDrawCallback(gui_);
  if (Instance == this) Instance = nullptr;
}

void MonitoringTool::Init() {
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Layout scales with the screen: a height of 2340 gives begin 400, and a width of 1080 gives
  // offset2 20.
  begin = 400 * h / 2340;
  offset2 = 20 * w / 1080;
  click_x = w * 0.25f;
  click_y = h / 7 * 6;
  set_CountId(AppManager::UserCountry());
  fpslevel = std::string("性能等级:") + "Default";
  fontSize = static_cast<int>(h * 30 / 1280);
}

void MonitoringTool::Update() {
  float dt = engine::Time::deltaTime();
  ++frameCount;
  passedTime += dt;
  if (passedTime >= fpsByDeltatime) {
    // The average covers the whole interval: 60 frames in 1.002 s are 59.88, shown as 59.9.
    realtimeFPS = std::nearbyint(frameCount / passedTime * 10) / 10;  // one decimal, ties to even
    frameCount = 0;
    passedTime = 0;
  }
  if (isshow) return;
  timecount += dt;
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Vector2 p = engine::Input::mousePosition();
  float gap = timecount - lastTime;
  // Screen y grows upward here, so the corner is the left quarter and the top seventh. A tap after
  // a longer pause, or elsewhere, resets the count and is not counted itself, so ten more must
  // follow, each within waittime of the last.
  if (p.x < click_x && p.y > click_y && gap > 0 && gap < waittime) {
    if (++count >= 10) isshow = true;
  } else {
    count = 0;
  }
  lastTime = timecount;
}

void MonitoringTool::Hide() {
  isshow = false;
  // Without this reset, a single further quick tap would reopen the panel.
  count = 0;
}

void MonitoringTool::WinSong() {
  if (!kDevActions) return;
  if (ViewManager::IsOpenView(ViewType::PianoGameView)) DevActions::WinCurrentSong();
}

void MonitoringTool::AddMusicCoins() {
  if (kDevActions) Currency::AddAmount(1003, 5000);
}

void MonitoringTool::OnGUI() {
  if (!isshow) return;
  ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::SetNextWindowBgAlpha(0);
  ImGui::Begin("MonitoringTool", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoMove);
  // The scale applies to the current window, so it is set after Begin; size 54 gives a factor of
  // 3.
  ImGui::SetWindowFontScale(fontSize / 18.f);
  char fps[64];
  std::snprintf(fps, sizeof fps, "常时统计 %.1f", realtimeFPS);
  ImGui::SetCursorPos({20, begin});
  ImGui::TextUnformatted(fps);
  ImGui::SetCursorPos({20, begin + offset});
  ImGui::TextUnformatted(count_ID.c_str());
  ImGui::SetCursorPos({20, begin + 2 * offset});
  ImGui::TextUnformatted(fpslevel.c_str());
  ImGui::SetCursorPos({20, begin + 3 * offset + offset2});
  if (ImGui::Button(BtnText.c_str(), {300, 50})) Hide();
  if (kDevActions) {
    ImGui::SetCursorPos({20, begin + 4 * offset + 2 * offset2});
    if (ImGui::Button("完成关卡", {300, 50})) WinSong();
    ImGui::SetCursorPos({20, begin + 5 * offset + 3 * offset2});
    if (ImGui::Button("增加音乐币5000", {300, 50})) AddMusicCoins();
  }
  ImGui::End();
}
