#include "engine/net/web.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/net/gzip.h"
#include "engine/net/http_transfer.h"

namespace engine {

namespace {

NetService& Service() { return Engine::Current()->Service<NetService>(); }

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

// Body into a temp file in the destination's folder; fsync and rename when complete.
WebResponse DownloadBlocking(const WebRequest& request, const std::filesystem::path& dest, const NetSettings& settings,
                             const std::atomic<bool>* abort) {
  WebResponse fail;
  fail.url = request.url;
  std::error_code ec;
  if (dest.has_parent_path()) std::filesystem::create_directories(dest.parent_path(), ec);
  std::string pattern = (dest.parent_path() / ("." + dest.filename().string() + ".part-XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    fail.error = "cannot create a temporary file for " + dest.string();
    return fail;
  }
  std::filesystem::path temp = pattern;
  bool writeOk = true;
  detail::BodySink sink = [&](const char* data, size_t size) {
    while (size > 0) {
      ssize_t n = ::write(fd, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        writeOk = false;
        return false;
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  };
  WebResponse resp = detail::PerformTransfer(request, settings, abort, sink);
  if (resp.ok() && (::fsync(fd) != 0)) writeOk = false;
  ::close(fd);
  if (resp.ok() && !writeOk) {
    resp.result = WebResult::ConnectionError;
    resp.error = "cannot write " + dest.string();
  }
  if (resp.ok()) {
    std::filesystem::rename(temp, dest, ec);
    if (ec) {
      resp.result = WebResult::ConnectionError;
      resp.error = "cannot move the download to " + dest.string() + ": " + ec.message();
    } else if (int dir = ::open(dest.parent_path().empty() ? "." : dest.parent_path().c_str(), O_RDONLY); dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  if (!resp.ok()) std::filesystem::remove(temp, ec);
  return resp;
}

}  // namespace

NetService::NetService() {
  if (Engine* e = Engine::Current()) {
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
    resp.bytes = std::move(body);
    if (request.decodeGzip) DecodeGzipBody(resp, settings);
  } catch (const std::exception& e) {
    resp = WebResponse{};
    resp.url = request.url;
    resp.error = e.what();
  }
  return resp;
}

Task<WebResponse> Web::Send(WebRequest request) {
  NetService& svc = Service();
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
    try {
      return DownloadBlocking(request, destination, settings, abort.get());
    } catch (const std::exception& e) {
      WebResponse resp;
      resp.url = request.url;
      resp.error = e.what();
      return resp;
    }
  });
}

}  // namespace engine
