/*
 * Keeps a list of shared registrations for each string id, held in a State service of the current
 * engine, and calls them on dispatch. Adding appends to the id's list; Dispatch walks that list
 * from the back and erases the entries without a living owner as it meets them. Actions may add
 * listeners or dispatch the same id during the walk, so it finds its place again after each call.
 */
#include "Event/EventManager.h"

#include <algorithm>

#include "Base/AppManager.h"
#include "engine/core/transform.h"
#include "engine/loop/engine.h"

EventManager::State& EventManager::S() { return engine::Engine::Current()->Service<State>(); }

std::shared_ptr<EventListener> EventManager::AddListener(const std::string& id, Listener listener,
                                                         engine::GameObject* obj) {
  auto reg = std::make_shared<EventListener>(obj, std::move(listener));
  S()._actionDic[id].push_back(reg);
  return reg;
}

std::shared_ptr<EventListener> EventManager::AddListener(const std::string& id, Listener listener,
                                                         engine::Transform* trans) {
  // A null trans gives a registration without an owner, which the next dispatch of the id erases
  // uncalled.
  return AddListener(id, std::move(listener), trans ? trans->gameObject() : nullptr);
}

void EventManager::AddListener(const std::string& id, Listener listener, const std::string& objName) {
  engine::Transform* root = AppManager::inst ? AppManager::inst->transform() : nullptr;
  auto* holder = engine::GameObject::Create("EventListener_" + objName, root, false);
  AddListener(id, std::move(listener), holder);
}

void EventManager::Dispatch(const std::string& id, ArgPtr args) {
  auto& dic = S()._actionDic;
  auto it = dic.find(id);
  if (it == dic.end() || it->second.empty()) return;
  // Map nodes keep their address, so the list stays valid while actions add ids.
  ListenerList& list = it->second;
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(list.size())) {  // never read past the end
      i = static_cast<int>(list.size());
      continue;
    }
    // This copy keeps the registration alive while its action runs, even if a nested dispatch
    // erases it from the list.
    std::shared_ptr<EventListener> entry = list[i];
    if (!entry || !entry->obj) {
      // Only entries above i, already passed, shift down, so --i still reaches the next one.
      list.erase(list.begin() + i);
      continue;
    }
    entry->action(args);
    // A nested dispatch of this id may have removed entries: go on below the entry just called.
    if (i >= static_cast<int>(list.size()) || list[i] != entry) {
      int at = -1;
      // Erasing only moves entries to lower indexes, so the search goes down from i. With [A, B,
      // C] and C running at 2, losing A puts C at 1, and the walk goes on with B at 0.
      for (int j = std::min(i, static_cast<int>(list.size()) - 1); j >= 0; --j)
        if (list[j] == entry) {
          at = j;
          break;
        }
      i = at >= 0 ? at : std::min(i, static_cast<int>(list.size()));
    }
  }
}

const EventManager::ListenerList* EventManager::Listeners(const std::string& id) {
  auto& dic = S()._actionDic;
  auto it = dic.find(id);
  return it == dic.end() ? nullptr : &it->second;
}
