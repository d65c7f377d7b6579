/*
 * Finds the server time and the client's address by asking configured endpoints one after another
 * until one gives a usable answer. GetServerInfo builds a Lookup whose queue depends on whether
 * the channel is overseas; each HTTP callback either reports success or moves on to the next
 * target, and fail is called only when the queue runs out. GetNTP and GetIp are narrower views of
 * the same lookup. Addresses found on the way are cached per engine, and GetIp answers from that
 * cache first.
 */
#include "Runtime/HttpApi.h"

#include <cmath>
#include <ctime>
#include <iomanip>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Runtime/CommonTool.h"
#include "Runtime/Sdk/KovrinSdk.h"
#include "engine/device/settings.h"
#include "engine/loop/engine.h"

namespace Kovrin {

namespace {
struct HttpApiState {
  bool hasCacheIp = false;
  std::string ip;
};
HttpApiState& S() { return engine::Engine::Current()->Service<HttpApiState>(); }

// Ignoring an empty address keeps a known one from being wiped and means hasCacheIp implies a
// non-empty ip.
void CacheIp(const std::string& ip) {
  if (ip.empty()) return;
  S().hasCacheIp = true;
  S().ip = ip;
}

// Header names are case-insensitive. The cast matters because tolower is undefined for negative
// char values.
std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Reads {"clientIp","serverTimeMillis","serverTimeSeconds"}; members of the wrong type stay 0/"".
ServerInfo ReadInfo(const nlohmann::json& d) {
  ServerInfo info;
  if (auto it = d.find("clientIp"); it != d.end() && it->is_string()) info.clientIp = it->get<std::string>();
  if (auto it = d.find("serverTimeMillis"); it != d.end() && it->is_number())
    info.serverTimeMillis = it->get<int64_t>();
  if (auto it = d.find("serverTimeSeconds"); it != d.end() && it->is_number())
    info.serverTimeSeconds = it->get<int64_t>();
  return info;
}

// Must be created through make_shared: the request callbacks hold shared pointers to it, which
// keep it alive after GetServerInfo has returned.
struct Lookup : std::enable_shared_from_this<Lookup> {
  std::vector<HttpApi::Target> queue;
  size_t next = 0;
  std::string lastError;
  ActionOf<ServerInfo> success;
  ActionOf<std::string> fail;

  void TryNext() {
    // The caller hears the error of the last endpoint tried; earlier ones are overwritten.
    if (next >= queue.size()) {
      if (fail) fail(lastError);
      return;
    }
    // The index advances before the request, so a failure callback can simply call TryNext again.
    HttpApi::Target target = queue[next++];
    auto self = shared_from_this();
    KovrinSdk::Instance()->HttpGet(
        target.url, [self, target](const HttpGetSuccessResult& r) { self->OnAnswer(target, r); },
        [self](const std::string& error) {
          self->lastError = error;
          self->TryNext();
        },
        {}, 60);
  }

  void Next(std::string error) {
    lastError = std::move(error);
    TryNext();
  }

  // Every path ends in success or in Next, so the chain does not stall. The status code is only
  // logged; the header or body decides.
  void OnAnswer(const HttpApi::Target& target, const HttpGetSuccessResult& r) {
    KovrinSdk::Log("TryGetServerInfo code=" + std::to_string(r.StatusCode) + ", data=" + r.Data);
    if (target.kind == HttpApi::Endpoint::PublicSite) {
      for (auto& [name, value] : r.Header)
        if (Lower(name) == "date") {
          // Public sites supply only the time, to whole seconds, so the address stays empty and
          // nothing is cached.
          int64_t seconds = HttpApi::ParseHttpDate(value);
          if (seconds < 0) return Next("unreadable Date header: " + value);
          if (success) success(ServerInfo{"", seconds * 1000, seconds});
          return;
        }
      return Next("header no  key:Date");
    }
    if (r.Data.empty()) return Next(target.url + " 域名出错了");
    if (target.kind == HttpApi::Endpoint::ApiInfo) {
      // The body reads address|seconds, and the seconds may have a fraction: "a|1700000000.5"
      // gives address a, 1700000000500 milliseconds and 1700000000 seconds.
      auto bar = r.Data.find('|');
      std::string address = r.Data.substr(0, bar);
      double seconds = 0;
      if (bar != std::string::npos) {
        std::istringstream in(r.Data.substr(bar + 1));
        // The classic locale fixes the point as decimal separator whatever the global locale is.
        in.imbue(std::locale::classic());
        in >> seconds;
        if (in.fail() || !std::isfinite(seconds)) return Next("unreadable server time: " + r.Data);
      } else {
        return Next("unreadable server time: " + r.Data);
      }
      CacheIp(address);
      if (success) success(ServerInfo{address, static_cast<int64_t>(seconds * 1000), static_cast<int64_t>(seconds)});
      return;
    }
    // Parsing without exceptions turns malformed text into a value that is not an object, so it
    // moves on to the next endpoint like other bad answers.
    auto j = nlohmann::json::parse(r.Data, nullptr, false);
    const char* missing = target.kind == HttpApi::Endpoint::MiniServerInfo ? "MiniServerInfoResult.data为空"
                                                                           : "AppServerInfoResult.data为空";
    if (!j.is_object()) return Next(target.url + " answered no JSON object");
    auto d = j.find("data");
    if (d == j.end() || !d->is_object()) return Next(missing);
    ServerInfo info = ReadInfo(*d);
    CacheIp(info.clientIp);
    if (success) success(info);
  }
};
}  // namespace

bool HttpApi::hasCacheIp() { return S().hasCacheIp; }
const std::string& HttpApi::ip() { return S().ip; }

// The order of the list is the order of the attempts, and a host without a setting is left out.
// Trailing slashes are stripped because each path starts with one: "host//" with "/info" becomes
// "host/info".
std::vector<HttpApi::Target> HttpApi::Endpoints(bool overseas) {
  std::vector<Target> out;
  auto add = [&](const char* key, const char* path, Endpoint kind) {
    std::string host = engine::Settings::GetString(key);
    if (host.empty()) return;
    while (!host.empty() && host.back() == '/') host.pop_back();
    out.push_back({host + path, kind});
  };
  if (overseas) {
    for (const char* key : {"sdk.timeSite1", "sdk.timeSite2", "sdk.timeSite3", "sdk.timeSite4"})
      add(key, "/", Endpoint::PublicSite);
  } else {
    add("sdk.miniGameServer", "/api/game_content/server_info", Endpoint::MiniServerInfo);
    add("sdk.appServer", "/inner/user/server_info", Endpoint::AppServerInfo);
    add("sdk.apiServer", "/info", Endpoint::ApiInfo);
  }
  return out;
}

// The fields are taken as UTC by timegm, and the zone text after them is not read: "Thu, 01 Jan
// 1970 00:01:00 GMT" gives 60. Unreadable text gives -1, and OnAnswer rejects any negative result.
int64_t HttpApi::ParseHttpDate(const std::string& text) {
  std::tm tm{};
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> std::get_time(&tm, "%a, %d %b %Y %H:%M:%S");
  if (in.fail()) return -1;
  return static_cast<int64_t>(timegm(&tm));
}

void HttpApi::GetServerInfo(ActionOf<ServerInfo> success, ActionOf<std::string> fail) {
  KovrinSdk::Log("[HttpApi] GetServerInfo..");
  auto lookup = std::make_shared<Lookup>();
  lookup->queue = Endpoints(CommonTool::IsSeaApp());
  lookup->success = std::move(success);
  lookup->fail = std::move(fail);
  // With an empty queue TryNext fails at once, so the message has to be set beforehand.
  if (lookup->queue.empty()) lookup->lastError = "no server-information endpoint configured";
  lookup->TryNext();
}

void HttpApi::GetNTP(ActionOf<int64_t> success, ActionOf<std::string> fail) {
  GetServerInfo(
      [success](const ServerInfo& info) {
        if (success) success(info.serverTimeSeconds);
      },
      std::move(fail));
}

// A cached address is returned without a request, before the channel is even looked at.
void HttpApi::GetIp(ActionOf<std::string> success, ActionOf<std::string> fail) {
  if (S().hasCacheIp) {
    if (success) success(S().ip);
    return;
  }
  // The overseas endpoints yield no address, so the answer is an empty string straight away rather
  // than a pointless lookup.
  if (CommonTool::IsSeaApp()) {
    if (success) success("");
    return;
  }
  GetServerInfo(
      [success](const ServerInfo& info) {
        if (success) success(info.clientIp);
      },
      std::move(fail));
}

}  // namespace Kovrin
