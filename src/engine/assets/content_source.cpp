/*
 * Fetches the bytes of one file from a web address or a local folder behind a single call.
 * FetchFromSource checks the relative path before any network or disk access, then chooses the
 * route by the prefix of the source. Web sources go through FetchHttp, which builds an escaped
 * URL; everything else is read as a folder. Both routes report a failure in the error text of the
 * result.
 */
#include "engine/assets/content_source.h"

#include "engine/assets/asset_path.h"
#include "engine/assets/resources.h"
#include "engine/net/web.h"

namespace engine {
namespace {

// substr clamps to the length of s, so a string shorter than the prefix compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Percent-encodes each segment of a safe relative path.
std::string EscapePath(std::string_view relative) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(relative.size());
  // The unsigned type keeps bytes from 0x80 up from becoming negative table indexes. A space
  // (0x20) gives digits 2 and 0, so "a b" becomes "a%20b".
  for (unsigned char c : relative) {
    if (c == '/' || Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

FetchResult FetchHttp(std::string_view base, std::string_view relative, const NetSettings& settings,
                      const std::atomic<bool>* abort, bool inflateGzip) {
  std::string url(base);
  if (url.empty() || url.back() != '/') url += '/';
  url += EscapePath(relative);
  WebRequest request = WebRequest::Get(url);
  request.decodeGzip = inflateGzip;
  WebResponse resp = Web::Perform(request, settings, abort);
  FetchResult r;
  // A transfer that completed with a status outside 200 to 299 is a failure too, so an error page
  // is not returned as data.
  if (resp.result == WebResult::ProtocolError || (resp.ok() && (resp.status < 200 || resp.status >= 300))) {
    r.error = url + ": HTTP " + std::to_string(resp.status);
  } else if (!resp.ok()) {
    r.error = url + ": " + resp.error;
  } else {
    r.ok = true;
    r.data.assign(resp.bytes.begin(), resp.bytes.end());
  }
  return r;
}

}  // namespace

FetchResult FetchFromSource(std::string_view source, std::string_view relative, const NetSettings& settings,
                            const std::atomic<bool>* abort, bool inflateGzip) {
  FetchResult r;
  if (!IsSafeRelativePath(relative)) {
    r.error = "refused path \"" + std::string(relative) + "\"";
    return r;
  }
  if (StartsWith(source, "http://") || StartsWith(source, "https://"))
    return FetchHttp(source, relative, settings, abort, inflateGzip);
  std::string_view folder = StartsWith(source, "file://") ? source.substr(7) : source;
  // The result is dereferenced without a test, so the path check above has to come first.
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
