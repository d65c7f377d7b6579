// Settling which song list the catalogue builds: the region probe, the remote "music_list" and the
// default path.
#include <string_view>

#include "AdditionalFunctions/SdkHelper.h"
#include "Base/AssetManager.h"
#include "Base/CoroutineManager.h"
#include "Config/ConstConfig.h"
#include "Config/NumParse.h"
#include "Config/PianoLevelConfig.h"
#include "Config/RegionLevelConfig.h"
#include "Config/SongConfig.h"
#include "InfoStructures/SongPaths.h"
#include "View/Music/MusicManager.h"
#include "View/Music/RegionCodes.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"

using engine::PlayerPrefs;

namespace {

void ReportMusicList(const std::string& value) { SdkHelper::TrackUserState("rc_musiclist", Kovrin::SdkValue(value)); }

// Text made of whitespace alone gives an empty string.
std::string Trim(std::string_view s) {
  const char* ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

// Code points of UTF-8 text, and the text cut to its first n code points.
size_t CodePoints(std::string_view s) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so the three bytes EF BC 8C count
  // as one.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
std::string FirstCodePoints(std::string_view s, size_t n) {
  size_t i = 0, seen = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stops at the lead byte of code point n + 1, so a multi-byte character is never cut in
      // half. "EN108x" with n = 5 gives "EN108"; a shorter text comes back whole.
      if (seen == n) break;
      ++seen;
    }
  }
  return std::string(s.substr(0, i));
}

// Splits at ",", ".", the full-width comma and "_".
std::vector<std::string> SplitRemote(std::string_view text) {
  static constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";
  std::vector<std::string> pieces;
  std::string piece;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ',' || text[i] == '.' || text[i] == '_') {
      pieces.push_back(std::move(piece));
      piece.clear();
      ++i;
    } else if (text.substr(i, kFullWidthComma.size()) == kFullWidthComma) {
      pieces.push_back(std::move(piece));
      piece.clear();
      i += kFullWidthComma.size();
    } else {
      piece += text[i++];
    }
  }
  // The last piece is pushed even when empty, so the result has at least one element; SetMusicList
  // relies on that when it takes front().
  pieces.push_back(std::move(piece));
  return pieces;
}

}  // namespace

void MusicManager::SetAALabel() {
  std::vector<std::string> labels;
  for (const std::string& label : ConstConfig::GetStringArray("112"))
    if (!label.empty()) labels.push_back(label);
  GetAASource(std::move(labels), 0);
}

// Tries the labels in order, calling itself with the next index after a refused name, a missing
// probe or a failed load. The first label whose probe file loads becomes the region label; running
// out of labels gives "All". The remote list is requested only after the label is set, because
// both SetMusicList overloads lead to code that reads it.
void MusicManager::GetAASource(std::vector<std::string> labels, size_t i) {
  auto askRemote = [] {
    SdkHelper::GetRemoteInfo(
        "music_list", [](const std::string& text) { Instance().SetMusicList(text); },
        [] { Instance().SetMusicList(); });
  };
  if (i >= labels.size()) {
    SetAALabel("All");
    askRemote();
    return;
  }
  const std::string label = labels[i];
  // The label becomes both folder and file name of the probe path, so it is checked before the
  // path is built.
  if (!SongPaths::IsPlainName(label)) {
    engine::Log::Error("region label \"" + label + "\" refused in a path");
    GetAASource(std::move(labels), i + 1);
    return;
  }
  // No pack of this region installed is the normal case: the next label, without an error line.
  const std::string probe = label + "/" + label + ".txt";
  if (!AssetManager::TextAssetResourceExists(probe)) {
    GetAASource(std::move(labels), i + 1);
    return;
  }
  // The content of the probe is not used; that it loads is the whole test.
  AssetManager::LoadAssetAsync<TextAsset>(
      probe,
      [label, askRemote](std::shared_ptr<const TextAsset>) {
        SetAALabel(label);
        askRemote();
      },
      [labels, i] { Instance().GetAASource(labels, i + 1); });
}

void MusicManager::StartBuild() {
  buildRoutine_ = CoroutineManager::StartInvoke(InitLoadingInfo());
  if (!buildRoutine_) engine::Log::Error("MusicManager: no scheduler to build the song catalogue on");
}

// The region's own song column wins over the song of the level table. An empty string means that
// neither has the level.
std::string MusicManager::GetAAMusicId(int levelId) {
  if (const std::string* column = RegionCodes::SongColumn(RegionLevelConfig::GetConfig(levelId), AALabel()))
    return *column;
  const PianoLevelConfig* row = PianoLevelConfig::GetConfig(levelId);
  return row ? row->song_id : std::string();
}

// Path without a remote text. The alreadySet flag is shared with the other overload, so whichever
// answer comes first starts the build and later ones do nothing.
void MusicManager::SetMusicList() {
  if (alreadySet) return;
  alreadySet = true;
  // With a list stored by an earlier run there is no default to report.
  if (!PlayerPrefs::HasKey("music_list")) {
    const std::string label = AALabel();
    if (label == "All") {
      ReportMusicList("default_EN108,EN092,EN076,EN078,EN082");
    } else {
      std::string ids;
      // Joins the songs of levels 101 to 105 with commas; the comma goes before every id but the
      // first.
      for (int level = 101; level <= 105; ++level) ids += (level > 101 ? "," : "") + GetAAMusicId(level);
      ReportMusicList("default" + label + "_" + ids);
    }
  }
  StartBuild();
}

void MusicManager::SetMusicList(const std::string& text) {
  if (alreadySet) return;
  alreadySet = true;
  // A 1 under the application version means the remote list was already settled for this version.
  // The new text is then ignored, but the build below still starts.
  if (PlayerPrefs::GetInt(ApplicationVersion()) != 1) {
    std::vector<std::string> pieces = SplitRemote(text);
    const std::string code = pieces.front();
    std::string list;
    for (const std::string& piece : pieces) {
      std::string trimmed = Trim(piece);
      // Drops short pieces, which is how a two-letter code stays out of the list.
      // "XX_EN108,EN092x" gives the code "XX" and the list "EN108,EN092".
      if (CodePoints(trimmed) < 5) continue;
      if (!list.empty()) list += ",";
      list += FirstCodePoints(trimmed, 5);
    }
    SetMusicListByCountryCode(code, list);
  }
  StartBuild();
}

// Decides whether the list applies to this install. A code that is a remote region must equal the
// current label; another code needs the label "All"; "US" stores nothing.
void MusicManager::SetMusicListByCountryCode(const std::string& countrycode, const std::string& list) {
  const std::string label = AALabel();
  auto store = [&](const std::string& report) {
    // The check runs before anything is written, so a refused list leaves the stored preference as
    // it was and is not reported.
    if (std::string why = CheckRemoteList(NumParse::Split(list, ',', false)); !why.empty()) {
      engine::Log::Error("remote music_list \"" + list + "\" refused (" + why + "); the default song list is used");
      return;
    }
    PlayerPrefs::SetString("music_list", list);
    ReportMusicList(report);
  };
  if (RegionCodes::IsRemoteRegion(countrycode)) {
    if (countrycode == label) store(countrycode + "_" + list);
  } else if (countrycode != "US") {
    if (label == "All") store("firebase_" + countrycode + "_" + list);
  }
  // Depends on the label and the code alone, not on whether store accepted the list.
  if (label == "All" || label == countrycode) PlayerPrefs::SetInt(ApplicationVersion(), 1);
}

// Returns the reason for refusing the list, or an empty string when it can be used.
std::string MusicManager::CheckRemoteList(const std::vector<std::string>& entries) {
  if (entries.empty() || (entries.size() == 1 && entries.front().empty())) return "no song ids";
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& id = entries[i];
    // The size is in bytes, whereas SetMusicList cut the pieces by code points, so five non-ASCII
    // characters are refused here.
    if (id.size() != 5 || !SongPaths::IsPlainName(id)) return "\"" + id + "\" is not a song id";
    if (!SongConfig::GetConfig(id)) return "song " + id + " is not in the song table";
    // Every entry takes the next level of the first album.
    const int level = 101 + static_cast<int>(i);
    // The first entry needs level 101 and the fifth 105, so the level table limits how long a list
    // may be.
    if (!PianoLevelConfig::GetConfig(level)) return "level " + std::to_string(level) + " is not in the level table";
  }
  return {};
}
