#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/attachment.h"

namespace engine {

class Skeleton;

// Attachments by (slot index, attachment name). A skeleton shows the attachments its slots name,
// looked up in its skin and then in the data's default skin.
class Skin {
 public:
  struct Entry {
    int slotIndex;
    std::string name;
    std::shared_ptr<Attachment> attachment;
  };

  explicit Skin(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  void SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment);
  std::shared_ptr<Attachment> GetAttachment(int slotIndex, const std::string& name) const;
  void RemoveAttachment(int slotIndex, const std::string& name);
  // In the order they were added.
  const std::vector<Entry>& GetAttachments() const { return entries_; }
  std::vector<Entry> GetAttachments(int slotIndex) const;

  // Adds the other skin's attachments (shared, not copied); an entry of the same key is replaced.
  void AddSkin(const Skin& other);
  // Adds copies of the other skin's attachments.
  void CopySkin(const Skin& other);
  void Clear();

  // For slots showing an attachment of `oldSkin`, shows this skin's attachment of the same name.
  void AttachAll(Skeleton& skeleton, const Skin& oldSkin) const;

 private:
  std::string name_;
  std::vector<Entry> entries_;
  std::map<std::pair<int, std::string>, size_t> index_;
};

}  // namespace engine
