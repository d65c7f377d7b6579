/*
 * Stores a received body in its handler and, when decoding is asked for, turns the bytes into a
 * texture or sound clip.
 */
#include "AdditionalFunctions/DownloadHandlers.h"

#include <filesystem>

bool DownloadHandler::Receive(std::vector<uint8_t> bytes, const std::string& url, bool decode) {
  data_ = std::move(bytes);
  bool ok = !decode || Process(url);
  isDone_ = true;
  return ok;
}

bool DownloadHandlerTexture::Process(const std::string& url) {
  texture_ = engine::Texture::LoadMemory(data_.data(), data_.size(), &error_);
  if (!texture_ && error_.empty()) error_ = "cannot decode the image of " + url;
  return texture_ != nullptr;
}

bool DownloadHandlerAudioClip::Process(const std::string& url) {
  std::string address = url_.empty() ? url : url_;
  // Drops the query and fragment so that only the file names the clip: "songs/a.ogg?v=1" gives
  // "a". Without either, the whole address is kept.
  std::string path = address.substr(0, address.find_first_of("?#"));
  std::string name = std::filesystem::path(path).stem().string();
  clip_ = engine::AudioClip::Decode(data_.data(), data_.size(), name, &error_);
  if (!clip_ && error_.empty()) error_ = "cannot decode the sound of " + url;
  return clip_ != nullptr;
}
