#include "engine/audio/audio_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "audio_fixtures.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "support/alloc_count.h"

using namespace engine;
namespace fx = audio_fixtures;

namespace {

constexpr int kRate = 22050;
constexpr float kSeconds = 15;  // over the streaming threshold

// Stereo steps of a tone, a new pitch each half second and another one on the right, so a chunk
// played from the wrong place sounds different.
const std::string& SteppedSong() {
  static const std::string mp3 = [] {
    std::vector<float> pcm(size_t(kSeconds * kRate) * 2);
    double phaseL = 0, phaseR = 0;
    for (size_t i = 0; i < pcm.size() / 2; ++i) {
      int step = int(i / (kRate / 2));
      phaseL += 2 * M_PI * (220 + 37 * (step % 11)) / kRate;
      phaseR += 2 * M_PI * (330 + 53 * (step % 7)) / kRate;
      pcm[2 * i] = float(0.4 * std::sin(phaseL));
      pcm[2 * i + 1] = float(0.3 * std::sin(phaseR));
    }
    return fx::Mp3(pcm, 2, kRate);
  }();
  return mp3;
}

// The stepped song's stream with its ring filled ahead by the workers.
struct FilledStream {
  Engine eng;
  AudioClipPtr clip;
  std::shared_ptr<AudioStream> stream;

  void Open() {
    std::string err;
    clip = AudioClip::Decode(SteppedSong(), "song", &err);
    ASSERT_TRUE(clip && clip->streamed()) << err;
    stream = AudioStream::Open(clip);
    ASSERT_TRUE(stream);
    stream->Prefetch(eng.workers());
    eng.workers().WaitIdle();
  }
};

class NoCard final : public AudioDevice {
 public:
  std::string Describe() const override { return "test card"; }
};

}  // namespace

TEST(AudioStreams, ALongMp3IsStreamedAndReadsFromAnyFrameAsTheWholeDecode) {
  const std::string& mp3 = SteppedSong();
  std::string err;
  AudioClipPtr clip = AudioClip::Decode(mp3, "song", &err);
  ASSERT_TRUE(clip) << err;
  EXPECT_TRUE(clip->streamed());
  EXPECT_EQ(clip->data(), nullptr);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), kRate);
  EXPECT_NEAR(clip->length(), kSeconds, 0.1f);

  audio_decode::Pcm whole;
  ASSERT_TRUE(audio_decode::DecodeMp3(reinterpret_cast<const uint8_t*>(mp3.data()), mp3.size(), whole, err)) << err;
  ASSERT_EQ(whole.samples.size(), size_t(clip->samples()) * 2);
  // From the start to the end in one read, then from places inside chunks (a seek each).
  for (int from : {0, 12345, 8191, 300001, clip->samples() - 5000}) {
    SCOPED_TRACE(from);
    int count = from == 0 ? clip->samples() : 20000;
    std::vector<float> got(size_t(count) * 2);
    int n = clip->ReadFrames(from, count, got.data());
    ASSERT_EQ(n, std::min(count, clip->samples() - from));
    // A seek primes the decoder from an earlier frame: the samples agree to a rounding.
    float worst = 0;
    for (int i = 0; i < n * 2; ++i)
      worst = std::max(worst, std::fabs(got[size_t(i)] - whole.samples[size_t(from) * 2 + size_t(i)]));
    EXPECT_LE(worst, 1e-6f);
  }

  // A short sound is decoded whole.
  AudioClipPtr shortClip = AudioClip::Decode(fx::Mp3(fx::Sine(440, 1.f, kRate, 2), 2, kRate), "blip", &err);
  ASSERT_TRUE(shortClip) << err;
  EXPECT_FALSE(shortClip->streamed());
  EXPECT_NE(shortClip->data(), nullptr);
}

TEST(AudioStreams, TheWorkersDecodeAheadAndTheMixerOnlyWhatASeekSkipsTo) {
  FilledStream f;
  ASSERT_NO_FATAL_FAILURE(f.Open());
  Engine& eng = f.eng;
  const AudioClipPtr& clip = f.clip;
  AudioStream* stream = f.stream.get();
  EXPECT_EQ(stream->workerFills(), AudioStream::kSlots - 1);
  int64_t first = -1;
  int count = 0;
  ASSERT_NE(stream->Chunk(100, false, &first, &count), nullptr);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(count, AudioStream::kChunkFrames);
  EXPECT_EQ(stream->mixerFills(), 0);
  // Playing on into the chunks ahead needs no decoding in the mixer.
  ASSERT_NE(stream->Chunk(5L * AudioStream::kChunkFrames + 7, false, &first, &count), nullptr);
  EXPECT_EQ(stream->mixerFills(), 0);
  // A seek far away is decoded where it lands; the workers then fill on from there.
  ASSERT_NE(stream->Chunk(int64_t(clip->samples()) - 10, false, &first, &count), nullptr);
  EXPECT_EQ(stream->mixerFills(), 1);
  EXPECT_EQ(first + count, clip->samples());  // the last chunk is short
  stream->Prefetch(eng.workers());
  eng.workers().WaitIdle();
  EXPECT_EQ(stream->workerFills(), AudioStream::kSlots - 1);  // nothing lies past the end
}

TEST(AudioStreams, EachFrameReadAheadRequestMakesNoHeapAllocationOnTheMainThread) {
  FilledStream f;
  ASSERT_NO_FATAL_FAILURE(f.Open());
  Engine& eng = f.eng;
  const AudioClipPtr& clip = f.clip;
  AudioStream* stream = f.stream.get();
  // A looping voice plays on chunk by chunk, round the end several times; each step asks for one fill.
  constexpr int kSteps = 150;
  const int64_t chunks = (int64_t(clip->samples()) + AudioStream::kChunkFrames - 1) / AudioStream::kChunkFrames;
  int64_t first = -1;
  int count = 0;
  long long made = 0;
  for (int i = 1; i <= kSteps; ++i) {
    ASSERT_NE(stream->Chunk(i % chunks * AudioStream::kChunkFrames, true, &first, &count), nullptr);
    {
      AllocationCount allocations;
      stream->Prefetch(eng.workers());
      stream->Prefetch(eng.workers());  // a fill is queued: nothing more
      made += allocations.made();
    }
    eng.workers().WaitIdle();
  }
  EXPECT_EQ(made, 0);
  EXPECT_EQ(stream->workerFills(), AudioStream::kSlots - 1 + kSteps);
  EXPECT_EQ(stream->mixerFills(), 0);
}

TEST(AudioStreams, AStreamedVoiceMixesAsTheDecodedClipThroughSeeksPitchAndLoops) {
  std::string err;
  AudioClipPtr streamed = AudioClip::Decode(SteppedSong(), "song", &err);
  ASSERT_TRUE(streamed && streamed->streamed()) << err;
  std::vector<float> pcm(size_t(streamed->samples()) * 2);
  ASSERT_EQ(streamed->ReadFrames(0, streamed->samples(), pcm.data()), streamed->samples());
  AudioClipPtr decoded = AudioClip::Create("song", pcm, 2, kRate);

  // The same script with each clip: frames of 1/60 s, the card taking 735 frames after each.
  auto play = [](AudioClipPtr clip) {
    Engine eng;
    AudioMixer& mixer = *AudioMixer::Current();
    mixer.AttachDevice(std::make_unique<NoCard>());
    AudioSource* src = GameObject::Create("music", nullptr, false)->AddComponent<AudioSource>();
    src->set_clip(std::move(clip));
    src->set_volume(0.8f);
    src->Play();
    std::vector<float> out, block(735 * 2);
    for (int f = 0; f < 240; ++f) {
      if (f == 40) src->set_time(17.3f);  // a revive's step back, or a skip ahead
      if (f == 80) src->set_pitch(2.7f);
      if (f == 120) {
        src->set_pitch(1);
        src->set_loop(true);
        src->set_time(kSeconds - 0.5f);  // over the end and round to the start
      }
      if (f == 200) src->set_time(3.f);
      eng.Step(1.0 / 60);
      mixer.Render(block.data(), 735);
      out.insert(out.end(), block.begin(), block.end());
    }
    return out;
  };
  std::vector<float> fromStream = play(streamed), fromWhole = play(decoded);
  ASSERT_EQ(fromStream.size(), fromWhole.size());
  int differ = 0;
  float loudest = 0;
  for (size_t i = 0; i < fromStream.size(); ++i) {
    differ += std::fabs(fromStream[i] - fromWhole[i]) > 1e-6f;
    loudest = std::max(loudest, std::fabs(fromWhole[i]));
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(loudest, 0.2f);  // it played
}
