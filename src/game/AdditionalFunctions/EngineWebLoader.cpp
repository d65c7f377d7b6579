/*
 * Sends GETs and brings their outcome back to the caller's callbacks. SendWebRequest fills a
 * request record on the worker, where the handler also decodes the body. Run waits for that
 * operation, calls the callbacks, lets go of the handler and then completes the task it returned
 * earlier. The typed loads differ in the handler they create and the type they cast it back to.
 */
#include "AdditionalFunctions/EngineWebLoader.h"

#include "engine/device/log.h"
#include "engine/net/web.h"

std::string EngineWebLoader::RequestUrl(const std::string& url) {
  if (!url.empty() && url[0] == '/') return "file://" + url;
  return url;
}

std::string EngineWebLoader::Describe(const EngineWebRequest& request) {
  if (request.result == engine::WebResult::ProtocolError) return "HTTP " + std::to_string(request.responseCode);
  if (!request.error.empty()) return request.error;
  return request.result == engine::WebResult::ConnectionError ? "connection error" : "no error";
}

WebRequestAsyncOperation EngineWebLoader::SendWebRequest(const std::string& url,
                                                         std::shared_ptr<DownloadHandler> handler) {
  auto request = std::make_shared<EngineWebRequest>();
  request->url = url;
  request->downloadHandler = std::move(handler);
  return engine::Web::SendAndProcess<EngineWebRequestPtr>(
      engine::WebRequest::Get(RequestUrl(url)), [request](engine::WebResponse r) {
        // On the worker: the request is not shared with the main thread until this returns.
        request->result = r.result;
        request->responseCode = r.status;
        request->error = std::move(r.error);
        request->headers = std::move(r.headers);
        // An error page is kept as bytes but not decoded.
        if (request->downloadHandler && r.result != engine::WebResult::ConnectionError) {
          bool decode = r.result == engine::WebResult::Success;
          // Receive can fail only when decoding, so a protocol error is not overwritten here.
          // DataProcessingError is not counted by IsConnectionOrProtocolError, so Run still
          // reports success.
          if (!request->downloadHandler->Receive(std::move(r.bytes), request->url, decode)) {
            request->result = engine::WebResult::DataProcessingError;
            request->error = request->downloadHandler->error();
          }
        }
        request->isDone = true;
        return request;
      });
}

engine::Task<RequestResultState> EngineWebLoader::Run(const std::string& url, std::shared_ptr<DownloadHandler> handler,
                                                      std::function<void(EngineWebRequest&, bool)> done, Fail fail) {
  engine::Task<RequestResultState> finished;
  auto awaiter = ExtensionMethods::GetAwaiter(SendWebRequest(url, std::move(handler)));
  // The lambda's copy of `finished` must share its state with the returned one, or the caller's
  // task would not complete.
  awaiter.OnCompleted([awaiter, finished, done = std::move(done), fail = std::move(fail)] {
    EngineWebRequestPtr req = awaiter.GetResult();
    bool error = req->IsConnectionOrProtocolError();
    try {
      // `done` runs on errors too, with false, and before `fail`, so a loader handle has its
      // outcome by then. If `done` throws, `fail` is skipped.
      done(*req, !error);
      if (error && fail) fail(RequestResultState::Error);
    } catch (const std::exception& e) {
      engine::Log::Error("web load " + req->url + ": " + e.what());
    }
    // A callback that wants the handler later must hold its own shared pointer, as
    // LoaderAsyncHandler does in OnComplete.
    req->downloadHandler.reset();  // the request and its handler are done with
    // The outcome was taken before the callbacks, so an exception logged above does not change it.
    finished.SetResult(error ? RequestResultState::Error : RequestResultState::Success);
  });
  return finished;
}

engine::Task<RequestResultState> EngineWebLoader::LoadAsync(const std::string& url,
                                                            std::function<void(const DownloadHandlerBuffer&)> success,
                                                            Fail fail) {
  return Run(
      url, std::make_shared<DownloadHandlerBuffer>(),
      [success = std::move(success)](EngineWebRequest& req, bool ok) {
        // The static cast holds because this same call created the handler with that type.
        if (ok && success) success(static_cast<const DownloadHandlerBuffer&>(*req.downloadHandler));
      },
      std::move(fail));
}

engine::Task<RequestResultState> EngineWebLoader::LoadAsyncTexture(
    const std::string& url, std::function<void(const DownloadHandlerTexture&)> success, Fail fail) {
  return Run(
      url, std::make_shared<DownloadHandlerTexture>(true),
      [success = std::move(success)](EngineWebRequest& req, bool ok) {
        if (ok && success) success(static_cast<const DownloadHandlerTexture&>(*req.downloadHandler));
      },
      std::move(fail));
}

engine::Task<RequestResultState> EngineWebLoader::LoadAsyncAudioClip(
    const std::string& url, AudioType audioType, std::function<void(const DownloadHandlerAudioClip&)> success,
    Fail fail) {
  return Run(
      url, std::make_shared<DownloadHandlerAudioClip>(url, audioType),
      [success = std::move(success)](EngineWebRequest& req, bool ok) {
        if (ok && success) success(static_cast<const DownloadHandlerAudioClip&>(*req.downloadHandler));
      },
      std::move(fail));
}

LoaderAsyncHandler<DownloadHandlerBuffer> EngineWebLoader::CreateAsyncLoader(
    const std::string& url, std::function<void(DownloadHandlerBuffer*)> success, Fail fail) {
  // No handler is attached, so the body is not kept and `success` receives a null pointer.
  return CreateAsyncLoader<DownloadHandlerBuffer>(url, nullptr, std::move(success), std::move(fail));
}
