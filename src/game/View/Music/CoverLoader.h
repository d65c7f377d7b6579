#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Event/IArg.h"
#include "InfoStructures/CoverInfo.h"
#include "engine/loop/task.h"
#include "engine/render/texture.h"

// Brings a song's cover into memory: from memory, the download cache "/Download/fm/" or the song
// server, whose download is written to the cache. Concurrent requests for one cover share one load.
// Textures stay for the whole run; each is named after its song id.
class CoverLoader {
 public:
  using Success = std::function<void(std::shared_ptr<engine::Texture>)>;

  std::unordered_map<std::string, std::shared_ptr<engine::Texture>> Textures;

  bool HasTextures(const std::string& musicId) const;
  // The cover in memory; when there is none, starts its load (from the catalogue's descriptor) and
  // returns null.
  std::shared_ptr<engine::Texture> GetTexture(const std::string& musicId);
  // Starts the load and returns at once; success(texture) or fail follows on the main thread (fail
  // for every request that waited on a failed load).
  void LoadTextureAsync(const std::shared_ptr<CoverInfo>& info, Success success, Action fail = {});
  void Release();

 private:
  struct Running {
    engine::Task<bool> done;
    uint64_t serial = 0;
  };
  Running Start(const std::shared_ptr<CoverInfo>& info);
  std::unordered_map<std::string, Running> _httpLoaderState;
  uint64_t serial_ = 0;
};
