#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

#include "AdditionalFunctions/DownloadHandlers.h"
#include "engine/loop/task.h"
#include "engine/net/web_request.h"

enum class RequestResultState { Success = 0, Error = 1 };
enum class ResultState { None = 0, Success = 1, Fail = 2 };

// One GET as the web loader sends it: what `completed` and the handlers see.
struct EngineWebRequest {
  std::string url;
  engine::WebResult result = engine::WebResult::ConnectionError;
  long responseCode = 0;
  std::string error;
  engine::HeaderList headers;
  std::shared_ptr<DownloadHandler> downloadHandler;  // null when the request was sent without one
  bool isDone = false;
  bool IsConnectionOrProtocolError() const {
    return result == engine::WebResult::ConnectionError || result == engine::WebResult::ProtocolError;
  }
};
using EngineWebRequestPtr = std::shared_ptr<EngineWebRequest>;
// The asynchronous send of a request: done once the transfer (and the handler's decoding) ended.
using WebRequestAsyncOperation = engine::Task<EngineWebRequestPtr>;

// Makes a send operation awaitable from a routine; GetResult is the request.
struct WebRequestAwaiter {
  WebRequestAsyncOperation operation;
  bool IsCompleted() const { return operation.IsCompleted(); }
  void OnCompleted(std::function<void()> continuation) const {
    operation.ContinueWith([c = std::move(continuation)](const EngineWebRequestPtr&) { c(); });
  }
  EngineWebRequestPtr GetResult() const { return operation.Result(); }

  bool await_ready() const noexcept { return operation.await_ready(); }
  void await_suspend(std::coroutine_handle<engine::Coroutine::promise_type> h) const { operation.await_suspend(h); }
  EngineWebRequestPtr await_resume() const { return operation.await_resume(); }
};

struct ExtensionMethods {
  static WebRequestAwaiter GetAwaiter(WebRequestAsyncOperation operation) { return {std::move(operation)}; }
};

// A load started through CreateAsyncLoader: its task, its two actions and, once done, its outcome.
// Copies share one record, so every copy shows the outcome.
template <class T>
class LoaderAsyncHandler {
 public:
  LoaderAsyncHandler() : s_(std::make_shared<Shared>()) {}

  std::optional<engine::Task<RequestResultState>>& Task() { return s_->task; }
  std::function<void(T*)>& OnSuccess() { return s_->onSuccess; }
  std::function<void(RequestResultState)>& OnFail() { return s_->onFail; }
  const std::shared_ptr<T>& Result() const { return s_->result; }
  RequestResultState requestResultState() const { return s_->state; }

  bool IsDone() const { return s_->task && s_->task->IsCompleted(); }
  bool IsValid() const { return s_->task.has_value(); }
  ResultState resultState() const {
    if (!IsDone()) return ResultState::None;
    return s_->state == RequestResultState::Success ? ResultState::Success : ResultState::Fail;
  }
  void Release() { *s_ = Shared{}; }
  void InvokeSuccess(T* t) const {
    if (s_->onSuccess) s_->onSuccess(t);
  }
  void InvokeFail(RequestResultState state) const {
    if (s_->onFail) s_->onFail(state);
  }
  void OnComplete(const EngineWebRequest& request) const {
    s_->state = request.IsConnectionOrProtocolError() ? RequestResultState::Error : RequestResultState::Success;
    s_->result = std::dynamic_pointer_cast<T>(request.downloadHandler);
  }

 private:
  struct Shared {
    std::optional<engine::Task<RequestResultState>> task;
    std::function<void(T*)> onSuccess;
    std::function<void(RequestResultState)> onFail;
    std::shared_ptr<T> result;
    RequestResultState state = RequestResultState::Success;
  };
  std::shared_ptr<Shared> s_;
};

// The game's one wrapper around web GETs: a song server address, a "file://" address or a bare
// absolute path (read as a file). Each load ends in exactly one of its callbacks on the main thread:
// success with the download handler, or fail(Error) for a connection or protocol error (an HTTP error
// status). A body whose content could not be decoded still counts as success (the handler's texture
// or clip is then null and its error() says why). The returned task completes once the callbacks ran
// and yields the outcome. The engine's connect and total timeouts apply (Web::Settings()).
class EngineWebLoader {
 public:
  using Fail = std::function<void(RequestResultState)>;

  static engine::Task<RequestResultState> LoadAsync(const std::string& url,
                                                    std::function<void(const DownloadHandlerBuffer&)> success,
                                                    Fail fail);
  static engine::Task<RequestResultState> LoadAsyncTexture(const std::string& url,
                                                           std::function<void(const DownloadHandlerTexture&)> success,
                                                           Fail fail);
  static engine::Task<RequestResultState> LoadAsyncAudioClip(
      const std::string& url, AudioType audioType, std::function<void(const DownloadHandlerAudioClip&)> success,
      Fail fail);

  static LoaderAsyncHandler<DownloadHandlerBuffer> CreateAsyncLoader(
      const std::string& url, std::function<void(DownloadHandlerBuffer*)> success, Fail fail);
  template <class T>
  static LoaderAsyncHandler<T> CreateAsyncLoader(const std::string& url, std::shared_ptr<T> handler,
                                                 std::function<void(T*)> success, Fail fail) {
    LoaderAsyncHandler<T> h;
    h.OnSuccess() = std::move(success);
    h.OnFail() = std::move(fail);
    h.Task() = LoadAsyncFromLoader<T>(
        url, std::move(handler), [h](T* t) { h.InvokeSuccess(t); }, [h](RequestResultState s) { h.InvokeFail(s); },
        [h](const EngineWebRequest& r) { h.OnComplete(r); });
    return h;
  }
  // The handler is attached only when given; success gets it as a T (null when there is none).
  template <class T>
  static engine::Task<RequestResultState> LoadAsyncFromLoader(const std::string& url, std::shared_ptr<T> handler,
                                                              std::function<void(T*)> success, Fail fail,
                                                              std::function<void(const EngineWebRequest&)> completed) {
    return Run(
        url, handler,
        [success = std::move(success), completed = std::move(completed)](EngineWebRequest& req, bool callSuccess) {
          if (completed) completed(req);
          if (callSuccess && success) success(dynamic_cast<T*>(req.downloadHandler.get()));
        },
        std::move(fail));
  }

  // Why a request failed, for a log line: "HTTP 404", or the transfer's error (time-out, refused
  // connection, unreadable file...).
  static std::string Describe(const EngineWebRequest& request);
  // The address a request goes to: a bare absolute path becomes a "file://" address.
  static std::string RequestUrl(const std::string& url);
  // Sends a GET with the handler (or none); the body goes to the handler on the worker.
  static WebRequestAsyncOperation SendWebRequest(const std::string& url, std::shared_ptr<DownloadHandler> handler);

 private:
  // Sends, then on the main thread: `done(request, ok)`; on an error also fail(Error). Errors thrown by
  // the callbacks are logged. The handler is released afterwards.
  static engine::Task<RequestResultState> Run(const std::string& url, std::shared_ptr<DownloadHandler> handler,
                                              std::function<void(EngineWebRequest&, bool ok)> done, Fail fail);
};
