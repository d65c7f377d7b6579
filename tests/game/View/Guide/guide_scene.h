#pragma once
// A view scene with the tutorial running: rows of its own, the switch on, a headless display, and
// a stand-in screen ("TaskPanel" with a button "btn_buy") for forced clicks to point at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config/GuideConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "Main/ViewKit.h"
#include "Tool/UIButton.h"
#include "View/Guide/GuideAction.h"
#include "View/Guide/GuideManager.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/View/view_shots.h"

namespace guidetest {

inline GuideConfig Row(int id, int sort, const std::string& type, const std::string& arg = "", bool finish = false) {
  GuideConfig r;
  r.id = id;
  r.sort = sort;
  r.eventType = type;
  r.eventArg = arg;
  r.finish = finish;
  r.desc = std::to_string(id);
  return r;
}

// A chain started by "finish_level;<level>" with the given steps, ending with "end".
inline std::vector<GuideConfig> Chain(int head, int level,
                                      const std::vector<std::pair<std::string, std::string>>& steps, int sort = 1) {
  std::vector<GuideConfig> rows{Row(head, sort, "start", "finish_level;" + std::to_string(level))};
  int id = head;
  for (const auto& [type, arg] : steps) rows.push_back(Row(++id, ++sort, type, arg));
  rows.push_back(Row(++id, ++sort, "end"));
  return rows;
}

struct GuideScene : viewtest::ShotScene {
  engine::GameObject* panel = nullptr;
  UIButton* buy = nullptr;
  int buyClicks = 0;
  UIButton* other = nullptr;
  int otherClicks = 0;

  GuideScene() {
    app->useGuide = true;
    using namespace ViewKit;
    panel = Node(canvas->transform(), "TaskPanel", {0.5f, 0.5f}, {0, 200}, {520, 300});
    AddImage(panel, "", engine::Color::Hex(0xF6EAD6));
    buy = ButtonNode(panel->transform(), "btn_buy", "Atlas/Common/btn_green", "", {0.5f, 0.5f}, {120, -60}, {180, 90});
    buy->AddClick([this] { ++buyClicks; });
    other =
        ButtonNode(canvas->transform(), "btn_other", "Atlas/Common/btn_blue", "", {0.5f, 0.5f}, {0, -400}, {200, 100});
    other->AddClick([this] { ++otherClicks; });
  }
  GuideManager& Start(std::vector<GuideConfig> rows) {
    GuideConfig::UseRows(std::move(rows));
    GuideManager::Init();
    return *GuideManager::inst;
  }
  static void Trigger(int level) {
    EventManager::Dispatch(EventName::finish_level, std::make_shared<StringArg>(std::to_string(level)));
  }
  // The screen centre of an object under the main canvas.
  engine::Vector2 At(const std::string& path) {
    engine::Transform* t = canvas->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    if (!t) return {};
    engine::Vector3 p = t->position();
    return {p.x, p.y};
  }
  engine::Color32 Pixel(engine::Vector2 p) { return display.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

}  // namespace guidetest
