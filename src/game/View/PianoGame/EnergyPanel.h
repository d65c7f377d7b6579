#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// The energy bar of the hard mode: drains steadily over the song, loses three seconds' worth on a
// miss, refills from boosters and perfect runs; when it is empty the song is lost. It also fires the
// prepared self-firing boosters when the energy falls to their level.
class EnergyPanel : public engine::Component {
 public:
  float min_value = 0.2f;
  engine::Tween loseEnergy;
  bool stopByItem3 = false;
  std::vector<int> conditionBoosters;
  int BoosterId = -1;
  float triggerValue = 0;
  engine::Ref<engine::RectTransform> itemGroup;  // "ItemGroup": one child per booster id
  engine::Ref<engine::RectTransform> bar;        // the bar image whose height follows the energy

  float Energy() const { return energy_; }
  void SetEnergy(float value);
  float GetEnergy() const { return energy_; }

  void InitEnergy();
  void StartGame();
  void Stop();
  void Miss();
  void AddEnergy(float v);
  void SetBoosters();
  // Fires the armed booster when the energy is at or below its level.
  void CheckUseItem();

  // One second's drain as a fraction of the bar (over the song's audio length).
  float DrainPerSecond() const;

 protected:
  void Awake() override;

 private:
  float energy_ = 1;
  engine::Tween itemStop_;
  bool listening_ = false;
  int drain_ = 0;  // the running drain; bumped whenever it is replaced or stopped
  void Lost();
};
