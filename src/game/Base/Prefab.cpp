#include "Base/Prefab.h"

#include "engine/core/templates.h"

Prefab::Prefab(std::string path) : path_(std::move(path)) {
  size_t slash = path_.rfind('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  size_t dot = name_.rfind('.');
  if (dot != std::string::npos && dot > 0) name_ = name_.substr(0, dot);
}

engine::GameObject* Prefab::Instantiate(engine::Transform* parent) const {
  return engine::Templates::Instantiate(path_, parent);
}

bool Prefab::HasRectTransform() const {
  if (!ui_) {
    // Built under an inactive holder so no component of the probe wakes up.
    auto* holder = engine::GameObject::Create("PrefabProbe", nullptr, false);
    holder->SetActive(false);
    engine::GameObject* probe = Instantiate(holder->transform());
    ui_ = probe && probe->transform()->IsRect();
    engine::Destroy(holder);  // at the end of the frame, when the frame lists are compacted
  }
  return *ui_;
}
