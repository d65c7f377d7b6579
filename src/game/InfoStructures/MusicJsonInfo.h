#pragma once
#include <string>

#include "InfoStructures/AddressType.h"

class MusicInfo;

// Where one chart of a song is found ("<song id>_<E|N|H>.json"): the asset packs for the levels below
// 104, else the song server with the download cache "/Download/json/" in front.
struct MusicJsonInfo {
  static constexpr const char* CacheFolder = "Download/json";

  MusicJsonInfo(const MusicInfo& info, const std::string& difficulty);

  std::string MusicId;
  std::string FileName;
  ::AddressType AddressType = ::AddressType::Http;
  std::string LocalPath;  // "Song/<d>/<file>" for the label "All", else "<label>/LocalJson/<file>"
  std::string HttpPath;   // paths are empty when a name of the song is not a plain name
  std::string CachePath;

  // The path of the address type is not empty or white space; throws std::out_of_range for an
  // address type other than Http and Local.
  bool UrlIsValid() const;
};
