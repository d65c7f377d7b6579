/*
 * Keeps a skin's attachments in a vector in the order they were added, with a map from (slot
 * index, name) to a position in that vector. Lookups trust the stored position, so every change
 * must keep the two in step. Merging another skin goes through the same keyed setter, and swapping
 * skins on a skeleton walks the old skin's entries and looks each key up in this one.
 */
#include "engine/skeleton/skin.h"

#include "engine/skeleton/skeleton.h"

namespace engine {

void Skin::SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment) {
  auto key = std::make_pair(slotIndex, name);
  if (auto it = index_.find(key); it != index_.end()) {
    // A replaced attachment keeps its entry's place, so the order tells when a key was first
    // added.
    entries_[it->second].attachment = std::move(attachment);
    return;
  }
  index_[key] = entries_.size();
  entries_.push_back({slotIndex, name, std::move(attachment)});
}

std::shared_ptr<Attachment> Skin::GetAttachment(int slotIndex, const std::string& name) const {
  auto it = index_.find({slotIndex, name});
  return it == index_.end() ? nullptr : entries_[it->second].attachment;
}

void Skin::RemoveAttachment(int slotIndex, const std::string& name) {
  auto it = index_.find({slotIndex, name});
  if (it == index_.end()) return;
  entries_.erase(entries_.begin() + static_cast<long>(it->second));
  // Erasing moves later entries down, so positions are rebuilt: with entry 1 of four gone, 2 and 3
  // become 1 and 2.
  index_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) index_[{entries_[i].slotIndex, entries_[i].name}] = i;
}

std::vector<Skin::Entry> Skin::GetAttachments(int slotIndex) const {
  std::vector<Entry> out;
  for (auto& e : entries_)
    if (e.slotIndex == slotIndex) out.push_back(e);
  return out;
}

void Skin::AddSkin(const Skin& other) {
  if (&other == this) return;
  for (auto& e : other.entries_) SetAttachment(e.slotIndex, e.name, e.attachment);
}

void Skin::CopySkin(const Skin& other) {
  // Copying onto itself would swap each attachment for its own copy.
  if (&other == this) return;
  for (auto& e : other.entries_) SetAttachment(e.slotIndex, e.name, e.attachment ? e.attachment->Copy() : nullptr);
}

void Skin::Clear() {
  entries_.clear();
  index_.clear();
}

void Skin::AttachAll(Skeleton& skeleton, const Skin& oldSkin) const {
  for (auto& e : oldSkin.entries_) {
    Slot* slot = skeleton.slot(e.slotIndex);
    // Only a slot still showing the old skin's own attachment object is switched.
    if (!slot || !slot->attachment() || slot->attachment() != e.attachment) continue;
    if (auto mine = GetAttachment(e.slotIndex, e.name)) slot->SetAttachment(mine);
  }
}

}  // namespace engine
