/*
 * Performs one blocking web transfer with libcurl and turns its outcome into a WebResponse.
 * PerformTransfer sets up a handle, and during curl_easy_perform curl calls back into OnBody,
 * OnHeader and OnProgress, which share one Transfer on the stack. The callbacks can only stop curl
 * through their return values, so they leave the cause in Transfer flags, and PerformTransfer
 * reads those afterwards to choose the error text. The body goes to the sink and is not kept here.
 */
#include "engine/net/http_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>

namespace engine {

namespace {

std::string Trim(std::string s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// State shared between PerformTransfer and the curl callbacks. It holds plain pointers to the
// caller's sink and abort flag, which is enough because the transfer ends before PerformTransfer
// returns.
struct Transfer {
  const detail::BodySink* sink = nullptr;
  const std::atomic<bool>* abort = nullptr;
  size_t limit = 0;
  size_t received = 0;
  bool tooLarge = false;
  bool sinkFailed = false;
  HeaderList headers;
};

size_t OnBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t len = size * n;
  // Counts the bytes as received, before any gzip decoding. With a limit of 100 and 90 received, a
  // piece of 10 passes and one of 11 ends the transfer without reaching the sink.
  if (t->received + len > t->limit) {
    t->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  t->received += len;
  if (!(*t->sink)(data, len)) {
    t->sinkFailed = true;
    return 0;
  }
  return len;
}

// Gets one header line per call. Returning anything but the full length would make curl fail the
// transfer, so lines without a colon, such as the blank one at the end, are skipped but still
// counted.
size_t OnHeader(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t len = size * n;
  std::string line(data, len);
  if (line.rfind("HTTP/", 0) == 0) {
    t->headers.clear();  // a new answer (after a redirect or a 100 Continue)
  } else if (auto colon = line.find(':'); colon != std::string::npos) {
    t->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return len;
}

// A nonzero return makes curl stop with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->abort && t->abort->load() ? 1 : 0;
}

// Transfers run on several workers, so call_once makes the first do curl's global setup while the
// others wait for it.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Percent-encodes what may not stand in a URL as it is (spaces, control characters, bytes of
// non-ASCII letters); everything else, an existing %XX included, is left alone.
std::string EscapeUrl(const std::string& url) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{' ||
        c == '|' || c == '}') {
      out += '%';
      // High four bits first, then the low four: a space (0x20) becomes %20 and byte 0xC3 becomes
      // %C3.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Zero or less becomes 1 ms, because curl reads 0 as its default, which for the total time means
// no limit. Other values round to the nearest millisecond: 0.25 gives 250.
long Millis(double seconds) { return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000.0 + 0.5); }

}  // namespace

WebRequest WebRequest::Get(std::string url) {
  WebRequest r;
  r.url = std::move(url);
  return r;
}

WebRequest WebRequest::Post(std::string url, std::string body, HeaderList headers) {
  WebRequest r;
  r.method = "POST";
  r.url = std::move(url);
  r.body = std::move(body);
  r.headers = std::move(headers);
  return r;
}

// Ignores letter case and returns the first match when a header is repeated.
std::optional<std::string> WebResponse::GetHeader(std::string_view name) const {
  for (auto& [k, v] : headers)
    if (EqualsNoCase(k, name)) return v;
  return std::nullopt;
}

namespace detail {

// A value set on the request wins even when it is 0; settings apply only where the request left it
// unset.
double ConnectTimeout(const WebRequest& r, const NetSettings& s) {
  return r.connectTimeoutSeconds.value_or(s.connectTimeoutSeconds);
}
double TotalTimeout(const WebRequest& r, const NetSettings& s) { return r.timeoutSeconds.value_or(s.timeoutSeconds); }
size_t MaxBody(const WebRequest& r, const NetSettings& s) { return r.maxBodyBytes.value_or(s.maxBodyBytes); }

WebResponse PerformTransfer(const WebRequest& request, const NetSettings& settings, const std::atomic<bool>* abort,
                            const BodySink& sink) {
  WebResponse resp;
  resp.url = request.url;
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) {
    resp.error = "cannot create a web request";
    return resp;
  }
  Transfer t;
  t.sink = &sink;
  t.abort = abort;
  t.limit = MaxBody(request, settings);
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  bool hasAcceptEncoding = false;
  for (auto& [k, v] : request.headers) {
    if (EqualsNoCase(k, "Accept-Encoding")) hasAcceptEncoding = true;
    headers = curl_slist_append(headers, (k + ": " + v).c_str());
  }
  // The header is written by hand instead of turning on curl's own decoding, so a compressed body
  // reaches the sink still compressed. A caller's own Accept-Encoding is kept.
  if (request.decodeGzip && !hasAcceptEncoding) headers = curl_slist_append(headers, "Accept-Encoding: gzip");

  std::string url = EscapeUrl(request.url);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  // Keeps curl from using signals for timeouts, which would not work with transfers on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // Narrower than the list above: a file URL may be requested directly, but a redirect cannot lead
  // to one.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(ConnectTimeout(request, settings)));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(TotalTimeout(request, settings)));
  // Refuses early when the server announces a length over the limit; OnBody catches bodies whose
  // length is not announced.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  // curl does not call the progress function unless this is turned off, and the abort flag would
  // go unread.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (!request.awsSigV4.empty()) {
    curl_easy_setopt(curl, CURLOPT_AWS_SIGV4, request.awsSigV4.c_str());
    curl_easy_setopt(curl, CURLOPT_USERPWD, request.credentials.c_str());
  }
  curl_slist* connectTo = nullptr;
  for (const std::string& entry : request.connectTo) connectTo = curl_slist_append(connectTo, entry.c_str());
  if (connectTo) curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo);
  if (request.method == "POST" || request.method == "PUT" || (!request.body.empty() && request.method != "GET")) {
    // The size must be set before COPYPOSTFIELDS, which copies that many bytes; otherwise curl
    // would measure the body with strlen and cut it at the first zero byte.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    // Setting post fields makes curl send POST, so any other verb has to be put back by name.
    if (request.method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  } else if (request.method == "HEAD") {
    // Tells curl that no body follows the headers; naming the verb alone would leave it waiting
    // for one.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (request.method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  char* effective = nullptr;
  // The address after redirects. The string belongs to the handle, so it is copied before the
  // cleanup below.
  if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) resp.url = effective;
  resp.status = status;
  resp.headers = std::move(t.headers);

  if (rc == CURLE_OK) {
    // File transfers leave the status at 0 and so count as Success.
    if (status >= 400) {
      resp.result = WebResult::ProtocolError;
      resp.error = "HTTP/1.1 " + std::to_string(status);
    } else {
      resp.result = WebResult::Success;
    }
  } else {
    resp.result = WebResult::ConnectionError;
    // The flags set by OnBody come before the general case, since curl itself would report only a
    // write error.
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
      resp.error = "response body exceeds " + std::to_string(t.limit) + " bytes";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
      resp.error = "request aborted";
    } else if (t.sinkFailed) {
      resp.error = "cannot store the response body";
    } else {
      resp.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
      resp.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
    }
  }
  // curl does not copy these lists, so they can be freed only once the transfer is over.
  curl_slist_free_all(headers);
  curl_slist_free_all(connectTo);
  curl_easy_cleanup(curl);
  return resp;
}

}  // namespace detail
}  // namespace engine
