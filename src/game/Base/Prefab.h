#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

// An object template: the view-template factory registered under `path`, named by the path's last
// piece, as a template asset is named.
class Prefab {
 public:
  explicit Prefab(std::string path);
  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }
  // A new instance under parent (placed relative to it), named "<root name>(Clone)".
  engine::GameObject* Instantiate(engine::Transform* parent = nullptr) const;
  // Whether the template's root is a UI rectangle (learnt once from an inactive probe instance).
  bool HasRectTransform() const;

 private:
  std::string path_;
  std::string name_;
  mutable std::optional<bool> ui_;
};

using PrefabPtr = std::shared_ptr<const Prefab>;
