#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/loop/task.h"
#include "engine/net/net_settings.h"
#include "engine/net/web_request.h"

namespace engine {

// Web requests through libcurl on the engine's workers. The result arrives on the main thread
// (Task continuations run in the frame's main-thread phase). TLS peers are verified; http, https
// and file:// addresses are served; redirects follow http and https only.
class Web {
 public:
  static Task<WebResponse> Send(WebRequest request);
  static Task<WebResponse> Get(std::string url);
  static Task<WebResponse> Post(std::string url, std::string body, HeaderList headers = {});
  // Streams the body into a temporary file beside `destination` and renames it over `destination`
  // only when the whole body has arrived with a success status. A successful response carries no
  // bytes; the body is stored as it came (decodeGzip does not apply).
  static Task<WebResponse> Download(WebRequest request, std::filesystem::path destination);

  // Runs the transfer and then `process` on the same worker (decoding an image or a sound from the
  // body, say), so the main thread only receives the finished result. Should `process` throw, the
  // error is logged and the task completes with T{}.
  template <class T>
  static Task<T> SendAndProcess(WebRequest request, std::function<T(WebResponse)> process) {
    NetSettings settings = Settings();
    auto abort = AbortFlag();
    return Task<T>::Run([request = std::move(request), process = std::move(process), settings, abort]() -> T {
      try {
        return process(Perform(request, settings, abort.get()));
      } catch (const std::exception& e) {
        LogWorkerError(request.url, e.what());
        return T{};
      }
    });
  }

  // The current engine's limits (timeouts, body and inflated sizes).
  static NetSettings& Settings();
  // Raised when the current engine quits; transfers watching it end early.
  static std::shared_ptr<std::atomic<bool>> AbortFlag();
  static void LogWorkerError(const std::string& url, const std::string& what);
  // Blocking form for the workers of other layers; `abort` may be null.
  static WebResponse Perform(const WebRequest& request, const NetSettings& settings, const std::atomic<bool>* abort);
  // Blocking form of Download. On a failed transfer the response carries the first 64 KiB of the
  // body that came (an error document, say); the destination is left as it was.
  static WebResponse PerformDownload(const WebRequest& request, const std::filesystem::path& destination,
                                     const NetSettings& settings, const std::atomic<bool>* abort);
};

}  // namespace engine
