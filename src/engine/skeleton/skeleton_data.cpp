/*
 * Looks up skeleton parts by name with linear scans that return the first match, or -1 or null
 * when there is none. The JSON reader also uses them to reject duplicates.
 */
#include "engine/skeleton/skeleton_data.h"

namespace engine {

int SkeletonData::FindBoneIndex(const std::string& n) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlotIndex(const std::string& n) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == n) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<Skin> SkeletonData::FindSkin(const std::string& n) const {
  for (auto& s : skins)
    if (s->name() == n) return s;
  return nullptr;
}

const EventData* SkeletonData::FindEvent(const std::string& n) const {
  // The pointer goes into the events vector, so adding events later can invalidate it.
  for (auto& e : events)
    if (e.name == n) return &e;
  return nullptr;
}

std::shared_ptr<const Animation> SkeletonData::FindAnimation(const std::string& n) const {
  for (auto& a : animations)
    if (a->name() == n) return a;
  return nullptr;
}

}  // namespace engine
