/*
 * Holds what the engine knows about its device: the data folder, a lasting device id, the system
 * language, network reachability, and listeners for pause and focus. All of it lives in one State
 * kept as a service of the current engine, so an engine must be current when these methods are
 * called. Configure chooses and prepares the folder; if it has not run, the first request for the
 * path falls back to the default folder. The device id is read from that folder or created there,
 * then cached.
 */
#include "engine/device/device.h"

#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/device/log.h"
#include "engine/device/private_file.h"
#include "engine/device/settings.h"
#include "engine/device/system_language.h"
#include "engine/loop/engine.h"

namespace engine {
namespace {

constexpr const char* kDeviceIdFile = "device_id";
constexpr size_t kDeviceIdDigits = 32;

// Missing parents get the usual permissions, while the folder itself is created for its owner
// only. One that already exists keeps its mode.
bool MakeFolder(const std::filesystem::path& dir, std::string* error) {
  std::error_code ec;
  if (!dir.parent_path().empty()) std::filesystem::create_directories(dir.parent_path(), ec);
  // EEXIST also comes back when the name belongs to a plain file, so the next check tells the two
  // apart.
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    *error = "cannot create the data folder " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    *error = "the data folder " + dir.string() + " is not a folder";
    return false;
  }
  if (access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
    *error = "the data folder " + dir.string() + " is not writable: " + std::strerror(errno);
    return false;
  }
  return true;
}

// Accepts just the form written below: 32 lowercase hex digits.
bool ValidDeviceId(std::string_view s) {
  if (s.size() != kDeviceIdDigits) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and the search goes on with HOME,
  // the user's passwd entry and finally the current folder.
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "quillmere";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
  return base / ".local" / "share" / "quillmere";
}

Device::State& Device::S() { return Engine::Current()->Service<State>(); }

// State is written only after the folder and the settings file have both succeeded, so a failed
// call leaves the earlier path and id in place.
bool Device::Configure(const DeviceConfig& config) {
  std::filesystem::path dir = config.dataDir.empty() ? DefaultDataDir() : config.dataDir;
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(dir, ec);
  if (!ec) dir = abs.lexically_normal();
  std::string error;
  if (!MakeFolder(dir, &error)) {
    Log::Error("device: " + error);
    return false;
  }
  if (!config.settingsFile.empty()) {
    if (!Settings::Load(config.settingsFile, &error)) {
      Log::Error(error);
      return false;
    }
  }
  State& s = S();
  std::string path = dir.string();
  // Drops a trailing slash so that "/a/b/" and "/a/b" compare equal; the root "/" is kept.
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  // The id belongs to its folder, so a new folder means reading or making it again.
  if (s.dataPath != path) s.deviceId.clear();
  s.dataPath = std::move(path);
  s.configured = true;
  return true;
}

bool Device::configured() { return S().configured; }

const std::string& Device::persistentDataPath() {
  State& s = S();
  if (!s.configured) Log::Warning("device: not configured; using the default data folder " + DefaultDataDir().string());
  // Either way configured ends up true, so the warning above appears once.
  if (!s.configured && !Configure({})) {
    // Unusable default folder: still answer with it, every write there reports its own error.
    s.dataPath = DefaultDataDir().string();
    s.configured = true;
  }
  return s.dataPath;
}

const std::string& Device::deviceUniqueIdentifier() {
  State& s = S();
  if (!s.deviceId.empty()) return s.deviceId;
  std::filesystem::path file = std::filesystem::path(persistentDataPath()) / kDeviceIdFile;
  std::string error;
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to nothing also counts as existing and is
  // put aside.
  if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    if (auto text = ReadWholeFile(file, &error)) {
      std::string id = *text;
      while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
      if (ValidDeviceId(id)) return s.deviceId = id;
      error = "it does not hold a device id";
    }
    std::string keepError;
    auto kept = KeepAside(file, "invalid", &keepError);
    Log::Error("device: " + file.string() + ": " + error + "; " + (kept ? "kept as " + kept->string() : keepError) +
               "; making a new device id");
  }
  // A repeated sodium_init returns 1, so only a negative result means failure.
  if (sodium_init() < 0) Log::Error("device: the crypto library failed to start");
  // 16 random bytes give 32 hex digits; the text buffer has one more place for the closing null.
  unsigned char raw[kDeviceIdDigits / 2];
  randombytes_buf(raw, sizeof raw);
  char hex[kDeviceIdDigits + 1];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  s.deviceId = hex;
  // If writing fails, the new id still serves for the rest of this run.
  if (!WritePrivateFileAtomic(file, s.deviceId + "\n", &error))
    Log::Error("device: the device id could not be kept (" + error + "); it changes at the next start");
  return s.deviceId;
}

const std::string& Device::systemLanguage() {
  State& s = S();
  // The environment is asked once, and not at all if SetSystemLanguage came first.
  if (!s.language) s.language = SystemLanguageFromEnvironment();
  return *s.language;
}

void Device::SetSystemLanguage(std::string name) { S().language = std::move(name); }

int Device::internetReachability() { return S().reachability; }

void Device::SetInternetReachability(int reachability) {
  S().reachability = reachability < 0 ? 0 : reachability > 2 ? 2 : reachability;
}

Device::ListenerId Device::AddPauseListener(std::function<void(bool)> fn) {
  State& s = S();
  s.listeners.push_back({s.nextId, true, std::move(fn)});
  return s.nextId++;
}

Device::ListenerId Device::AddFocusListener(std::function<void(bool)> fn) {
  State& s = S();
  s.listeners.push_back({s.nextId, false, std::move(fn)});
  return s.nextId++;
}

// The entry is emptied, not erased, because Notify may be walking the list by index. It is dropped
// when an outermost Notify finishes.
void Device::RemoveListener(ListenerId id) {
  for (auto& l : S().listeners)
    if (l.id == id) l.fn = nullptr;
}

void Device::NotifyPause(bool paused) { Notify(true, paused); }
void Device::NotifyFocus(bool focused) { Notify(false, focused); }

void Device::Notify(bool pause, bool value) {
  State& s = S();
  // Listeners added while notifying wait for the next notification.
  size_t n = s.listeners.size();
  ++s.notifying;
  for (size_t i = 0; i < n; ++i) {
    if (s.listeners[i].pause != pause || !s.listeners[i].fn) continue;
    // The copy also keeps the function alive if the call adds a listener and the vector moves its
    // storage.
    auto fn = s.listeners[i].fn;  // the listener may remove itself
    fn(value);
  }
  // A listener may start another notification. Only the outermost one erases, so the indexes of
  // the outer loops stay valid.
  if (--s.notifying == 0) std::erase_if(s.listeners, [](const State::Listener& l) { return !l.fn; });
}

}  // namespace engine
