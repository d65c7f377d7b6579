// A frame of the third room, furnished and swept, with its character walking its loop and the robot
// shuttling: the update alone (walk, robot, skeletons, tweens, UI layout) and the frame drawn into the
// headless surface. Reports the median and p99 of a frame after the first second, and the heap
// allocations per frame of the update (frame_times.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "Base/CurveManager.h"
#include "Config/FurnitureConfig.h"
#include "Config/MainTaskConfig.h"
#include "Config/NumParse.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RobotSwap.h"
#include "View/Room/RoomManager.h"
#include "View/Room/RoomView.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "frame_times.h"
#include "play_driver.h"

namespace {

// Every task of chapter 103 but its end done, each piece in variant 1 and placed, the room swept.
void StoreFurnishedThirdRoom() {
  std::string progress, furniture;
  for (const MainTaskConfig& t : MainTaskConfig::GetAllConfigs())
    if (t.chapter == 103 && t.taskType != 6) progress += std::to_string(t.id) + ",";
  for (const FurnitureConfig& f : FurnitureConfig::GetAllConfigs()) {
    if (f.id / 1000 != 103) continue;
    furniture += std::to_string(f.id * 10 + 1) + ",";
    for (const std::string& key : NumParse::Split(f.skin_pos, ';', true)) {
      engine::PlayerPrefs::SetBool("furnitureState103_" + key, true);
      engine::PlayerPrefs::SetBool("furnitureStateDirty103_" + key, true);
    }
  }
  engine::SecurePrefs::SetInt("taskChapter", 103);
  engine::SecurePrefs::SetInt("taskNextBatchID", 14);
  engine::SecurePrefs::SetString("taskProgress103", progress);
  engine::SecurePrefs::SetString("furnitureLayout103", furniture);
  engine::PlayerPrefs::SetBool("CleanRoom_103", true);
}

void RoomFrames(benchmark::State& state, bool display) {
  playbench::Scene scene(display);
  CurveManager::Init();
  StoreFurnishedThirdRoom();
  MainTask::Init();
  RoomManager::Init();
  RoomManager::inst->SetChapter(103);
  ViewManager::OpenView(RoomView::kPath);
  constexpr double dt = 1.0 / 60.0;
  for (int i = 0; i < 60; ++i) scene.eng.Step(dt);  // the first second
  RoomView* view = RoomView::Instance();
  engine::RectTransform* walker = view ? view->rolerigParent.Get() : nullptr;
  engine::RectTransform* robot = view && view->robotSwap ? view->robotSwap->target.Get() : nullptr;
  if (!walker || !robot) {
    state.SkipWithError("the room has no walker or no robot");
    return;
  }
  double walked = 0, shuttled = 0;
  engine::Vector2 w0 = walker->anchoredPosition(), r0 = robot->anchoredPosition();
  FrameTimes frames(1200);
  for (auto _ : state) {
    for (int i = 0; i < 1200; ++i) {
      frames.Time([&] { scene.eng.Step(dt); });
      engine::Vector2 w = walker->anchoredPosition(), r = robot->anchoredPosition();
      walked += std::hypot(w.x - w0.x, w.y - w0.y);
      shuttled += std::hypot(r.x - r0.x, r.y - r0.y);
      w0 = w, r0 = r;
    }
  }
  frames.Report(state);
  state.counters["walked_units"] = walked;
  state.counters["robot_units"] = shuttled;
}

void BM_RoomFrameWalkingRobot(benchmark::State& state) { RoomFrames(state, false); }
BENCHMARK(BM_RoomFrameWalkingRobot)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RoomFrameWalkingRobotDrawn(benchmark::State& state) { RoomFrames(state, true); }
BENCHMARK(BM_RoomFrameWalkingRobotDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
