#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How downloaded bytes become a media object (a texture, an audio clip) without the net layer
// knowing the media layers: the layer that owns T installs `decode` in the engine service
// WebContentDecoder<T>; callers of the web layer run it on the bytes they received.
template <class T>
struct WebContentDecoder {
  // bytes, a name for the object (the address or a file name), a kind hint ("mpeg", "png" ...).
  std::function<std::shared_ptr<T>(const std::vector<uint8_t>& bytes, const std::string& name, const std::string& kind)>
      decode;
  std::shared_ptr<T> Decode(const std::vector<uint8_t>& bytes, const std::string& name,
                            const std::string& kind = {}) const {
    return decode ? decode(bytes, name, kind) : nullptr;
  }
};

}  // namespace engine
