#pragma once
// The shop screen on the services scene: words, wallet and shop model started, the Android channel
// over the simulated host, the clock fixed in UTC; Restart() is a new run on the same data.
#include <gtest/gtest.h>

#include <string>

#include "Config/ConfigManager.h"
#include "Main/Currency.h"
#include "Main/ViewManager.h"
#include "View/Reward/GetRewardView.h"
#include "View/Shop/ShopLittlePackItem.h"
#include "View/Shop/ShopManager.h"
#include "View/Shop/ShopView.h"
#include "engine/core/game_object.h"
#include "engine/prefs/secure_prefs.h"
#include "game/View/services_scene.h"
#include "game/support/scoped_time_zone.h"

namespace shoptest {

inline engine::DateTime At(int day, int hour, int minute = 0, int second = 0) {
  return engine::DateTime(2025, 6, day, hour, minute, second, engine::DateTimeKind::Utc);
}

struct ShopScene {
  ScopedTimeZone utc{"UTC"};
  svctest::ServicesScene scene;
  explicit ShopScene(engine::DateTime now = At(10, 9)) : scene(svctest::Android(), now) { Start(); }

  void Start() {
    ConfigManager::InitWordConfig("English");
    Currency::Init();
    ShopManager::Init();
    scene.Step(2);
  }
  void Restart(engine::DateTime now) {
    scene.Restart(now);
    Start();
  }
  ShopView* Open(ArgPtr arg = nullptr) {
    ViewManager::OpenView(ShopView::kPath, arg);
    scene.Step(5);
    return ShopView::Inst;
  }
  // The small cell showing a row (or its follow-up), found by the row first shown in it.
  ShopLittlePackItem* Cell(int rowId) {
    if (!ShopView::Inst) return nullptr;
    for (auto* c : ShopView::Inst->gameObject()->GetComponentsInChildren<ShopLittlePackItem>(true))
      if (c->config.id == rowId) return c;
    return nullptr;
  }
  void CloseReward() {
    ViewManager::HideView(GetRewardView::kPath, false, false);
    scene.Step(30);
  }
  static int Clicks(int rowId) { return engine::SecurePrefs::GetInt(ShopLittlePackItem::ClickKey(rowId), 0); }
};

}  // namespace shoptest
