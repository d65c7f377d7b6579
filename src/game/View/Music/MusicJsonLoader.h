#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Event/IArg.h"
#include "InfoStructures/MusicJsonInfo.h"
#include "engine/loop/task.h"

// Brings a chart text into memory, keyed by its file name ("<song id>_<E|N|H>.json"): from memory,
// the installed asset packs (descriptor `Local`), the download cache "/Download/json/" or the song
// server, whose download is written to the cache. Concurrent requests for one chart share one load.
// Texts from the cache or the server must read as a chart; a cache file that does not is deleted.
class MusicJsonLoader {
 public:
  using Success = std::function<void(const std::string&)>;

  std::unordered_map<std::string, std::string> Jsons;

  bool HasJson(const std::string& name) const;
  // The chart text; null when it is not in memory.
  const std::string* GetJson(const std::string& name) const;
  // Loads the chart of `info`: success(text) or fail (for every request that waited on a failed
  // load). A pack miss switches the descriptor to the server for the rest of the run; a request
  // without fail then goes on to the cache or the server. The task completes (true on success) once
  // this request is done.
  engine::Task<bool> LoadJsonAsync(const std::shared_ptr<MusicJsonInfo>& info, Success success, Action fail = {});
  void Release();

 private:
  struct Running {
    engine::Task<bool> done;
    uint64_t serial = 0;
  };
  struct Local {
    std::string key;
    engine::Task<std::optional<std::string>> text;
  };
  engine::Task<bool> LoadHttp(const std::shared_ptr<MusicJsonInfo>& info, Success success, Action fail);
  engine::Task<bool> LoadLocal(const std::shared_ptr<MusicJsonInfo>& info, Success success, Action fail);
  Running StartHttp(const std::shared_ptr<MusicJsonInfo>& info);
  std::unordered_map<std::string, Running> _loadingState;
  std::unordered_map<std::string, Local> _localState;
  uint64_t serial_ = 0;
};
