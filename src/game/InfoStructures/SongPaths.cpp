/*
 * Supplies the server address, the name check and the escaping from which song locations are put
 * together. The server base is worked out anew on each call: the setting wins, then the first
 * resource root with a "songserver" folder, then the build's generated folder.
 */
#include "InfoStructures/SongPaths.h"

#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/device/device.h"
#include "engine/device/settings.h"

namespace fs = std::filesystem;

std::string SongPaths::SongServerBase() {
  std::string base = engine::Settings::GetString("SongServerBase");
  if (base.empty()) {
    fs::path folder;
    for (const fs::path& root : engine::ResourceRoots::Defaults()) {
      // With an error code, a root that can't be examined counts as having no folder instead of
      // throwing.
      std::error_code ec;
      if (fs::is_directory(root / "songserver", ec)) {
        folder = fs::absolute(root / "songserver", ec);
        break;
      }
    }
    if (folder.empty()) folder = fs::absolute(fs::path(QUILL_GENERATED_DIR) / "songserver");
    base = "file://" + folder.string();
  }
  if (base.back() != '/') base += '/';
  return base;
}

bool SongPaths::IsPlainName(std::string_view name) {
  return !name.empty() && name.size() <= 255 &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string SongPaths::UrlEscape(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits come first: a space, 0x20, becomes "%20". Text in UTF-8 is escaped byte
      // by byte.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string SongPaths::DataPath() { return engine::Device::persistentDataPath(); }
