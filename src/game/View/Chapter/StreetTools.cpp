/*
 * Two independent components. The first copies a skin's attachments into a list at start and, on a
 * key press, writes the enabled entries to the skeleton. Entries begin disabled, so a key press
 * applies none until some entry's enable is switched on. The second turns a list of transforms a
 * little each frame, pairing object, centre and axis by their index.
 */
#include "View/Chapter/StreetTools.h"

#include <cmath>

#include "Extend/RigExtensions.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/input/input.h"
#include "engine/loop/time.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skin.h"

void RigTestScript::Start() {
  attachList.clear();
  if (!skeletonAnimation || !skeletonAnimation->skeletonData()) return;
  const auto& data = *skeletonAnimation->skeletonData();
  auto skin = data.FindSkin(skinName);
  if (!skin) return;
  for (const auto& entry : skin->GetAttachments()) {
    // The negative test must come first: cast to size_t, a negative index would become a huge
    // number.
    if (entry.slotIndex < 0 || static_cast<size_t>(entry.slotIndex) >= data.slots.size()) continue;
    attachList.push_back({data.slots[static_cast<size_t>(entry.slotIndex)].name, entry.name, false});
  }
}

void RigTestScript::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::S)) return;
  engine::Log::Info(skinName);
  for (const AttachState& a : attachList) {
    if (!a.enable) continue;
    engine::Log::Info(a.slotName + "/" + a.name);
    if (skeletonAnimation) RigExtensions::SetSlotAttachMent(skeletonAnimation, a.slotName, a.name);
  }
}

void SelfRotateAroundSplineBaseOnObjectController::LoadPoint() {
  size_t n = static_cast<size_t>(transform()->childCount());
  SonTransformArray.assign(n, {});
  centerV3List.assign(n, {});
  forwardV3List.assign(n, {});
}

void SelfRotateAroundSplineBaseOnObjectController::Update() {
  // Degrees per second become radians for this frame: 60 with a frame of 0.02 s gives 1.2 degrees,
  // about 0.021 rad.
  const float angle = angleSpeed * engine::Time::deltaTime() * 3.14159265f / 180.f;
  // The shortest list sets the limit, so lists of unequal length are not read past their end.
  const size_t n = std::min({SonTransformArray.size(), centerV3List.size(), forwardV3List.size()});
  for (size_t i = 0; i < n; ++i) {
    engine::Transform* t = SonTransformArray[i].Get();
    if (!t) continue;
    engine::Vector3 c = centerV3List[i], k = forwardV3List[i];
    float len = std::sqrt(k.x * k.x + k.y * k.y + k.z * k.z);
    // An axis of zero length has no direction and would divide by zero; that object stays where it
    // is.
    if (len <= 0) continue;
    k = {k.x / len, k.y / len, k.z / len};
    engine::Vector3 p = t->position(), v{p.x - c.x, p.y - c.y, p.z - c.z};
    // Rodrigues' rotation of v about k.
    float cs = std::cos(angle), sn = std::sin(angle), dot = k.x * v.x + k.y * v.y + k.z * v.z;
    engine::Vector3 cross{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
    engine::Vector3 r{v.x * cs + cross.x * sn + k.x * dot * (1 - cs), v.y * cs + cross.y * sn + k.y * dot * (1 - cs),
                      v.z * cs + cross.z * sn + k.z * dot * (1 - cs)};
    t->set_position({c.x + r.x, c.y + r.y, c.z + r.z});
  }
}
