#pragma once
#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

// Booster ids; slot i of a booster group stands for 101 + i.
enum class BoosterId { First_aid_kit = 101, band_aid = 102, absolute_defense = 103, special_rhythm_point = 104 };

// The booster stock and its rules in the hard mode: the stock per booster (encrypted, under the id
// as text), the boosters chosen for the next song, their uses left in the running song, and which
// fire by themselves at an energy level.
class PianoGameBoosterManager {
 public:
  // Made (and its stock loaded) on the first call.
  static PianoGameBoosterManager& Instance();

  std::map<int, int> amount;
  std::vector<int> SelectInGame;
  int clickedId = 0;
  std::map<int, int> UseInGame;
  std::map<int, float> ConditionBoosters;
  std::map<int, engine::Ref<engine::GameObject>> BoosterEffects;
  bool usingItem4 = false;

  void Init();
  bool SelectBooster(int id);
  bool PrepareBoosters();
  void AddAmount(int id, int num);
  bool SubAmount(int id, int num);
  int GetAmount(int id) const;
  int GetNowAmount(int id) const;
  bool UseItem(int id);
  bool CanUseItem(int id) const;
  bool CheckWhetherUsedInGame(int id) const;

  // The booster fires by itself (its condition begins with "1").
  bool IsConditionBooster(int id) const { return ConditionBoosters.count(id) != 0; }
  // The booster's effect object (101 and 103) switched on or off.
  void SetEffect(int id, bool on);
};
