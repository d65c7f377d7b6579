#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Sdk/SdkTypes.h"

namespace Kovrin {

struct ServerInfo {
  std::string clientIp;
  int64_t serverTimeMillis = 0;   // since 1970-01-01 00:00:00 UTC
  int64_t serverTimeSeconds = 0;  // the same in seconds
};

// Server time and the client's public address from a list of endpoints tried in order: on
// overseas channels the "Date" header of the public sites in the settings "sdk.timeSite1" to
// "sdk.timeSite4"; elsewhere the publisher's server-information endpoints under the hosts
// "sdk.miniGameServer" ("/api/game_content/server_info"), "sdk.appServer"
// ("/inner/user/server_info") and "sdk.apiServer" ("/info"). An unset entry is left out.
class HttpApi {
 public:
  static void GetServerInfo(ActionOf<ServerInfo> success, ActionOf<std::string> fail);
  static void GetNTP(ActionOf<int64_t> success, ActionOf<std::string> fail);
  static void GetIp(ActionOf<std::string> success, ActionOf<std::string> fail);

  // The client address cached from the first answer that carried one.
  static bool hasCacheIp();
  static const std::string& ip();

  enum class Endpoint { MiniServerInfo, AppServerInfo, ApiInfo, PublicSite };
  struct Target {
    std::string url;
    Endpoint kind;
  };
  // The list a lookup walks now.
  static std::vector<Target> Endpoints(bool overseas);
  // Seconds since 1970 of an HTTP date ("Thu, 01 Jan 2026 00:00:10 GMT"); -1 when unreadable.
  static int64_t ParseHttpDate(const std::string& text);
};

}  // namespace Kovrin
