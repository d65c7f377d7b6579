/*
 * Poses a skeleton at one moment: each timeline finds its key at or before that time, and all but
 * attachments blend linearly towards the next key. A timeline whose first key is still ahead
 * writes nothing. Bone and slot indexes must fit the skeleton passed in.
 */
#include "engine/skeleton/skeleton.h"

namespace engine {

namespace {

// Index of the last key at or before t; -1 when t is before the first key.
template <class Keys>
int KeyAt(const Keys& keys, float t) {
  // The scan stops at the first later key, so keys must be sorted by time; among equal times the
  // last wins.
  int found = -1;
  for (size_t i = 0; i < keys.size() && keys[i].time <= t; ++i) found = static_cast<int>(i);
  return found;
}

template <class Keys>
float Alpha(const Keys& keys, int i, float t) {
  // On the last key there is nothing to blend towards. Otherwise keys at 1 and 3 with t = 1.5 give
  // 0.25. Callers read key i + 1 only when the result is above 0.
  if (i + 1 >= static_cast<int>(keys.size())) return 0;
  float span = keys[static_cast<size_t>(i) + 1].time - keys[static_cast<size_t>(i)].time;
  return span <= 0 ? 0 : (t - keys[static_cast<size_t>(i)].time) / span;
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
  for (auto& tl : rotates) {
    int i = KeyAt(tl.keys, time);
    if (i < 0) continue;
    Bone& b = *skeleton.bones()[static_cast<size_t>(tl.bone)];
    float a = Alpha(tl.keys, i, time);
    float v = tl.keys[static_cast<size_t>(i)].angle;
    if (a > 0) v += (tl.keys[static_cast<size_t>(i) + 1].angle - v) * a;
    // Assigned from the setup value, not added to the current one, so repeated calls do not
    // accumulate and a later animation overrides an earlier one.
    b.rotation = b.data().rotation + v;
  }
  for (auto& tl : translates) {
    int i = KeyAt(tl.keys, time);
    if (i < 0) continue;
    Bone& b = *skeleton.bones()[static_cast<size_t>(tl.bone)];
    float a = Alpha(tl.keys, i, time);
    const auto& k = tl.keys[static_cast<size_t>(i)];
    float x = k.x, y = k.y;
    if (a > 0) {
      const auto& n = tl.keys[static_cast<size_t>(i) + 1];
      x += (n.x - x) * a;
      y += (n.y - y) * a;
    }
    if (tl.scale) {
      // Scale keys multiply the setup value, while translation keys add to it.
      b.scaleX = b.data().scaleX * x;
      b.scaleY = b.data().scaleY * y;
    } else {
      b.x = b.data().x + x;
      b.y = b.data().y + y;
    }
  }
  for (auto& tl : attachments) {
    int i = KeyAt(tl.keys, time);
    if (i < 0) continue;
    Slot* s = skeleton.slot(tl.slot);
    const std::string& n = tl.keys[static_cast<size_t>(i)].name;
    s->SetAttachment(n.empty() ? nullptr : skeleton.GetAttachment(tl.slot, n));
  }
  for (auto& tl : colors) {
    int i = KeyAt(tl.keys, time);
    if (i < 0) continue;
    float a = Alpha(tl.keys, i, time);
    Color c = tl.keys[static_cast<size_t>(i)].color;
    if (a > 0) c = Color::Lerp(c, tl.keys[static_cast<size_t>(i) + 1].color, a);
    skeleton.slot(tl.slot)->set_color(c);
  }
}

}  // namespace engine
