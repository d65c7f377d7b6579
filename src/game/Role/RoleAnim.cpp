/*
 * Translates between animation state ids and their names through one table indexed by the
 * enumeration's value. Going from id to name is a checked index, and going from name to id is a
 * search of the same table, so the two directions can't disagree.
 */
#include "Role/RoleAnim.h"

#include <array>

namespace Framework {

namespace {

const std::array<std::string, kRoleAnimCount>& Names() {
  // The position is the id: entry 5 is "happy_start" because RoleAnim::happy_start is 5. A new
  // name must go at the place of its value, with kRoleAnimCount raised; with too few strings the
  // array still compiles and its last entries are empty.
  static const std::array<std::string, kRoleAnimCount> names = {"angry",
                                                                "happy",
                                                                "happy_end",
                                                                "happy_loop",
                                                                "happy_loop_noloop",
                                                                "happy_start",
                                                                "idle",
                                                                "lookClothing",
                                                                "lookHand",
                                                                "lookPlants",
                                                                "lookShoes",
                                                                "sad",
                                                                "speak",
                                                                "walk",
                                                                "dring_end",
                                                                "drink_loop",
                                                                "drink_start",
                                                                "surprise",
                                                                "think",
                                                                "weak",
                                                                "good",
                                                                "openArms",
                                                                "palmUp",
                                                                "walk2",
                                                                "drink_loop_noloop",
                                                                "happy_start_tonoloop",
                                                                "drink_start_tonoloop"};
  return names;
}

}  // namespace

const std::string& RoleAnimName(RoleAnim id) {
  // Static because a reference to it is returned.
  static const std::string none;
  int i = static_cast<int>(id);
  // Both ends are checked before indexing, so -1 and 27 give the empty string.
  return i >= 0 && i < kRoleAnimCount ? Names()[static_cast<size_t>(i)] : none;
}

std::optional<RoleAnim> RoleAnimFromName(std::string_view name) {
  const auto& names = Names();
  // The match is exact, including case: "lookHand" gives 8, "lookhand" gives none.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<RoleAnim>(i);
  return std::nullopt;
}

}  // namespace Framework
