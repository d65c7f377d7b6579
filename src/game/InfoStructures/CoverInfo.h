#pragma once
#include <string>

#include "InfoStructures/AddressType.h"

class MusicInfo;

// Where a song's cover is found: always on the song server, cached under "/Download/fm/".
struct CoverInfo {
  static constexpr const char* CacheFolder = "Download/fm";

  explicit CoverInfo(const MusicInfo& info);

  std::string MusicId;
  ::AddressType AddressType = ::AddressType::Http;
  std::string AddressablePath;
  std::string HttpPath;   // empty when a name of the song is not a plain name
  std::string CachePath;  // likewise
};
