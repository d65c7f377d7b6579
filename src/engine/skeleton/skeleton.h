#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Skeleton;

class Bone {
 public:
  Bone(const BoneData& data, int index) : data_(&data), index_(index) { SetToSetupPose(); }
  const BoneData& data() const { return *data_; }
  int index() const { return index_; }
  const std::string& name() const { return data_->name; }
  void SetToSetupPose();

  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
  // Bone space to skeleton space, set by Skeleton::UpdateWorldTransform.
  const Affine2& world() const { return world_; }

 private:
  friend class Skeleton;
  const BoneData* data_;
  int index_;
  Affine2 world_;
};

class Slot {
 public:
  Slot(const SlotData& data, Skeleton& skeleton, int index) : data_(&data), skeleton_(&skeleton), index_(index) {}
  const SlotData& data() const { return *data_; }
  int index() const { return index_; }
  const std::string& name() const { return data_->name; }
  Skeleton& skeleton() const { return *skeleton_; }
  Bone& bone() const;

  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  const std::shared_ptr<Attachment>& attachment() const { return attachment_; }
  // Null clears the slot.
  void SetAttachment(std::shared_ptr<Attachment> a) { attachment_ = std::move(a); }
  void SetToSetupPose();

 private:
  const SlotData* data_;
  Skeleton* skeleton_;
  int index_;
  Color color_;
  std::shared_ptr<Attachment> attachment_;
};

// A posable instance of skeleton data: bones, slots with their attachments and colours, a skin.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
  const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }
  const std::vector<std::unique_ptr<Slot>>& slots() const { return slots_; }
  Bone* FindBone(const std::string& name) const;
  Slot* FindSlot(const std::string& name) const;
  Slot* slot(int index) const;

  const std::shared_ptr<Skin>& skin() const { return skin_; }
  // Switches skin: slots that showed an attachment of the old skin show the new skin's attachment
  // of that name; without an old skin, slots show the new skin's setup attachments. Null keeps
  // only the default skin. False (and a logged error) for an unknown name.
  bool SetSkin(const std::string& name);
  void SetSkin(std::shared_ptr<Skin> skin);

  // The named attachment for a slot: the skin's, else the default skin's; null when absent.
  std::shared_ptr<Attachment> GetAttachment(int slotIndex, const std::string& name) const;
  // Sets the slot's attachment by name; an empty name clears it. False (logged) when the slot or
  // the attachment does not exist.
  bool SetAttachment(const std::string& slotName, const std::string& attachmentName);

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void UpdateWorldTransform();

  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::unique_ptr<Bone>> bones_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::shared_ptr<Skin> skin_;
  Color color_;
};

}  // namespace engine
