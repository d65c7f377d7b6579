#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DeviceConfig {
  // Empty: $XDG_DATA_HOME/quillmere, or ~/.local/share/quillmere.
  std::filesystem::path dataDir;
  // Empty: no settings file (every setting reads as its default).
  std::filesystem::path settingsFile;
};

// What the game asks of the device: the data folder, the device id, the system language, the network
// and the application's pause and focus changes. Held per engine; configured once at start by the program
// or a test, before the stores are opened (an unconfigured engine uses the default folder).
class Device {
 public:
  // Creates the data folder (owner-only) and loads the settings file. False, with the reason logged,
  // when the folder cannot be made or the settings file cannot be read; nothing changes then.
  static bool Configure(const DeviceConfig& config);
  static bool configured();

  static const std::string& persistentDataPath();
  // 32 lowercase hex digits, made at random on the first call and kept in the data folder ("device_id").
  static const std::string& deviceUniqueIdentifier();
  // A language name such as "English", "ChineseSimplified" (see SystemLanguageFromLocale).
  static const std::string& systemLanguage();
  static void SetSystemLanguage(std::string name);  // tests
  // 0 not reachable, 1 over the carrier's data network, 2 over a local area network (the default).
  static int internetReachability();
  static void SetInternetReachability(int reachability);  // tests, platform layer

  // Application pause (true when the application goes to the background) and focus notifications.
  // Listeners run on the main thread in the order they were added; a listener may remove itself.
  using ListenerId = int;
  static ListenerId AddPauseListener(std::function<void(bool paused)> fn);
  static ListenerId AddFocusListener(std::function<void(bool focused)> fn);
  static void RemoveListener(ListenerId id);
  // Called by the window backend (or a test) when the application is paused/resumed or gains/loses focus.
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);

  struct State {
    bool configured = false;
    std::string dataPath;
    std::string deviceId;
    std::optional<std::string> language;
    int reachability = 2;
    struct Listener {
      ListenerId id;
      bool pause;  // else focus
      std::function<void(bool)> fn;
    };
    std::vector<Listener> listeners;
    ListenerId nextId = 1;
    int notifying = 0;
  };

 private:
  static State& S();
  static void Notify(bool pause, bool value);
};

// The default data folder for the current user.
std::filesystem::path DefaultDataDir();

}  // namespace engine
