/*
 * Renders Java arguments as log text and unpacks call results into string, bool or int; the three
 * result readers check for an absent value first, then the wanted type, and throw on the rest.
 */
#include "engine/host/java_value.h"

namespace engine {

std::string JavaArgText(const JavaArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  // Only bool is left of the three alternatives here, so it needs no check.
  return std::get<bool>(a) ? "true" : "false";
}

std::string JavaReturnString(const JavaReturn& r) {
  if (std::holds_alternative<std::monostate>(r)) return {};
  if (auto* s = std::get_if<std::string>(&r)) return *s;
  throw JavaException("Java result is not a String");
}

bool JavaReturnBool(const JavaReturn& r) {
  if (std::holds_alternative<std::monostate>(r)) return false;
  if (auto* b = std::get_if<bool>(&r)) return *b;
  throw JavaException("Java result is not a boolean");
}

int JavaReturnInt(const JavaReturn& r) {
  if (std::holds_alternative<std::monostate>(r)) return 0;
  if (auto* i = std::get_if<int>(&r)) return *i;
  throw JavaException("Java result is not an int");
}

}  // namespace engine
