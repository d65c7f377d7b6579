/*
 * Checks the device layer: locale to language mapping, the data folder and its permissions, the
 * stored device id, typed settings, and pause, focus and reachability state. Device, Settings and
 * Log are reached through statics, so tests that need a folder construct an Engine first and then
 * a TempDataDir, which supplies the folder and, when given JSON, the settings. Tests that provoke
 * errors clear the log beforehand and then search it for the reason.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <vector>

#include "engine/device/log.h"
#include "engine/device/private_file.h"
#include "engine/device/settings.h"
#include "engine/device/system_language.h"
#include "engine/loop/engine.h"
#include "support/temp_data_dir.h"

using namespace engine;

namespace {

// The zeroed struct makes a failed stat read as mode 0. The mask keeps the permission bits and
// drops the file type.
int ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

// The temporary stream closes at the end of the statement, so the file is complete before the
// function returns.
void WriteText(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// Sets an environment variable, or unsets it when value is null, and puts the former state back on
// destruction. An empty old means the variable did not exist, which is not the same as existing
// with an empty value. Nested instances for one name unwind properly because scopes end in reverse
// order.
struct EnvVar {
  std::string name;
  std::optional<std::string> old;
  EnvVar(std::string n, const char* value) : name(std::move(n)) {
    if (const char* v = std::getenv(name.c_str())) old = v;
    if (value)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
  }
  ~EnvVar() {
    if (old)
      setenv(name.c_str(), old->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

}  // namespace

TEST(SystemLanguage, LocaleNames) {
  // The pairs pin down the matching rules: a script tag outranks the region (zh-Hant-CN is
  // Traditional), both "_" and "-" separate the parts, letter case is ignored (EN_gb), and an
  // encoding or "@" suffix has no effect.
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"zh_MO", "ChineseTraditional"},
      {"zh-Hant-CN", "ChineseTraditional"},
      {"zh_Hans", "ChineseSimplified"},
      {"zh", "Chinese"},
      {"en_US.UTF-8", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"", "English"},
      {"fr_FR@euro", "French"},
      {"de_DE", "German"},
      {"it_IT", "Italian"},
      {"pt_BR.UTF-8", "Portuguese"},
      {"ru_RU.KOI8-R", "Russian"},
      {"es_MX", "Spanish"},
      {"th_TH", "Thai"},
      {"tr_TR", "Turkish"},
      {"vi_VN", "Vietnamese"},
      {"ja_JP.eucJP", "Japanese"},
      {"EN_gb", "English"},
      {"xx_YY", "Unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguage, EnvironmentPrecedenceAndOverride) {
  EnvVar all("LC_ALL", nullptr), messages("LC_MESSAGES", "de_DE.UTF-8"), lang("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(SystemLanguageFromEnvironment(), "German");
  {
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. When all2 leaves its scope LC_ALL is unset
    // again, so the checks below see German once more.
    EnvVar all2("LC_ALL", "zh_TW.UTF-8");
    EXPECT_EQ(SystemLanguageFromEnvironment(), "ChineseTraditional");
  }
  Engine eng;
  EXPECT_EQ(Device::systemLanguage(), "German");
  Device::SetSystemLanguage("ChineseSimplified");
  EXPECT_EQ(Device::systemLanguage(), "ChineseSimplified");
}

TEST(Device, DataFolderIsMadeOwnerOnlyAndDefaultsToXdgDataHome) {
  Engine eng;
  TempDataDir data;
  EXPECT_EQ(Device::persistentDataPath(), data.path().string());
  EXPECT_EQ(ModeOf(data.path()), 0700);
  {
    EnvVar xdg("XDG_DATA_HOME", "/somewhere/share");
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/somewhere/share/quillmere"));
  }
  // With XDG_DATA_HOME unset, the path is built from HOME and .local/share instead.
  EnvVar xdg("XDG_DATA_HOME", nullptr), home("HOME", "/home/player");
  EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/player/.local/share/quillmere"));
}

TEST(Device, UnusableDataFolderFailsClearly) {
  Engine eng;
  TempDataDir data;
  WriteText(data / "afile", "x");
  Log::Clear();
  // A regular file cannot serve as the data folder. Configure has to return false, name the path
  // in the log and keep the folder already in use.
  EXPECT_FALSE(Device::Configure({data / "afile"}));
  EXPECT_TRUE(Log::Contains("afile"));
  EXPECT_EQ(Device::persistentDataPath(), data.path().string());  // unchanged
}

TEST(Device, UniqueIdentifierIsMadeOnceAndKept) {
  std::string first;
  {
    Engine eng;
    TempDataDir data;
    first = Device::deviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Device::deviceUniqueIdentifier(), first);
    EXPECT_EQ(ModeOf(data / "device_id"), 0600);

    Engine restarted;  // the next run of the program on the same folder
    // The statics now serve the restarted engine, so it must be pointed at the same folder. The
    // equal id then shows that the value came from the device_id file and not from the first
    // engine's memory.
    data.Attach();
    EXPECT_EQ(Device::deviceUniqueIdentifier(), first);
  }
  Engine eng;
  TempDataDir other;
  // The id belongs to the data folder, so a different folder yields a different one.
  EXPECT_NE(Device::deviceUniqueIdentifier(), first);
}

TEST(Device, DamagedIdentifierFileIsKeptAsideAndReplaced) {
  Engine eng;
  TempDataDir data;
  WriteText(data / "device_id", "not an id\n");
  Log::SetEcho(false);
  Log::Clear();
  std::string id = Device::deviceUniqueIdentifier();
  Log::SetEcho(true);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(Log::Contains("does not hold a device id"));
  int kept = 0;
  // rfind with position 0 can match at the start alone, which makes it a prefix test. The damaged
  // file must survive exactly once under the new name, with its content unchanged.
  for (const auto& e : std::filesystem::directory_iterator(data.path()))
    if (e.path().filename().string().rfind("device_id.invalid-", 0) == 0) {
      ++kept;
      EXPECT_EQ(*ReadWholeFile(e.path()), "not an id\n");
    }
  EXPECT_EQ(kept, 1);
}

TEST(Settings, TypedReadsWithDefaults) {
  Engine eng;
  TempDataDir data(nlohmann::json{{"SongServerBase", "file:///songs"},
                                  {"count", 7},
                                  {"ratio", 0.25},
                                  {"flag", true},
                                  {"big", 1e12},
                                  {"huge", 5000000000LL}});
  EXPECT_EQ(Settings::GetString("SongServerBase"), "file:///songs");
  EXPECT_EQ(Settings::GetInt("count"), 7);
  EXPECT_FLOAT_EQ(Settings::GetFloat("ratio"), 0.25f);
  EXPECT_FLOAT_EQ(Settings::GetFloat("count"), 7.0f);  // an integer is a number too
  EXPECT_TRUE(Settings::GetBool("flag"));
  EXPECT_TRUE(Settings::Has("flag"));
  EXPECT_FALSE(Settings::Has("missing"));
  // Wrong types and out-of-range numbers read as the default.
  EXPECT_EQ(Settings::GetInt("SongServerBase", -1), -1);
  // Nothing is rounded or narrowed: 0.25 does not become 0, and 5000000000 lies above 2147483647,
  // the largest 32-bit int. In the same way the number 7 below is read neither as a text nor as
  // true.
  EXPECT_EQ(Settings::GetInt("ratio", -1), -1);
  EXPECT_EQ(Settings::GetInt("huge", -1), -1);
  EXPECT_EQ(Settings::GetString("count", "d"), "d");
  EXPECT_FALSE(Settings::GetBool("count", false));
  EXPECT_EQ(Settings::GetString("missing", "fallback"), "fallback");
  Settings::SetInt("count", 9);
  EXPECT_EQ(Settings::GetInt("count"), 9);
}

TEST(Settings, AValueOfTheWrongTypeIsReportedOnceWithItsKeyAndValue) {
  Engine eng;
  TempDataDir data(nlohmann::json{{"SongServerBase", 5},
                                  {"DaytimePort", "thirteen"},
                                  {"ratio", "half"},
                                  {"useGuide", 1},
                                  {"huge", 5000000000LL},
                                  {"fine", "text"}});
  Log::SetEcho(false);
  Log::Clear();
  struct Case {
    // Returns true when the read gave back the default passed to it. The defaults differ from what
    // a lenient conversion would give: useGuide holds 1, so reading it as true would fail the
    // check.
    std::function<bool()> readsDefault;
    const char* line;
  } cases[] = {
      {[] { return Settings::GetString("SongServerBase", "d") == "d"; }, "\"SongServerBase\" is 5, not a text"},
      {[] { return Settings::GetInt("DaytimePort", 13) == 13; }, "\"DaytimePort\" is \"thirteen\", not a whole number"},
      {[] { return Settings::GetFloat("ratio", 0.5f) == 0.5f; }, "\"ratio\" is \"half\", not a number"},
      {[] { return !Settings::GetBool("useGuide", false); }, "\"useGuide\" is 1, not true or false"},
      {[] { return Settings::GetInt("huge", -1) == -1; }, "\"huge\" is 5000000000, not a whole number in the range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(c.readsDefault());
    EXPECT_TRUE(Log::Contains(c.line));
  }
  // Once per key: a setting read every frame does not fill the log.
  size_t lines = Log::Recent().size();
  EXPECT_EQ(Settings::GetString("SongServerBase", "d"), "d");
  EXPECT_EQ(Log::Recent().size(), lines);
  // Right types and missing keys say nothing.
  Log::Clear();
  EXPECT_EQ(Settings::GetString("fine"), "text");
  EXPECT_EQ(Settings::GetInt("missing", 3), 3);
  EXPECT_TRUE(Log::Recent().empty());
  Log::SetEcho(true);
}

TEST(Settings, BadSettingsFileIsRefusedWithAReason) {
  Engine eng;
  TempDataDir data(nlohmann::json{{"kept", 1}});
  struct Case {
    const char* text;  // nullptr: no file
    const char* reason;
  } cases[] = {{nullptr, "cannot open"}, {"{\"a\": ", "not valid JSON"}, {"[1, 2]", "JSON object"}};
  Log::SetEcho(false);
  for (const auto& c : cases) {
    std::filesystem::path file = data / "bad.json";
    // Deletes what the previous pass wrote, so the cases do not depend on their order. Having
    // nothing to delete is not an error for remove.
    std::filesystem::remove(file);
    if (c.text) WriteText(file, c.text);
    Log::Clear();
    // The folder itself is usable, so the refusal comes from the settings file. The settings
    // loaded earlier must stay in force after it.
    EXPECT_FALSE(Device::Configure({data.path(), file})) << c.reason;
    EXPECT_TRUE(Log::Contains(c.reason)) << c.reason;
    EXPECT_EQ(Settings::GetInt("kept"), 1);  // unchanged
  }
  Log::SetEcho(true);
}

TEST(Device, ReachabilityDefaultsToLocalNetworkAndCanBeSet) {
  Engine eng;
  EXPECT_EQ(Device::internetReachability(), 2);
  Device::SetInternetReachability(0);
  EXPECT_EQ(Device::internetReachability(), 0);
  Device::SetInternetReachability(1);
  EXPECT_EQ(Device::internetReachability(), 1);
}

TEST(Device, PauseAndFocusListeners) {
  Engine eng;
  std::vector<std::string> log;
  // The listener needs its own id, which is known only once AddPauseListener has returned.
  // Capturing self by reference lets it read the value assigned afterwards.
  Device::ListenerId self = 0;
  Device::AddPauseListener([&](bool p) { log.push_back(std::string("a") + (p ? "1" : "0")); });
  self = Device::AddPauseListener([&](bool p) {
    log.push_back(std::string("once") + (p ? "1" : "0"));
    Device::RemoveListener(self);
    Device::AddPauseListener([&](bool q) { log.push_back(std::string("late") + (q ? "1" : "0")); });
  });
  Device::AddFocusListener([&](bool f) { log.push_back(std::string("focus") + (f ? "1" : "0")); });
  // During this report "once" removes itself and adds "late", which does not hear the report in
  // progress. The entries are therefore a1, once1 for this call and a1, late1 for the next.
  Device::NotifyPause(true);
  Device::NotifyPause(true);  // repeated reports are delivered; listeners decide what a repeat means
  Device::NotifyFocus(false);
  Device::NotifyPause(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "once1", "a1", "late1", "focus0", "a0", "late0"}));
}
