#pragma once
// A start scene with the room: the view scene's root, canvas and view manager, the task chain and the
// room state of the stored progress, the curves, and a headless display to look at the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Base/CurveManager.h"
#include "Main/ViewManager.h"
#include "Role/AnimController.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RoomDrag.h"
#include "View/Room/RoomManager.h"
#include "View/Room/RoomView.h"
#include "engine/render/display.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/support/view_scene.h"

namespace roomtest {

struct RoomScene : viewtest::ViewScene {
  engine::Display& display = engine::Display::Current();
  RoomView* view = nullptr;

  RoomScene() {
    std::string err;
    engine::DisplayOptions o;
    o.headless = true;
    EXPECT_TRUE(display.Open(o, &err)) << err;
    CurveManager::Init();
  }
  ~RoomScene() { display.Close(); }

  // The launch's room steps over what is stored, then the room view opens.
  void Open(int chapter = 0) {
    MainTask::Init();
    RoomManager::Init();
    RoomManager::inst->SetChapter(chapter ? chapter : MainTask::inst->chapter);
    ViewManager::OpenView(RoomView::kPath);
    view = RoomView::Instance();
    ASSERT_NE(view, nullptr);
    Step();
  }
  engine::GameObject* Piece(const std::string& key) const {
    auto it = view->allSkinImage.find(key);
    return it == view->allSkinImage.end() || !it->second ? nullptr : it->second->gameObject();
  }
  std::string SpriteOf(const std::string& key) const {
    auto it = view->allSkinImage.find(key);
    if (it == view->allSkinImage.end() || !it->second || !it->second->sprite()) return "";
    return it->second->sprite()->name;
  }
  engine::SkeletonGraphic* Skeleton() const { return view->skeletonAnimation.Get(); }
  std::string Attachment(const std::string& slot) const {
    engine::Slot* s = Skeleton()->skeleton()->FindSlot(slot);
    return s && s->attachment() ? s->attachment()->name() : "";
  }
  std::vector<uint8_t> Frame() {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(display.ReadFrame(&rgba));
    return rgba;
  }
  // Pixels inside an object's rectangle (on screen) that change when the object is hidden: what it draws.
  int DrawnPixels(engine::GameObject* go) {
    Step();
    auto with = Frame();
    go->SetActive(false);
    Step();
    auto without = Frame();
    go->SetActive(true);
    Step();
    engine::Vector3 c[4];
    go->rectTransform()->GetWorldCorners(c);
    return Changed(with, without, c[0].x, c[0].y, c[2].x, c[2].y);
  }
  int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, float fx0, float fy0, float fx1,
              float fy1) {
    int w = display.width(), h = display.height(), n = 0;
    int x0 = std::max(0, int(std::min(fx0, fx1))), x1 = std::min(w - 1, int(std::max(fx0, fx1)));
    int y0 = std::max(0, int(std::min(fy0, fy1))), y1 = std::min(h - 1, int(std::max(fy0, fy1)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30) ++n;
      }
    return n;
  }
  void Save(const std::string& name) {
    const char* dir = std::getenv("QUILL_VIEW_SHOTS");
    if (!dir || !*dir) return;
    std::string err;
    EXPECT_TRUE(display.SaveScreenshot(std::string(dir) + "/" + name + ".png", &err)) << err;
  }
};

}  // namespace roomtest
