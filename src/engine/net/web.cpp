/*
 * Runs web requests on workers and gives blocking forms for code already on one. Send and Download
 * copy the settings and the shared abort flag on the calling thread, then run Perform or
 * PerformDownload inside a task, so the worker needs no access to the service. Both blocking forms
 * feed a sink to the same transfer function: one gathers the body in memory, the other writes it
 * to a temporary file. NetService owns the settings and the flag, which is raised when the engine
 * quits.
 */
#include "engine/net/web.h"

#include <algorithm>
#include <system_error>

#include "engine/device/log.h"
#include "engine/device/temp_file.h"
#include "engine/loop/engine.h"
#include "engine/net/gzip.h"
#include "engine/net/http_transfer.h"

namespace engine {

namespace {

// Dereferences the current engine, so there must be one.
NetService& Service() { return Engine::Current()->Service<NetService>(); }

// Unpacks when the header says gzip or the bytes themselves look like it. A failed unpack empties
// the body and turns a success into DataProcessingError, but an earlier failure keeps its own
// result and error text.
void DecodeGzipBody(WebResponse& resp, const NetSettings& settings) {
  auto enc = resp.GetHeader("Content-Encoding");
  bool declared = enc && (*enc == "gzip" || *enc == "x-gzip");
  if (!declared && !IsGzip(resp.bytes)) return;
  std::string why;
  auto plain = Gunzip(resp.bytes, settings.maxInflatedBytes, &why);
  if (plain) {
    resp.bytes = std::move(*plain);
    return;
  }
  resp.bytes.clear();
  if (resp.result == WebResult::Success) resp.result = WebResult::DataProcessingError;
  if (resp.error.empty()) resp.error = why;
}

// The head of a body kept in memory beside the file, so an error answer can be read.
constexpr size_t kErrorBodyBytes = 64 * 1024;

}  // namespace

// Body into a temporary file beside the destination; flushed and renamed over it when complete.
WebResponse Web::PerformDownload(const WebRequest& request, const std::filesystem::path& dest,
                                 const NetSettings& settings, const std::atomic<bool>* abort) {
  WebResponse fail;
  fail.url = request.url;
  std::error_code ec;
  if (dest.has_parent_path()) std::filesystem::create_directories(dest.parent_path(), ec);
  std::optional<TempFile> temp = TempFile::Create(dest, 0644, &fail.error);
  if (!temp) return fail;
  std::string writeError;
  std::vector<uint8_t> head;
  // Each chunk goes to the file, and to `head` until that is full. With 60 KiB held, a 16 KiB
  // chunk adds only its first 4 KiB.
  detail::BodySink sink = [&](const char* data, size_t size) {
    if (head.size() < kErrorBodyBytes)
      head.insert(head.end(), data, data + std::min(size, kErrorBodyBytes - head.size()));
    return temp->Write(std::string_view(data, size), &writeError);
  };
  WebResponse resp = detail::PerformTransfer(request, settings, abort, sink);
  if (!resp.ok()) resp.bytes = std::move(head);
  // A write error must be ruled out before the commit, or a damaged file would replace the
  // destination. Failed transfers skip both branches and are never committed.
  if (resp.ok() && !writeError.empty()) {
    resp.result = WebResult::ConnectionError;
    resp.error = writeError;
  } else if (resp.ok() && !temp->Commit(&resp.error)) {
    resp.result = WebResult::ConnectionError;
  }
  return resp;
}

NetService::NetService() {
  if (Engine* e = Engine::Current()) {
    // The listener holds its own share of the flag rather than `this`, so it does not depend on
    // the service still existing.
    auto flag = abort;
    e->AddQuitListener([flag] { flag->store(true); });
  }
}

NetSettings& Web::Settings() { return Service().settings; }
std::shared_ptr<std::atomic<bool>> Web::AbortFlag() { return Service().abort; }

void Web::LogWorkerError(const std::string& url, const std::string& what) {
  Log::Error("web request " + url + ": " + what);
}

WebResponse Web::Perform(const WebRequest& request, const NetSettings& settings, const std::atomic<bool>* abort) {
  std::vector<uint8_t> body;
  detail::BodySink sink = [&](const char* data, size_t size) {
    body.insert(body.end(), data, data + size);
    return true;
  };
  WebResponse resp;
  try {
    resp = detail::PerformTransfer(request, settings, abort, sink);
    // The body must be in place before decoding, which works on `resp.bytes`.
    resp.bytes = std::move(body);
    if (request.decodeGzip) DecodeGzipBody(resp, settings);
  } catch (const std::exception& e) {
    // Starts afresh, so nothing half-filled is returned with the exception's text.
    resp = WebResponse{};
    resp.url = request.url;
    resp.error = e.what();
  }
  return resp;
}

Task<WebResponse> Web::Send(WebRequest request) {
  NetService& svc = Service();
  // A copy, so later changes through Web::Settings do not reach a request already sent.
  NetSettings settings = svc.settings;
  auto abort = svc.abort;
  return Task<WebResponse>::Run(
      [request = std::move(request), settings, abort] { return Perform(request, settings, abort.get()); });
}

Task<WebResponse> Web::Get(std::string url) { return Send(WebRequest::Get(std::move(url))); }

Task<WebResponse> Web::Post(std::string url, std::string body, HeaderList headers) {
  return Send(WebRequest::Post(std::move(url), std::move(body), std::move(headers)));
}

Task<WebResponse> Web::Download(WebRequest request, std::filesystem::path destination) {
  NetService& svc = Service();
  NetSettings settings = svc.settings;
  auto abort = svc.abort;
  return Task<WebResponse>::Run([request = std::move(request), destination = std::move(destination), settings, abort] {
    // PerformDownload lets exceptions through, unlike Perform, so they are turned into a failed
    // response here.
    try {
      return PerformDownload(request, destination, settings, abort.get());
    } catch (const std::exception& e) {
      WebResponse resp;
      resp.url = request.url;
      resp.error = e.what();
      return resp;
    }
  });
}

}  // namespace engine
