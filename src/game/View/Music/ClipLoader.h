#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "AdditionalFunctions/EngineWebLoader.h"
#include "Event/IArg.h"
#include "InfoStructures/MusicClipInfo.h"
#include "engine/audio/audio_clip.h"
#include "engine/loop/task.h"

// Brings a song's audio into memory: from memory, the installed asset packs (descriptor `Local`),
// the download cache "/Download/bgm/" or the song server, whose download is written to the cache.
// Concurrent requests for one song share one load. The cache index keeps at most kCacheLimit files
// (beyond that, the oldest file whose song is not in use is evicted when a download is added).
// A clip shorter than its descriptor's MinLength is a cut file: it is refused wherever it came from,
// never cached, and a cached or remembered copy of it is dropped.
class ClipLoader {
 public:
  static constexpr size_t kCacheLimit = 20;

  using Success = std::function<void(engine::AudioClipPtr)>;
  using Success2 = std::function<void(engine::AudioClipPtr, float)>;

  // Clips in memory by song id; each clip is named after its song id.
  std::unordered_map<std::string, engine::AudioClipPtr> Clips;
  // The audio download cache index, oldest first.
  std::vector<std::shared_ptr<MusicClipInfo>> playedMusicList;

  bool HasClip(const std::string& musicId) const;
  engine::AudioClipPtr GetClip(const std::string& musicId) const;

  // Loads the song of `info`. On success calls success(clip), then success2(clip, time) (each when
  // given) and records the use time with the catalogue (not for a clip already in memory). On failure
  // calls fail when given, for every request that waited on the failed load. A pack miss switches the
  // descriptor to the server for the rest of the run; a request without fail then goes on to the
  // cache or the server. The task completes (true on success) once this request is done.
  engine::Task<bool> LoadClipAsync(const std::shared_ptr<MusicClipInfo>& info, Success success, Success2 success2 = {},
                                   float time = 0, Action fail = {});
  // Without callbacks: Success when the clip is in memory afterwards, else Fail.
  engine::Task<ResultState> LoadClipAsync(const std::shared_ptr<MusicClipInfo>& info);

  // Offers a descriptor to the cache index (catalogue build): a server song whose cache file exists
  // joins it, ordered by the file's creation time.
  void CheckInfoFile(const std::shared_ptr<MusicClipInfo>& info);
  // Appends a freshly downloaded song when absent and applies the limit.
  void AddToPlayed(const std::shared_ptr<MusicClipInfo>& info);
  // Evicts the oldest files whose songs are not in use while the index holds more than the limit.
  void CheckPlayed();

  // Whether the clip lasts as long as the descriptor asks (MinLength); logs the refusal when not.
  static bool LongEnough(const engine::AudioClip& clip, const MusicClipInfo& info, const std::string& from);
  // Drops a song whose audio was found cut: its clip, its cache file (once a running write of it is
  // over) and its place in the cache index.
  void Discard(const std::shared_ptr<MusicClipInfo>& info, const std::string& why);

  // Forgets the song's running load and its clip, and releases its asset-pack handle.
  void Release(const std::string& musicId);
  void Release();

 private:
  struct Running {
    engine::Task<bool> done;
    uint64_t serial = 0;
  };
  struct Local {
    std::string key;
    engine::Task<engine::AudioClipPtr> clip;
  };
  engine::Task<bool> LoadHttp(const std::shared_ptr<MusicClipInfo>& info, Success success, Success2 success2,
                              float time, Action fail);
  engine::Task<bool> LoadLocal(const std::shared_ptr<MusicClipInfo>& info, Success success, Success2 success2,
                               float time, Action fail);
  Running StartHttp(const std::shared_ptr<MusicClipInfo>& info);
  static engine::Task<engine::AudioClipPtr> StartLocal(const std::string& key, const std::string& musicId);
  void Delivered(const std::string& musicId, const Success& success, const Success2& success2, float time);

  std::unordered_map<std::string, Running> _httpState;
  std::unordered_map<std::string, Local> _localState;
  std::unordered_map<std::string, engine::Task<bool>> saving_;  // cache writes by path
  uint64_t serial_ = 0;
};
