#pragma once
// Built-in audio clips. (Addressable ones come through AssetManager::LoadAsset<engine::AudioClip>,
// Base/AssetKinds.h.)
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/loop/task.h"

// A built-in clip by resource path; the path may name the file itself ("Audio/BackMusic/C1 BGM.mp3") or
// leave the extension out ("Audio/Effect/01_点击音效" finds .wav, .mp3 or .ogg). Null when there is none
// (an undecodable file is logged).
engine::AudioClipPtr LoadResourceClip(const std::string& path);
// The same, decoded on a worker; the result arrives on the main thread.
engine::Task<engine::AudioClipPtr> LoadResourceClipAsync(const std::string& path);
