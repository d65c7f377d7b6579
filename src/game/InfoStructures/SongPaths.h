#pragma once
#include <string>
#include <string_view>

// Building blocks of the song source descriptors.
struct SongPaths {
  // The setting "SongServerBase", ending in "/"; by default the file:// address of the song-server
  // folder the build generates.
  static std::string SongServerBase();
  // A name from a table or a remote list that may become one path segment or URL segment: not
  // empty, at most 255 bytes (a file name's limit), no "/", "\\", ".." or NUL.
  static bool IsPlainName(std::string_view name);
  // Percent-encodes everything but unreserved URL characters.
  static std::string UrlEscape(std::string_view text);
  // The app's data folder.
  static std::string DataPath();
};
