/*
 * Keeps a table from resource path to factory and builds object trees from it on request.
 * Registering a path again replaces its earlier factory.
 */
#include "engine/core/templates.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

std::unordered_map<std::string, TemplateFactory>& Templates::Table() {
  // A function-local static exists by the first call, whichever source file's static registration
  // runs first.
  static std::unordered_map<std::string, TemplateFactory> table;
  return table;
}

void Templates::Register(const std::string& path, TemplateFactory factory) { Table()[path] = std::move(factory); }

bool Templates::Has(const std::string& path) { return Table().count(path) != 0; }

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  // The hash map has no stable order, so sorting makes the listing repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
  auto it = Table().find(path);
  if (it == Table().end()) return nullptr;
  GameObject* go = it->second(parent);
  if (go) go->set_name(go->name() + "(Clone)");
  return go;
}

}  // namespace engine
