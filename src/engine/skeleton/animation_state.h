#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/callback_list.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Skeleton;
class TrackEntry;

using TrackEntryCallbacks = CallbackList<TrackEntry&>;
using TrackEventCallbacks = CallbackList<TrackEntry&, const SkeletonEvent&>;

// One animation playing (or queued) on a track.
class TrackEntry {
 public:
  const std::shared_ptr<const Animation>& animation() const { return animation_; }
  const std::string& name() const { return animation_->name(); }
  int trackIndex() const { return trackIndex_; }
  bool loop = false;
  float timeScale = 1;
  // Seconds since the entry started (scaled by its own and the state's time scale).
  float trackTime() const { return trackTime_; }
  void set_trackTime(float t) { trackTime_ = t; }
  // Seconds before it starts: for a queued entry, the previous entry's track time at which it takes
  // over; for the current entry, what is left of its start delay.
  float delay() const { return delay_; }
  // The time into the animation: wrapped for a loop, held at the end otherwise.
  float AnimationTime() const;
  // True once the animation has played to its end at least once.
  bool IsComplete() const { return trackTime_ >= animation_->duration(); }
  const std::shared_ptr<TrackEntry>& next() const { return next_; }

  TrackEntryCallbacks Start, End, Complete;
  TrackEventCallbacks Event;

 private:
  friend class AnimationState;
  std::shared_ptr<const Animation> animation_;
  int trackIndex_ = 0;
  float trackTime_ = 0;
  float delay_ = 0;
  bool fresh_ = true;  // events at time 0 not yet fired
  bool ended_ = false;
  std::shared_ptr<TrackEntry> next_;
};

// Tracks of animations over a skeleton. Update(dt) advances time, switches queued entries in and
// fires Start, Complete (once at each end of a pass), Event and End, entry listeners before state
// listeners, after the update is done; Apply poses a skeleton (higher tracks over lower ones).
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    queue_.reserve(8);
    pool_.reserve(kPool);
  }

  float timeScale = 1;

  // Replaces what plays on the track. Null (with a logged error) for an unknown animation name.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop);
  // Queues after the last entry of the track. delay <= 0: when that entry ends (a loop: at the end
  // of its current pass), plus delay; delay > 0: that many seconds after that entry starts.
  std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop,
                                           float delay);
  // An animation of no length that keys nothing: the track lets go of the skeleton.
  std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration = 0);
  std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
  void ClearTrack(int track);
  void ClearTracks();

  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  const std::vector<std::shared_ptr<TrackEntry>>& tracks() const { return tracks_; }

  void Update(float delta);
  // Poses the skeleton: bones from the setup pose plus every track's animation, then the slots the
  // animations key. False when no track has an entry.
  bool Apply(Skeleton& skeleton);

  TrackEntryCallbacks Start, End, Complete;
  TrackEventCallbacks Event;

  static std::shared_ptr<const Animation> EmptyAnimation();

 private:
  enum class Kind { Start, End, Complete, Event };
  struct Queued {
    Kind kind;
    std::shared_ptr<TrackEntry> entry;
    SkeletonEvent event;
  };
  std::shared_ptr<TrackEntry> NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop);
  std::shared_ptr<TrackEntry>& Track(int track);
  void EndEntry(const std::shared_ptr<TrackEntry>& e);
  void Advance(std::shared_ptr<TrackEntry> e, float delta);
  void FireRange(const std::shared_ptr<TrackEntry>& e, float from, float to);
  void Queue(Kind kind, const std::shared_ptr<TrackEntry>& e, const SkeletonEvent* ev = nullptr);
  void Drain();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<Queued> queue_;  // drained from queueHead_, then emptied (its room is kept)
  size_t queueHead_ = 0;
  // Entries made so far, reused once nothing else holds them, so changing animations does not allocate.
  static constexpr size_t kPool = 8;
  std::vector<std::shared_ptr<TrackEntry>> pool_;
  bool draining_ = false;
};

}  // namespace engine
