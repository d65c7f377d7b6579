#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine::audio_decode {

// Decodes a compressed stream held in memory piece by piece, from any frame: what a streamed clip
// plays from. One reader is used by one thread at a time.
class Reader {
 public:
  virtual ~Reader() = default;
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames per channel in the whole stream.
  int64_t frames() const { return frames_; }
  // Decodes up to `count` frames starting at frame `from` into `out` (count * channels() floats),
  // seeking when `from` is not where the last read ended. Returns the frames written: fewer than
  // `count` only at the end of the stream or where it is corrupt.
  virtual int Read(int64_t from, float* out, int count) = 0;

 protected:
  int channels_ = 0;
  int frequency_ = 0;
  int64_t frames_ = 0;
};

// An MP3 stream over `bytes` (kept alive by the reader). Null with `error` set when it does not open
// or its length cannot be found.
std::unique_ptr<Reader> OpenMp3Reader(std::shared_ptr<const std::string> bytes, std::string& error);

}  // namespace engine::audio_decode
