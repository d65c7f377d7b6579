/*
 * Gives the field types of a config row one overloaded name, so ImportConfigRow can pick the
 * conversion at compile time. Number and list parsers return an optional, which is moved or copied
 * out only when filled.
 */
#include "Config/ConfigImport.h"

namespace config_import {

bool Convert(std::string_view cell, int& out) {
  auto v = NumParse::TryInt(cell, true);
  if (v) out = *v;
  return v.has_value();
}

bool Convert(std::string_view cell, float& out) {
  auto v = NumParse::TryFloat(cell, true);
  if (v) out = *v;
  return v.has_value();
}

bool Convert(std::string_view cell, bool& out) {
  out = *NumParse::TryBoolean(cell, true);
  return true;
}

bool Convert(std::string_view cell, std::string& out) {
  out = std::string(cell);
  return true;
}

bool Convert(std::string_view cell, std::vector<int>& out) {
  auto v = NumParse::TryIntArray(cell);
  if (v) out = std::move(*v);
  return v.has_value();
}

bool Convert(std::string_view cell, std::vector<float>& out) {
  auto v = NumParse::TryFloatArray(cell);
  if (v) out = std::move(*v);
  return v.has_value();
}

bool Convert(std::string_view cell, std::vector<std::string>& out, bool keepEmpty) {
  // The flag passed on means drop, hence the negation: "a;;b" gives two entries by default and
  // three with keepEmpty.
  out = NumParse::Split(cell, ';', !keepEmpty);
  return true;
}

}  // namespace config_import
