// The folder store: each key is a file under the root, written whole (temporary file, rename).
#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/assets/atomic_write.h"
#include "engine/net/object_store_kinds.h"
#include "engine/net/web.h"

namespace engine::detail {

StoreResult ClientFailure(const std::string& key, std::string message) {
  StoreResult r;
  r.outcome = StoreOutcome::ClientError;
  r.key = key;
  r.message = std::move(message);
  return r;
}

// Returns the whole content or nothing, with the reason in `error` when that is not null. An empty
// file gives an empty string, not a failure.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, size_t limit, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = "no file " + file.string();
    return std::nullopt;
  }
  auto size = std::filesystem::file_size(file, ec);
  // Checked before the buffer is allocated; a file of exactly `limit` bytes still passes.
  if (ec || size > limit) {
    if (error)
      *error = ec ? "cannot read " + file.string() : file.string() + " exceeds " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string data(static_cast<size_t>(size), '\0');
  // Fails as well if the file could not be opened or became shorter after its size was taken.
  if (!in.read(data.data(), static_cast<std::streamsize>(data.size()))) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  return data;
}

namespace {

// Does its work on the calling thread; ObjectStore::Put and Get call it from a worker. root_ is
// its only state and the methods are const, so simultaneous calls share nothing that changes. The
// abort flag is ignored: a copy that has begun runs to its end.
class FolderStore : public ObjectStore {
 public:
  explicit FolderStore(std::filesystem::path root) : root_(std::move(root)) {}

  StoreResult PutNow(const std::string& key, const std::filesystem::path& source, const NetSettings& settings,
                     const std::atomic<bool>*) const override {
    // Must come before the key is joined to root_: a leading / would make operator/ discard the
    // root, and a .. segment would climb out of it.
    if (auto why = CheckObjectKey(key)) return ClientFailure(key, "refused object key: " + *why);
    std::string error;
    auto data = ReadWholeFile(source, settings.maxBodyBytes, &error);
    if (!data) return ClientFailure(key, error);
    if (!WriteFileAtomic(root_ / key, *data, &error)) return ClientFailure(key, error);
    StoreResult r;
    r.outcome = StoreOutcome::Ok;
    r.key = key;
    return r;
  }

  StoreResult GetNow(const std::string& key, const std::filesystem::path& destination, const NetSettings& settings,
                     const std::atomic<bool>*) const override {
    if (auto why = CheckObjectKey(key)) return ClientFailure(key, "refused object key: " + *why);
    std::error_code ec;
    const std::filesystem::path file = root_ / key;
    // A missing key is reported as a 404 server answer, so callers can tell it from a local read
    // or write failure, which is a ClientError.
    if (!std::filesystem::is_regular_file(file, ec)) {
      StoreResult r;
      r.outcome = StoreOutcome::ServerError;
      r.key = key;
      r.status = 404;
      r.code = "NoSuchKey";
      r.message = "The specified key does not exist.";
      return r;
    }
    std::string error;
    auto data = ReadWholeFile(file, settings.maxBodyBytes, &error);
    if (!data) return ClientFailure(key, error);
    if (!WriteFileAtomic(destination, *data, &error)) return ClientFailure(key, error);
    StoreResult r;
    r.outcome = StoreOutcome::Ok;
    r.key = key;
    return r;
  }

  StoreListing ListNow(const std::string& prefix, const NetSettings&, const std::atomic<bool>*) const override {
    StoreListing out;
    out.result.key = prefix;
    if (auto why = CheckPrefix(prefix)) {
      out.result = ClientFailure(prefix, "refused prefix: " + *why);
      return out;
    }
    std::error_code ec;
    const std::filesystem::path start = root_ / prefix;
    // An empty prefix starts at the root itself. A start that is not a directory is no error: the
    // listing is Ok with no keys.
    if (std::filesystem::is_directory(start, ec)) {
      for (auto it = std::filesystem::recursive_directory_iterator(start, ec); !ec && it != std::filesystem::end(it);
           it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') continue;  // temporaries of writes in progress
        // Turns the path back into a key with / separators on every platform: under root /data,
        // /data/a/b.txt becomes a/b.txt.
        std::string key = it->path().lexically_relative(root_).generic_string();
        // CheckObjectKey returns a reason on refusal, so no value means the key is valid; files
        // whose names PutNow and GetNow would refuse are left out.
        if (!CheckObjectKey(key)) out.keys.push_back(std::move(key));
      }
      // Keys found before the error stay in the listing, unsorted, so the outcome has to be read
      // before the keys.
      if (ec) {
        out.result = ClientFailure(prefix, "cannot list " + start.string() + ": " + ec.message());
        return out;
      }
    }
    // Directory iteration has no defined order; sorting makes listings repeatable.
    std::sort(out.keys.begin(), out.keys.end());
    out.result.outcome = StoreOutcome::Ok;
    return out;
  }

  std::string Describe() const override { return "folder " + root_.string(); }

 private:
  std::filesystem::path root_;
};

}  // namespace

std::shared_ptr<ObjectStore> MakeFolderStore(const ObjectStoreConfig& config) {
  return std::make_shared<FolderStore>(config.folder);
}

}  // namespace engine::detail
