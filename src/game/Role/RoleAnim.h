#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Framework {

// The states of a room character; a state's name is its value's name, and the machine compares
// states by that name.
enum class RoleAnim {
  angry = 0,
  happy = 1,
  happy_end = 2,
  happy_loop = 3,
  happy_loop_noloop = 4,
  happy_start = 5,
  idle = 6,
  lookClothing = 7,
  lookHand = 8,
  lookPlants = 9,
  lookShoes = 10,
  sad = 11,
  speak = 12,
  walk = 13,
  dring_end = 14,
  drink_loop = 15,
  drink_start = 16,
  surprise = 17,
  think = 18,
  weak = 19,
  good = 20,
  openArms = 21,
  palmUp = 22,
  walk2 = 23,
  drink_loop_noloop = 24,
  happy_start_tonoloop = 25,
  drink_start_tonoloop = 26,
};

inline constexpr int kRoleAnimCount = 27;

// The name of a state ("happy_start"); "" for a value outside the enumeration.
const std::string& RoleAnimName(RoleAnim id);
// The state of a name; none for a name that is not a state name.
std::optional<RoleAnim> RoleAnimFromName(std::string_view name);

}  // namespace Framework
