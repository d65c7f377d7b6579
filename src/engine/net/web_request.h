#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One HTTP(S) or file:// request. Unset limits take the engine's NetSettings.
struct WebRequest {
  std::string method = "GET";
  std::string url;
  HeaderList headers;
  std::string body;  // sent as is (POST, PUT)
  std::optional<double> connectTimeoutSeconds;
  std::optional<double> timeoutSeconds;  // the whole transfer
  std::optional<size_t> maxBodyBytes;
  // Ask for gzip and inflate a gzip body (bounded by NetSettings::maxInflatedBytes).
  bool decodeGzip = false;
  // Signs the request with libcurl's AWS Signature Version 4, provider text as libcurl takes it
  // ("aws:amz:<region>:<service>"), with `credentials` as "<access key id>:<secret>". The caller
  // adds the x-amz-content-sha256 header the service expects. Credentials are never logged.
  std::string awsSigV4;
  std::string credentials;
  // "host:port:connect-host:connect-port" entries: the request keeps its address (and so its Host
  // header and signature) but connects elsewhere. For tests against loopback servers.
  std::vector<std::string> connectTo;

  static WebRequest Get(std::string url);
  // Without a Content-Type header the body goes as an URL-encoded form.
  static WebRequest Post(std::string url, std::string body, HeaderList headers = {});
};

enum class WebResult {
  Success,
  ConnectionError,     // no answer, refused, timed out, cut off, too large, aborted
  ProtocolError,       // an HTTP error status (400 and above)
  DataProcessingError  // the answer came but its content could not be decoded
};

struct WebResponse {
  WebResult result = WebResult::ConnectionError;
  long status = 0;  // HTTP status; 0 for file:// and when no answer came
  std::vector<uint8_t> bytes;
  HeaderList headers;  // of the last answer, in order
  std::string error;   // empty on success
  bool timedOut = false;
  std::string url;  // the address after redirects

  bool ok() const { return result == WebResult::Success; }
  std::string text() const { return std::string(bytes.begin(), bytes.end()); }
  // First header of that name, compared without case.
  std::optional<std::string> GetHeader(std::string_view name) const;
};

}  // namespace engine
