/*
 * Sends GET and POST requests as coroutines and reports each outcome through one of two callbacks.
 * Both calls prepare the request with the same helper, then start the same routine, which differs
 * only in the result type it builds. The routine runs on the component that started it, and an
 * empty callback just drops that outcome.
 */
#include "Runtime/VoHttpClient.h"

#include "engine/core/game_object.h"
#include "engine/net/web.h"

namespace Kovrin {

namespace {
engine::WebRequest Build(engine::WebRequest r, const StringMap& header, int timeOut) {
  for (auto& [k, v] : header) r.headers.emplace_back(k, v);
  if (timeOut >= 1) r.timeoutSeconds = timeOut;
  return r;
}

StringMap Headers(const engine::WebResponse& r) {
  StringMap out;
  for (auto& [k, v] : r.headers) out.emplace(k, v);  // the first of a repeated name
  return out;
}

// A transport error has its own text; otherwise the status is put into a fixed prefix, so 404
// gives "HTTP/1.1 404".
std::string ErrorText(const engine::WebResponse& r) {
  if (!r.error.empty()) return r.error;
  return "HTTP/1.1 " + std::to_string(r.status);
}

// One request; its result (Get or Post) or its error text goes to the callbacks.
template <class Result>
engine::Coroutine SendRoutine(engine::WebRequest request, ActionOf<Result> success, ActionOf<std::string> fail) {
  // The request and callbacks are taken by value because the coroutine outlives the call that
  // started it. The task stays in a local so that the response reference remains valid until the
  // callbacks return.
  auto task = engine::Web::Send(std::move(request));
  const engine::WebResponse& r = co_await task;
  if (!r.ok()) {
    if (fail) fail(ErrorText(r));
  } else if (success) {
    success(Result{r.text(), Headers(r), r.status});
  }
}
}  // namespace

VoHttpClient* VoHttpClient::CreateInstance() {
  return engine::GameObject::Create("VoHttpClient", nullptr, false)->AddComponent<VoHttpClient>();
}

void VoHttpClient::Get(const std::string& url, ActionOf<HttpGetSuccessResult> success, ActionOf<std::string> fail,
                       const StringMap& header, int timeOut) {
  StartCoroutine(SendRoutine<HttpGetSuccessResult>(Build(engine::WebRequest::Get(url), header, timeOut),
                                                   std::move(success), std::move(fail)));
}

void VoHttpClient::Post(const std::string& url, const std::string& data, ActionOf<HttpPostSuccessResult> success,
                        ActionOf<std::string> fail, const StringMap& header, int timeOut) {
  StartCoroutine(SendRoutine<HttpPostSuccessResult>(Build(engine::WebRequest::Post(url, data), header, timeOut),
                                                    std::move(success), std::move(fail)));
}

}  // namespace Kovrin
