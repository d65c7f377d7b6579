// The play against the music clock: the longest generated song played to its end with frame times
// jittered between 8 and 33 ms, the music on a simulated sound card that pulls 512-frame buffers as
// it plays them, its clock 0.05 % fast against the frame clock. In each frame the music's place is
// the card's clock (AudioSource::time, whole buffers) and the tiles' place is where the layer stands
// (the music's time its scroll shows), from the music's first second until the last tile reaches the
// line. Reports the distance between the two over the last second of that (the mean, and the largest
// of a frame) and the largest of any frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "play_driver.h"

namespace {

class SimulatedCard final : public engine::AudioDevice {
 public:
  std::string Describe() const override { return "simulated card"; }
};

constexpr int kBufferFrames = 512;
constexpr double kCardRate = engine::AudioMixer::kSampleRate * 1.0005;

void BM_PlayAgainstTheMusicClock(benchmark::State& state) {
  std::vector<playbench::Chart> charts = playbench::ChartsByDensity();
  if (charts.empty()) {
    state.SkipWithError("no generated chart found");
    return;
  }
  const playbench::Chart& chart = *std::max_element(charts.begin(), charts.end(),
                                                    [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
  for (auto _ : state) {
    engine::AudioClipPtr clip = playbench::SongAudio(chart);
    if (!clip) clip = playbench::Silence(chart);
    playbench::Scene scene(false);
    engine::AudioMixer& mixer = *engine::AudioMixer::Current();
    mixer.AttachDevice(std::make_unique<SimulatedCard>());
    std::vector<float> buffer(kBufferFrames * 2);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(0.008, 0.033);
    double now = 0;  // real time at the start of the frame, from the play's first frame
    PianoGameView* view = nullptr;
    float startY = 0, delay = 0;
    struct Sample {
      double music, distanceMs;
    };
    std::deque<Sample> last;  // the last second
    double worst = 0;
    long frames = 0;
    playbench::PlayChart(
        scene, chart, std::move(clip),
        [&](bool warm, int, auto& run) {
          if (!view) {
            view = PianoGameView::Instance;
            startY = view->sliderGroup->anchoredPosition().y;
            delay = view->audio_delay_time;
          }
          // The card plays in real time and asks for the next buffer once the one it plays ends.
          while (static_cast<double>(mixer.framesMixed()) < now * kCardRate + kBufferFrames)
            mixer.Render(buffer.data(), kBufferFrames);
          run();
          engine::AudioSource* music = AudioManager::inst->backMusic.Get();
          // Until the last tile reaches the line (chart times are 2 s ahead of the music's); the
          // scroll stops soon after while the music plays out.
          if (!warm || !music->isPlaying() || music->time() > chart.seconds - 2) return;
          float y = view->sliderGroup->anchoredPosition().y;
          double shown = (startY - y) / view->min_speed - delay;  // the music's time the layer shows
          double heard = music->time();
          Sample s{heard, (shown - heard) * 1000};
          worst = std::max(worst, std::fabs(s.distanceMs));
          last.push_back(s);
          while (!last.empty() && last.front().music < heard - 1) last.pop_front();
          ++frames;
        },
        [&] {
          double dt = jitter(random);
          now += dt;
          return dt;
        });
    if (!PianoGameView::Instance || !PianoGameView::Instance->if_success) {
      state.SkipWithError(("the song did not finish: " + chart.path).c_str());
      return;
    }
    double mean = 0, endWorst = 0;
    for (const Sample& s : last) {
      mean += s.distanceMs;
      endWorst = std::max(endWorst, std::fabs(s.distanceMs));
    }
    mean = last.empty() ? 0 : mean / static_cast<double>(last.size());
    state.counters["end_distance_ms"] = std::fabs(mean);
    state.counters["end_worst_ms"] = endWorst;
    state.counters["worst_ms"] = worst;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["song_seconds"] = chart.seconds;
    state.counters["misses"] = StarLinePanel::Instance ? StarLinePanel::Instance->missCount : 0;
    state.SetLabel(playbench::fs::path(chart.path).filename().string());
  }
}
BENCHMARK(BM_PlayAgainstTheMusicClock)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
