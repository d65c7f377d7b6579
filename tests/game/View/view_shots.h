#pragma once
// Headless screenshots of views: a display on the view scene, a backdrop like the home screen's, and
// checks that a frame is not blank and that a text really drew (its rectangle changes when the text
// is hidden). With QUILL_VIEW_SHOTS set to a folder, every shot is also written there as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Main/ViewKit.h"
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/support/view_scene.h"

namespace viewtest {

struct ShotScene : ViewScene {
  engine::Display& display = engine::Display::Current();
  ShotScene() {
    std::string err;
    engine::DisplayOptions o;
    o.headless = true;
    EXPECT_TRUE(display.Open(o, &err)) << err;
    auto* back = engine::GameObject::Create("Backdrop", canvas->transform());
    back->rectTransform()->StretchToParent();
    auto* c = back->AddComponent<engine::Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = -10;
    ViewKit::AddImage(back, "", engine::Color::Hex(0x6FA8DC));
    ViewKit::ImageNode(back->transform(), "Floor", "", {0.5f, 0}, {0, 200}, {720, 400}, engine::Color::Hex(0xC9A27E));
    back->GetComponent<engine::Image>()->raycastTarget = false;
  }
  ~ShotScene() { display.Close(); }

  std::vector<uint8_t> Frame() {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(display.ReadFrame(&rgba));
    return rgba;
  }
  // Distinct colours in the frame (a blank or one-colour frame has very few).
  size_t DistinctColours() {
    auto f = Frame();
    std::vector<uint32_t> seen;
    for (size_t i = 0; i + 3 < f.size(); i += 4 * 7) seen.push_back((f[i] << 16) | (f[i + 1] << 8) | f[i + 2]);
    std::sort(seen.begin(), seen.end());
    return static_cast<size_t>(std::unique(seen.begin(), seen.end()) - seen.begin());
  }
  // Pixels inside the text's rectangle that change when the text is hidden.
  int TextPixels(engine::Text* text) {
    Step();
    auto with = Frame();
    engine::Color keep = text->color();
    text->set_color({keep.r, keep.g, keep.b, 0});
    Step();
    auto without = Frame();
    text->set_color(keep);
    Step();
    engine::Vector3 corners[4];
    text->rectTransform()->GetWorldCorners(corners);
    int w = display.width(), h = display.height(), changed = 0;
    int x0 = std::max(0, static_cast<int>(corners[0].x)), x1 = std::min(w - 1, static_cast<int>(corners[2].x));
    int y0 = std::max(0, static_cast<int>(corners[0].y)), y1 = std::min(h - 1, static_cast<int>(corners[2].y));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;  // rows from the top
        int d = std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                std::abs(with[i + 2] - without[i + 2]);
        if (d > 60) ++changed;
      }
    return changed;
  }
  void Save(const std::string& name) {
    const char* dir = std::getenv("QUILL_VIEW_SHOTS");
    if (!dir || !*dir) return;
    std::string err;
    EXPECT_TRUE(display.SaveScreenshot(std::string(dir) + "/" + name + ".png", &err)) << err;
  }
};

}  // namespace viewtest
