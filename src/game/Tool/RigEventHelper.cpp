/*
 * Maps event names to lists of handlers and runs a list when the skeleton reports its event. Bind
 * hooks the animation state's Event, Start and End signals, which all end in HandleEvent by name,
 * with track starts and ends under two fixed keys of the same table. Handlers are compared by
 * pointer, so a caller must keep the RigHandler it added in order to remove it later.
 */
#include "Tool/RigEventHelper.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_graphic.h"

void RigEventHelper::Bind() {
  if (auto* rig = gameObject()->GetComponent<engine::SkeletonGraphic>(); rig && rig->state()) {
    engine::Ref<RigEventHelper> self(this);
    rig->state()->Event.Add([self](engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
      if (self) self->HandleEvent(entry, e);
    });
    rig->state()->Start.Add([self](engine::TrackEntry&) {
      if (self) self->HandleEvent(START_EVENT);
    });
    rig->state()->End.Add([self](engine::TrackEntry&) {
      if (self) self->HandleEvent(END_EVENT);
    });
  }
  // Assignment replaces a key's whole list, and it happens even when no skeleton was found.
  for (const RigFrameKey& k : handlers) table_[k.key] = k.handler;
}

void RigEventHelper::AddCustomEventHandler(const std::string& key, RigHandler handler) {
  table_[key].push_back(std::move(handler));
}

void RigEventHelper::RemoveCustomEventHandler(const std::string& key, const RigHandler& handler) {
  auto it = table_.find(key);
  if (it == table_.end()) return;
  if (!handler) {
    it->second.clear();
    return;
  }
  auto at = std::find(it->second.begin(), it->second.end(), handler);
  if (at != it->second.end()) it->second.erase(at);
}

void RigEventHelper::RemoveStartEventHandler(const RigHandler& handler) {
  // A null handler would make RemoveCustomEventHandler clear the whole key, so it is stopped here.
  if (handler) RemoveCustomEventHandler(START_EVENT, handler);
}

void RigEventHelper::RemoveEndEventHandler(const RigHandler& handler) {
  if (handler) RemoveCustomEventHandler(END_EVENT, handler);
}

void RigEventHelper::HandleEvent(engine::TrackEntry&, const engine::SkeletonEvent& e) {
  HandleEvent(e.data ? e.data->name : std::string());
}

void RigEventHelper::HandleEvent(const std::string& name) {
  auto it = table_.find(name);
  if (it == table_.end()) return;
  // Handlers removed during the loop still run this time, and added ones wait for the next event.
  auto copy = it->second;  // a handler may change the table
  for (const RigHandler& h : copy)
    if (h && *h) (*h)();
}

size_t RigEventHelper::HandlerCount(const std::string& key) const {
  auto it = table_.find(key);
  return it == table_.end() ? 0 : it->second.size();
}
