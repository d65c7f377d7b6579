#pragma once
#include <string>

#include "Runtime/Sdk/SdkTypes.h"
#include "engine/core/component.h"
#include "engine/loop/routine.h"

namespace Kovrin {

// The SDK's HTTP client: a component on a persistent object "VoHttpClient". Each request runs as a
// routine on it and answers on the main thread: `fail` with the error text on a transport error or
// an HTTP error status, else `success` with body, headers and status.
class VoHttpClient : public engine::Component {
 public:
  static VoHttpClient* CreateInstance();
  // `timeOut` of 1 s or more is the request's whole time limit; smaller keeps the engine's default.
  void Get(const std::string& url, ActionOf<HttpGetSuccessResult> success, ActionOf<std::string> fail,
           const StringMap& header, int timeOut);
  // A form-style POST of the UTF-8 `data` (URL-encoded form unless a header sets another type).
  void Post(const std::string& url, const std::string& data, ActionOf<HttpPostSuccessResult> success,
            ActionOf<std::string> fail, const StringMap& header, int timeOut);
};

}  // namespace Kovrin
