/*
 * Loads cover images by song id and tells every waiting caller how it ended. A request looks in
 * Textures first, then joins a running load in _httpLoaderState, and only then calls Start, which
 * reads the cached copy or the server address. The load puts its texture into Textures before its
 * task completes, so waiting callers look the image up there instead of getting it from the task.
 */
#include "View/Music/CoverLoader.h"

#include "AdditionalFunctions/EngineWebLoader.h"
#include "View/Music/MusicManager.h"
#include "View/Music/SongCache.h"
#include "engine/device/log.h"

bool CoverLoader::HasTextures(const std::string& musicId) const {
  auto it = Textures.find(musicId);
  return it != Textures.end() && it->second;
}

// Returns null even when it has just started a load, so a caller that needs the image has to ask
// again later.
std::shared_ptr<engine::Texture> CoverLoader::GetTexture(const std::string& musicId) {
  if (HasTextures(musicId)) return Textures.at(musicId);
  if (auto info = MusicManager::Instance().GetCoverInfo(musicId)) LoadTextureAsync(info, nullptr);
  return nullptr;
}

void CoverLoader::LoadTextureAsync(const std::shared_ptr<CoverInfo>& info, Success success, Action fail) {
  if (!info) {
    engine::Log::Error("CoverLoader: no cover descriptor");
    if (fail) fail();
    return;
  }
  const std::string id = info->MusicId;
  if (HasTextures(id)) {
    // A cover already in memory is handed over before this call returns.
    if (success) success(Textures.at(id));
    return;
  }
  auto it = _httpLoaderState.find(id);
  Running running = it != _httpLoaderState.end() ? it->second : Start(info);
  running.done.ContinueWith([this, id, success, fail](const bool&) {
    if (HasTextures(id)) {
      if (success) success(Textures.at(id));
    } else if (fail) {
      fail();
    }
  });
}

CoverLoader::Running CoverLoader::Start(const std::shared_ptr<CoverInfo>& info) {
  const std::string id = info->MusicId;
  Running running{engine::Task<bool>(), ++serial_};
  // Recorded before the request begins, so that a second call for the same song joins this load.
  _httpLoaderState[id] = running;
  // Erases the entry only when the serial still matches: if Release cleared load 1 and load 2 then
  // began for the same song, the end of load 1 leaves the entry of load 2 alone. The entry goes
  // before the result is set, so a callback that asks again starts a new load.
  auto finish = [this, id, running] {
    auto it = _httpLoaderState.find(id);
    if (it != _httpLoaderState.end() && it->second.serial == running.serial) _httpLoaderState.erase(it);
    running.done.SetResult(HasTextures(id));
  };
  const bool cached = SongCache::Exists(info->CachePath);
  const std::string url = cached ? SongCache::SourceOf(info->CachePath) : info->HttpPath;
  if (url.empty()) {
    engine::Log::Error("CoverLoader: song " + id + " has no cover address");
    finish();
    return running;
  }
  // Shared by two callbacks: one writes the request's description, the other puts it into the
  // error.
  auto why = std::make_shared<std::string>();
  EngineWebLoader::LoadAsyncFromLoader<DownloadHandlerTexture>(
      url, std::make_shared<DownloadHandlerTexture>(true),
      [this, info, cached](DownloadHandlerTexture* h) {
        if (!h || !h->texture()) {
          const std::string why = h && !h->error().empty() ? h->error() : "no image in the file";
          if (cached)
            SongCache::Discard(info->CachePath, why);
          else
            engine::Log::Error("CoverLoader: " + info->HttpPath + ": " + why);
          return;
        }
        h->texture()->name = info->MusicId;
        Textures[info->MusicId] = h->texture();
        if (!cached) SongCache::SaveAsync(info->CachePath, std::string(h->data().begin(), h->data().end()));
      },
      [info, cached, url, why](RequestResultState) {
        if (cached)
          SongCache::Discard(info->CachePath, "unreadable: " + *why);
        else
          engine::Log::Error("CoverLoader: download failed: " + url + ": " + *why);
      },
      [why](const EngineWebRequest& request) { *why = EngineWebLoader::Describe(request); })
      .ContinueWith([finish](const RequestResultState&) { finish(); });
  return running;
}

void CoverLoader::Release() {
  Textures.clear();
  _httpLoaderState.clear();
}
