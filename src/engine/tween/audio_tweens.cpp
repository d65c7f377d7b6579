/*
 * Tweens an audio source's volume through a getter and setter for one float, which receive the
 * source as a plain Object pointer.
 */
#include "engine/tween/audio_tweens.h"

#include "engine/audio/audio_source.h"
#include "engine/tween/tweens.h"

namespace engine {

namespace {
// The unchecked downcast relies on kVolume being used with an AudioSource, as below.
AudioSource* S(Object* o) { return static_cast<AudioSource*>(o); }
const tween_detail::Accessor kVolume{[](Object* o, float* v) { v[0] = S(o)->volume(); },
                                     [](Object* o, const float* v) { S(o)->set_volume(v[0]); }};
}  // namespace

Tween TweenVolume(AudioSource* source, float to, float duration) {
  return tween_detail::Make(kVolume, source, tween_detail::Value::Float, &to, 1, duration);
}

}  // namespace engine
