#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// View templates ("prefabs"): C++ factories registered under their resource path. A factory builds
// the object tree (with components) under the given parent and returns its root.
using TemplateFactory = std::function<GameObject*(Transform* parent)>;

class Templates {
 public:
  static void Register(const std::string& path, TemplateFactory factory);
  static bool Has(const std::string& path);
  static std::vector<std::string> Paths();
  // Builds the template under `parent`; the root gets the "(Clone)" suffix. Null when unknown.
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

 private:
  static std::unordered_map<std::string, TemplateFactory>& Table();
};

// Registers a template at static-initialisation time:
//   static engine::TemplateRegistration reg("Prefab/View/Other/AlertView", &BuildAlertView);
struct TemplateRegistration {
  TemplateRegistration(const std::string& path, TemplateFactory factory) { Templates::Register(path, std::move(factory)); }
};

}  // namespace engine
