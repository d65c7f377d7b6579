#include "Base/LaunchOrderManager.h"

#include <algorithm>
#include <vector>

#include "Base/AppManager.h"
#include "Config/FeatureConfig.h"
#include "Config/LaunchOrderConfig.h"
#include "Event/EventManager.h"
#include "Main/ViewManager.h"
#include "View/DailyBonus/DailyBonusManager.h"
#include "View/Feature/FeatureManager.h"
#include "View/Guide/GuideManager.h"
#include "View/Guide/GuideTrigger.h"
#include "View/Shop/ShopManager.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"

LaunchOrderManager* LaunchOrderManager::inst = nullptr;

namespace {

constexpr const char* kMainView = "Prefab/View/Main/MainView";
constexpr const char* kUnlockView = "Prefab/View/Feature/FeatureUnlockView";

// Keeps the current queue for the engine's life; queues replaced by a later Init stay alive through
// the listeners that still hold them.
struct Current {
  std::shared_ptr<LaunchOrderManager> queue;
  ~Current() {
    if (LaunchOrderManager::inst == queue.get()) LaunchOrderManager::inst = nullptr;
  }
};

bool Unlocked(const std::string& f) { return FeatureManager::GetFeatureUnlock(f, false); }
bool Played(const std::string& f) { return engine::PlayerPrefs::GetBool(FeatureManager::AnimFlag(f), false); }
bool Guiding() { return GuideManager::inst && GuideManager::inst->Guiding; }
bool Special() { return Guiding() && GuideManager::inst->curGuideHeadID == 16200; }
// Opens the unlock view of a feature; false when it did not open (no such view in the build).
bool ShowUnlock(const std::string& f) {
  ViewManager::OpenView(kUnlockView, std::make_shared<StringArg>(f));
  if (ViewManager::IsOpenView(kUnlockView)) return true;
  engine::Log::Warning("launch order: the unlock of \"" + f + "\" could not be shown; its step ends");
  return false;
}

engine::GameObject* Owner() {
  return AppManager::inst && AppManager::inst->objectPool ? AppManager::inst->objectPool->gameObject() : nullptr;
}

// A listener on the object pool root that can unsubscribe itself: its handler returns true to go.
// It knows its own registration weakly, so a listener that never goes does not keep itself alive.
void Listen(const std::string& id, std::function<bool(const ArgPtr&)> handler) {
  auto reg = std::make_shared<std::weak_ptr<EventListener>>();
  *reg = EventManager::AddListener(
      id,
      [reg, handler = std::move(handler)](ArgPtr arg) {
        auto self = reg->lock();
        if (self && handler(arg)) {
          self->obj = nullptr;
          reg->reset();
        }
      },
      Owner());
}

std::string Text(const ArgPtr& a) {
  auto* s = ArgAs<StringArg>(a);
  return s ? s->value : std::string();
}

}  // namespace

void LaunchOrderManager::Init() {
  auto& current = engine::Engine::Current()->Service<Current>();
  current.queue = std::make_shared<LaunchOrderManager>();
  inst = current.queue.get();
  inst->Build();
  inst->BeginLaunch();
}

void LaunchOrderManager::BeginLaunch() {
  while (!orderQueue.empty() && orderQueue.front().done) orderQueue.pop_front();
  if (orderQueue.empty()) return;
  Action action = orderQueue.front().action;
  if (action) action();
}

void LaunchOrderManager::EndLaunch() {
  if (!orderQueue.empty()) orderQueue.pop_front();
  BeginLaunch();
}

void LaunchOrderManager::EndLaunch(int id) {
  if (orderQueue.empty()) return;
  if (orderQueue.front().id == id) {
    EndLaunch();
    return;
  }
  for (auto& h : orderQueue)
    if (h.id == id) h.done = true;
}

int LaunchOrderManager::Queue(Action action, const std::string& name) {
  int id = nextId_++;
  orderQueue.push_back({std::move(action), name, id, false});
  return id;
}

void LaunchOrderManager::Build() {
  std::vector<LaunchOrderConfig> rows = LaunchOrderConfig::GetAllConfigs();
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  auto self = shared_from_this();
  for (const LaunchOrderConfig& row : rows) {
    const std::string& name = row.feature_name;
    if (name == "guide_break") {
      std::vector<int> chains;
      if (GuideManager::inst && GuideManager::inst->guideTrigger)
        chains = GuideManager::inst->guideTrigger->breakGuides;
      if (chains.empty()) continue;
      auto id = std::make_shared<int>(0);
      *id = Queue(
          [chains, self, id] {
            for (int c : chains) EventManager::Dispatch("guide_break", std::make_shared<IntArg>(c));
            // With the tutorial switched off no chain runs, so no "guide_end" will come.
            if (!AppManager::inst || !AppManager::inst->useGuide) self->EndLaunch(*id);
          },
          name);
      auto left = std::make_shared<size_t>(chains.size());
      Listen("guide_end", [self, id, left](const ArgPtr&) {
        if (--*left > 0) return false;
        self->EndLaunch(*id);
        return true;
      });
    } else if (name == "monthly") {
      if (!Unlocked("shop")) continue;
      int id = Queue(
          [] {
            if (ShopManager::inst) ShopManager::inst->GetMonthlyGiftState();
          },
          name);
      Listen("monthly_finish", [self, id](const ArgPtr&) {
        self->EndLaunch(id);
        return true;
      });
    } else if (name == "daily_bonus") {
      if (Guiding() || !Unlocked("daily_bonus")) continue;
      int id = Queue([] { DailyBonusManager::Check(nullptr); }, name);
      Listen("signin_finish", [self, id](const ArgPtr&) {
        self->EndLaunch(id);
        return true;
      });
    } else if (name == "feature_unlock") {
      QueueFeatureUnlocks();
    }
    // "guide", "otherEvent" and any other name queue nothing.
  }
}

void LaunchOrderManager::QueueFeatureUnlocks() {
  if (!FeatureManager::inst) return;
  for (const auto& [f, c] : FeatureManager::inst->name_features) {
    if (f == "mail") {
      if (!Unlocked(f)) continue;
      if (!Played("daily_bonus") || Special()) {
        std::string feature = f;
        Listen("hide_view", [feature](const ArgPtr& a) {
          if (Played(feature)) return true;
          if (Text(a) != "Prefab/View/DailyBonus/DailyBonusView") return false;
          ShowUnlock(feature);
          return true;
        });
      } else if (!Played(f) && c.located_ui == kMainView) {
        QueueHomeEntry(f, true);
      }
    } else if (f == "daily_bonus") {
      if (!Unlocked(f)) continue;
      if (Special()) {
        std::string feature = f;
        Listen("guide_end", [feature](const ArgPtr& a) {
          if (Played(feature)) return true;
          auto* chain = ArgAs<IntArg>(a);
          if (!chain || chain->value != 10800) return false;
          ShowUnlock(feature);
          return true;
        });
      } else if (!Played(f) && c.located_ui == "Main/MainView") {
        QueueHomeEntry(f, false);
      }
    } else if (f == "street") {
      if (!Unlocked(f)) continue;
      if (!Played("mail") || Special()) {
        std::string feature = f;
        Listen("finish_feature_unlock", [feature](const ArgPtr& a) {
          if (Played(feature)) return true;
          if (Text(a) != "mail") return false;
          ShowUnlock(feature);
          return true;
        });
      } else if (!Played(f) && c.located_ui == kMainView) {
        QueueHomeEntry(f, true);
      }
    } else if (c.unlock_form == "2" && Unlocked(f) && !Played(f) && c.located_ui == "Main/MainView" && c.if_ui_anim) {
      QueueHomeEntry(f, true);
    }
  }
}

// The home entry of a feature. On an open home screen its unlock shows at once and the unlock's own
// "finish_feature_unlock" ends the entry. Otherwise the entry waits for the home screen to open:
// variant A then shows the unlock and ends, variant B only ends.
void LaunchOrderManager::QueueHomeEntry(const std::string& feature, bool variantA) {
  auto self = shared_from_this();
  auto id = std::make_shared<int>(0);
  auto end = [self, id] { self->EndLaunch(*id); };
  *id = Queue(
      [feature, variantA, end] {
        if (ViewManager::IsOpenView(kMainView)) {
          if (!ShowUnlock(feature)) end();
          return;
        }
        Listen("open_view", [feature, variantA, end](const ArgPtr& a) {
          if (Text(a) != kMainView) return false;
          if (variantA) ShowUnlock(feature);
          end();
          return true;
        });
      },
      "feature_unlock");
  Listen("finish_feature_unlock", [feature, end](const ArgPtr& a) {
    if (Text(a) != feature) return false;
    end();  // a no-op when the entry has ended already
    return true;
  });
}
