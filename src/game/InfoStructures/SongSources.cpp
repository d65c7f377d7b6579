// The three source descriptors of a song level.
#include <stdexcept>

#include "InfoStructures/CoverInfo.h"
#include "InfoStructures/MusicClipInfo.h"
#include "InfoStructures/MusicInfo.h"
#include "InfoStructures/MusicJsonInfo.h"
#include "InfoStructures/SongPaths.h"
#include "View/Music/MusicManager.h"
#include "engine/device/log.h"

namespace {

// Names that go into paths and URLs must be plain; a song with another name gets no paths.
bool Plain(const MusicInfo& info, std::initializer_list<const std::string*> names) {
  // Stops at the first name that is refused, so one bad name leaves the whole descriptor without
  // paths.
  for (const std::string* n : names)
    if (!SongPaths::IsPlainName(*n)) {
      engine::Log::Error("song " + info.musicId + " (level " + std::to_string(info.levelId) + "): name \"" + *n +
                         "\" refused in a path");
      return false;
    }
  return true;
}

::AddressType PackedOrServer(const MusicInfo& info) {
  return info.levelId < 104 ? ::AddressType::Local : ::AddressType::Http;
}

// An empty string counts as blank too, because the search then finds nothing.
bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

}  // namespace

CoverInfo::CoverInfo(const MusicInfo& info) : MusicId(info.musicId) {
  // On refusal the song id and the default address type stay set, while both paths remain empty.
  if (!Plain(info, {&info.folderName, &info.coverFile})) return;
  // Only the URL is escaped; the cache file keeps the raw name. "my song.jpg" is requested as
  // "my%20song.jpg" but stored as "my song.jpg".
  HttpPath = SongPaths::SongServerBase() + SongPaths::UrlEscape(info.folderName) + "/fm/" +
             SongPaths::UrlEscape(info.coverFile);
  CachePath = SongPaths::DataPath() + "/Download/fm/" + info.coverFile;
}

MusicClipInfo::MusicClipInfo(const MusicInfo& info) : MusicId(info.musicId), AddressType(PackedOrServer(info)) {
  const std::string label = MusicManager::AALabel();
  // The label is checked along with the song's names because it becomes a folder of the packed
  // path.
  if (!Plain(info, {&info.folderName, &info.musicFile, &label})) return;
  // All three paths are filled whatever the address type, so the type alone tells which source
  // applies.
  AddressablePath = label == "All" ? "Song/" + info.musicFile : label + "/LocalClip/" + info.musicFile;
  HttpPath =
      SongPaths::SongServerBase() + SongPaths::UrlEscape(info.folderName) + "/" + SongPaths::UrlEscape(info.musicFile);
  CachePath = SongPaths::DataPath() + "/Download/bgm/" + info.musicFile;
}

MusicJsonInfo::MusicJsonInfo(const MusicInfo& info, const std::string& difficulty)
    : MusicId(info.musicId), FileName(info.musicId + "_" + difficulty + ".json"), AddressType(PackedOrServer(info)) {
  const std::string label = MusicManager::AALabel();
  // FileName contains the difficulty, so this check also refuses a difficulty with a slash or
  // "..", before it is used as a folder below.
  if (!Plain(info, {&info.folderName, &FileName, &label})) return;
  // Song "s1" with difficulty "E" and the label "All" gives "Song/E/s1_E.json".
  LocalPath = label == "All" ? "Song/" + difficulty + "/" + FileName : label + "/LocalJson/" + FileName;
  HttpPath =
      SongPaths::SongServerBase() + SongPaths::UrlEscape(info.folderName) + "/json/" + SongPaths::UrlEscape(FileName);
  CachePath = SongPaths::DataPath() + "/Download/json/" + FileName;
}

bool MusicJsonInfo::UrlIsValid() const {
  // Looks only at the path the address type selects. A descriptor whose names were refused has
  // empty paths and so returns false.
  switch (AddressType) {
    case ::AddressType::Local:
      return !IsBlank(LocalPath);
    case ::AddressType::Http:
      return !IsBlank(HttpPath);
  }
  // Reached only when the enum holds a number outside its two named values, for example after a
  // cast.
  throw std::out_of_range("MusicJsonInfo: unknown address type " + std::to_string(static_cast<int>(AddressType)));
}
