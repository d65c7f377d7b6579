#pragma once
#include <string>
#include <variant>
#include <vector>

// The empty base of every configuration record class.
class Config {};

// One column of a record class: its name in the table and the field it fills. A text list keeps
// its empty entries only where `keepEmpty` says so.
template <class R>
struct ConfigColumn {
  using Field = std::variant<int R::*, float R::*, bool R::*, std::string R::*, std::vector<int> R::*,
                             std::vector<float> R::*, std::vector<std::string> R::*>;
  const char* name;
  Field field;
  bool keepEmpty = false;
};
