/*
 * Makes clips from encoded audio or ready PCM and reads frames back from them. The Decode
 * overloads and LoadFile all end in DecodeWith, which recognises the format by its leading bytes.
 * WAV and OGG data is decoded whole and passed to Create, while MP3 data is first offered to
 * Stream and decoded whole only when that declines. A clip therefore holds either pcm_ or
 * encoded_, and the readers branch on which one it is.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_reader.h"

namespace engine {

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> interleaved, int channels, int frequency) {
  // The channel test comes first because the remainder below divides by it. A stereo buffer of
  // 88200 values passes as 44100 frames; one of 88201 is rejected as a broken frame.
  if (channels <= 0 || frequency <= 0 || interleaved.empty() || interleaved.size() % size_t(channels) != 0)
    return nullptr;
  size_t frames = interleaved.size() / size_t(channels);
  if (frames > size_t(INT32_MAX)) return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->pcm_ = std::move(interleaved);
  clip->samples_ = int(frames);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

AudioClipPtr AudioClip::Decode(const uint8_t* data, size_t size, std::string name, std::string* error) {
  return DecodeWith(data, size, std::move(name), error, nullptr);
}

AudioClipPtr AudioClip::Decode(std::shared_ptr<const std::string> bytes, std::string name, std::string* error) {
  if (!bytes) {
    if (error) *error = name + ": no data";
    return nullptr;
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  return DecodeWith(data, bytes->size(), std::move(name), error, bytes);
}

// `owned`, when set, holds `data`: a streamed clip keeps it rather than a copy.
AudioClipPtr AudioClip::DecodeWith(const uint8_t* data, size_t size, std::string name, std::string* error,
                                   const std::shared_ptr<const std::string>& owned) {
  std::string err;
  audio_decode::Pcm pcm;
  bool ok = false;
  // The size is tested before the bytes are compared, so a short buffer is not read past its end.
  if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0) {
    ok = audio_decode::DecodeWav(data, size, pcm, err);
  } else if (size >= 4 && std::memcmp(data, "OggS", 4) == 0) {
    ok = audio_decode::DecodeOgg(data, size, pcm, err);
  } else if (size >= 3 && (std::memcmp(data, "ID3", 3) == 0 || (data[0] == 0xFF && (data[1] & 0xE0) == 0xE0))) {
    // Bytes with no shared owner are copied here, because a streamed clip outlives the caller's
    // buffer.
    auto bytes = owned ? owned : std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
    if (AudioClipPtr streamed = Stream(std::move(bytes), name)) return streamed;
    ok = audio_decode::DecodeMp3(data, size, pcm, err);
  } else {
    err = "not a WAV, MP3 or OGG stream";
  }
  AudioClipPtr clip;
  if (ok) {
    clip = Create(name, std::move(pcm.samples), pcm.channels, pcm.frequency);
    if (!clip) err = "no audio in the stream";
  }
  if (!clip && error) *error = name + ": " + err;
  return clip;
}

AudioClipPtr AudioClip::Stream(std::shared_ptr<const std::string> bytes, const std::string& name) {
  std::string err;
  std::unique_ptr<audio_decode::Reader> reader = audio_decode::OpenMp3Reader(bytes, err);
  // A short or unreadable stream is decoded whole (and a bad one reported) instead.
  if (!reader || double(reader->frames()) <= kStreamAboveSeconds * reader->frequency() ||
      reader->frames() > int64_t(INT32_MAX))
    return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = name;
  clip->encoded_ = std::move(bytes);
  clip->samples_ = int(reader->frames());
  clip->channels_ = reader->channels();
  clip->frequency_ = reader->frequency();
  return clip;
}

std::unique_ptr<audio_decode::Reader> AudioClip::OpenReader() const {
  if (!encoded_) return nullptr;
  std::string err;
  return audio_decode::OpenMp3Reader(encoded_, err);
}

int AudioClip::ReadFrames(int64_t from, int count, float* out) const {
  if (from < 0 || from >= samples_ || count <= 0) return 0;
  // Cuts the request at the end of the clip: with 100 samples, asking for 20 frames from frame 90
  // gives 10.
  int n = int(std::min<int64_t>(count, samples_ - from));
  if (!streamed()) {
    std::copy_n(pcm_.data() + from * channels_, size_t(n) * size_t(channels_), out);
    return n;
  }
  // Each call on a streamed clip opens its own decoder, so the clip itself stays unchanged and no
  // position carries over between calls.
  std::unique_ptr<audio_decode::Reader> reader = OpenReader();
  return reader ? reader->Read(from, out, n) : 0;
}

AudioClipPtr AudioClip::Decode(std::string_view bytes, std::string name, std::string* error) {
  return Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), std::move(name), error);
}

AudioClipPtr AudioClip::LoadFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot be read";
    return nullptr;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Takes the string_view overload, so a streamed clip makes its own copy and does not depend on
  // this local string.
  return Decode(bytes, file.stem().string(), error);
}

}  // namespace engine
