/*
 * Forwards asset pack requests to the Android host and installs delivered packs into the runtime
 * folder. Names are normalised before each host call, so callers may write them loosely.
 * RequestAssetDelivery stores a single callback. When OnFetchPadResult gets code "4", it takes the
 * pack name out of the host's text, checks it, asks the host for the pack's path and copies the
 * files whose MD5 differs. The stored callback runs after that copy, so it can look for the files
 * at once.
 */
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Runtime/Sdk/Android/PlayAssetDeliveryPaths.h"
#include "Runtime/Sdk/Android/QervGoogleSdk.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/atomic_write.h"
#include "engine/device/log.h"

namespace Kovrin {

namespace fs = std::filesystem;

namespace {
void Note(const std::string& text) { KovrinSdk::Log(text); }

// Hashes the file in 32768-byte chunks, so its size does not matter for memory. Gives nullopt when
// the file cannot be opened or read; an empty file still has a valid digest.
std::optional<std::array<unsigned char, 16>> Md5(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
  char buf[1 << 15];
  while (in) {
    in.read(buf, sizeof buf);
    // The last read usually comes up short and fails the stream, but gcount still holds its bytes:
    // 40000 bytes arrive as 32768 and then 7232.
    if (in.gcount() > 0) EVP_DigestUpdate(ctx, buf, static_cast<size_t>(in.gcount()));
  }
  std::array<unsigned char, 16> out{};
  unsigned int len = 0;
  EVP_DigestFinal_ex(ctx, out.data(), &len);
  EVP_MD_CTX_free(ctx);
  // Reaching the end sets eof and fail but not bad, so only a real read error discards the digest.
  if (in.bad()) return std::nullopt;
  return out;
}

std::string Slashes(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// A pack name from host data: "pad_" and then letters, digits, '_' or '-' only.
bool IsPlainPackName(const std::string& name) {
  // The size test refuses a bare "pad_". Since '/' and '.' are refused too, an accepted name
  // cannot climb out of a folder.
  if (name.size() <= 4 || name.rfind("pad_", 0) != 0) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}
}  // namespace

// Drops whitespace, lowers the case and leaves exactly one prefix: " PAD_pad_Maps 1" becomes
// "pad_maps1". Running it on its own result changes nothing, so names may pass through twice.
std::string QervGoogleSdk::ChangePackName(const std::string& packName) {
  if (packName.empty()) return {};
  std::string name;
  for (unsigned char c : packName)
    if (!std::isspace(c)) name += static_cast<char>(std::tolower(c));
  while (name.rfind("pad_", 0) == 0) name.erase(0, 4);
  return "pad_" + name;
}

void QervGoogleSdk::RequestAssetDelivery(const std::string& packName, ActionOf<std::string, std::string> action) {
  std::string name = ChangePackName(packName);
  Note("[QervGoogleSdk] RequestAssetDelivery " + name);
  // Stored before the host call so that a result arriving during the call finds it. A second
  // request replaces the callback of the first.
  requestAssetDeliveryResult = std::move(action);
  Host().Call("requestAssetDelivery", {name});
}

std::string QervGoogleSdk::GetAssetPath(const std::string& packName) {
  std::string name = ChangePackName(packName);
  Note("[QervGoogleSdk] GetAssetPath " + name);
  return Host().CallReturnString("getAssetPath", {name});
}

void QervGoogleSdk::RemovePack(const std::string& packName) {
  std::string name = ChangePackName(packName);
  Note("[QervGoogleSdk] RemovePack " + name);
  Host().Call("removePack", {name});
}

void QervGoogleSdk::CancelPack(const std::string& packName) {
  std::string name = ChangePackName(packName);
  Note("[QervGoogleSdk] CancelPack " + name);
  Host().Call("cancelPack", {name});
}

void QervGoogleSdk::OnFetchPadResult(const std::string& code, const std::string& data) {
  Note("OnFetchPadResult code=" + code + ", data=" + data);
  if (code == "4") {
    Note("[PAD][data]" + data);
    std::string flat;
    // Turns "{id=7, packName=pad_maps}" into "id=7,packName=pad_maps". Without the space removal,
    // the prefix test below would miss a field that follows ", ".
    for (char c : data)
      if (c != '{' && c != '}' && c != ' ') flat += c;
    std::optional<std::string> packName;
    size_t start = 0;
    while (start <= flat.size()) {
      size_t comma = flat.find(',', start);
      std::string part = flat.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (part.rfind("packName=", 0) == 0) {
        // Skips the 9 characters of "packName="; the first such field wins.
        packName = part.substr(9);
        break;
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (!packName) {
      engine::Log::Error("[PAD] delivered pack without packName: " + data);
      return;
    }
    if (!IsPlainPackName(*packName)) {
      engine::Log::Error("[PAD] refused pack name from the host: " + *packName);
      return;
    }
    Note("[PAD][packName]" + *packName);
    CopyFolderIfNoExistsOrMD5NoMatch(GetAssetPath(*packName), PlayAssetDeliveryPaths::RuntimePathRoot());
  }
  if (requestAssetDeliveryResult) requestAssetDeliveryResult(code, data);
}

// An unreadable file on either side counts as a mismatch, which makes the caller copy it again.
bool QervGoogleSdk::PadFileIsMatch(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (!fs::exists(b, ec)) return false;
  auto da = Md5(a), db = Md5(b);
  return da && db && *da == *db;
}

// Returns false only when the source folder is empty text or not a directory. A true result does
// not promise that each file was copied: failures on single files are logged and the walk goes on.
// Files found only in the target stay there.
bool QervGoogleSdk::CopyFolderIfNoExistsOrMD5NoMatch(const std::string& from, const std::string& to) {
  Note("[PAD][CopyFolderIfNoExistsOrMD5NoMatch]" + from + " " + to);
  std::error_code ec;
  if (from.empty() || !fs::is_directory(from, ec)) return false;
  const fs::path source = fs::path(Slashes(from)) / "assets";
  // A pack without a real "assets" folder has nothing to install, which counts as success.
  if (!fs::is_directory(source, ec) || fs::is_symlink(source, ec)) return true;
  const fs::path root(to);
  // Directory links are not followed; file links are skipped, so nothing outside the pack is read.
  for (auto it = fs::recursive_directory_iterator(source, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const auto& entry = *it;
    if (entry.is_symlink(ec)) {
      engine::Log::Warning("[PAD] link skipped: " + entry.path().string());
      continue;
    }
    if (!entry.is_regular_file(ec)) continue;
    // The path is taken relative to "assets", so assets/ui/a.png lands in ui/a.png under the root.
    std::string rel = Slashes(fs::relative(entry.path(), source, ec).generic_string());
    auto target = engine::JoinInside(root, rel);
    if (ec || !target) {
      engine::Log::Warning("[PAD] file outside the pack skipped: " + entry.path().string());
      continue;
    }
    const std::string src = Slashes(entry.path().string());
    const std::string dst = Slashes(target->string());
    if (PadFileIsMatch(src, dst)) {
      Note("[PAD][文件一致，跳过复制]from：" + src + " to:" + dst);
      continue;
    }
    fs::create_directories(target->parent_path(), ec);
    Note("[PAD][复制文件]从 " + src + " 到 " + dst);
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // A file that failed to open leaves the stream failed without eof; the write is then skipped
    // and the old target stays.
    if (!in.good() && !in.eof()) error = "read failed";
    if (error.empty()) engine::WriteFileAtomic(*target, bytes, &error);
    if (!error.empty()) engine::Log::Error("[PAD] copy failed " + src + " -> " + dst + ": " + error);
  }
  return true;
}

}  // namespace Kovrin
