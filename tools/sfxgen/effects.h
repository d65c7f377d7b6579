#pragma once
#include "Main/SoundEffectName.h"
#include "synth.h"

namespace sfx {

// The sound of one effect; empty for SoundEffectName::不播放.
Pcm MakeEffect(SoundEffectName name);

}  // namespace sfx
