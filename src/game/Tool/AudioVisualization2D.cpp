/*
 * Drives a row of image fills from the music's spectrum. Setup finds the audio source and the
 * bars, and Update then reads a spectrum each frame and eases every bar toward its weighted
 * sample. A separate burst sets random fills and lets tweens bring them down.
 */
#include "Tool/AudioVisualization2D.h"

#include <algorithm>
#include <random>

#include "Main/AudioManager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

void AudioVisualization2D::Awake() {
  _samples.assign(static_cast<size_t>(std::max(1, _sampleLenght)), 0.f);
  StartInit();
}

void AudioVisualization2D::StartInit() {
  // Without an audio manager the source stays null, and Update idles until one is set or this runs
  // again.
  if (!_audio && AudioManager::inst) _audio = AudioManager::inst->backMusic.Get();
  if (_uiList.empty())
    for (engine::Image* img : gameObject()->GetComponentsInChildren<engine::Image>(true))
      if (img->gameObject() != gameObject()) _uiList.push_back(img);
  falls_.resize(_uiList.size());
}

// The weight grows with the square of the distance from the nearer end, so bars i and n - i - 1
// weigh the same before the last quarter is raised fivefold. With n = 64 and LerpNum 50, bar 0
// weighs 1/64 * 50 * 0.25, about 0.195.
float AudioVisualization2D::Target(int i, int n, float sample) const {
  float v;
  if (i < n / 2)
    v = (i * i * 0.5f + static_cast<float>(i + 1) / n * LerpNum * 0.25f) * sample;
  else
    v = ((n - i - 1) * (n - i - 1) * 0.5f + static_cast<float>(n - i) / n * LerpNum * 0.25f) * sample;
  v = std::clamp(v, 0.f, 1.f);
  if (i > 0.75f * n) v *= 5;
  return v;
}

void AudioVisualization2D::Update() {
  if (!isPlay || !_audio) return;
  _audio->GetSpectrumData(_samples.data(), static_cast<int>(_samples.size()), 0, engine::FFTWindow::BlackmanHarris);
  int n = std::min(static_cast<int>(_uiList.size()), static_cast<int>(_samples.size()));
  // At 1/60 s and UpLerp 12 a bar closes 0.2 of its gap; the cap of 1 keeps a long frame from
  // overshooting.
  float k = std::min(1.f, engine::Time::deltaTime() * UpLerp);
  for (int i = 0; i < n; ++i) {
    engine::Image* bar = _uiList[static_cast<size_t>(i)];
    if (!bar) continue;
    float v = Target(i, n, _samples[static_cast<size_t>(i)]);
    bar->set_fillAmount(bar->fillAmount() + (v - bar->fillAmount()) * k);
  }
}

void AudioVisualization2D::Mute() {
  for (engine::Image* bar : _uiList)
    if (bar) bar->set_fillAmount(0);
}

void AudioVisualization2D::GetNow() {
  std::mt19937 rng(std::random_device{}());
  std::uniform_real_distribution<float> u(0.f, 1.f);
  falls_.resize(_uiList.size());
  for (size_t i = 0; i < _uiList.size(); ++i) {
    engine::Image* bar = _uiList[i];
    if (!bar) continue;
    // An earlier fall must end first, or two tweens would write the same fill.
    if (falls_[i].IsActive()) falls_[i].Kill(false);
    float fill = u(rng) > 0.7f ? 0.5f + 0.5f * u(rng) : u(rng);
    bar->set_fillAmount(fill);
    falls_[i] = engine::TweenFillAmount(bar, 0, 0.25f);
  }
}
