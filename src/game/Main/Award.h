#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Event/IArg.h"
#include "Main/AwardType.h"

// One reward line: an item, its count and, for cash earned in a song, the play coins flying in on top.
struct Award {
  int32_t type = 0;  // an AwardType value
  int32_t id = 0;    // the item id (for AwardType::Music the level id of the song)
  int32_t count = 0;
  int32_t coin = 0;  // play coins carried by a cash award
  constexpr Award() = default;
  constexpr Award(int32_t Type, int32_t Id, int32_t Count, int32_t getCoin)
      : type(Type), id(Id), count(Count), coin(getCoin) {}
  constexpr Award(AwardType Type, int32_t Id, int32_t Count, int32_t getCoin)
      : Award(static_cast<int32_t>(Type), Id, Count, getCoin) {}
  constexpr bool operator==(const Award&) const = default;
};

// The argument of the reward view: the grant's scene name, the awards and a completion action.
struct AwardArrayArg : IArg {
  std::string title;
  std::vector<Award> value;
  Action action;
  AwardArrayArg(std::string t, std::vector<Award> v, Action a = {})
      : title(std::move(t)), value(std::move(v)), action(std::move(a)) {}
};
