#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class SkeletonGraphic;
class TrackEntry;
struct SkeletonEvent;
}  // namespace engine

// A handler of a skeleton event; handlers are told apart by identity.
using RigHandler = std::shared_ptr<std::function<void()>>;
inline RigHandler MakeRigHandler(std::function<void()> f) {
  return std::make_shared<std::function<void()>>(std::move(f));
}

struct RigFrameKey {
  std::string key;
  std::vector<RigHandler> handler;
};

// Routes a skeleton's animation events by name, and its track starts and ends, to handlers.
class RigEventHelper : public engine::Component {
 public:
  static constexpr const char* START_EVENT = "START_EVENT";
  static constexpr const char* END_EVENT = "END_EVENT";

  std::vector<RigFrameKey> handlers;  // from the template

  void AddCustomEventHandler(const std::string& key, RigHandler handler);
  // Removes one handler, or every handler of the key when `handler` is null.
  void RemoveCustomEventHandler(const std::string& key, const RigHandler& handler);
  void AddStartEventHandler(RigHandler handler) { AddCustomEventHandler(START_EVENT, std::move(handler)); }
  void RemoveStartEventHandler(const RigHandler& handler);
  void AddEndEventHandler(RigHandler handler) { AddCustomEventHandler(END_EVENT, std::move(handler)); }
  void RemoveEndEventHandler(const RigHandler& handler);
  void HandleEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& e);
  void HandleEvent(const std::string& name);
  void Clear() { table_.clear(); }
  void Bind();

  size_t HandlerCount(const std::string& key) const;

 protected:
  void Start() override { Bind(); }
  void OnDestroy() override { Clear(); }

 private:
  std::unordered_map<std::string, std::vector<RigHandler>> table_;
};
