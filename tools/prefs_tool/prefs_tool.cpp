// prefs-tool: lists, reads and writes the plain and the encrypted preference store of a data folder.
//
//   prefs-tool --data-dir D [--settings FILE] list
//   prefs-tool --data-dir D [--settings FILE] get [--plain|--secure] KEY
//   prefs-tool --data-dir D [--settings FILE] set [--plain|--secure] [--type int|float|string] KEY VALUE
//   prefs-tool --data-dir D [--settings FILE] delete KEY
//
// list (and set, delete) print lines "<store>\t<type>\t<key>\t<value>" with tabs, newlines and
// backslashes escaped; get prints only the value (escaped the same way), for scripts.
// An existing key keeps its store and type unless they are given; a new key is a plain text unless
// told otherwise. Exit status: 0 done, 1 key not found (or unreadable), 2 bad use (the reason and the
// usage are printed) or a store that cannot be opened.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs.h"

using engine::PrefsKind;
using engine::PrefValue;

namespace {

constexpr const char* kUsage =
    "usage: prefs-tool --data-dir D [--settings FILE] list | get [--plain|--secure] KEY | "
    "set [--plain|--secure] [--type int|float|string] KEY VALUE | delete KEY\n";

std::string Escape(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else
      out += static_cast<char>(c);
  }
  return out;
}

std::string Show(const PrefValue& v) {
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
    return buf;
  }
  return Escape(std::get<std::string>(v));
}

const char* StoreName(PrefsKind k) { return k == PrefsKind::Plain ? "plain" : "secure"; }

void Print(PrefsKind kind, std::string_view key, const std::optional<PrefValue>& v) {
  std::printf("%s\t%s\t%s\t%s\n", StoreName(kind), v ? engine::PrefTypeName(*v) : "?", Escape(key).c_str(),
              v ? Show(*v).c_str() : "(unreadable: sealed with another key or damaged)");
}

std::optional<PrefValue> Parse(const std::string& type, const std::string& text) {
  if (type == "string") return PrefValue(text);
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  if (type == "int") {
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno || *end || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      return std::nullopt;
    return PrefValue(static_cast<int>(v));
  }
  if (type == "float") {
    float v = std::strtof(text.c_str(), &end);
    if (errno || *end) return std::nullopt;
    return PrefValue(v);
  }
  return std::nullopt;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "prefs-tool: %s\n", message.c_str());
  return 2;
}

// A refused command line: the reason, then the usage.
int BadUse(const std::string& reason) {
  std::fprintf(stderr, "prefs-tool: %s\n%s", reason.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::DeviceConfig config;
  std::optional<PrefsKind> store;
  std::string type;
  std::vector<std::string> words;
  bool dataDirGiven = false;
  bool flags = true;  // after "--" every argument is a word
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool takesValue = a == "--data-dir" || a == "--settings" || a == "--type";
    if (flags && takesValue && (i + 1 >= argc || argv[i + 1][0] == '\0'))
      return BadUse(a + " needs a value" + (i + 1 < argc ? ", not an empty text \"\"" : ""));
    if (!flags) {
      words.push_back(a);
    } else if (a == "--") {
      flags = false;
    } else if (a == "--data-dir") {
      config.dataDir = argv[++i];
      dataDirGiven = true;
    } else if (a == "--settings") {
      config.settingsFile = argv[++i];
    } else if (a == "--plain") {
      store = PrefsKind::Plain;
    } else if (a == "--secure") {
      store = PrefsKind::Secure;
    } else if (a == "--type") {
      type = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
      return BadUse("unknown flag " + a);
    } else {
      words.push_back(a);
    }
  }
  if (!dataDirGiven) return BadUse("--data-dir is needed");
  if (words.empty()) return BadUse("no command");
  const std::string& command = words[0];
  size_t want = command == "list" ? 1 : command == "get" || command == "delete" ? 2 : command == "set" ? 3 : 0;
  if (want == 0) return BadUse("unknown command " + command);
  if (words.size() != want)
    return BadUse(command + " takes " + std::to_string(want - 1) + (want == 2 ? " argument" : " arguments") + ", not " +
                  std::to_string(words.size() - 1));
  if (!type.empty() && type != "int" && type != "float" && type != "string")
    return BadUse("--type must be int, float or string, not " + type);
  if (!type.empty() && command != "set") return BadUse("--type goes with set");
  if (store && command != "set" && command != "get") return BadUse("--plain and --secure go with get and set");

  // A mistyped folder must not become a new installation.
  std::error_code ec;
  if (!std::filesystem::is_directory(config.dataDir, ec)) return Fail("no data folder " + config.dataDir.string());
  if (command != "set" && !std::filesystem::exists(config.dataDir / engine::PrefsStore::kFileName, ec))
    return Fail("no store in " + config.dataDir.string());

  engine::EngineOptions options;
  options.workerThreads = 1;
  engine::Engine eng(options);
  engine::Log::SetMinimumEchoLevel(engine::LogLevel::Warning);
  if (!engine::Device::Configure(config)) return 2;
  if (!engine::Prefs::Open()) return 2;
  engine::PrefsStore& prefs = engine::Prefs::Store();

  if (command == "list") {
    for (const auto& e : prefs.List()) Print(e.kind, e.key, e.value);
    return 0;
  }
  const std::string& key = words[1];
  if (command == "get") {
    std::vector<PrefsKind> holding;
    for (PrefsKind k : {PrefsKind::Plain, PrefsKind::Secure})
      if ((!store || *store == k) && prefs.Has(k, key)) holding.push_back(k);
    if (holding.empty()) {
      std::fprintf(stderr, "prefs-tool: no key %s\n", Escape(key).c_str());
      return 1;
    }
    if (holding.size() > 1) return Fail("key " + Escape(key) + " is in both stores; say --plain or --secure");
    auto v = prefs.Get(holding[0], key);
    if (!v) {
      std::fprintf(stderr, "prefs-tool: key %s is unreadable (sealed with another key or damaged)\n",
                   Escape(key).c_str());
      return 1;
    }
    std::printf("%s\n", Show(*v).c_str());
    return 0;
  }
  if (command == "delete") {
    int found = 0;
    for (PrefsKind k : {PrefsKind::Plain, PrefsKind::Secure})
      if (prefs.Has(k, key)) {
        if (!prefs.Delete(k, key)) return 2;
        std::printf("deleted %s\t%s\n", StoreName(k), Escape(key).c_str());
        ++found;
      }
    if (!found) std::fprintf(stderr, "prefs-tool: no key %s\n", Escape(key).c_str());
    return found ? 0 : 1;
  }

  // set
  auto plain = prefs.Get(PrefsKind::Plain, key);
  auto secure = prefs.Get(PrefsKind::Secure, key);
  if (!store) {
    if (plain && secure) return Fail("key " + Escape(key) + " is in both stores; say --plain or --secure");
    store = secure ? PrefsKind::Secure : PrefsKind::Plain;
  }
  const auto& existing = *store == PrefsKind::Secure ? secure : plain;
  if (type.empty()) type = existing ? engine::PrefTypeName(*existing) : "string";
  auto value = Parse(type, words[2]);
  if (!value) return Fail("\"" + words[2] + "\" is not a valid " + type);
  if (!prefs.Set(*store, key, *value)) return 2;
  Print(*store, key, value);
  return 0;
}
