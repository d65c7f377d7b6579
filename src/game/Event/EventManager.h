#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Event/EventListener.h"
#include "Event/IArg.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The string-keyed event bus. A listener lives until the first dispatch of its id after its owner
// object is destroyed or its registration's owner is cleared; there is no other removal.
class EventManager {
 public:
  using Listener = std::function<void(ArgPtr)>;
  using ListenerList = std::vector<std::shared_ptr<EventListener>>;

  static std::shared_ptr<EventListener> AddListener(const std::string& id, Listener listener, engine::GameObject* obj);
  static std::shared_ptr<EventListener> AddListener(const std::string& id, Listener listener, engine::Transform* trans);
  // Owner: a new object "EventListener_" + objName under the root object.
  static void AddListener(const std::string& id, Listener listener, const std::string& objName);
  static void AddListener(const std::string& id, Listener listener, const char* objName) {
    AddListener(id, std::move(listener), std::string(objName));
  }

  // Calls the listeners of id, most recent first, dropping those whose owner is gone.
  static void Dispatch(const std::string& id, ArgPtr args = nullptr);

  // The registrations of id (null when the id never had any). For inspection.
  static const ListenerList* Listeners(const std::string& id);

 private:
  struct State {
    std::unordered_map<std::string, ListenerList> _actionDic;
  };
  static State& S();
};
