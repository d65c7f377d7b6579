/*
 * Looks for a song's clip in memory, then in the asset packs or through the web loader, and tells
 * each waiting request the outcome. LoadLocal and LoadHttp let requests for one song id wait on a
 * shared task in _localState or _httpState, while each request gets its own result task. A web
 * load counts as successful when its clip is in Clips, so the clip must be stored before the
 * waiters are told. Release and Discard undo this per song. The continuations capture this, so the
 * loader must outlive its pending loads.
 */
#include "View/Music/ClipLoader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "AdditionalFunctions/StaticUtlis.h"
#include "View/Music/MusicManager.h"
#include "View/Music/SongCache.h"
#include "engine/assets/addressables.h"
#include "engine/device/log.h"
#include "engine/loop/time.h"

bool ClipLoader::HasClip(const std::string& musicId) const { return Clips.count(musicId) > 0; }

engine::AudioClipPtr ClipLoader::GetClip(const std::string& musicId) const {
  auto it = Clips.find(musicId);
  return it == Clips.end() ? nullptr : it->second;
}

engine::Task<bool> ClipLoader::LoadClipAsync(const std::shared_ptr<MusicClipInfo>& info, Success success,
                                             Success2 success2, float time, Action fail) {
  if (!info) {
    engine::Log::Error("ClipLoader: no audio descriptor");
    if (fail) fail();
    return engine::Task<bool>::FromResult(false);
  }
  if (engine::AudioClipPtr clip = GetClip(info->MusicId)) {
    // A remembered clip is measured again because each request brings its own descriptor, whose
    // MinLength may ask for more than an earlier one did.
    if (!LongEnough(*clip, *info, "memory")) {
      Discard(info, "cut");
      if (fail) fail();
      return engine::Task<bool>::FromResult(false);
    }
    if (success) success(clip);
    if (success2) success2(clip, time);
    return engine::Task<bool>::FromResult(true);
  }
  if (info->AddressType == ::AddressType::Local)
    return LoadLocal(info, std::move(success), std::move(success2), time, std::move(fail));
  return LoadHttp(info, std::move(success), std::move(success2), time, std::move(fail));
}

engine::Task<ResultState> ClipLoader::LoadClipAsync(const std::shared_ptr<MusicClipInfo>& info) {
  engine::Task<ResultState> result;
  std::string id = info ? info->MusicId : std::string();
  LoadClipAsync(info, nullptr).ContinueWith([this, id, result](const bool&) {
    // The answer comes from Clips, not from the flag. As no fail callback is given, a pack miss
    // goes on to the web load before this completes.
    result.SetResult(HasClip(id) ? ResultState::Success : ResultState::Fail);
  });
  return result;
}

void ClipLoader::Delivered(const std::string& musicId, const Success& success, const Success2& success2, float time) {
  engine::AudioClipPtr clip = GetClip(musicId);
  if (success) success(clip);
  if (success2) success2(clip, time);
  MusicManager::Instance().SetUseTime(musicId, static_cast<float>(engine::Time::realtimeSinceStartup()));
}

// --- cache or server ---

engine::Task<bool> ClipLoader::LoadHttp(const std::shared_ptr<MusicClipInfo>& info, Success success, Success2 success2,
                                        float time, Action fail) {
  const std::string id = info->MusicId;
  auto it = _httpState.find(id);
  // Joins a load already running for this id. The Running is copied, because its map entry may be
  // gone by the time the continuation runs.
  Running running = it != _httpState.end() ? it->second : StartHttp(info);
  engine::Task<bool> mine;
  running.done.ContinueWith([this, id, success, success2, time, fail, mine](const bool&) {
    if (HasClip(id)) {
      Delivered(id, success, success2, time);
      mine.SetResult(true);
    } else {
      if (fail) fail();
      mine.SetResult(false);
    }
  });
  return mine;
}

ClipLoader::Running ClipLoader::StartHttp(const std::shared_ptr<MusicClipInfo>& info) {
  const std::string id = info->MusicId;
  // Release can forget a load that ends later. If load 1 is released and load 2 starts for the
  // same song, the finish of load 1 sees serial 2 and leaves that entry alone.
  Running running{engine::Task<bool>(), ++serial_};
  _httpState[id] = running;
  auto finish = [this, id, running] {
    auto it = _httpState.find(id);
    if (it != _httpState.end() && it->second.serial == running.serial) _httpState.erase(it);
    // The entry is erased before the waiters wake, so a retry made from a callback starts a new
    // load instead of joining the finished one.
    running.done.SetResult(HasClip(id));
  };

  const bool cached = SongCache::Exists(info->CachePath);
  // A cached song goes through the same web loader, using the address SourceOf gives; the handling
  // of failures and the saving differ.
  const std::string url = cached ? SongCache::SourceOf(info->CachePath) : info->HttpPath;
  if (url.empty()) {
    engine::Log::Error("ClipLoader: song " + id + " has no address");
    finish();
    return running;
  }
  auto why = std::make_shared<std::string>();
  auto handler = std::make_shared<DownloadHandlerAudioClip>(id, AudioType::MPEG);
  handler->streamAudio = true;
  EngineWebLoader::LoadAsyncFromLoader<DownloadHandlerAudioClip>(
      url, handler,
      [this, info, cached](DownloadHandlerAudioClip* h) {
        if (!h || !h->audioClip()) {
          const std::string why = h && !h->error().empty() ? h->error() : "no sound in the file";
          if (cached)
            SongCache::Discard(info->CachePath, why);
          else
            engine::Log::Error("ClipLoader: " + info->HttpPath + ": " + why);
          return;
        }
        // The length is checked before anything is stored, so a cut download reaches neither Clips
        // nor the cache; with no clip there, finish reports failure.
        if (!LongEnough(*h->audioClip(), *info, cached ? info->CachePath : info->HttpPath)) {
          if (cached) SongCache::Discard(info->CachePath, "cut");
          return;
        }
        Clips[info->MusicId] = h->audioClip();
        if (!cached) {
          // Remembers the write so that Discard can wait for it rather than delete a file still
          // being written.
          saving_[info->CachePath] =
              SongCache::SaveAsync(info->CachePath, std::string(h->data().begin(), h->data().end()));
          info->CreateTime = StaticUtlis::UtcNow();
          AddToPlayed(info);
        }
      },
      [info, cached, url, why](RequestResultState) {
        if (cached)
          SongCache::Discard(info->CachePath, "unreadable: " + *why);
        else
          engine::Log::Error("ClipLoader: download failed: " + url + ": " + *why);
      },
      [why](const EngineWebRequest& request) { *why = EngineWebLoader::Describe(request); })
      .ContinueWith([finish](const RequestResultState&) { finish(); });
  return running;
}

// --- asset packs ---

engine::Task<engine::AudioClipPtr> ClipLoader::StartLocal(const std::string& key, const std::string& musicId) {
  // The result is null when the key is empty, the asset is missing or the sound does not decode;
  // LoadLocal treats all three as a pack miss.
  engine::Task<engine::AudioClipPtr> result;
  if (key.empty()) {
    result.SetResult(nullptr);
    return result;
  }
  engine::Addressables::Current().LoadAsync(key).ContinueWith([result, key, musicId](const engine::AssetRef& asset) {
    if (!asset) {
      result.SetResult(nullptr);
      return;
    }
    engine::Task<engine::AudioClipPtr>::Run([asset, musicId] {
      // A streamed song keeps the asset's bytes instead of a copy (the aliasing pointer holds the asset).
      return engine::AudioClip::Decode(std::shared_ptr<const std::string>(asset, &asset->bytes), musicId);
    }).ContinueWith([result, key](const engine::AudioClipPtr& clip) {
      // The handle is given back here, because Release skips a load whose result is null.
      if (!clip) {
        engine::Log::Error("ClipLoader: the packed sound " + key + " does not decode");
        engine::Addressables::Current().Release(key);
      }
      result.SetResult(clip);
    });
  });
  return result;
}

engine::Task<bool> ClipLoader::LoadLocal(const std::shared_ptr<MusicClipInfo>& info, Success success, Success2 success2,
                                         float time, Action fail) {
  const std::string id = info->MusicId;
  auto it = _localState.find(id);
  // The entry stays after a successful load, since it holds the key that Release needs to give the
  // pack asset back.
  if (it == _localState.end())
    it = _localState.emplace(id, Local{info->AddressablePath, StartLocal(info->AddressablePath, id)}).first;
  engine::Task<bool> mine;
  it->second.clip.ContinueWith([this, info, success, success2, time, fail, mine](const engine::AudioClipPtr& clip) {
    const std::string& id = info->MusicId;
    if (clip && !LongEnough(*clip, *info, info->AddressablePath)) {
      Release(id);
      if (fail) fail();
      mine.SetResult(false);
      return;
    }
    if (clip) {
      if (!HasClip(id)) Clips[id] = clip;
      Delivered(id, success, success2, time);
      mine.SetResult(true);
      return;
    }
    if (info->AddressType == ::AddressType::Local)
      engine::Log::Warning("ClipLoader: " + info->AddressablePath + " is not in the packs; song " + id +
                           " now comes from the cache or the song server");
    // From here on this descriptor goes to LoadHttp, and other waiters sharing it no longer log
    // the warning. A request without a fail callback is issued again below; several such waiters
    // then share one web load.
    info->AddressType = ::AddressType::Http;
    _localState.erase(id);
    if (fail) {
      fail();
      mine.SetResult(false);
      return;
    }
    LoadClipAsync(info, success).ContinueWith([mine](const bool& ok) { mine.SetResult(ok); });
  });
  return mine;
}

// --- cut files ---

bool ClipLoader::LongEnough(const engine::AudioClip& clip, const MusicClipInfo& info, const std::string& from) {
  // A MinLength of zero or less switches the check off. With 120 s needed, a clip of 120 s passes
  // and one of 95.5 s is refused.
  if (info.MinLength <= 0 || clip.length() >= info.MinLength) return true;
  char text[160];
  std::snprintf(text, sizeof text, "its audio ends at %.2f s, before its chart's last event (%.2f s needed)",
                static_cast<double>(clip.length()), static_cast<double>(info.MinLength));
  engine::Log::Error("ClipLoader: song " + info.MusicId + " from " + from + " is cut: " + text + "; refused");
  return false;
}

void ClipLoader::Discard(const std::shared_ptr<MusicClipInfo>& info, const std::string& why) {
  if (!info) return;
  Release(info->MusicId);
  playedMusicList.erase(std::remove(playedMusicList.begin(), playedMusicList.end(), info), playedMusicList.end());
  const std::string path = info->CachePath;
  auto writing = saving_.find(path);
  if (writing != saving_.end()) {
    engine::Task<bool> write = writing->second;
    saving_.erase(writing);
    // A finished write needs no waiting and falls through to the direct deletion at the end.
    if (!write.IsCompleted()) {
      // The file is still being written: delete it once the write is over.
      write.ContinueWith([path, why](const bool&) {
        if (SongCache::Exists(path)) SongCache::Discard(path, why);
      });
      return;
    }
  }
  if (SongCache::Exists(path)) SongCache::Discard(path, why);
}

// --- cache index ---

void ClipLoader::CheckInfoFile(const std::shared_ptr<MusicClipInfo>& info) {
  if (!info || info->AddressType != ::AddressType::Http || !SongCache::Exists(info->CachePath)) return;
  if (std::find(playedMusicList.begin(), playedMusicList.end(), info) != playedMusicList.end()) return;
  info->CreateTime = SongCache::CreationTimeUtc(info->CachePath);
  // Finds the first entry created later: with times 10 and 30 in the list, a file of time 20 goes
  // between them. Equal times keep their arrival order, and the newest file lands at the end.
  auto later = std::find_if(playedMusicList.begin(), playedMusicList.end(),
                            [&](const auto& e) { return e->CreateTime > info->CreateTime; });
  playedMusicList.insert(later, info);
}

void ClipLoader::AddToPlayed(const std::shared_ptr<MusicClipInfo>& info) {
  if (std::find(playedMusicList.begin(), playedMusicList.end(), info) == playedMusicList.end())
    playedMusicList.push_back(info);
  CheckPlayed();
}

void ClipLoader::CheckPlayed() {
  const MusicManager& catalogue = MusicManager::Instance();
  while (playedMusicList.size() > kCacheLimit) {
    // The search starts at the oldest entry and passes over songs in use or without a file: with
    // 21 entries and the first in use, the second is the candidate.
    auto victim = std::find_if(playedMusicList.begin(), playedMusicList.end(), [&](const auto& e) {
      return SongCache::Exists(e->CachePath) && !catalogue.IsUse(e->MusicId);
    });
    // When nothing can be evicted the index stays over the limit; returning here also keeps the
    // loop from running for ever.
    if (victim == playedMusicList.end()) return;
    std::shared_ptr<MusicClipInfo> info = *victim;
    Release(info->MusicId);
    std::error_code ec;
    std::filesystem::remove(info->CachePath, ec);
    playedMusicList.erase(victim);
  }
}

// --- release ---

void ClipLoader::Release(const std::string& musicId) {
  _httpState.erase(musicId);
  auto local = _localState.find(musicId);
  if (local != _localState.end()) {
    if (local->second.clip.IsCompleted() && local->second.clip.Result())
      engine::Addressables::Current().Release(local->second.key);
    _localState.erase(local);
  }
  Clips.erase(musicId);
}

// Frees the clips and pack handles of all songs but leaves playedMusicList and saving_ alone, so
// the file index survives and Discard can still wait for a running write.
void ClipLoader::Release() {
  for (auto& [id, local] : _localState)
    if (local.clip.IsCompleted() && local.clip.Result()) engine::Addressables::Current().Release(local.key);
  _localState.clear();
  _httpState.clear();
  Clips.clear();
}
