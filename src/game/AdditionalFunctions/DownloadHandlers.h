#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"

// The engine's audio file types a clip download may name.
enum class AudioType { UNKNOWN, MPEG, OGGVORBIS, WAV };

// What a web request does with the body it receives. Receive runs on the worker that made the
// request; the main thread reads the handler only once the request is done.
class DownloadHandler {
 public:
  virtual ~DownloadHandler() = default;
  const std::vector<uint8_t>& data() const { return data_; }
  std::string text() const { return std::string(data_.begin(), data_.end()); }
  // Why the received data could not be made into the handler's content; empty when it could.
  const std::string& error() const { return error_; }
  bool isDone() const { return isDone_; }

  // Keeps the body and, when `decode`, makes the content of the handler from it; false when that
  // failed.
  bool Receive(std::vector<uint8_t> bytes, const std::string& url, bool decode = true);

 protected:
  virtual bool Process(const std::string& url) { return true; }
  std::vector<uint8_t> data_;
  std::string error_;
  bool isDone_ = false;
};

// Text and bytes.
class DownloadHandlerBuffer : public DownloadHandler {};

// An image (PNG or JPEG) decoded into a texture that stays readable.
class DownloadHandlerTexture : public DownloadHandler {
 public:
  explicit DownloadHandlerTexture(bool readable = true) : readable(readable) {}
  const std::shared_ptr<engine::Texture>& texture() const { return texture_; }
  bool readable;

 protected:
  bool Process(const std::string& url) override;

 private:
  std::shared_ptr<engine::Texture> texture_;
};

// A sound decoded into a clip named after the file of the address.
class DownloadHandlerAudioClip : public DownloadHandler {
 public:
  DownloadHandlerAudioClip(std::string url, AudioType type) : audioType(type), url_(std::move(url)) {}
  const engine::AudioClipPtr& audioClip() const { return clip_; }
  AudioType audioType;
  // Clips are decoded whole; the flag is kept for the callers that set it.
  bool streamAudio = false;

 protected:
  bool Process(const std::string& url) override;

 private:
  std::string url_;
  engine::AudioClipPtr clip_;
};
