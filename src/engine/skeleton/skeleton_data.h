#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skin.h"

namespace engine {

class Skeleton;

struct BoneData {
  std::string name;
  int parent = -1;  // index of the parent bone; -1 for a root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachmentName;  // the setup attachment; empty for none
  Color color;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// A named event fired by an animation at a time.
struct SkeletonEvent {
  float time = 0;
  const EventData* data = nullptr;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  const std::string& name() const { return data->name; }
};

// Keyed values, linear between keys. Rotation and translation add to the setup pose; scale
// multiplies it. Attachments switch at their key (an empty name clears the slot).
struct RotateTimeline {
  int bone;
  struct Key {
    float time, angle;
  };
  std::vector<Key> keys;
};
struct TranslateTimeline {
  int bone;
  bool scale;  // a scale timeline when true
  struct Key {
    float time, x, y;
  };
  std::vector<Key> keys;
};
struct AttachmentTimeline {
  int slot;
  struct Key {
    float time;
    std::string name;
  };
  std::vector<Key> keys;
};
struct ColorTimeline {
  int slot;
  struct Key {
    float time;
    Color color;
  };
  std::vector<Key> keys;
};

class Animation {
 public:
  Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}
  const std::string& name() const { return name_; }
  float duration() const { return duration_; }

  std::vector<RotateTimeline> rotates;
  std::vector<TranslateTimeline> translates;  // translate and scale
  std::vector<AttachmentTimeline> attachments;
  std::vector<ColorTimeline> colors;
  std::vector<SkeletonEvent> events;  // sorted by time

  // Poses the skeleton at `time` (seconds into the animation, already wrapped for loops).
  void Apply(Skeleton& skeleton, float time) const;

 private:
  std::string name_;
  float duration_;
};

// Everything a skeleton is built from: bones (parents first), slots in draw order, skins (the first
// is the default skin), events and animations, in the order of the data.
class SkeletonData {
 public:
  // Reads our skeleton JSON (see docs/ARCHITECTURE.md). Region attachments find their region in
  // `atlas`, or in the JSON's own "atlas" member, when given. Nothing, with the reason, on bad data.
  static std::shared_ptr<SkeletonData> FromJson(const std::string& text, std::string* error = nullptr,
                                                std::shared_ptr<const Atlas> atlas = nullptr);

  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<std::shared_ptr<Skin>> skins;
  std::vector<EventData> events;
  std::vector<std::shared_ptr<Animation>> animations;
  std::shared_ptr<const Atlas> atlas;

  int FindBoneIndex(const std::string& n) const;
  int FindSlotIndex(const std::string& n) const;
  std::shared_ptr<Skin> FindSkin(const std::string& n) const;
  std::shared_ptr<Skin> defaultSkin() const { return skins.empty() ? nullptr : skins.front(); }
  const EventData* FindEvent(const std::string& n) const;
  std::shared_ptr<const Animation> FindAnimation(const std::string& n) const;
};

}  // namespace engine
