/*
 * Chains create, write and commit on one temporary file, so the first step to fail ends the call
 * and supplies the error.
 */
#include "engine/assets/atomic_write.h"

#include "engine/device/temp_file.h"

namespace engine {

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, std::string* error) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::optional<TempFile> temp = TempFile::Create(file, 0644, error);
  return temp && temp->Write(data, error) && temp->Commit(error);
}

}  // namespace engine
