/*
 * Decodes audio built in memory by the fixtures and compares the clip with the tone that went in.
 * WAV is compared sample by sample, while MP3 and Ogg Vorbis are lossy and are judged by length
 * and measured frequency. Further tests cover chained Ogg sections, loading from disk, and broken
 * input, which must give no clip and a reason in the error string.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio_fixtures.h"

using namespace engine;
namespace fx = audio_fixtures;

TEST(AudioClips, HandWrittenWavsDecodeInEverySampleFormat) {
  struct Case {
    int bits, channels, rate;
    float tolerance;
  };
  // Tolerances follow the size of one quantisation step: about 1/128 for 8 bits, 1/32768 for 16
  // and 1/8388608 for 24. The 32-bit case must come back exactly.
  const Case cases[] = {{8, 1, 22050, 1.f / 100}, {16, 2, 44100, 1e-4f}, {24, 1, 48000, 1e-6f}, {32, 2, 44100, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    auto pcm = fx::Sine(440, 0.25f, c.rate, c.channels);
    std::string err;
    AudioClipPtr clip = AudioClip::Decode(fx::Wav(pcm, c.channels, c.rate, c.bits), "tone", &err);
    ASSERT_TRUE(clip) << err;
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    // pcm holds interleaved values for all channels, whereas samples() counts frames: at 44100 Hz,
    // a quarter second of stereo is 22050 values but 11025 frames.
    EXPECT_EQ(clip->samples(), int(pcm.size()) / c.channels);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);
    float worst = 0;
    for (size_t i = 0; i < pcm.size(); ++i) worst = std::max(worst, std::fabs(clip->data()[i] - pcm[i]));
    EXPECT_LE(worst, c.tolerance);
  }
}

TEST(AudioClips, Mp3MadeWithLameDecodesToTheSameTone) {
  auto pcm = fx::Sine(440, 1.f, 44100, 2);
  std::string mp3 = fx::Mp3(pcm, 2, 44100);
  // Makes sure the encoder really produced a stream, so that a failure there is not mistaken for a
  // decoding fault.
  ASSERT_GT(mp3.size(), 1000u);
  std::string err;
  AudioClipPtr clip = AudioClip::Decode(mp3, "song", &err);
  ASSERT_TRUE(clip) << err;
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_NEAR(clip->length(), 1.f, 0.1f);  // the encoder adds up to a few frames of delay
  EXPECT_NEAR(fx::Frequency(clip->data(), size_t(clip->samples()), 2, 44100), 440.f, 5.f);
}

TEST(AudioClips, OggVorbisDecodesToTheSameTone) {
  auto pcm = fx::Sine(660, 1.f, 22050, 1);
  std::string err;
  AudioClipPtr clip = AudioClip::Decode(fx::Ogg(pcm, 1, 22050), "theme", &err);
  ASSERT_TRUE(clip) << err;
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_NEAR(clip->length(), 1.f, 0.01f);
  EXPECT_NEAR(fx::Frequency(clip->data(), size_t(clip->samples()), 1, 22050), 660.f, 5.f);
}

TEST(AudioClips, ChainedOggSectionsAtOtherRatesPlayAtTheirOwnSpeed) {
  // Two sections of one second each, the second at half the rate: the clip is at the first one's
  // rate and the second section keeps its pitch and length.
  struct Case {
    // The pairs cover a second section that must be upsampled, one that must be downsampled, and
    // one that needs no conversion.
    int first, second;
  } cases[] = {{44100, 22050}, {22050, 48000}, {32000, 32000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    std::string chained = fx::Ogg(fx::Sine(440, 1.f, c.first, 2), 2, c.first, 1) +
                          fx::Ogg(fx::Sine(880, 1.f, c.second, 2), 2, c.second, 2);
    std::string err;
    AudioClipPtr clip = AudioClip::Decode(chained, "chained", &err);
    ASSERT_TRUE(clip) << err;
    EXPECT_EQ(clip->frequency(), c.first);
    EXPECT_NEAR(clip->length(), 2.f, 0.02f);
    // Frames in the first second at the clip's rate, which is where the second section begins.
    const size_t half = size_t(c.first);
    EXPECT_NEAR(fx::Frequency(clip->data(), half, 2, c.first), 440.f, 5.f);
    // The offset is doubled because data() interleaves two channels. For 44100 then 22050, a
    // second section left at its own rate would play twice as fast and measure 1760 Hz instead of
    // 880.
    EXPECT_NEAR(fx::Frequency(clip->data() + half * 2, size_t(clip->samples()) - half, 2, c.first), 880.f, 8.f);
  }
  // Sections that change the channel count are refused with the reason.
  std::string mixed =
      fx::Ogg(fx::Sine(440, 0.5f, 44100, 2), 2, 44100, 1) + fx::Ogg(fx::Sine(440, 0.5f, 44100, 1), 1, 44100, 2);
  std::string err;
  EXPECT_FALSE(AudioClip::Decode(mixed, "mixed", &err));
  EXPECT_NE(err.find("channel count"), std::string::npos) << err;
}

TEST(AudioClips, LoadFileNamesTheClipAfterTheFile) {
  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("audio_clip_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / "01_tap.wav";
  {
    // The enclosing block closes the stream, so the whole file is on disk before LoadFile reads
    // it.
    std::ofstream out(file, std::ios::binary);
    out << fx::Wav(fx::Sine(880, 0.1f, 44100, 1), 1, 44100, 16);
  }
  AudioClipPtr clip = AudioClip::LoadFile(file);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "01_tap");
  std::string err;
  EXPECT_FALSE(AudioClip::LoadFile(dir / "missing.wav", &err));
  EXPECT_NE(err.find("cannot be read"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(AudioClips, MalformedInputIsRefusedWithAReason) {
  struct Case {
    std::string name, bytes, reason;
  };
  std::string wav = fx::Wav(fx::Sine(440, 0.1f, 8000, 1), 1, 8000, 16);
  std::string badFormat = wav;
  // The offset steps over the 12-byte RIFF header, a 12-byte chunk and the 8-byte fmt header, then
  // 14 bytes into the format data, reaching byte 46. That is the low byte of the bit depth, so 16
  // becomes 12.
  badFormat[4 + 4 + 4 + 8 + 4 + 8 + 14] = 12;  // 12 bits per sample
  // The truncated WAV keeps 48 bytes, ending right after the fmt chunk. Strings with embedded
  // nulls are built with an explicit length so that they are not cut short.
  const Case cases[] = {
      {"empty", "", "not a WAV"},
      {"text", "hello world, not audio", "not a WAV"},
      {"no data chunk", wav.substr(0, 12 + 12 + 24), "missing fmt or data"},
      {"odd bits", badFormat, "unsupported sample format"},
      {"ogg header only", "OggS" + std::string(60, '\0'), "Ogg"},
      {"mp3 sync only", std::string("\xFF\xFB\x90\x00", 4) + std::string(50, '\0'), "mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    EXPECT_FALSE(AudioClip::Decode(c.bytes, "x", &err));
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
}
