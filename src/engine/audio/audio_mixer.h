#pragma once
#include <atomic>
#include <complex>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/spectrum.h"

namespace engine {

class Engine;

enum class AudioDeviceMode {
  Null,  // no sound card: the clock advances with each frame's unscaled time (tests, headless runs)
  Auto,  // the SDL device; the null device when SDL_AUDIODRIVER=dummy or no device opens
};

// What a source applies to all of its voices.
struct VoiceParams {
  float volume = 1;
  float pitch = 1;
  bool mute = false;
  bool loop = false;
};

// The audio service of one engine: owns the voices and mixes them into float stereo at 44100 Hz.
// The game thread changes voices under a short lock; the device thread (or, with the null device,
// the frame) renders under the same lock. Finished voices are removed on the game thread, so clip
// memory is never freed on the device thread. A voice of a streamed clip plays from its own
// AudioStream, which the frame keeps filled ahead on the engine's I/O workers.
class AudioMixer {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kMaxVoices = 64;

  AudioMixer();  // hooks into the current engine; starts on the null device
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  static AudioMixer* Current();  // created on first use; null without an engine
  static AudioMixer* Find();

  // Switches the output. Auto tries the SDL device and logs one line when it falls back.
  void SetDeviceMode(AudioDeviceMode mode);
  // An output of the caller's that pulls frames with Render at its own pace (a simulated sound card
  // in tests and benchmarks); the frame no longer mixes. Null goes back to the null device.
  void AttachDevice(std::unique_ptr<AudioDevice> device);
  AudioDeviceMode deviceMode() const { return mode_; }
  // True when mixing follows frame time rather than a sound card.
  bool usingNullDevice() const { return device_ == nullptr; }

  // Seconds of sound mixed so far: the sample clock.
  double dspTime() const { return double(framesMixed_.load()) / kSampleRate; }
  int64_t framesMixed() const { return framesMixed_.load(); }

  // Mixes the next `frames` stereo frames into `out` (2 * frames floats) and advances the clock.
  // Called by the device thread, or by the frame with the null device; benchmarks call it directly.
  void Render(float* out, int frames);
  int voiceCount() const;

  // ---- used by AudioSource ----
  uint32_t NewSourceId() { return nextSource_++; }
  // Starts the source's main voice at `startFrame` of the clip, replacing a previous one.
  void PlayMain(uint32_t source, AudioClipPtr clip, double startFrame, const VoiceParams& params, bool paused);
  void PlayOneShot(uint32_t source, AudioClipPtr clip, float volumeScale, const VoiceParams& params, bool paused);
  void StopMain(uint32_t source);
  void StopAll(uint32_t source);
  void SetParams(uint32_t source, const VoiceParams& params);
  void SetPaused(uint32_t source, bool paused);
  void SeekMain(uint32_t source, double frame);
  // The main voice's position in clip frames; false when it is not there (stopped or finished).
  bool MainPosition(uint32_t source, double* frame) const;
  // The last 2 * bins output-rate samples of the main voice's channel, as heard (volume applied);
  // zeros while it is not playing.
  void MainSpectrum(uint32_t source, int channel, FFTWindow window, float* out, int bins);

 private:
  struct Voice {
    uint32_t source = 0;
    bool main = false;
    bool paused = false;
    bool done = false;
    AudioClipPtr clip;
    std::shared_ptr<AudioStream> stream;  // a streamed clip's decoded chunks
    double pos = 0;                       // clip frames
    float volumeScale = 1;
    VoiceParams params;
  };
  void FrameStep();
  template <class FrameAt>
  static void Mix(Voice& v, float* out, int frames, FrameAt&& at);
  // A voice for `clip` (its stream opened and filling when it is streamed); false when it cannot play.
  bool NewVoice(Voice& v, AudioClipPtr clip);
  void SweepLocked();
  Voice* FindMainLocked(uint32_t source);
  const Voice* FindMainLocked(uint32_t source) const;
  void AddVoiceLocked(Voice v);

  Engine* engine_ = nullptr;
  int hook_ = 0;
  AudioDeviceMode mode_ = AudioDeviceMode::Null;
  std::unique_ptr<AudioDevice> device_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::atomic<int64_t> framesMixed_{0};
  double frameCarry_ = 0;       // the null device's fraction of a sample frame
  std::vector<float> nullOut_;  // the null device's output, discarded
  std::vector<float> history_;  // spectrum input
  std::vector<std::complex<float>> fft_;
  uint32_t nextSource_ = 1;
};

}  // namespace engine
