/*
 * Decodes MP3 through mpg123 in two ways that share one handle setup, which fixes the output to
 * float. DecodeMp3 feeds all the bytes at once and collects every sample into a Pcm. Mp3Reader
 * keeps the compressed bytes, lets mpg123 pull them through callbacks and decodes only the range
 * asked for. Its Open has to succeed before Read is used, because Read relies on the length and
 * format found there.
 */
#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_reader.h"

namespace engine::audio_decode {

namespace {
// Owns the mpg123 handle, so the early returns on errors need no cleanup of their own.
struct Handle {
  mpg123_handle* h = nullptr;
  ~Handle() {
    if (h) mpg123_delete(h);
  }
};

// A decoder handle that gives float samples at the stream's own rate, or null with `error` set.
mpg123_handle* NewFloatHandle(std::string& error) {
  static std::once_flag once;
  // Library setup runs once per process; threads arriving together wait here until it is done.
  std::call_once(once, [] { mpg123_init(); });
  int err = MPG123_OK;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) {
    error = std::string("mpg123: ") + mpg123_plain_strerror(err);
    return nullptr;
  }
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // All output formats are cleared, then float is allowed at each rate the library lists, in mono
  // and stereo. Skipping the clear would leave other encodings possible, and the callers treat the
  // output as floats.
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  return h;
}

// The reader's view of the bytes: mpg123 reads and seeks through these callbacks.
struct Memory {
  std::shared_ptr<const std::string> bytes;
  size_t pos = 0;
};

ssize_t MemoryRead(void* handle, void* buf, size_t n) {
  auto* m = static_cast<Memory*>(handle);
  // pos never passes the size, since MemorySeek refuses such targets, so the subtraction cannot
  // wrap. At the end this yields 0, which mpg123 takes as end of file.
  size_t have = std::min(n, m->bytes->size() - m->pos);
  std::memcpy(buf, m->bytes->data() + m->pos, have);
  m->pos += have;
  return ssize_t(have);
}

off_t MemorySeek(void* handle, off_t offset, int whence) {
  auto* m = static_cast<Memory*>(handle);
  // Any other whence counts from the end: with 1000 bytes, offset -128 leads to 872. A target
  // equal to the size is accepted, one beyond it is not.
  off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(m->pos) : off_t(m->bytes->size());
  off_t to = base + offset;
  if (to < 0 || to > off_t(m->bytes->size())) return -1;
  m->pos = size_t(to);
  return to;
}

// mpg123 holds the address of mem_ after Open, so an opened reader must stay where it is in
// memory; OpenMp3Reader builds it on the heap for its whole life.
class Mp3Reader final : public Reader {
 public:
  bool Open(std::shared_ptr<const std::string> bytes, std::string& error) {
    mem_.bytes = std::move(bytes);
    mh_.h = NewFloatHandle(error);
    if (!mh_.h) return false;
    if (mpg123_replace_reader_handle(mh_.h, MemoryRead, MemorySeek, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh_.h, &mem_) != MPG123_OK) {
      error = std::string("mpg123: ") + mpg123_strerror(mh_.h);
      return false;
    }
    long rate = 0;
    int encoding = 0;
    // The whole stream is scanned once so that its length and every seek are exact.
    if (mpg123_getformat(mh_.h, &rate, &channels_, &encoding) != MPG123_OK || mpg123_scan(mh_.h) != MPG123_OK) {
      error = std::string("mpg123: ") + mpg123_strerror(mh_.h);
      return false;
    }
    off_t length = mpg123_length(mh_.h);
    if (channels_ <= 0 || rate <= 0 || length <= 0) {
      error = "no mp3 frames";
      return false;
    }
    frequency_ = int(rate);
    frames_ = int64_t(length);
    next_ = -1;  // the scan left the stream elsewhere
    return true;
  }

  int Read(int64_t from, float* out, int count) override {
    if (from < 0 || from >= frames_ || count <= 0) return 0;
    // Reads that follow on from each other skip the seek. The value -1 matches no valid frame and
    // so forces one.
    if (from != next_) {
      off_t at = mpg123_seek(mh_.h, off_t(from), SEEK_SET);
      // Landing on another frame would play the wrong samples, so nothing is returned and the next
      // read has to seek again.
      if (at != off_t(from)) {
        next_ = -1;
        return 0;
      }
    }
    const size_t frameBytes = sizeof(float) * size_t(channels_);
    // Sizes are in bytes, capped at the end of the stream: asking for 8192 stereo frames with 100
    // left gives 100 * 8 = 800.
    size_t want = size_t(std::min<int64_t>(count, frames_ - from)) * frameBytes, got = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out);
    while (got < want) {
      size_t done = 0;
      int r = mpg123_read(mh_.h, dst + got, want - got, &done);
      got += done;
      // mpg123 also reports a new format when it first announces the current one, so only a real
      // difference ends the read.
      if (r == MPG123_NEW_FORMAT) {
        long rate;
        int channels, encoding;
        mpg123_getformat(mh_.h, &rate, &channels, &encoding);
        if (rate != frequency_ || channels != channels_) break;  // a stream that changes midway ends here
        continue;
      }
      if (r != MPG123_OK) break;  // the end, or corrupt data
    }
    int frames = int(got / frameBytes);
    next_ = from + frames;
    return frames;
  }

 private:
  Memory mem_;
  // Declared after mem_ and therefore destroyed before it, while the pointer the handle holds is
  // still valid.
  Handle mh_;
  int64_t next_ = -1;
};
}  // namespace

std::unique_ptr<Reader> OpenMp3Reader(std::shared_ptr<const std::string> bytes, std::string& error) {
  auto reader = std::make_unique<Mp3Reader>();
  if (!bytes || !reader->Open(std::move(bytes), error)) return nullptr;
  return reader;
}

bool DecodeMp3(const uint8_t* data, size_t size, Pcm& out, std::string& error) {
  Handle mh{NewFloatHandle(error)};
  if (!mh.h) return false;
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
      // channels is 0 until the first format arrives, so that one is accepted as it is. Later ones
      // must match, because Pcm carries a single rate and channel count.
      if (channels && (newRate != rate || newChannels != channels)) {
        error = "mp3 stream changes its format midway";
        return false;
      }
      rate = newRate;
      channels = newChannels;
      continue;
    }
    // Samples are stored before the result is judged, since a read can deliver data together with
    // an end code.
    if (done > 0) {
      const float* f = reinterpret_cast<const float*>(buf);
      out.samples.insert(out.samples.end(), f, f + done / sizeof(float));
    }
    if (r == MPG123_OK) continue;
    // All input was fed before the loop, so a request for more means the end here, not a failure.
    if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;  // all input consumed
    error = std::string("mpg123: ") + mpg123_strerror(mh.h);
    return false;
  }
  if (!channels || out.samples.empty()) {
    error = "no mp3 frames";
    return false;
  }
  // Drops an incomplete last frame: 4097 stereo floats become 4096.
  out.samples.resize(out.samples.size() - out.samples.size() % size_t(channels));
  out.channels = channels;
  out.frequency = int(rate);
  return true;
}

}  // namespace engine::audio_decode
