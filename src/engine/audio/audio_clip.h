#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Decoded audio: interleaved float PCM in [-1, 1] with its channel count and sample rate. Immutable
// once made, so the mixer thread can read it while the game holds it. Decoding is a pure function and
// may run on a worker thread.
class AudioClip {
 public:
  // `interleaved` holds samples * channels values. Null for an empty or malformed buffer.
  static AudioClipPtr Create(std::string name, std::vector<float> interleaved, int channels, int frequency);
  // WAV, MP3 or OGG Vorbis by content (the extension is not trusted). Null with `error` set on failure.
  static AudioClipPtr Decode(const uint8_t* data, size_t size, std::string name, std::string* error = nullptr);
  static AudioClipPtr Decode(std::string_view bytes, std::string name, std::string* error = nullptr);
  // The clip's name is the file name without its extension.
  static AudioClipPtr LoadFile(const std::filesystem::path& file, std::string* error = nullptr);

  const std::string& name() const { return name_; }
  // Seconds.
  float length() const { return frequency_ > 0 ? float(double(samples_) / frequency_) : 0.f; }
  // Sample frames per channel.
  int samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Interleaved samples, samples() * channels() values.
  const float* data() const { return pcm_.data(); }

 private:
  AudioClip() = default;
  std::string name_;
  std::vector<float> pcm_;
  int samples_ = 0;
  int channels_ = 0;
  int frequency_ = 0;
};

namespace audio_decode {
// Each fills interleaved PCM, channels and rate; false with `error` on a malformed stream.
struct Pcm {
  std::vector<float> samples;
  int channels = 0;
  int frequency = 0;
};
bool DecodeWav(const uint8_t* data, size_t size, Pcm& out, std::string& error);
bool DecodeMp3(const uint8_t* data, size_t size, Pcm& out, std::string& error);
bool DecodeOgg(const uint8_t* data, size_t size, Pcm& out, std::string& error);
}  // namespace audio_decode

}  // namespace engine
