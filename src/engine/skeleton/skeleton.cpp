/*
 * Poses a skeleton from shared, read-only data. The constructor makes one bone and one slot per
 * data entry, puts them in the setup pose and computes the world transforms. Callers then change
 * local values or attachments and call UpdateWorldTransform, since a bone's world matrix does not
 * follow its fields by itself. Attachment names are resolved through the current skin first and
 * the default skin second.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/device/log.h"

namespace engine {

void Bone::SetToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scaleX = data_->scaleX;
  scaleY = data_->scaleY;
}

// The index is not checked here: data built in code needs a valid bone index in each slot.
Bone& Slot::bone() const { return *skeleton_->bones()[static_cast<size_t>(data_->bone)]; }

void Slot::SetToSetupPose() {
  color_ = data_->color;
  // The name is resolved with the skin worn now, so a reset after a skin change can give a
  // different attachment.
  attachment_ = data_->attachmentName.empty() ? nullptr : skeleton_->GetAttachment(index_, data_->attachmentName);
}

// Bones and slots keep pointers into the data's vectors, so those vectors must not grow or shrink
// while a skeleton uses them.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  for (size_t i = 0; i < data_->bones.size(); ++i)
    bones_.push_back(std::make_unique<Bone>(data_->bones[i], static_cast<int>(i)));
  for (size_t i = 0; i < data_->slots.size(); ++i)
    slots_.push_back(std::make_unique<Slot>(data_->slots[i], *this, static_cast<int>(i)));
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) const {
  for (auto& b : bones_)
    if (b->name() == name) return b.get();
  return nullptr;
}

Slot* Skeleton::FindSlot(const std::string& name) const {
  for (auto& s : slots_)
    if (s->name() == name) return s.get();
  return nullptr;
}

Slot* Skeleton::slot(int index) const {
  return index >= 0 && static_cast<size_t>(index) < slots_.size() ? slots_[static_cast<size_t>(index)].get() : nullptr;
}

bool Skeleton::SetSkin(const std::string& name) {
  auto skin = data_->FindSkin(name);
  if (!skin) {
    Log::Error("Skin not found: " + name);
    return false;
  }
  SetSkin(skin);
  return true;
}

void Skeleton::SetSkin(std::shared_ptr<Skin> skin) {
  // Setting the same skin again changes no slot, even if code has replaced attachments since.
  if (skin == skin_) return;
  if (skin) {
    if (skin_) {
      skin->AttachAll(*this, *skin_);
    } else {
      for (auto& s : slots_) {
        const std::string& n = s->data().attachmentName;
        if (n.empty()) continue;
        // A slot whose setup name is absent from the new skin keeps what it shows.
        if (auto a = skin->GetAttachment(s->index(), n)) s->SetAttachment(a);
      }
    }
  }
  // Stored last, because the swap above still needs the old skin. With null, slots keep their
  // current attachments.
  skin_ = std::move(skin);
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
  if (skin_)
    if (auto a = skin_->GetAttachment(slotIndex, name)) return a;
  if (auto def = data_->defaultSkin()) return def->GetAttachment(slotIndex, name);
  return nullptr;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
  Slot* s = FindSlot(slotName);
  if (!s) {
    Log::Error("Slot not found: " + slotName);
    return false;
  }
  if (attachmentName.empty()) {
    s->SetAttachment(nullptr);
    return true;
  }
  auto a = GetAttachment(s->index(), attachmentName);
  if (!a) {
    Log::Error("Attachment not found: " + attachmentName + ", for slot: " + slotName);
    return false;
  }
  s->SetAttachment(std::move(a));
  return true;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) b->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (auto& s : slots_) s->SetToSetupPose();
}

void Skeleton::UpdateWorldTransform() {
  // One pass is enough only because parents come before their children: a child at x 5 under an
  // unrotated, unscaled root at x 10 reads the root's finished matrix and lands at 15.
  for (auto& b : bones_) {
    Affine2 local = Affine2::TRS({b->x, b->y}, b->rotation, {b->scaleX, b->scaleY});
    int p = b->data().parent;
    b->world_ = p >= 0 ? bones_[static_cast<size_t>(p)]->world_ * local : local;
  }
}

}  // namespace engine
