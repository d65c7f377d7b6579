#pragma once
#include "engine/tween/tween.h"

namespace engine {

class AudioSource;

// The source's volume (0..1); the tween is bound to the source.
Tween TweenVolume(AudioSource* source, float to, float duration);

}  // namespace engine
