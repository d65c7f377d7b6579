#pragma once
// The two kinds behind MakeObjectStore, and what they share.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/object_store.h"

namespace engine::detail {

std::shared_ptr<ObjectStore> MakeFolderStore(const ObjectStoreConfig& config);
std::shared_ptr<ObjectStore> MakeS3Store(const ObjectStoreConfig& config, std::string* error);

// Why a listing prefix is refused (empty, or a safe key followed by "/" is fine).
std::optional<std::string> CheckPrefix(const std::string& prefix);

// A client-side failure for `key`.
StoreResult ClientFailure(const std::string& key, std::string message);

// The whole file, up to `limit` bytes; nothing, with the reason, when it cannot be read or is larger.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, size_t limit, std::string* error);

}  // namespace engine::detail
