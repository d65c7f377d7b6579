#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

// Spectrum bars: while `isPlay`, each bar's fill follows a weighted band of the music's spectrum.
class AudioVisualization2D : public engine::Component {
 public:
  engine::AudioSource* _audio = nullptr;  // the music source when none is set
  std::vector<engine::Image*> _uiList;    // the bars; all images under the element when empty
  int _sampleLenght = 64;
  float LerpNum = 50;
  float UpLerp = 12;
  bool isPlay = false;
  std::vector<float> _samples;

  void StartInit();
  // Every bar to 0.
  void Mute();
  // A random burst that falls back to 0 in 0.25 s.
  void GetNow();
  // The target fill of bar i of n for a spectrum sample.
  float Target(int i, int n, float sample) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<engine::Tween> falls_;
};
