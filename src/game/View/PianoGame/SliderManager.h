#pragma once
#include <random>
#include <string>
#include <vector>

#include "View/Music/Rhythm.h"
#include "engine/core/math.h"
#include "engine/loop/routine.h"

namespace engine {
class RectTransform;
}
class SliderClick;

// The tile factory of the play: turns chart events into tap and hold tiles, chooses every tile's
// lane so that the tiles wander across the four lanes, lays out the coin rows before a song and
// keeps the budget of bonus tiles. Made by SliderManager::Init from PianoGameManager::Init.
class SliderManager {
 public:
  static SliderManager* Instance;

  int totalSpecialTiles = 0;  // bonus tiles still to hand out in this song
  int totalTiles = 0;         // tiles still to be made in this song
  int switchLessRL = 0;       // consecutive lane steps of +1
  int switchLessLR = 0;       // consecutive lane steps of -1
  bool insertTile = false;    // the chart has an "Inslight" event
  int raceLineIndex = 2;      // the lane of the next tile, 0 (left) to 3
  int lastIndex = -1;         // the lane before it

  // The lane draws; seeded from the device by Init, tests may reseed it.
  std::mt19937 random;

  static void Init();

  // The lane anchor of the next tile (the play view's raceLine); advances the lane state.
  engine::Vector3 CalculatePos(bool if_double, bool coinPos);
  // One tap tile for the event; `if_double` marks the first tile of a double.
  void CreatingLight(const Rhythm& rhythm, bool if_double);
  // One hold tile from the event to `endTime` (ms), or a tap tile when it would be too short.
  void CreatingLong(const Rhythm& rhythm, float endTime, bool if_double);
  // Moves the pivot to `pivoty` of the height, keeping the rectangle where it is.
  static void SetPivot(engine::RectTransform* rectTransform, float pivoty);
  // The shortest gap between counted events, in milliseconds (100000 when there is none).
  static float CalculateMinTime(const std::vector<Rhythm>& rhythms);
  // The routine that lays out 18 rows of coin tiles above the coin layer's origin.
  engine::Coroutine CreateCoin();
  void CreatingCoin();
  // Puts the bonus effect of booster 104 at the tile.
  void CreatingSpecialRhythm(SliderClick* sliderClick);
  // Lane 2, previous lane 0.
  void ResetCalculate();

  // The inserted-tap allowance A = sH × (1 − 2 × C), C the constant "110".
  static float InsertAllowance(float sliderHeight);

  // The skin whose templates the tiles come from; the play view sets it as it prepares the skin's
  // pools (a spawn reads no stored setting). Until then the selected skin.
  void UseSkin(int skinId);

  // Template paths of the selected skin.
  static std::string LightSliderPath(int skinId);
  static std::string LongSliderPath(int skinId);
  static constexpr const char* CoinSliderPath = "Prefab/Sliders/CoinSlider";
  static constexpr const char* SpecialEffectPath = "Prefab/Sliders/104";

 private:
  // The next lane after `from` for a single tile, before the run rule.
  int SingleStep(int from);
  std::string lightPath_, longPath_;  // cached per skin, so a spawn builds no text
  int pathSkin_ = 0;
  void EnsurePaths();
};
