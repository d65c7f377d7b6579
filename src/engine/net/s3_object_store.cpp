// The S3-compatible store over the web layer. libcurl signs each request (AWS Signature Version 4,
// CURLOPT_AWS_SIGV4); we add the x-amz-content-sha256 header the servers require: the SHA-256 of
// the body, which for a GET is that of nothing.
#include <sodium.h>

#include "engine/net/object_store_kinds.h"
#include "engine/net/store_error_xml.h"
#include "engine/net/web.h"

namespace engine::detail {

namespace {

// Sent by GetNow and ListNow, whose requests have no body to hash. It has the same lower-case hex
// form that Sha256Hex gives a PUT.
constexpr const char* kEmptySha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// Writes the high four bits of a byte before the low four, so 0xAF becomes "af" and the 32-byte
// digest becomes 64 characters.
std::string Sha256Hex(std::string_view data) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char b : digest) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

// Each byte outside the unreserved set and "/" as %XX, as the signature's canonical path wants it.
std::string EncodeKey(std::string_view key) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned: as a signed char, 0xC3 would be negative and `c >> 4` would index
  // outside `hex`. "a b/é" in UTF-8 becomes "a%20b/%C3%A9", with the slash kept as a segment
  // separator.
  for (unsigned char c : key) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// BucketUrl and ObjectUrl put the name into the URL unescaped, as part of the host or as a path
// segment. A "/", "?" or ":" in it would change what the URL means, so such names have to be
// refused here.
bool ValidBucket(std::string_view b) {
  if (b.size() < 3 || b.size() > 63) return false;
  for (char c : b)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
  return true;
}

// Base joins the region into "aws:amz:<region>:s3", so a colon in it would shift the fields of the
// signing string.
bool ValidRegion(std::string_view r) {
  if (r.empty() || r.size() > 64) return false;
  for (char c : r)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

// Maps a web response to one of the three outcomes. The status is copied before the branches, so
// failures carry it too.
StoreResult FromResponse(const std::string& key, const WebResponse& resp) {
  StoreResult r;
  r.key = key;
  r.status = resp.status;
  if (resp.ok()) {
    r.outcome = StoreOutcome::Ok;
    if (auto etag = resp.GetHeader("ETag")) r.etag = *etag;
    return r;
  }
  if (resp.result == WebResult::ProtocolError) {
    r.outcome = StoreOutcome::ServerError;
    // After a failed download the bytes are the head that PerformDownload kept in memory. A body
    // without an error document leaves `code` empty, and the message falls back to the web layer's
    // own text.
    StoreErrorDocument doc =
        ParseStoreErrorXml(std::string_view(reinterpret_cast<const char*>(resp.bytes.data()), resp.bytes.size()));
    r.code = doc.code;
    r.message = doc.message.empty() ? resp.error : doc.message;
    return r;
  }
  r.outcome = StoreOutcome::ClientError;
  r.message = resp.timedOut ? "timed out: " + resp.error : resp.error;
  return r;
}

// Every byte outside the unreserved set as %XX (query values, "/" included).
std::string EncodeQueryValue(std::string_view v) {
  // Continuation tokens may hold characters with a meaning in a query: "a+b/=" becomes
  // "a%2Bb%2F%3D".
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : v) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The members are set once by the constructor and then only read, and each call builds its own
// WebRequest, so concurrent calls share no changing state.
class S3Store : public ObjectStore {
 public:
  S3Store(ObjectStoreConfig config, std::string scheme, std::string host)
      : config_(std::move(config)), scheme_(std::move(scheme)), host_(std::move(host)) {}

  StoreResult PutNow(const std::string& key, const std::filesystem::path& source, const NetSettings& settings,
                     const std::atomic<bool>* abort) const override {
    if (auto why = CheckObjectKey(key)) return ClientFailure(key, "refused object key: " + *why);
    std::string error;
    // The whole file is held in memory because its hash goes out in a header, ahead of the body. A
    // file above `maxBodyBytes` fails here, before any request is made.
    auto data = ReadWholeFile(source, settings.maxBodyBytes, &error);
    if (!data) return ClientFailure(key, error);
    WebRequest request = Base(ObjectUrl(key));
    request.method = "PUT";
    request.headers.emplace_back("Content-Type", "application/octet-stream");
    // The hash has to be taken before the next statement moves the data into the body.
    request.headers.emplace_back("x-amz-content-sha256", Sha256Hex(*data));
    request.body = std::move(*data);
    return FromResponse(key, Web::Perform(request, settings, abort));
  }

  StoreResult GetNow(const std::string& key, const std::filesystem::path& destination, const NetSettings& settings,
                     const std::atomic<bool>* abort) const override {
    if (auto why = CheckObjectKey(key)) return ClientFailure(key, "refused object key: " + *why);
    WebRequest request = Base(ObjectUrl(key));
    request.headers.emplace_back("x-amz-content-sha256", kEmptySha256);
    // PerformDownload owns the temporary file and the rename; only the outcome is translated here.
    return FromResponse(key, Web::PerformDownload(request, destination, settings, abort));
  }

  // Fetches page after page until the store reports the end. When a later page fails, `keys` still
  // holds those of the earlier pages, so a caller must look at `result` before taking the list as
  // complete.
  StoreListing ListNow(const std::string& prefix, const NetSettings& settings,
                       const std::atomic<bool>* abort) const override {
    StoreListing out;
    if (auto why = CheckPrefix(prefix)) {
      out.result = ClientFailure(prefix, "refused prefix: " + *why);
      return out;
    }
    std::string token;
    // The bound ends the loop even if a server hands out tokens forever.
    for (int page = 0; page < 100000; ++page) {
      // Query parameters in the signature's canonical (sorted) order.
      std::string query;
      // The first page has no token. With token "t1" and prefix "a/" the query is
      // "continuation-token=t1&list-type=2&prefix=a%2F".
      if (!token.empty()) query += "continuation-token=" + EncodeQueryValue(token) + "&";
      query += "list-type=2&prefix=" + EncodeQueryValue(prefix);
      WebRequest request = Base(BucketUrl() + "?" + query);
      request.headers.emplace_back("x-amz-content-sha256", kEmptySha256);
      WebResponse resp = Web::Perform(request, settings, abort);
      out.result = FromResponse(prefix, resp);
      if (!out.result.ok()) return out;
      StoreListPage listed =
          ParseStoreListXml(std::string_view(reinterpret_cast<const char*>(resp.bytes.data()), resp.bytes.size()));
      // CheckObjectKey returns a reason for a refusal, so `!` keeps the accepted keys. A refused
      // one, such as a key with a ".." segment, is dropped without failing the listing.
      for (std::string& k : listed.keys)
        if (!CheckObjectKey(k)) out.keys.push_back(std::move(k));
      // Going on with an empty token would request the first page again.
      if (!listed.truncated || listed.nextToken.empty()) return out;
      token = listed.nextToken;
    }
    // Replaces the success that the last page left in `result`.
    out.result = ClientFailure(prefix, "listing has too many pages");
    return out;
  }

  std::string Describe() const override { return "s3 " + config_.endpoint + " bucket " + config_.bucket; }

 private:
  std::string BucketUrl() const {
    if (config_.addressing == StoreAddressing::VirtualHost) return scheme_ + "://" + config_.bucket + "." + host_ + "/";
    return scheme_ + "://" + host_ + "/" + config_.bucket;
  }
  std::string ObjectUrl(const std::string& key) const {
    if (config_.addressing == StoreAddressing::VirtualHost)
      return scheme_ + "://" + config_.bucket + "." + host_ + "/" + EncodeKey(key);
    return scheme_ + "://" + host_ + "/" + config_.bucket + "/" + EncodeKey(key);
  }

  WebRequest Base(std::string url) const {
    WebRequest request;
    request.url = std::move(url);
    request.connectTimeoutSeconds = config_.connectTimeoutSeconds;
    request.timeoutSeconds = config_.timeoutSeconds;
    request.connectTo = config_.connectTo;
    // Without an access key id the request goes out unsigned.
    if (!config_.accessKeyId.empty()) {
      request.awsSigV4 = "aws:amz:" + config_.region + ":s3";
      request.credentials = config_.accessKeyId + ":" + config_.secretAccessKey;
    }
    return request;
  }

  ObjectStoreConfig config_;
  std::string scheme_;
  std::string host_;  // host[:port] of the endpoint
};

}  // namespace

// Checks everything S3Store later joins into URLs and signing strings, and stops at the first
// failure. `error` is written only then.
std::shared_ptr<ObjectStore> MakeS3Store(const ObjectStoreConfig& config, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<ObjectStore> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  std::string endpoint = config.endpoint;
  while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
  std::string scheme;
  if (endpoint.rfind("https://", 0) == 0)
    scheme = "https";
  else if (endpoint.rfind("http://", 0) == 0)
    scheme = "http";
  else
    return fail("object store endpoint must start with https:// or http://");
  std::string host = endpoint.substr(scheme.size() + 3);
  // Refusing "@" also keeps a user and password out of the endpoint, which Describe prints.
  if (host.empty() || host.find_first_of("/?#@ ") != std::string::npos)
    return fail("object store endpoint must be scheme://host[:port] with no path");
  if (!ValidBucket(config.bucket)) return fail("object store bucket missing or not a valid bucket name");
  if (!ValidRegion(config.region)) return fail("object store region is not a region name");
  // Base joins id and secret with a colon, so a colon in the id would make the split between them
  // ambiguous.
  if (config.accessKeyId.find(':') != std::string::npos) return fail("object store access key id holds a colon");
  ObjectStoreConfig copy = config;
  copy.endpoint = endpoint;
  return std::make_shared<S3Store>(std::move(copy), scheme, host);
}

}  // namespace engine::detail
