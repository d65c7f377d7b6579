#include <mpg123.h>

#include <mutex>

#include "engine/audio/audio_clip.h"

namespace engine::audio_decode {

namespace {
struct Handle {
  mpg123_handle* h = nullptr;
  ~Handle() {
    if (h) mpg123_delete(h);
  }
};
}  // namespace

bool DecodeMp3(const uint8_t* data, size_t size, Pcm& out, std::string& error) {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
  int err = MPG123_OK;
  Handle mh{mpg123_new(nullptr, &err)};
  if (!mh.h) {
    error = std::string("mpg123: ") + mpg123_plain_strerror(err);
    return false;
  }
  mpg123_param(mh.h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(mh.h);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    mpg123_format(mh.h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open_feed(mh.h) != MPG123_OK || mpg123_feed(mh.h, data, size) != MPG123_OK) {
    error = std::string("mpg123: ") + mpg123_strerror(mh.h);
    return false;
  }
  long rate = 0;
  int channels = 0, encoding = 0;
  unsigned char buf[16384];
  for (;;) {
    size_t done = 0;
    int r = mpg123_read(mh.h, buf, sizeof buf, &done);
    if (r == MPG123_NEW_FORMAT) {
      long newRate;
      int newChannels;
      mpg123_getformat(mh.h, &newRate, &newChannels, &encoding);
      if (channels && (newRate != rate || newChannels != channels)) {
        error = "mp3 stream changes its format midway";
        return false;
      }
      rate = newRate;
      channels = newChannels;
      continue;
    }
    if (done > 0) {
      const float* f = reinterpret_cast<const float*>(buf);
      out.samples.insert(out.samples.end(), f, f + done / sizeof(float));
    }
    if (r == MPG123_OK) continue;
    if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;  // all input consumed
    error = std::string("mpg123: ") + mpg123_strerror(mh.h);
    return false;
  }
  if (!channels || out.samples.empty()) {
    error = "no mp3 frames";
    return false;
  }
  out.samples.resize(out.samples.size() - out.samples.size() % size_t(channels));
  out.channels = channels;
  out.frequency = int(rate);
  return true;
}

}  // namespace engine::audio_decode
