#include "engine/assets/content_source.h"

#include <curl/curl.h>

#include "engine/assets/asset_path.h"
#include "engine/assets/resources.h"

namespace engine {
namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

size_t Append(char* ptr, size_t size, size_t n, void* user) {
  static_cast<std::string*>(user)->append(ptr, size * n);
  return size * n;
}

// Percent-encodes each segment of a safe relative path.
std::string EscapePath(CURL* curl, std::string_view relative) {
  std::string out;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string seg(relative.substr(start, end - start));
    char* esc = curl_easy_escape(curl, seg.c_str(), static_cast<int>(seg.size()));
    if (!out.empty()) out += '/';
    out += esc ? esc : seg.c_str();
    curl_free(esc);
    start = end + 1;
  }
  return out;
}

FetchResult FetchHttp(std::string_view base, std::string_view relative) {
  FetchResult r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "cannot start a web request";
    return r;
  }
  std::string url(base);
  if (url.empty() || url.back() != '/') url += '/';
  url += EscapePath(curl, relative);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.data);
  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    r.error = url + ": " + curl_easy_strerror(code);
  } else if (status < 200 || status >= 300) {
    r.error = url + ": HTTP " + std::to_string(status);
  } else {
    r.ok = true;
  }
  if (!r.ok) r.data.clear();
  return r;
}

}  // namespace

FetchResult FetchFromSource(std::string_view source, std::string_view relative) {
  FetchResult r;
  if (!IsSafeRelativePath(relative)) {
    r.error = "refused path \"" + std::string(relative) + "\"";
    return r;
  }
  if (StartsWith(source, "http://") || StartsWith(source, "https://")) return FetchHttp(source, relative);
  std::string_view folder = StartsWith(source, "file://") ? source.substr(7) : source;
  auto file = JoinInside(std::string(folder), relative);
  auto data = ReadWholeFile(*file);
  if (!data) {
    r.error = "cannot read " + file->string();
    return r;
  }
  r.ok = true;
  r.data = std::move(*data);
  return r;
}

}  // namespace engine
