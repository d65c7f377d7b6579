/*
 * Keeps a list of playing voices and sums them into stereo output, driven by a sound device or by
 * the frame. A Play call builds a Voice outside the lock, then adds it under mutex_; Render moves
 * each voice along through Mix and marks it done at its end. Done voices stay in the list until
 * FrameStep or the next added voice sweeps them out. Methods ending in Locked expect the caller to
 * hold mutex_, which is not recursive, so they must not take it again.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/device/log.h"
#include "engine/loop/engine.h"

namespace engine {

AudioMixer::AudioMixer() : engine_(Engine::Current()) {
  // AddVoiceLocked keeps the list within kMaxVoices, so with this room adding a voice does not
  // reallocate while the lock is held.
  voices_.reserve(kMaxVoices);
  // First in the frame: the sound of the frame's time is mixed before any Update reads the clock.
  if (engine_)
    hook_ = engine_->AddHook(
        FramePhase::Input, [this] { FrameStep(); }, -100);
}

AudioMixer::~AudioMixer() {
  device_.reset();  // stops the device thread before the voices go
  // The hook captures this, so it must not outlive the mixer.
  if (engine_) engine_->RemoveHook(hook_);
}

AudioMixer* AudioMixer::Current() {
  Engine* e = Engine::Current();
  return e ? &e->Service<AudioMixer>() : nullptr;
}

AudioMixer* AudioMixer::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindService<AudioMixer>() : nullptr;
}

void AudioMixer::SetDeviceMode(AudioDeviceMode mode) {
  // The mode records what was asked for. It stays Auto when no device opens, and usingNullDevice
  // tells which output is really in use.
  mode_ = mode;
  if (mode == AudioDeviceMode::Null) {
    device_.reset();
    return;
  }
  if (device_) return;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) {
    Log::Info("Audio: SDL_AUDIODRIVER=dummy; mixing on the null device");
    return;
  }
  std::string error;
  device_ = OpenSdlAudioDevice(this, &error);
  if (!device_) Log::Warning("Audio: no sound device (" + error + "); mixing on the null device");
}

void AudioMixer::AttachDevice(std::unique_ptr<AudioDevice> device) {
  device_ = std::move(device);
  mode_ = device_ ? AudioDeviceMode::Auto : AudioDeviceMode::Null;
}

void AudioMixer::FrameStep() {
  if (!device_ && engine_) {
    // The fraction of a sample frame is carried over so the clock does not drift. A frame of
    // 0.0167 s is 736.47 sample frames: the first two frames mix 736 each, and the third, with
    // 0.94 carried, mixes 737.
    frameCarry_ += double(engine_->time().unscaledDeltaTime) * kSampleRate;
    int frames = int(frameCarry_);
    frameCarry_ -= frames;
    if (frames > 0) {
      // A frame's count wobbles by one with the carry: room for twice as many keeps frames from allocating.
      if (nullOut_.capacity() < size_t(frames) * 2) nullOut_.reserve(size_t(frames) * 4);
      nullOut_.resize(size_t(frames) * 2);
      Render(nullOut_.data(), frames);
    }
  }
  // Taken only after Render has returned, since Render locks the same mutex.
  std::lock_guard<std::mutex> lock(mutex_);
  SweepLocked();
  if (engine_)
    for (Voice& v : voices_)
      if (v.stream) v.stream->Prefetch(engine_->workers());
}

bool AudioMixer::NewVoice(Voice& v, AudioClipPtr clip) {
  if (!clip) return false;
  if (clip->streamed()) {
    v.stream = AudioStream::Open(clip);
    if (!v.stream) {
      Log::Error("Audio: the stream of " + clip->name() + " does not open");
      return false;
    }
    // Filling starts at once rather than at the next FrameStep, which gives the first chunk a head
    // start.
    if (engine_) v.stream->Prefetch(engine_->workers());
  }
  v.clip = std::move(clip);
  return true;
}

// Mixes the voice's next `frames` into `out` with linear interpolation; `at(i)` gives the clip's frame
// i (interleaved), read before the next call.
template <class FrameAt>
void AudioMixer::Mix(Voice& v, float* out, int frames, FrameAt&& at) {
  const AudioClip& c = *v.clip;
  const int ch = c.channels();
  const int64_t n = c.samples();
  // Clip frames advanced per output frame: a 22050 Hz clip at pitch 1 moves by 0.5, at pitch 2 by
  // 1. Pitch 0 holds the voice where it is.
  const double step = double(c.frequency()) / kSampleRate * std::clamp(v.params.pitch, 0.f, 3.f);
  const float gain = v.params.mute ? 0.f : std::clamp(v.params.volume, 0.f, 1.f) * v.volumeScale;
  // Only a main voice loops. One-shots receive the same params from SetParams, but their loop flag
  // is ignored here.
  const bool loop = v.main && v.params.loop;
  double pos = v.pos;
  for (int i = 0; i < frames; ++i) {
    if (pos >= double(n)) {
      if (!loop) {
        v.done = true;
        break;
      }
      // The remainder keeps the fraction, so a loop stays smooth: position 100.5 in a clip of 100
      // frames continues at 0.5.
      pos = std::fmod(pos, double(n));
    }
    int64_t i0 = int64_t(pos);
    float f = float(pos - double(i0));
    // The last frame blends into frame 0 when looping, otherwise into itself.
    int64_t i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
    const float* a = at(i0);
    // The values are copied out before at(i1) runs, because that call may switch to another chunk.
    // Mono goes to both sides, and channels past the second are not heard.
    float al = a[0], ar = ch > 1 ? a[1] : al;
    const float* b = at(i1);
    float bl = b[0], br = ch > 1 ? b[1] : bl;
    // Adds to what earlier voices wrote, which is why Render clears the buffer first.
    out[2 * i] += (al + (bl - al) * f) * gain;
    out[2 * i + 1] += (ar + (br - ar) * f) * gain;
    pos += step;
  }
  // Catches a voice whose last step crossed the end, so it is done now and not one buffer later.
  if (!loop && pos >= double(n)) v.done = true;
  v.pos = pos;
}

void AudioMixer::Render(float* out, int frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::fill(out, out + size_t(frames) * 2, 0.f);
  for (Voice& v : voices_) {
    // A paused voice keeps its place in the list and its position; it just adds nothing.
    if (v.done || v.paused || !v.clip) continue;
    const int ch = v.clip->channels();
    if (!v.stream) {
      const float* pcm = v.clip->data();
      Mix(v, out, frames, [pcm, ch](int64_t i) { return pcm + i * ch; });
      continue;
    }
    // A streamed clip's frames come from its stream, chunk by chunk.
    const float* chunk = nullptr;
    int64_t lo = 0, hi = 0;  // the frames `chunk` holds
    const bool loop = v.main && v.params.loop;
    Mix(v, out, frames, [&](int64_t i) {
      // The range starts empty, so the first request fetches a chunk, and later ones reuse it
      // until i leaves the range. With lo at 4096 in a stereo clip, frame 4100 is found 8 values
      // into the chunk.
      if (i < lo || i >= hi) {
        int count = 0;
        chunk = v.stream->Chunk(i, loop, &lo, &count);
        hi = lo + count;
      }
      return chunk + (i - lo) * ch;
    });
  }
  // Clamped after the sum, not per voice: two voices at 0.8 add up to 1.6 and come out as 1.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
  // Counts even when no voice is playing, so the clock runs on through silence.
  framesMixed_ += frames;
}

int AudioMixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  // Finished voices may still be waiting for a sweep, so they are left out of the count.
  for (const Voice& v : voices_) n += v.done ? 0 : 1;
  return n;
}

void AudioMixer::SweepLocked() {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }), voices_.end());
}

AudioMixer::Voice* AudioMixer::FindMainLocked(uint32_t source) {
  for (Voice& v : voices_)
    if (v.main && v.source == source) return &v;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::FindMainLocked(uint32_t source) const {
  for (const Voice& v : voices_)
    if (v.main && v.source == source) return &v;
  return nullptr;
}

void AudioMixer::AddVoiceLocked(Voice v) {
  SweepLocked();
  if (voices_.size() >= size_t(kMaxVoices)) {
    // Steal the oldest one-shot; with none, the new voice is dropped.
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& x) { return !x.main; });
    if (it == voices_.end()) {
      Log::Warning("Audio: all voices busy; a sound was dropped");
      return;
    }
    voices_.erase(it);
  }
  voices_.push_back(std::move(v));
}

void AudioMixer::PlayMain(uint32_t source, AudioClipPtr clip, double startFrame, const VoiceParams& params,
                          bool paused) {
  Voice v;
  // A clip that cannot play returns before the erase below, leaving the source's current main
  // voice running.
  if (!NewVoice(v, std::move(clip))) return;
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [source](const Voice& x) { return x.main && x.source == source; }),
      voices_.end());
  v.source = source;
  v.main = true;
  v.paused = paused;
  // Keeps the start on a real frame: in a clip of 100 samples, a start at 250 becomes 99.
  v.pos = std::clamp(startFrame, 0.0, double(std::max(0, v.clip->samples() - 1)));
  v.params = params;
  AddVoiceLocked(std::move(v));
}

void AudioMixer::PlayOneShot(uint32_t source, AudioClipPtr clip, float volumeScale, const VoiceParams& params,
                             bool paused) {
  Voice v;
  if (!NewVoice(v, std::move(clip))) return;
  std::lock_guard<std::mutex> lock(mutex_);
  v.source = source;
  v.paused = paused;
  // Has no upper limit: a scale of 2 doubles the clamped volume, and only the clamp of the whole
  // mix bounds it.
  v.volumeScale = std::max(0.f, volumeScale);
  v.params = params;
  AddVoiceLocked(std::move(v));
}

void AudioMixer::StopMain(uint32_t source) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [source](const Voice& x) { return x.main && x.source == source; }),
      voices_.end());
}

void AudioMixer::StopAll(uint32_t source) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Unlike StopMain, this also removes the one-shots of the source.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source == source; }),
                voices_.end());
}

void AudioMixer::SetParams(uint32_t source, const VoiceParams& params) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Reaches one-shots already playing as well. Their volumeScale is held apart from the params, so
  // it survives the change.
  for (Voice& v : voices_)
    if (v.source == source) v.params = params;
}

void AudioMixer::SetPaused(uint32_t source, bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_)
    if (v.source == source) v.paused = paused;
}

void AudioMixer::SeekMain(uint32_t source, double frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindMainLocked(source)) {
    v->pos = std::clamp(frame, 0.0, double(std::max(0, v->clip->samples() - 1)));
    // Revives a voice that reached its end but has not been swept yet. Once swept, it is no longer
    // found and the seek does nothing.
    v->done = false;
  }
}

bool AudioMixer::MainPosition(uint32_t source, double* frame) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* v = FindMainLocked(source);
  if (!v || v->done) return false;
  *frame = v->pos;
  return true;
}

void AudioMixer::MainSpectrum(uint32_t source, int channel, FFTWindow window, float* out, int bins) {
  if (!spectrum::IsValidSize(bins)) {
    Log::Error("Audio: spectrum size must be a power of two from 64 to 8192, not " + std::to_string(bins));
    if (bins > 0) std::fill(out, out + bins, 0.f);
    return;
  }
  const int n = bins * 2;
  // Zeros are the answer for a voice that is missing, paused, muted or done. history_ and fft_ are
  // also used outside the lock, so two calls must not overlap.
  history_.assign(size_t(n), 0.f);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = FindMainLocked(source);
    if (v && !v->done && !v->paused && !v->params.mute && v->stream) {
      double step = double(v->clip->frequency()) / kSampleRate * std::clamp(v->params.pitch, 0.f, 3.f);
      // At pitch 0 the step would be zero and every sample the same, so the clip's normal rate is
      // used instead.
      if (step <= 0) step = double(v->clip->frequency()) / kSampleRate;
      const int k = channel >= 0 && channel < v->clip->channels() ? channel : 0;
      v->stream->History(v->pos, step, n, k, v->params.loop, std::clamp(v->params.volume, 0.f, 1.f), history_.data());
    } else if (v && !v->done && !v->paused && !v->params.mute) {
      const AudioClip& c = *v->clip;
      const int ch = c.channels();
      const int k = channel >= 0 && channel < ch ? channel : 0;
      const double len = c.samples();
      double step = double(c.frequency()) / kSampleRate * std::clamp(v->params.pitch, 0.f, 3.f);
      if (step <= 0) step = double(c.frequency()) / kSampleRate;
      const float gain = std::clamp(v->params.volume, 0.f, 1.f);
      for (int j = 0; j < n; ++j) {
        // Walks back from the current position, which lands in the last slot. At position 1000
        // with a step of 0.5, the slot two before it reads frame 999.
        double p = v->pos - (n - 1 - j) * step;
        if (p < 0 || p >= len) {
          // Slots that fall outside a clip that does not loop keep their zeros.
          if (!v->params.loop) continue;
          p = std::fmod(p, len);
          // fmod keeps the sign, so in a clip of 100 frames position -30 stays -30 and is moved up
          // to 70.
          if (p < 0) p += len;
        }
        int64_t i0 = int64_t(p);
        int64_t i1 = std::min<int64_t>(i0 + 1, int64_t(len) - 1);
        float f = float(p - double(i0));
        float a = c.data()[i0 * ch + k], b = c.data()[i1 * ch + k];
        history_[size_t(j)] = (a + (b - a) * f) * gain;
      }
    }
  }
  // Runs after the lock is released, so the analysis does not hold up Render.
  spectrum::Analyze(history_.data(), bins, window, out, fft_);
}

}  // namespace engine
