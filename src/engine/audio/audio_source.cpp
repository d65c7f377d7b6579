/*
 * Forwards a source's controls to the shared mixer, keeping the clip, the voice parameters, the
 * pause flag and the next start frame on this side. The mixer knows the source by a number fetched
 * on first need. While that number is 0 the setters only store their value, and Play or
 * PlayOneShot later hands over the whole parameter set.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/device/log.h"

namespace engine {

AudioSource::~AudioSource() {
  if (id_)
    if (AudioMixer* m = AudioMixer::Find()) m->StopAll(id_);
}

AudioMixer* AudioSource::Mixer() const { return AudioMixer::Current(); }

uint32_t AudioSource::SourceId() const {
  // Without a mixer the id stays 0, so a later call tries again.
  if (!id_)
    if (AudioMixer* m = Mixer()) id_ = m->NewSourceId();
  return id_;
}

void AudioSource::set_clip(AudioClipPtr clip) {
  // Assigning the clip already set changes nothing: playback goes on and a stored start position
  // survives.
  if (clip == clip_) return;
  if (id_)
    if (AudioMixer* m = Mixer()) m->StopMain(id_);
  clip_ = std::move(clip);
  pendingFrame_ = 0;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Audio: cannot play a disabled audio source (" + GetName() + ")");
    return;
  }
  AudioMixer* m = Mixer();
  if (!m || !clip_) return;
  double frame;
  // The flag alone is not enough: if the mixer has no main position to report, Play falls through
  // and starts the clip from pendingFrame_.
  if (paused_ && m->MainPosition(SourceId(), &frame)) {  // a paused clip resumes
    paused_ = false;
    m->SetPaused(id_, false);
    return;
  }
  paused_ = false;
  m->SetPaused(SourceId(), false);
  // The stored position is used up by one start, so the Play after it begins at frame 0 unless a
  // new position is set.
  double start = pendingFrame_;
  pendingFrame_ = 0;
  m->PlayMain(id_, clip_, start, params_, false);
}

void AudioSource::Pause() {
  AudioMixer* m = Mixer();
  if (!m) return;
  paused_ = true;
  m->SetPaused(SourceId(), true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioMixer* m = Mixer()) m->SetPaused(SourceId(), false);
}

void AudioSource::Stop() {
  paused_ = false;
  pendingFrame_ = 0;
  if (id_)
    if (AudioMixer* m = Mixer()) m->StopAll(id_);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("Audio: cannot play a disabled audio source (" + GetName() + ")");
    return;
  }
  AudioMixer* m = Mixer();
  if (!m || !clip) return;
  m->PlayOneShot(SourceId(), std::move(clip), volumeScale, params_, false);
}

bool AudioSource::isPlaying() const {
  double frame;
  AudioMixer* m = AudioMixer::Find();
  return !paused_ && id_ && m && m->MainPosition(id_, &frame);
}

void AudioSource::set_loop(bool on) {
  params_.loop = on;
  if (id_)
    if (AudioMixer* m = Mixer()) m->SetParams(id_, params_);
}

void AudioSource::set_volume(float v) {
  params_.volume = std::clamp(v, 0.f, 1.f);
  if (id_)
    if (AudioMixer* m = Mixer()) m->SetParams(id_, params_);
}

void AudioSource::set_pitch(float p) {
  params_.pitch = std::clamp(p, 0.f, 3.f);
  if (id_)
    if (AudioMixer* m = Mixer()) m->SetParams(id_, params_);
}

void AudioSource::set_mute(bool on) {
  params_.mute = on;
  if (id_)
    if (AudioMixer* m = Mixer()) m->SetParams(id_, params_);
}

int AudioSource::timeSamples() const {
  double frame = pendingFrame_;
  AudioMixer* m = AudioMixer::Find();
  if (id_ && m) m->MainPosition(id_, &frame);
  return int(frame);
}

float AudioSource::time() const {
  if (!clip_) return 0;
  double frame = pendingFrame_;
  AudioMixer* m = AudioMixer::Find();
  if (id_ && m) m->MainPosition(id_, &frame);
  return float(frame / clip_->frequency());
}

void AudioSource::set_timeSamples(int frames) {
  if (!clip_) return;
  // The last valid position is samples() - 1: for a 1000-frame clip, 5000 becomes 999. The inner
  // max keeps the upper bound from going below 0 on an empty clip, which std::clamp requires.
  double f = std::clamp(double(frames), 0.0, double(std::max(0, clip_->samples() - 1)));
  AudioMixer* m = Mixer();
  double now;
  if (m && m->MainPosition(SourceId(), &now))
    m->SeekMain(id_, f);
  else
    pendingFrame_ = f;
}

void AudioSource::set_time(float seconds) {
  if (!clip_) return;
  // Rounding keeps a product that lands just under a whole frame from dropping to the one before;
  // 0.5 s at 44100 Hz gives frame 22050.
  set_timeSamples(int(std::lround(double(std::max(0.f, seconds)) * clip_->frequency())));
}

void AudioSource::GetSpectrumData(std::vector<float>& samples, int channel, FFTWindow window) {
  GetSpectrumData(samples.data(), int(samples.size()), channel, window);
}

void AudioSource::GetSpectrumData(float* samples, int count, int channel, FFTWindow window) {
  if (AudioMixer* m = Mixer()) m->MainSpectrum(SourceId(), channel, window, samples, count);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
