// Cost of one audio callback mixing 16 voices, reported as a fraction of the buffer's play time.
#include <benchmark/benchmark.h>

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
}  // namespace

BENCHMARK_MAIN();
