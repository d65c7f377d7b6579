#pragma once
// How the asset kinds the game loads are made from an asset's bytes.
#include <memory>
#include <string>

#include "Base/AssetManager.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

template <>
struct AssetCast<engine::Texture> {
  using Ptr = std::shared_ptr<engine::Texture>;
  static Ptr From(const engine::AssetRef& a) { return engine::Texture::LoadMemory(a->bytes.data(), a->bytes.size()); }
};

template <>
struct AssetCast<engine::Sprite> {
  using Ptr = std::shared_ptr<engine::Sprite>;
  static Ptr From(const engine::AssetRef& a) {
    auto texture = AssetCast<engine::Texture>::From(a);
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::Create(texture);
    size_t slash = a->key.rfind('/');
    sprite->name = slash == std::string::npos ? a->key : a->key.substr(slash + 1);
    return sprite;
  }
};

template <>
struct AssetCast<engine::AudioClip> {
  using Ptr = engine::AudioClipPtr;
  // A streamed clip keeps the asset's bytes (the aliasing pointer holds the asset).
  static Ptr From(const engine::AssetRef& a) {
    return engine::AudioClip::Decode(std::shared_ptr<const std::string>(a, &a->bytes), a->key);
  }
};

template <>
struct AssetCast<engine::Font> {
  using Ptr = std::shared_ptr<engine::Font>;
  static Ptr From(const engine::AssetRef& a) { return engine::Font::Create(a->key, {a->file.string()}); }
};
