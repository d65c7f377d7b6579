// Cost of one audio callback mixing 16 voices, reported as a fraction of the buffer's play time,
// beside its peer: SDL's own conversion (an audio stream per voice: rate, pitch and channels) and
// mixing (SDL_MixAudioFormat) of the same clips at the same volume.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"

using namespace engine;

namespace {
constexpr int kVoices = 16;

AudioClipPtr Tone(float hz, int rate, int channels, float seconds) {
  std::vector<float> pcm(size_t(rate * seconds) * size_t(channels));
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = 0.05f * std::sin(6.2831853f * hz * float(i / size_t(channels)) / float(rate));
  return AudioClip::Create("tone", std::move(pcm), channels, rate);
}

// 16 looping voices: stereo 44.1 kHz, mono 22.05 kHz and detuned ones, as music and effects mix.
void BM_MixSixteenVoices(benchmark::State& state) {
  const int frames = int(state.range(0));
  Engine eng;
  AudioMixer& m = *AudioMixer::Current();
  std::vector<AudioClipPtr> clips = {Tone(440, 44100, 2, 5), Tone(660, 22050, 1, 5), Tone(330, 48000, 2, 5)};
  for (int i = 0; i < kVoices; ++i) {
    auto* src = GameObject::Create("voice", nullptr, false)->AddComponent<AudioSource>();
    src->set_clip(clips[size_t(i) % clips.size()]);
    src->set_loop(true);
    src->set_pitch(i % 4 == 3 ? 1.06f : 1.f);
    src->set_volume(0.5f);
    src->Play();
  }
  std::vector<float> out(size_t(frames) * 2);
  for (auto _ : state) {
    m.Render(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
  }
  const double bufferSeconds = double(frames) / AudioMixer::kSampleRate;
  // seconds of CPU per second of sound: the share of each buffer's time the callback takes
  state.counters["fraction_of_buffer"] = benchmark::Counter(double(state.iterations()) * bufferSeconds,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["voices"] = m.voiceCount();
}
BENCHMARK(BM_MixSixteenVoices)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

// The same 16 voices through SDL: each clip looped into its own stream converting it to 44.1 kHz
// stereo (at the clip's rate times the pitch), then mixed into the buffer.
void BM_SdlMixSixteenVoices(benchmark::State& state) {
  const int frames = int(state.range(0));
  Engine eng;
  std::vector<AudioClipPtr> clips = {Tone(440, 44100, 2, 5), Tone(660, 22050, 1, 5), Tone(330, 48000, 2, 5)};
  struct Voice {
    AudioClipPtr clip;
    SDL_AudioStream* stream = nullptr;
    int64_t pos = 0;  // clip frames fed
  };
  std::vector<Voice> voices;
  for (int i = 0; i < kVoices; ++i) {
    Voice v;
    v.clip = clips[size_t(i) % clips.size()];
    int rate = int(std::lround(v.clip->frequency() * (i % 4 == 3 ? 1.06 : 1.0)));
    v.stream =
        SDL_NewAudioStream(AUDIO_F32SYS, Uint8(v.clip->channels()), rate, AUDIO_F32SYS, 2, AudioMixer::kSampleRate);
    if (!v.stream) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    voices.push_back(std::move(v));
  }
  const int bytes = frames * 2 * int(sizeof(float));
  const int volume = SDL_MIX_MAXVOLUME / 2;
  std::vector<float> out(size_t(frames) * 2), voice(size_t(frames) * 2);
  constexpr int kChunk = 256;  // clip frames fed at a time
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.f);
    for (Voice& v : voices) {
      const int ch = v.clip->channels();
      const int64_t n = v.clip->samples();
      while (SDL_AudioStreamAvailable(v.stream) < bytes) {
        int take = int(std::min<int64_t>(kChunk, n - v.pos));
        SDL_AudioStreamPut(v.stream, v.clip->data() + v.pos * ch, take * ch * int(sizeof(float)));
        v.pos = (v.pos + take) % n;
      }
      SDL_AudioStreamGet(v.stream, voice.data(), bytes);
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(voice.data()),
                         AUDIO_F32SYS, Uint32(bytes), volume);
    }
    benchmark::DoNotOptimize(out.data());
  }
  for (Voice& v : voices) SDL_FreeAudioStream(v.stream);
  const double bufferSeconds = double(frames) / AudioMixer::kSampleRate;
  state.counters["fraction_of_buffer"] = benchmark::Counter(double(state.iterations()) * bufferSeconds,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["voices"] = kVoices;
}
BENCHMARK(BM_SdlMixSixteenVoices)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
