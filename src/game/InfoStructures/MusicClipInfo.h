#pragma once
#include <string>

#include "InfoStructures/AddressType.h"
#include "engine/device/date_time.h"

class MusicInfo;

// Where a song's audio is found: the asset packs for the levels below 104, else the song server with
// the download cache "/Download/bgm/" in front.
struct MusicClipInfo {
  static constexpr const char* CacheFolder = "Download/bgm";

  explicit MusicClipInfo(const MusicInfo& info);

  std::string MusicId;
  ::AddressType AddressType = ::AddressType::Http;
  std::string AddressablePath;  // "Song/<file>" for the label "All", else "<label>/LocalClip/<file>"
  std::string HttpPath;         // paths are empty when a name of the song is not a plain name
  std::string CachePath;
  float ListenTimeOffset = 0;
  // Seconds the audio must last to hold the chart being played (its last event, less a small
  // margin); 0 when no chart asks. A shorter clip is a cut file and is refused.
  float MinLength = 0;
  engine::DateTime CreateTime;  // UTC; orders the download cache
};
