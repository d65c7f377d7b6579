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

namespace audio_decode {
class Reader;
}

// Audio with its channel count and sample rate: decoded, interleaved float PCM in [-1, 1], or, for a
// long MP3 (a song, a theme), streamed: the encoded bytes, which each voice playing it decodes a little
// ahead of where it plays (AudioStream). Immutable once made, so the mixer thread can read it while
// the game holds it. Decoding is a pure function and may run on a worker thread.
class AudioClip {
 public:
  // An MP3 longer than this is streamed rather than decoded whole.
  static constexpr double kStreamAboveSeconds = 10;

  // `interleaved` holds samples * channels values. Null for an empty or malformed buffer.
  static AudioClipPtr Create(std::string name, std::vector<float> interleaved, int channels, int frequency);
  // WAV, MP3 or OGG Vorbis by content (the extension is not trusted). Null with `error` set on failure.
  // A long MP3 comes back streamed.
  static AudioClipPtr Decode(const uint8_t* data, size_t size, std::string name, std::string* error = nullptr);
  static AudioClipPtr Decode(std::string_view bytes, std::string name, std::string* error = nullptr);
  // The same; a streamed clip keeps `bytes` itself (an asset's content, say) instead of a copy.
  static AudioClipPtr Decode(std::shared_ptr<const std::string> bytes, std::string name, std::string* error = nullptr);
  // The clip's name is the file name without its extension.
  static AudioClipPtr LoadFile(const std::filesystem::path& file, std::string* error = nullptr);

  const std::string& name() const { return name_; }
  // Seconds.
  float length() const { return frequency_ > 0 ? float(double(samples_) / frequency_) : 0.f; }
  // Sample frames per channel.
  int samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Interleaved samples, samples() * channels() values; null for a streamed clip.
  const float* data() const { return streamed() ? nullptr : pcm_.data(); }
  bool streamed() const { return encoded_ != nullptr; }
  // A decoder of a streamed clip's bytes, one for each voice; null for a decoded clip.
  std::unique_ptr<audio_decode::Reader> OpenReader() const;
  // Copies up to `count` interleaved frames from frame `from` into `out`, decoding a streamed clip's
  // part; returns the frames copied. For tools and tests: the mixer streams through AudioStream.
  int ReadFrames(int64_t from, int count, float* out) const;

 private:
  AudioClip() = default;
  // A streamed clip of a long MP3; null when it is short or does not open.
  static AudioClipPtr Stream(std::shared_ptr<const std::string> bytes, const std::string& name);
  static AudioClipPtr DecodeWith(const uint8_t* data, size_t size, std::string name, std::string* error,
                                 const std::shared_ptr<const std::string>& owned);
  std::string name_;
  std::vector<float> pcm_;
  std::shared_ptr<const std::string> encoded_;  // a streamed clip's MP3 bytes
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
