/*
 * Fetches chart texts and answers later requests for them from the Jsons map. LoadJsonAsync looks
 * there first, then hands the request to LoadLocal or LoadHttp by the descriptor's address type.
 * Both keep their loads in a map under the chart name, so a second request attaches its
 * continuation to the load it finds there. A missed pack load changes the descriptor to Http and,
 * when the caller gave no fail callback, sends the request round again through LoadJsonAsync.
 * Release empties all three maps.
 */
#include "View/Music/MusicJsonLoader.h"

#include "AdditionalFunctions/EngineWebLoader.h"
#include "View/Music/JsonRead.h"
#include "View/Music/SongCache.h"
#include "engine/assets/addressables.h"
#include "engine/device/log.h"

bool MusicJsonLoader::HasJson(const std::string& name) const { return Jsons.count(name) > 0; }

// The pointer leads into Jsons. Adding other charts leaves it valid, but Release ends it, so copy
// the text to keep it longer.
const std::string* MusicJsonLoader::GetJson(const std::string& name) const {
  auto it = Jsons.find(name);
  return it == Jsons.end() ? nullptr : &it->second;
}

engine::Task<bool> MusicJsonLoader::LoadJsonAsync(const std::shared_ptr<MusicJsonInfo>& info, Success success,
                                                  Action fail) {
  if (!info) {
    engine::Log::Error("MusicJsonLoader: no chart descriptor");
    if (fail) fail();
    return engine::Task<bool>::FromResult(false);
  }
  if (const std::string* text = GetJson(info->FileName)) {
    if (success) success(*text);
    return engine::Task<bool>::FromResult(true);
  }
  if (info->AddressType == ::AddressType::Local) return LoadLocal(info, std::move(success), std::move(fail));
  return LoadHttp(info, std::move(success), std::move(fail));
}

engine::Task<bool> MusicJsonLoader::LoadHttp(const std::shared_ptr<MusicJsonInfo>& info, Success success, Action fail) {
  const std::string name = info->FileName;
  auto it = _loadingState.find(name);
  Running running = it != _loadingState.end() ? it->second : StartHttp(info);
  engine::Task<bool> mine;
  // The task's own result is ignored: the map is read when the continuation runs, because success
  // needs the text itself. Each request has its own callbacks and its own task, even when the load
  // is shared.
  running.done.ContinueWith([this, name, success, fail, mine](const bool&) {
    if (const std::string* text = GetJson(name)) {
      if (success) success(*text);
      mine.SetResult(true);
    } else {
      if (fail) fail();
      mine.SetResult(false);
    }
  });
  return mine;
}

MusicJsonLoader::Running MusicJsonLoader::StartHttp(const std::shared_ptr<MusicJsonInfo>& info) {
  const std::string name = info->FileName;
  Running running{engine::Task<bool>(), ++serial_};
  // Stored before the request starts, so that requests for the same name can join it and finish
  // finds an entry to remove however early it runs.
  _loadingState[name] = running;
  auto finish = [this, name, running] {
    auto it = _loadingState.find(name);
    // Release may have dropped this load and a newer one may have taken the name. If load 1 ends
    // while the map holds serial 2, the entry stays, and requests can still join load 2.
    if (it != _loadingState.end() && it->second.serial == running.serial) _loadingState.erase(it);
    running.done.SetResult(HasJson(name));
  };
  const bool cached = SongCache::Exists(info->CachePath);
  const std::string url = cached ? SongCache::SourceOf(info->CachePath) : info->HttpPath;
  if (url.empty()) {
    engine::Log::Error("MusicJsonLoader: chart " + name + " has no address");
    // The load is completed here before it is returned; the continuation LoadHttp then adds finds
    // no text and reports the failure.
    finish();
    return running;
  }
  auto why = std::make_shared<std::string>();
  EngineWebLoader::LoadAsyncFromLoader<DownloadHandlerBuffer>(
      url, std::make_shared<DownloadHandlerBuffer>(),
      [this, info, cached](DownloadHandlerBuffer* h) {
        if (!h) return;
        std::string text = h->text();
        // The parse is a check alone: its result is dropped and the raw text is what gets stored.
        // A text that does not parse never reaches Jsons, which finish then reports as false.
        JsonRead check;
        if (!check.ParseENJsonToObj(text)) {
          if (cached)
            SongCache::Discard(info->CachePath, check.error());
          else
            engine::Log::Error("MusicJsonLoader: " + info->HttpPath + " is not a chart: " + check.error());
          return;
        }
        // The save must come before the next line, which moves the text away. A text read from the
        // cache is not written back.
        if (!cached) SongCache::SaveAsync(info->CachePath, text);
        Jsons[info->FileName] = std::move(text);
      },
      [info, cached, url, why](RequestResultState) {
        if (cached)
          SongCache::Discard(info->CachePath, "unreadable: " + *why);
        else
          engine::Log::Error("MusicJsonLoader: download failed: " + url + ": " + *why);
      },
      [why](const EngineWebRequest& request) { *why = EngineWebLoader::Describe(request); })
      .ContinueWith([finish](const RequestResultState&) { finish(); });
  return running;
}

engine::Task<bool> MusicJsonLoader::LoadLocal(const std::shared_ptr<MusicJsonInfo>& info, Success success,
                                              Action fail) {
  const std::string name = info->FileName;
  auto it = _localState.find(name);
  // A successful entry stays in the map after its text has reached Jsons, because Release needs
  // its key to give the asset back.
  if (it == _localState.end()) {
    Local local{info->LocalPath, engine::Task<std::optional<std::string>>()};
    auto text = local.text;
    if (info->LocalPath.empty()) {
      text.SetResult(std::nullopt);
    } else {
      engine::Addressables::Current().LoadAsync(info->LocalPath).ContinueWith([text](const engine::AssetRef& a) {
        text.SetResult(a ? std::optional<std::string>(a->bytes) : std::nullopt);
      });
    }
    it = _localState.emplace(name, std::move(local)).first;
  }
  engine::Task<bool> mine;
  it->second.text.ContinueWith([this, info, success, fail, mine](const std::optional<std::string>& text) {
    const std::string& name = info->FileName;
    if (text) {
      // With several requests waiting on one pack load, the first continuation stores the text and
      // the others reuse it.
      if (!HasJson(name)) Jsons[name] = *text;
      if (success) success(Jsons.at(name));
      mine.SetResult(true);
      return;
    }
    if (info->AddressType == ::AddressType::Local)
      engine::Log::Warning("MusicJsonLoader: " + info->LocalPath + " is not in the packs; chart " + name +
                           " now comes from the cache or the song server");
    // Must precede the retry below: with the type still Local, LoadJsonAsync would come straight
    // back here.
    info->AddressType = ::AddressType::Http;
    _localState.erase(name);
    if (fail) {
      fail();
      mine.SetResult(false);
      return;
    }
    LoadJsonAsync(info, success).ContinueWith([mine](const bool& ok) { mine.SetResult(ok); });
  });
  return mine;
}

void MusicJsonLoader::Release() {
  // An entry without a text has no asset to give back, so it is only dropped with the map.
  for (auto& [name, local] : _localState)
    if (local.text.IsCompleted() && local.text.Result()) engine::Addressables::Current().Release(local.key);
  _localState.clear();
  _loadingState.clear();
  Jsons.clear();
}
