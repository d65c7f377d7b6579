/*
 * Checks the mixer through the sources that play into it, with constant clips whose mixed sample
 * directly shows gains and sums, and with a sine for the spectrum. The tests make a fresh Engine
 * first, then use the mixer that AudioMixer::Current() returns. Time moves in two ways: StepFrames
 * lets the null device mix a frame's worth of sound, while Render, also behind MixOne, mixes a
 * block at once and moves the clock by its length. Log echo is switched off around calls that are
 * expected to log.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "audio_fixtures.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/tween/audio_tweens.h"

using namespace engine;
namespace fx = audio_fixtures;

namespace {
// One frame is 735 samples at the 44100 Hz output rate, so positions after whole frames fall on
// whole samples.
constexpr double kFrame = 1.0 / 60.0;

// Every sample is equal, so the mixed level depends on gains and the number of voices and not on
// the position in the clip.
AudioClipPtr Constant(float value, float seconds, int rate = 44100, int channels = 1) {
  return AudioClip::Create("dc", std::vector<float>(size_t(seconds * rate) * size_t(channels), value), channels, rate);
}

AudioSource* NewSource(const char* name = "src") {
  return GameObject::Create(name, nullptr, false)->AddComponent<AudioSource>();
}

// Mixes one block directly and returns its first left sample.
float MixOne(AudioMixer& m) {
  // Room for 64 interleaved stereo frames. The block moves playing voices on by about 1.5 ms, so a
  // few calls in a row do not run a half-second clip out.
  std::vector<float> out(2 * 64);
  m.Render(out.data(), 64);
  return out[0];
}
}  // namespace

// The clock is the count of mixed frames over the output rate, so two blocks of different size
// simply add up: 512 + 256 = 768.
TEST(AudioMixer, ClockAdvancesBySamplesMixed) {
  Engine eng;
  AudioMixer& m = *AudioMixer::Current();
  EXPECT_TRUE(m.usingNullDevice());
  std::vector<float> out(2 * 512);
  m.Render(out.data(), 512);
  m.Render(out.data(), 256);
  EXPECT_EQ(m.framesMixed(), 768);
  EXPECT_DOUBLE_EQ(m.dspTime(), 768.0 / 44100);
}

// The position has to match within two samples after one second, so rounding must not pile up from
// frame to frame.
TEST(AudioMixer, NullDeviceFollowsFrameTimeSoASongPlaysInSimulatedTime) {
  Engine eng;
  AudioSource* src = NewSource();
  src->set_clip(Constant(0.1f, 3.f));
  src->Play();
  eng.StepFrames(60, kFrame);
  EXPECT_NEAR(src->time(), 1.f, 1.f / 44100 * 2);
  EXPECT_NEAR(AudioMixer::Current()->dspTime(), 1.0, 1e-4);
  // Audio is not scaled time: a paused game (time scale 0) still moves the clock.
  Time::set_timeScale(0);
  eng.StepFrames(30, kFrame);
  EXPECT_NEAR(src->time(), 1.5f, 1e-3f);
  Time::set_timeScale(1);
  // 1.5 s plus 90 frames reaches 3.0 s, exactly the clip's length; by then the voice must have
  // ended and the position gone back to 0.
  eng.StepFrames(90, kFrame);
  EXPECT_FALSE(src->isPlaying());  // a non-looping clip ends
  EXPECT_EQ(src->time(), 0.f);
}

TEST(AudioMixer, LoopingPitchAndForeignRatesKeepTime) {
  Engine eng;
  AudioSource* a = NewSource("a");
  a->set_clip(Constant(0.1f, 1.f));
  a->set_loop(true);
  a->Play();
  AudioSource* b = NewSource("b");
  b->set_clip(Constant(0.1f, 4.f, 22050));  // half the output rate
  b->Play();
  AudioSource* c = NewSource("c");
  c->set_clip(Constant(0.1f, 4.f));
  c->set_pitch(2);
  c->Play();
  // The looping clip of 1 s has wrapped to 0.25 s, and the one at pitch 2 has covered 2.5 s. The
  // 22050 Hz clip keeps real time, its samples counted at its own rate: 1.25 * 22050 = 27562.5,
  // cut to 27562.
  eng.StepFrames(75, kFrame);  // 1.25 s
  EXPECT_TRUE(a->isPlaying());
  EXPECT_NEAR(a->time(), 0.25f, 1e-3f);
  EXPECT_NEAR(b->time(), 1.25f, 1e-3f);
  EXPECT_EQ(b->timeSamples(), int(1.25 * 22050));
  EXPECT_NEAR(c->time(), 2.5f, 1e-3f);
}

// The position is followed through one source's life: Pause holds it, UnPause goes on from it, a
// seek replaces it and Stop resets it. Play depends on the state it meets, as the last steps show.
TEST(AudioMixer, PauseResumeSeekAndPlayFromASetTime) {
  Engine eng;
  AudioSource* src = NewSource();
  src->set_clip(Constant(0.1f, 10.f));
  src->set_time(2.f);  // before playing: where Play starts
  src->Play();
  eng.StepFrames(30, kFrame);
  EXPECT_NEAR(src->time(), 2.5f, 1e-3f);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  eng.StepFrames(30, kFrame);
  EXPECT_NEAR(src->time(), 2.5f, 1e-3f);
  src->UnPause();
  eng.StepFrames(30, kFrame);
  EXPECT_NEAR(src->time(), 3.f, 1e-3f);
  src->set_time(8.f);  // while playing: a seek
  eng.StepFrames(60, kFrame);
  EXPECT_NEAR(src->time(), 9.f, 1e-3f);
  src->Pause();
  src->Play();  // a paused clip resumes
  EXPECT_NEAR(src->time(), 9.f, 1e-3f);
  src->Play();  // a playing clip starts over
  EXPECT_NEAR(src->time(), 0.f, 1e-3f);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.f);
}

TEST(AudioMixer, PlayOneShotOverlapsAndFollowsTheSourceVolume) {
  Engine eng;
  AudioMixer& m = *AudioMixer::Current();
  AudioSource* src = NewSource();
  AudioClipPtr tap = Constant(0.25f, 0.5f);
  src->PlayOneShot(tap, 1);
  src->PlayOneShot(tap, 1);
  src->PlayOneShot(tap, 0.5f);
  EXPECT_EQ(m.voiceCount(), 3);
  EXPECT_FALSE(src->isPlaying());  // one-shots are not the main clip
  // 0.25 + 0.25 + 0.5 * 0.25 = 0.625: the scale given to PlayOneShot applies to that voice alone.
  EXPECT_NEAR(MixOne(m), 0.625f, 1e-6f);
  // The source's volume reaches one-shots that already play, halving the sum to 0.3125.
  src->set_volume(0.5f);
  EXPECT_NEAR(MixOne(m), 0.3125f, 1e-6f);
  // Muting silences the voices without ending them; they are back in the sum checked below.
  src->set_mute(true);
  EXPECT_EQ(MixOne(m), 0.f);
  src->set_mute(false);
  // The main clip plays beside the one-shots and setting a clip leaves them alone.
  src->set_clip(Constant(0.5f, 1.f));
  src->Play();
  // Both kinds of voice share the source's volume: 0.5 * (0.625 + 0.5) = 0.5625.
  EXPECT_NEAR(MixOne(m), 0.5f * (0.625f + 0.5f), 1e-6f);
  // Removing the clip ends the main voice, which leaves the three one-shots in the count.
  src->set_clip(nullptr);
  EXPECT_EQ(m.voiceCount(), 3);
  // 40 frames are about 0.67 s, past the end of the one-shots.
  eng.StepFrames(40, kFrame);  // the one-shots end after 0.5 s
  EXPECT_EQ(m.voiceCount(), 0);
}

TEST(AudioMixer, OutputClipsAndStopEndsEveryVoice) {
  Engine eng;
  AudioMixer& m = *AudioMixer::Current();
  AudioSource* src = NewSource();
  AudioClipPtr loud = Constant(0.8f, 1.f);
  src->PlayOneShot(loud);
  src->PlayOneShot(loud);
  // 0.8 + 0.8 = 1.6 is held at full scale.
  EXPECT_EQ(MixOne(m), 1.f);
  // Stop ends one-shots as well, although isPlaying does not report them.
  src->Stop();
  EXPECT_EQ(m.voiceCount(), 0);
  EXPECT_EQ(MixOne(m), 0.f);
}

TEST(AudioMixer, DisabledOrDestroyedSourcesFallSilent) {
  Engine eng;
  AudioMixer& m = *AudioMixer::Current();
  AudioSource* src = NewSource();
  src->set_clip(Constant(0.1f, 5.f));
  src->Play();
  src->PlayOneShot(Constant(0.1f, 5.f));
  // Deactivating the object ends the main voice and the one-shot at once, with no frame stepped in
  // between.
  src->gameObject()->SetActive(false);
  EXPECT_EQ(m.voiceCount(), 0);
  Log::SetEcho(false);
  src->Play();  // refused while inactive
  Log::SetEcho(true);
  EXPECT_FALSE(src->isPlaying());
  src->gameObject()->SetActive(true);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Destroy(src->gameObject());
  // The count is read only after a frame has passed since Destroy.
  eng.Step(kFrame);
  EXPECT_EQ(m.voiceCount(), 0);
}

// No frame is mixed during the loop, so none of the one-second clips can end by itself; the count
// stays at the limit only because new voices replace old ones.
TEST(AudioMixer, OneShotsBeyondTheVoiceLimitStealTheOldest) {
  Engine eng;
  AudioMixer& m = *AudioMixer::Current();
  AudioSource* src = NewSource();
  AudioClipPtr tap = Constant(0.001f, 1.f);
  for (int i = 0; i < AudioMixer::kMaxVoices + 10; ++i) src->PlayOneShot(tap);
  EXPECT_EQ(m.voiceCount(), AudioMixer::kMaxVoices);
}

TEST(AudioMixer, SpectrumOfAPureSinePeaksAtItsBin) {
  for (FFTWindow window : {FFTWindow::Rectangular, FFTWindow::Hamming, FFTWindow::BlackmanHarris}) {
    SCOPED_TRACE(int(window));
    Engine eng;
    AudioSource* src = NewSource();
    const int bins = 1024;
    // 1024 bins cover 0 to 22050 Hz at about 21.5 Hz each, so this is about 925.9 Hz. A tone at a
    // bin's centre keeps its peak in that bin under each window.
    const float hz = 43 * 44100.f / (2 * bins);  // the centre of bin 43
    src->set_clip(AudioClip::Create("sine", fx::Sine(hz, 2.f, 44100, 2, 0.8f), 2, 44100));
    src->Play();
    // Half a second mixes 22050 frames, well over the 2048 samples that 1024 bins need.
    eng.StepFrames(30, kFrame);
    std::vector<float> spec(bins);
    src->GetSpectrumData(spec, 0, window);
    int peak = int(std::max_element(spec.begin(), spec.end()) - spec.begin());
    EXPECT_EQ(peak, 43);
    // The same level is expected for all three windows, so the result must be corrected for each
    // window's own gain.
    EXPECT_NEAR(spec[43], 0.4f, 0.02f);  // half the amplitude
    EXPECT_LT(spec[200], 0.01f);
    src->set_volume(0.5f);
    // No frame is stepped after the volume change, so the new volume must act on the spectrum when
    // it is read.
    src->GetSpectrumData(spec, 0, window);
    EXPECT_NEAR(spec[43], 0.2f, 0.01f);
  }
}

TEST(AudioMixer, SpectrumIsSilentWhenNothingPlaysAndRefusesBadSizes) {
  Engine eng;
  AudioSource* src = NewSource();
  // Filled with 1 so that a zero result proves the call wrote to the buffer; the refused size
  // below has to be cleared as well.
  std::vector<float> spec(64, 1.f);
  src->GetSpectrumData(spec, 0, FFTWindow::BlackmanHarris);
  EXPECT_EQ(*std::max_element(spec.begin(), spec.end()), 0.f);
  std::vector<float> odd(100, 1.f);
  Log::SetEcho(false);
  src->GetSpectrumData(odd, 0, FFTWindow::BlackmanHarris);
  Log::SetEcho(true);
  EXPECT_EQ(*std::max_element(odd.begin(), odd.end()), 0.f);
  EXPECT_TRUE(Log::Contains("power of two"));
}

TEST(AudioMixer, DummyDriverSelectsTheNullDevice) {
  Engine eng;
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log::SetEcho(false);
  AudioMixer::Current()->SetDeviceMode(AudioDeviceMode::Auto);
  Log::SetEcho(true);
  // The environment belongs to the whole test process, so it is put back for later tests; a
  // variable that was unset is removed again rather than left empty.
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(AudioMixer::Current()->usingNullDevice());
  EXPECT_TRUE(Log::Contains("null device"));
}

TEST(AudioMixer, VolumeFadesByTweenAndStopAtTheEnd) {
  Engine eng;
  AudioSource* src = NewSource();
  src->set_clip(Constant(0.5f, 5.f));
  src->Play();
  // A fade over 0.1 s takes six frames, so a linear one from 1 stands at 0.5 after three. The
  // callback holds the bare pointer, so the source must outlive the tween.
  TweenVolume(src, 0, 0.1f).SetEase(Ease::Linear).OnComplete([src] { src->Stop(); });
  eng.StepFrames(3, kFrame);
  EXPECT_NEAR(src->volume(), 0.5f, 1e-3f);
  eng.StepFrames(3, kFrame);
  EXPECT_EQ(src->volume(), 0.f);
  EXPECT_FALSE(src->isPlaying());
}
