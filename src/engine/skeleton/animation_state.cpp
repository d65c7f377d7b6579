/*
 * Plays animations on numbered tracks, each with a current entry and a chain of queued ones behind
 * it. Update moves the tracks' time forward, hands over to queued entries and collects
 * notifications in one queue; listeners run once that work is finished, so they can change tracks
 * without disturbing the loop. Apply only reads the times Update left, so it comes after Update to
 * show the new pose. Entries come from a small pool where possible.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/device/log.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

namespace {

// The previous entry's track time at which an entry queued after it starts.
float TrackComplete(const TrackEntry& e) {
  float dur = e.animation()->duration();
  if (dur != 0) {
    // A loop ends at its next pass boundary: duration 2 at time 5 gives 2 * (1 + 2) = 6. A
    // one-shot that is already over gives its present time instead.
    if (e.loop) return dur * (1 + std::floor(e.trackTime() / dur));
    if (e.trackTime() < dur) return dur;
  }
  return e.trackTime();
}

}  // namespace

float TrackEntry::AnimationTime() const {
  float dur = animation_->duration();
  // At time 5 with duration 2 a loop gives 1 and a one-shot holds at 2. Zero duration must avoid
  // fmod, which would return NaN.
  if (loop && dur > 0) return std::fmod(trackTime_, dur);
  return std::min(trackTime_, dur);
}

std::shared_ptr<const Animation> AnimationState::EmptyAnimation() {
  static const std::shared_ptr<const Animation> empty = std::make_shared<const Animation>("<empty>", 0.f);
  return empty;
}

std::shared_ptr<TrackEntry>& AnimationState::Track(int track) {
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop) {
  std::shared_ptr<TrackEntry> e;
  // A count of 1 means only the pool holds the entry. Resetting it drops the old times, flags and
  // listeners; with no free entry a new one is made, and it joins the pool only while there is
  // room.
  for (const auto& p : pool_)
    if (p.use_count() == 1) {
      *p = TrackEntry();
      e = p;
      break;
    }
  if (!e) {
    e = std::make_shared<TrackEntry>();
    if (pool_.size() < kPool) pool_.push_back(e);
  }
  e->animation_ = std::move(animation);
  e->trackIndex_ = track;
  e->loop = loop;
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  auto anim = data_ ? data_->FindAnimation(name) : nullptr;
  if (!anim) {
    Log::Error("Animation not found: " + name);
    return nullptr;
  }
  return SetAnimation(track, std::move(anim), loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::shared_ptr<const Animation> animation,
                                                         bool loop) {
  if (track < 0 || !animation) return nullptr;
  auto e = NewEntry(track, std::move(animation), loop);
  auto& slot = Track(track);
  if (slot) {
    slot->next_ = nullptr;  // queued entries never started; they are dropped
    // This only queues End, so End precedes the new entry's Start and no listener can resize
    // tracks_ while `slot` is in use.
    EndEntry(slot);
  }
  slot = e;
  Queue(Kind::Start, e);
  Drain();
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  auto anim = data_ ? data_->FindAnimation(name) : nullptr;
  if (!anim) {
    Log::Error("Animation not found: " + name);
    return nullptr;
  }
  return AddAnimation(track, std::move(anim), loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::shared_ptr<const Animation> animation,
                                                         bool loop, float delay) {
  if (track < 0 || !animation) return nullptr;
  auto e = NewEntry(track, std::move(animation), loop);
  auto& slot = Track(track);
  if (!slot) {
    e->delay_ = std::max(0.f, delay);
    // An idle track takes the entry and announces Start at once; Advance then counts any delay
    // down, and Apply skips the entry meanwhile.
    slot = e;
    Queue(Kind::Start, e);
    Drain();
    return e;
  }
  TrackEntry* last = slot.get();
  while (last->next_) last = last->next_.get();
  // Turned into a time on the last entry's clock: a one-shot of duration 2 at time 0.5 with delay
  // -0.25 gives 1.75.
  if (delay <= 0) delay += TrackComplete(*last);
  e->delay_ = delay;
  last->next_ = e;
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float) {
  return SetAnimation(track, EmptyAnimation(), false);
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float, float delay) {
  return AddAnimation(track, EmptyAnimation(), false, delay);
}

void AnimationState::ClearTrack(int track) {
  auto cur = GetCurrent(track);
  if (!cur) return;
  cur->next_ = nullptr;
  EndEntry(cur);
  tracks_[static_cast<size_t>(track)] = nullptr;
  Drain();
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i)
    if (auto& cur = tracks_[i]) {
      cur->next_ = nullptr;
      EndEntry(cur);
      cur = nullptr;
    }
  Drain();
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& e) {
  if (e->ended_) return;
  e->ended_ = true;
  Queue(Kind::End, e);
}

void AnimationState::Update(float delta) {
  delta *= timeScale;
  for (size_t i = 0; i < tracks_.size(); ++i)
    if (tracks_[i]) Advance(tracks_[i], delta);
  Drain();
}

void AnimationState::Advance(std::shared_ptr<TrackEntry> e, float delta) {
  if (e->delay_ > 0) {
    e->delay_ -= delta;
    if (e->delay_ > 0) return;
    // The overshoot is played: delay 0.25 with delta 0.75 leaves 0.5.
    delta = -e->delay_;
    e->delay_ = 0;
  }
  float d = delta * e->timeScale;
  for (;;) {
    float from = e->trackTime_, to = from + d;
    auto n = e->next_;
    if (n && to >= n->delay_) {
      // An entry queued behind a time already passed takes over now, not in the past.
      float at = std::max(from, n->delay_);
      FireRange(e, from, at);
      e->trackTime_ = at;
      // Track time past the handover is unscaled again: 0.5 left at time scale 2 is 0.25 for the
      // next entry, which then applies its own scale.
      float left = e->timeScale != 0 ? (to - at) / e->timeScale : 0;
      e->next_ = nullptr;
      EndEntry(e);
      // Otherwise the next Advance would count the handover time down again as a start delay.
      n->delay_ = 0;
      Track(e->trackIndex_) = n;
      Queue(Kind::Start, n);
      e = n;
      d = left * e->timeScale;
      continue;
    }
    FireRange(e, from, to);
    e->trackTime_ = to;
    return;
  }
}

void AnimationState::FireRange(const std::shared_ptr<TrackEntry>& e, float from, float to) {
  const Animation& a = *e->animation_;
  float dur = a.duration();
  bool include = e->fresh_;  // the first range includes its start
  e->fresh_ = false;
  // Ranges exclude their start and include their end, so an event exactly between two updates
  // fires once.
  auto inRange = [&](float t) { return (t > from || (include && t >= from)) && t <= to; };
  if (dur <= 0) {
    if (include)
      for (auto& ev : a.events)
        if (ev.time <= 0) Queue(Kind::Event, e, &ev);
    if (include || (e->loop && to > from)) Queue(Kind::Complete, e);
    return;
  }
  if (!e->loop) {
    for (auto& ev : a.events)
      if (ev.time <= dur && inRange(ev.time)) Queue(Kind::Event, e, &ev);
    if (from < dur && to >= dur) Queue(Kind::Complete, e);
    return;
  }
  // Visits each pass the range touches: duration 1 from 0.5 to 2.25 covers passes 0, 1 and 2 and
  // queues Complete at 1 and 2. A pass's events are queued before its Complete.
  for (float k = std::max(0.f, std::floor(from / dur)); k * dur <= to; k += 1) {
    float base = k * dur;
    for (auto& ev : a.events)
      if (ev.time <= dur && inRange(base + ev.time)) Queue(Kind::Event, e, &ev);
    float end = base + dur;
    if (end > from && end <= to) Queue(Kind::Complete, e);
  }
}

void AnimationState::Queue(Kind kind, const std::shared_ptr<TrackEntry>& e, const SkeletonEvent* ev) {
  queue_.push_back({kind, e, ev ? *ev : SkeletonEvent{}});
}

void AnimationState::Drain() {
  // A listener that changes tracks lands here again; its notifications stay queued for the outer
  // loop, which keeps them in order.
  if (draining_) return;
  draining_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{draining_};
  while (queueHead_ < queue_.size()) {
    // Moved out because a listener may grow queue_ and reallocate it; `q` also keeps the entry
    // alive during the calls.
    Queued q = std::move(queue_[queueHead_++]);
    TrackEntry& e = *q.entry;
    switch (q.kind) {
      case Kind::Start:
        e.Start.Invoke(e);
        Start.Invoke(e);
        break;
      case Kind::End:
        e.End.Invoke(e);
        End.Invoke(e);
        break;
      case Kind::Complete:
        e.Complete.Invoke(e);
        Complete.Invoke(e);
        break;
      case Kind::Event:
        e.Event.Invoke(e, q.event);
        Event.Invoke(e, q.event);
        break;
    }
  }
  queue_.clear();
  queueHead_ = 0;
}

bool AnimationState::Apply(Skeleton& skeleton) {
  // Resetting first lets go of bones that no track keys any more. Tracks then apply in rising
  // order, so the highest has the last word.
  skeleton.SetBonesToSetupPose();
  bool any = false;
  for (auto& e : tracks_) {
    if (!e || e->delay_ > 0) continue;
    any = true;
    e->animation_->Apply(skeleton, e->AnimationTime());
  }
  return any;
}

}  // namespace engine
