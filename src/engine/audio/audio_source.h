#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/spectrum.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixer;

// Plays clips through the engine's mixer: one main clip (Play, Pause, UnPause, Stop, loop, a
// playback position) plus any number of overlapping one-shots. Volume, pitch, mute and pause apply
// to the one-shots too. Disabling or destroying the source stops everything it plays.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  // Setting a clip stops the main clip (one-shots play on).
  void set_clip(AudioClipPtr clip);

  // Starts the main clip from the start, or from a position set while it was not playing.
  void Play();
  void Pause();
  void UnPause();
  // Stops the main clip and the one-shots; the position returns to 0.
  void Stop();
  // Plays `clip` once over whatever plays, at volume × `volumeScale`.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);

  // The main clip is playing (not paused, not finished).
  bool isPlaying() const;
  bool loop() const { return params_.loop; }
  void set_loop(bool on);
  float volume() const { return params_.volume; }
  void set_volume(float v);  // 0..1
  float pitch() const { return params_.pitch; }
  void set_pitch(float p);  // playback rate, 0..3
  bool mute() const { return params_.mute; }
  void set_mute(bool on);
  // Position of the main clip in seconds / in sample frames of the clip.
  float time() const;
  void set_time(float seconds);
  int timeSamples() const;
  void set_timeSamples(int frames);

  // The amplitude spectrum of what the main clip plays now: `samples.size()` bins (a power of two
  // from 64 to 8192) from 0 Hz to half the output rate. Zeros while nothing plays.
  void GetSpectrumData(std::vector<float>& samples, int channel, FFTWindow window);
  void GetSpectrumData(float* samples, int count, int channel, FFTWindow window);

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioMixer* Mixer() const;
  uint32_t SourceId() const;
  AudioClipPtr clip_;
  VoiceParams params_;
  mutable uint32_t id_ = 0;
  bool paused_ = false;
  double pendingFrame_ = 0;  // where the next Play starts
};

}  // namespace engine
