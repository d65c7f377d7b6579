#pragma once
#include <string>
#include <variant>

namespace engine {

// One stored preference: an int, a float or a text.
using PrefValue = std::variant<int, float, std::string>;

// "int", "float" or "string", as in the store's type column.
inline const char* PrefTypeName(const PrefValue& v) {
  return v.index() == 0 ? "int" : v.index() == 1 ? "float" : "string";
}

}  // namespace engine
